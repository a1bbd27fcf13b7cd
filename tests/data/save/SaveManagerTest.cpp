/*
 * Covers how SaveManager starts, and how it stores the account and the snapshot of a run. Awake
 * reads both from prefs, mends what it can, moves unreadable text to a side key and creates a new
 * account when none can be loaded. Tests fill the store first, call Awake, then compare the state
 * in memory with the stored text. One manager is current at a time, so a test that imitates a
 * restart calls ResetStatics before waking the next one, while prefs keep their content.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/save/Prefs.h"
#include "data/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"

using namespace bagfire;
using platform::LogCapture;
using platform::LogLevel;

namespace {
std::string StoredSave() { return prefs::GetString(SaveManager::SAVE_KEY, ""); }

// Goes through Serialize so that Awake meets the same format it writes itself.
void StoreSave(PlayerSave p) { prefs::SetString(SaveManager::SAVE_KEY, SaveManager::Serialize(p)); }
} // namespace

TEST(SaveManagerTest, FirstStartCreatesAndStoresANewSave) {
    LogCapture log;
    SaveManager sm;
    ASSERT_TRUE(sm.Awake());
    EXPECT_EQ(SaveManager::Instance(), &sm);
    EXPECT_TRUE(log.Contains(LogLevel::Message, "Creating new save file"));
    EXPECT_EQ(sm.state.GoldsNumber, 100);
    EXPECT_EQ(sm.state.WeaponLocks[0], 1);
    EXPECT_EQ(sm.state.SpeedLocks[0], 1);
    EXPECT_FALSE(sm.GameSaveData);

    // Reading the stored text back proves that Awake wrote the new account, and did not just hold
    // it in memory.
    auto stored = SaveManager::DeserializePlayerSave(StoredSave());
    ASSERT_TRUE(stored);
    // The store holds the gold the account shows.
    EXPECT_EQ(stored->GoldsNumber, 100);
    EXPECT_EQ(stored->WeaponLocks[0], 1);
    EXPECT_EQ(stored->SpeedLocks[0], 1);
    EXPECT_EQ(stored->WeaponLocks[1], 0);
}

TEST(SaveManagerTest, ASecondManagerStepsAside) {
    SaveManager first;
    ASSERT_TRUE(first.Awake());
    // A value no new account has: it would be lost if the second Awake loaded or created an
    // account over the first.
    first.state.GoldsNumber = 321;
    SaveManager second;
    EXPECT_FALSE(second.Awake());
    EXPECT_EQ(SaveManager::Instance(), &first);
    EXPECT_EQ(first.state.GoldsNumber, 321);
}

TEST(SaveManagerTest, LoadGrowsShortArraysAndKeepsLongOnes) {
    PlayerSave p;
    p.LockState = {1, 1, 0, 1, 1};
    p.WeaponLocks = {1, 0, 1};
    // The marker in the last slot shows that a long array is not cut. Entry 904 would vanish if
    // the array were trimmed to any shorter length.
    p.FundState = std::vector<int>(905, 0);
    p.FundState[904] = 7;
    p.GoldsNumber = 55;
    StoreSave(p);

    LogCapture log;
    SaveManager sm;
    ASSERT_TRUE(sm.Awake());
    EXPECT_FALSE(log.Contains("Creating new save file"));
    EXPECT_EQ(sm.state.GoldsNumber, 55);
    ASSERT_EQ(sm.state.LockState.size(), 20u);
    // The five stored entries keep their positions and the sixth is the first one filled in, with
    // 0.
    EXPECT_EQ((std::vector<int>(sm.state.LockState.begin(), sm.state.LockState.begin() + 6)),
              (std::vector<int>{1, 1, 0, 1, 1, 0}));
    // Every fixed-position array reaches its full length, so no write can run off its end.
    ASSERT_EQ(sm.state.WeaponLocks.size(), 12u);
    EXPECT_EQ(sm.state.WeaponLocks[2], 1);
    EXPECT_EQ(sm.state.FundState.size(), 905u);
    EXPECT_EQ(sm.state.FundState[904], 7);

    PlayerSave longer;
    longer.LockState = std::vector<int>(25, 1);
    StoreSave(longer);
    // The first manager is still in scope, so without this reset the new one would step aside and
    // its Awake would return false.
    SaveManager::ResetStatics();
    SaveManager again;
    ASSERT_TRUE(again.Awake());
    EXPECT_EQ(again.state.LockState.size(), 25u);
}

TEST(SaveManagerTest, UnreadableSaveIsKeptAsideAndANewAccountStarts) {
    // The first text breaks off inside an open element. The second is well-formed XML but marks
    // the whole object as nil, so it parses and still yields no account.
    const std::string broken = "<PlayerSave><GoldsNumber>5000</GoldsNumber><Level>";
    for (const std::string& text : {broken, std::string("<PlayerSave xmlns:xsi=\"http://www.w3.org/2001/"
                                                        "XMLSchema-instance\" xsi:nil=\"true\" />")}) {
        // Each round needs no current manager and a free "save.unreadable" key; otherwise the
        // second text would be filed under a numbered key.
        platform::ResetAll();
        prefs::SetString(SaveManager::SAVE_KEY, text);
        LogCapture log;
        SaveManager sm;
        ASSERT_TRUE(sm.Awake());
        EXPECT_EQ(prefs::GetString("save.unreadable"), text);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "save.unreadable"));
        EXPECT_TRUE(log.Contains("Creating new save file"));
        EXPECT_EQ(sm.state.GoldsNumber, 100);
        // The main key must hold readable text again, or the next start would fail on the same
        // broken save.
        EXPECT_TRUE(SaveManager::DeserializePlayerSave(StoredSave()));
    }
}

TEST(SaveManagerTest, ASecondUnreadableSaveDoesNotOverwriteTheFirstCopy) {
    // With the first side key taken, the next copy gets the suffix ".2", so the earliest evidence
    // is kept.
    prefs::SetString("save.unreadable", "first");
    prefs::SetString(SaveManager::SAVE_KEY, "garbage");
    SaveManager sm;
    ASSERT_TRUE(sm.Awake());
    EXPECT_EQ(prefs::GetString("save.unreadable"), "first");
    EXPECT_EQ(prefs::GetString("save.unreadable.2"), "garbage");
}

TEST(SaveManagerTest, SnapshotSaveLoadAndDelete) {
    SaveManager sm;
    ASSERT_TRUE(sm.Awake());
    auto snapshot = std::make_shared<GameSave>();
    snapshot->GameWave = 7;
    snapshot->Weapons = {3, 1, 2};
    sm.SaveGameData(snapshot);
    // Comparing the pointers shows that the manager shares the caller's object and makes no copy.
    // The text in prefs is written during the same call.
    EXPECT_EQ(sm.GameSaveData, snapshot);
    EXPECT_EQ(prefs::GetString(SaveManager::GAME_SAVE_KEY), SaveManager::Serialize(*snapshot));
    // A null snapshot is ignored: it neither clears the current one nor counts as a delete.
    sm.SaveGameData(nullptr);
    EXPECT_EQ(sm.GameSaveData, snapshot);

    // The next start finds it.
    SaveManager::ResetStatics();
    SaveManager next;
    ASSERT_TRUE(next.Awake());
    ASSERT_TRUE(next.GameSaveData);
    EXPECT_EQ(next.GameSaveData->GameWave, 7);
    EXPECT_EQ(next.GameSaveData->Weapons, (std::vector<int>{3, 1, 2}));

    next.SaveGolds(12.0f);
    next.DeleteGameData();
    EXPECT_FALSE(next.GameSaveData);
    EXPECT_FALSE(prefs::HasKey(SaveManager::GAME_SAVE_KEY));
    // Deleting the run also sets its saved gold to 0. The fallback of -1 would show if the key had
    // been removed instead.
    EXPECT_FLOAT_EQ(prefs::GetFloat("SaveGolds", -1.0f), 0.0f);
    // The gold is reset even when there is no snapshot left to delete.
    next.SaveGolds(3.0f);
    next.DeleteGameData();
    EXPECT_FLOAT_EQ(prefs::GetFloat("SaveGolds", -1.0f), 0.0f);
}

TEST(SaveManagerTest, UnreadableSnapshotIsKeptAsideAndDropped) {
    prefs::SetString(SaveManager::GAME_SAVE_KEY, "<GameSave><GameWave>3");
    LogCapture log;
    SaveManager sm;
    ASSERT_TRUE(sm.Awake());
    EXPECT_FALSE(sm.GameSaveData);
    // The key is removed once the text has been copied aside, so later starts do not trip over it
    // again. The account itself still loads, which is why Awake succeeds.
    EXPECT_FALSE(prefs::HasKey(SaveManager::GAME_SAVE_KEY));
    EXPECT_EQ(prefs::GetString("GameSave.unreadable"), "<GameSave><GameWave>3");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GameSave"));
}

TEST(SaveManagerTest, ShortSnapshotArraysAreGrown) {
    GameSave g;
    // Two levels grow to 48 and the empty card list to 4, with stored values left at their index,
    // so code that addresses fixed positions stays within bounds.
    g.WeaponLevels = {1, 2};
    g.UpgradeCards = {};
    prefs::SetString(SaveManager::GAME_SAVE_KEY, SaveManager::Serialize(g));
    SaveManager sm;
    ASSERT_TRUE(sm.Awake());
    ASSERT_TRUE(sm.GameSaveData);
    EXPECT_EQ(sm.GameSaveData->WeaponLevels.size(), 48u);
    EXPECT_EQ(sm.GameSaveData->WeaponLevels[1], 2);
    EXPECT_EQ(sm.GameSaveData->UpgradeCards.size(), 4u);
}

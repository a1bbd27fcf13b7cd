// How a run ends: the revive offers (a revive item, watched ads), the game over, the
// finish with its records, once per run.
#include "DirectorFixture.h"

#include "data/content/CharacterCard.h"
#include "data/content/ContentServices.h"
#include "data/content/GoodsConfig.h"
#include "data/content/ServerGameConfig.h"
#include "data/save/SaveData.h"
#include "framework/config/ClientStaticConfig.h"
#include "platform/engine/Time.h"
#include "platform/store/PlayerPrefs.h"
#include "run/ItemService.h"
#include "screens/lobby/cells/ADBuyUI.h"

namespace bagfire::test {
namespace {

using platform::Time;

// Plays a run up to its end by killing the fixture's test player, answers the revive panel through
// its Yes and No handlers, and reads what the finish left behind. The match state tells whether
// the run is over, while the run's counters, the save, the player prefs and the reported events
// show what was spent and recorded. Save data, speed and config are set before LoadBattle, and the
// wave must be playing before the kill. A few tests skip the death and call the finish, the game
// over button or the share revive directly.
class ReviveAndRecordsTest : public DirectorFixture {
protected:
    // The assertion leaves only this helper, not the calling test, so a missing goods config also
    // leaves reviveId at 0. Call it before LoadBattle, as the tests here do.
    void GiveReviveItems(int n) {
        auto goods = ItemService::ins().GetGoodsConfig(GoodsType::Revive);
        ASSERT_NE(goods, nullptr);
        reviveId = goods->Id;
        save->AddGoods(reviveId, n, false);
    }
    // Needs a loaded battle with the backpack up. It starts whatever wave RunData::GameWave holds,
    // so tests that want a later wave set that value between LoadBattle and this call.
    void StartFirstWave() {
        ASSERT_GE(PlaceRowWeapons(1), 1);
        PressStart();
        ASSERT_TRUE(StepUntil([] { return GameManager::MatchState() == MatchState::Playing; }, 10));
    }
    ADBuyUI* Panel() const { return platform::Object::FindObjectOfType<ADBuyUI>(true); }
    /// Which variant the revive panel shows: 0 ads, 1 goods, -1 hidden.
    int Variant() const {
        // A missing panel and an inactive one both read as hidden. With the panel up, 1 means only
        // that the first OK button is missing or off; the goods button itself is not looked at.
        ADBuyUI* panel = Panel();
        if (!panel || !panel->gameObject()->activeSelf()) return -1;
        return panel->BtnsOK[0] && panel->BtnsOK[0]->activeSelf() ? 0 : 1;
    }
    bool Finished() const { return GameManager::MatchState() == MatchState::Finish; }
    // Matches whole names, so a character event needs its full spelling with the difficulty
    // suffix.
    int Count(const std::string& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }
    std::string Character() const { return Run().CurrentCharacter->GetReporterEventName(); }

    int reviveId = 0;
};

TEST_F(ReviveAndRecordsTest, TheItemReviveComesFirstThenTheAdReviveThenTheGameOver) {
    GiveReviveItems(2);
    save->GameSpeed(2);
    LoadBattle();
    StartFirstWave();
    TestPlayer* player = Player();
    ASSERT_NE(player, nullptr);

    // The offer is up as soon as Kill returns, so the panel is read without stepping a frame.
    player->Kill();
    ASSERT_EQ(Variant(), 1) << "the revive item is offered first";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(GameManager::MatchState(), MatchState::Playing) << "the offer stops time, not the match";
    Panel()->OnClickYes();
    Frames(2);
    EXPECT_FALSE(player->IsDead);
    EXPECT_EQ(player->CurrentStats.health, player->MaxStats.health);
    // The item revive is limited per run as well as by stock. One of the two items is still owned
    // afterwards, yet no item revive is left, which is why the next death gets the ad variant.
    EXPECT_EQ(RunData::RefreshTimes[0], 0);
    EXPECT_EQ(save->GetGoodsNum(reviveId), 1);
    EXPECT_EQ(Variant(), -1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 2);

    player->Kill();
    ASSERT_EQ(Variant(), 0) << "then the ad revive";
    Panel()->OnClickYes();
    Frames(2);
    EXPECT_FALSE(player->IsDead);
    EXPECT_EQ(RunData::AdRefreshTimes[0], 0);
    EXPECT_EQ(RunData::RebirthADCount, 0);
    EXPECT_EQ(ads, std::vector<int>({3}));
    EXPECT_EQ(Count("RewardAD_Buy_Rebirth"), 1);

    player->Kill();
    EXPECT_EQ(Variant(), -1) << "no revive left: no offer";
    EXPECT_FALSE(Finished()) << "the game over waits half a second";
    Seconds(0.6);
    EXPECT_TRUE(Finished());
    EXPECT_FALSE(GameManager::GameIsWin);
    // Stepping well past the finish would expose a second request for the result page.
    Seconds(3);
    EXPECT_EQ(Clock()->ResultPageRequests(), 1);
}

TEST_F(ReviveAndRecordsTest, AnAdReviveNeedingTwoAdsWaitsForTheSecondAndAFailedAdChangesNothing) {
    // This is a copy, so the new ad count takes effect only through SetInstance, and that has to
    // come before the battle loads.
    ClientStaticConfig config = ClientStaticConfig::Instance();
    config.RebirthNeedADCount = 2;
    ClientStaticConfig::SetInstance(config);
    LoadBattle();
    StartFirstWave();
    TestPlayer* player = Player();
    player->Kill();
    ASSERT_EQ(Variant(), 0);
    // The count of watched ads goes 0, 0, 1, 0 over the three presses: the failed ad adds nothing,
    // the first good one adds 1, and the second reaches the needed 2, revives and resets the
    // count.
    adSucceeds = false;
    Panel()->OnClickYes();
    EXPECT_EQ(RunData::RebirthADCount, 0);
    EXPECT_EQ(Variant(), 0) << "a failed ad leaves the offer open";
    adSucceeds = true;
    Panel()->OnClickYes();
    EXPECT_EQ(RunData::RebirthADCount, 1);
    EXPECT_TRUE(player->IsDead);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "time stays stopped for the next ad";
    Panel()->OnClickYes();
    Frames(2);
    EXPECT_FALSE(player->IsDead);
    EXPECT_EQ(RunData::RebirthADCount, 0);
    EXPECT_EQ(RunData::AdRefreshTimes[0], 0);
}

TEST_F(ReviveAndRecordsTest, ARefusedOfferGoesBackToTheChosenSpeedAndEndsTheRun) {
    save->GameSpeed(2);
    LoadBattle();
    StartFirstWave();
    Player()->Kill();
    ASSERT_EQ(Variant(), 0);
    // Speed and panel are settled inside the click, with no frame stepped; only the finish comes
    // after the game over's delay.
    Panel()->OnClickNo();
    EXPECT_FLOAT_EQ(Time::timeScale(), 2);
    EXPECT_EQ(Variant(), -1);
    Seconds(0.6);
    EXPECT_TRUE(Finished());
}

TEST_F(ReviveAndRecordsTest, AReviveItemThatCannotBeTakenRevivesNobody) {
    GiveReviveItems(1);
    LoadBattle();
    StartFirstWave();
    Player()->Kill();
    ASSERT_EQ(Variant(), 1);
    // The panel already shows the goods variant when the stock drops from 1 to 0, so the Yes click
    // finds nothing to take. The death then leads to the usual game over instead of an ad offer.
    ASSERT_TRUE(save->ReduceGoods(reviveId, 1, false));  // spent elsewhere meanwhile
    Panel()->OnClickYes();
    Frames(2);
    EXPECT_TRUE(Player()->IsDead);
    EXPECT_EQ(RunData::RefreshTimes[0], 1) << "nothing was paid";
    Seconds(0.6);
    EXPECT_TRUE(Finished());
    EXPECT_FALSE(GameManager::GameIsWin);
}

TEST_F(ReviveAndRecordsTest, AFallInTheFirstDifficultysLastWaveIsAWin) {
    LoadBattle();
    // GameWave counts from zero, so this is the last regular wave. It has to be set before the
    // wave starts.
    RunData::GameWave = RunData::NumberofWaves - 1;
    StartFirstWave();
    Player()->Kill();
    EXPECT_EQ(Variant(), -1) << "no revive in the first difficulty's last wave";
    Seconds(0.6);
    EXPECT_TRUE(Finished());
    EXPECT_TRUE(GameManager::GameIsWin);
    EXPECT_TRUE(Service()->FirstWin);
    // 1 stands for a won run here; the lost runs in the other tests leave 2.
    EXPECT_EQ(save->Day_PassGame(), 1);
    EXPECT_EQ(Count("GameSuccess_" + Character() + "_0"), 1);
}

TEST_F(ReviveAndRecordsTest, TheRecordsOfALostRun) {
    // With no revive of either kind left, the kill goes straight to the game over and no panel has
    // to be answered.
    RunData::RefreshTimes = {0, 0, 0};
    RunData::AdRefreshTimes = {0, 0, 0};
    RunData::IsEndLessRun = true;
    LoadBattle();
    // Without a stored run to begin with, the null check after the finish would prove nothing.
    ASSERT_NE(save->GameSaveData, nullptr) << "the backpack stored the run";
    RunData::GameWave = 4;
    StartFirstWave();
    const int fails = save->Day_FailGameTimes();
    Player()->Kill();
    Seconds(0.6);
    ASSERT_TRUE(Finished());
    EXPECT_EQ(save->Day_FailGameTimes(), fails + 1);
    EXPECT_EQ(save->Day_PassGame(), 2);
    EXPECT_EQ(save->GameSaveData, nullptr);
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("GameSave"));
    EXPECT_EQ(SaveData::ins().GetDifficultyMaxLevel(0), 0) << "no best wave from a lost run";
    const std::string name = Run().CurrentCharacter->ItemName;
    // The record counts waves from one: GameWave 4 is stored as 5. The -1 passed as default comes
    // back only when the key was never written, which is how the missing _Level record is
    // recognised below.
    EXPECT_EQ(StoredInt(name + "_EndLessLevel", -1), 5) << "an endless run still offers its record";
    EXPECT_EQ(StoredInt(name + "_EndLessDiff", -1), 0);
    EXPECT_EQ(StoredInt(name + "_Level", -1), -1);
    EXPECT_EQ(Count("GameFail_" + Character() + "_0"), 1);
}

TEST_F(ReviveAndRecordsTest, AWonRunOnTheHighestDifficultyUnlocksNothing) {
    const int last = static_cast<int>(content->AllDifficulty.size()) - 1;
    NewRun(last);
    LoadBattle();
    StartFirstWave();
    // Finishes as a win straight from the first wave, since only the finish's bookkeeping matters
    // here. The _Level record then holds the difficulty's index, not a wave.
    Controller()->GameFinish(true);
    EXPECT_EQ(SaveData::ins().NewDifficulty(), 0);
    EXPECT_EQ(StoredInt(Run().CurrentCharacter->ItemName + "_Level", -1), last);
    EXPECT_EQ(save->Day_PassGame(), 1);
}

TEST_F(ReviveAndRecordsTest, AWonChallengeRunWritesNoCharacterOrDifficultyRecordAndKeepsTheSnapshot) {
    LoadBattle();
    StartFirstWave();
    // Switched only once the wave is playing, so loading and starting go the ordinary way and just
    // the finish sees the challenge mode.
    ServerGameConfig::ins().mGameMode = ServerGameConfig::GameMode::Challenge;
    // A fresh snapshot gives the finish something it could delete; an ordinary run's finish clears
    // it.
    save->SaveGameData(std::make_shared<GameSave>());
    Controller()->GameFinish(true);
    EXPECT_EQ(save->Day_PassGame(), 1);
    EXPECT_EQ(Count("GameSuccess_" + Character() + "_0"), 1);
    EXPECT_EQ(StoredInt(Run().CurrentCharacter->ItemName + "_Level", -1), -1);
    EXPECT_EQ(save->GetLockState(content->AllDifficulty[1]->ItemName), 0);
    EXPECT_NE(save->GameSaveData, nullptr);
}

TEST_F(ReviveAndRecordsTest, ADeathDuringTheLastWavesEndWaitFinishesTheRunOnce) {
    // The second difficulty is needed because a death in the first one's last wave counts as a
    // win.
    NewRun(1);
    RunData::RefreshTimes = {0, 0, 0};
    RunData::AdRefreshTimes = {0, 0, 0};
    LoadBattle();
    RunData::GameWave = RunData::NumberofWaves - 1;
    StartFirstWave();
    Spawner()->CleanUpRoom();
    Clock()->SetGameTimeDownToOver();
    Seconds(1);  // the wave-end wait is running
    // The kill must land while the wave's end is still pending; after a finish it would test
    // nothing.
    ASSERT_FALSE(Finished());
    Player()->Kill();
    // Leaves time for both the game over and the pending wave end to act. One fail event, no
    // success event and one result page show that only the first of them finished the run.
    Seconds(8);
    EXPECT_TRUE(Finished());
    EXPECT_FALSE(GameManager::GameIsWin);
    EXPECT_EQ(save->Day_PassGame(), 2);
    EXPECT_EQ(save->Day_FailGameTimes(), 1);
    EXPECT_EQ(Count("GameFail_" + Character() + "_1"), 1);
    EXPECT_EQ(Count("GameSuccess_" + Character() + "_1"), 0);
    EXPECT_EQ(Clock()->ResultPageRequests(), 1);
}

TEST_F(ReviveAndRecordsTest, TheWaveDisplaysGameOverButtonEndsTheRunAsALoss) {
    LoadBattle();
    StartFirstWave();
    Clock()->OnClickGameOver();
    EXPECT_TRUE(Finished());
    EXPECT_FALSE(GameManager::GameIsWin);
    EXPECT_EQ(save->Day_FailGameTimes(), 1);
    EXPECT_EQ(save->GameSaveData, nullptr);
    EXPECT_EQ(Clock()->ResultPageRequests(), 1) << "the result page opens at once, though the battle is paused";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    // A second press on a finished run must add neither a result page nor another failed game.
    Clock()->OnClickGameOver();
    EXPECT_EQ(Clock()->ResultPageRequests(), 1);
    EXPECT_EQ(save->Day_FailGameTimes(), 1);
}

TEST_F(ReviveAndRecordsTest, AShareReviveNeverTakesTheAdRevivesBelowNone) {
    LoadBattle();
    StartFirstWave();
    RunData::AdRefreshTimes = {0, 0, 0};
    // Set directly instead of through Kill, so neither an offer nor a game over starts. With the
    // ad revives already at 0, a share revive that took one would leave -1.
    Player()->IsDead = true;
    Service()->ShareRevive();
    EXPECT_FALSE(Player()->IsDead);
    EXPECT_EQ(RunData::AdRefreshTimes[0], 0);
    EXPECT_EQ(RunData::ShareReviveCount, 1);
}

} // namespace
} // namespace bagfire::test

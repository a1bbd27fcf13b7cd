/*
 * Checks how GameData combines the account's meta levels with those of the current run, and how
 * PropCard reacts to the mixed-run state. Both reach the run through replaceable global hooks, so
 * the old hooks are kept and put back afterwards. GameData is handed no save object, so a
 * SaveManager has to be awake before it is queried.
 */
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "data/content/ContentServices.h"
#include "data/content/GameData.h"
#include "data/content/PropCard.h"
#include "data/save/SaveManager.h"

using namespace bagfire;

namespace {

// Inside a run the meta levels are the account's plus the ones bought in the run.
struct MetaLevelFixture : ::testing::Test {
    std::function<int(int, int)> kept;
    std::unique_ptr<SaveManager> sm;

    void SetUp() override {
        kept = RunMetaLevelHook();
        // The run's level at an entry is 100 + the array kind x 1000 + the index.
        RunMetaLevelHook() = [](int arrayKind, int index) { return 100 + arrayKind * 1000 + index; };
        sm = std::make_unique<SaveManager>();
        ASSERT_TRUE(sm->Awake());
    }
    void TearDown() override { RunMetaLevelHook() = kept; }
};

TEST_F(MetaLevelFixture, SourcesPickTheAccountTheRunOrBoth) {
    // 14 = 3 x 4 + 2, with four slots per weapon. The run's value there is 114, so source 0 gives
    // 5 + 114 = 119, while an unknown source such as 3 gives 0.
    sm->state.WeaponLevels[14] = 5;  // slot 2 of the weapon at position 3
    sm->state.MinerLevels[static_cast<int>(MinerProp::Speed)] = 2;
    sm->state.HomeLevels[static_cast<int>(HomeProp::Wait)] = 4;
    const GameData game;
    const int weapon = GameData::WeaponsList[3];

    EXPECT_EQ(game.GetWeaponLevels(weapon, 1)[2], 5);
    EXPECT_EQ(game.GetWeaponLevels(weapon, 2)[2], 114);
    EXPECT_EQ(game.GetWeaponLevels(weapon, 0)[2], 119);
    EXPECT_EQ(game.GetWeaponLevels(weapon, 3)[2], 0);

    EXPECT_EQ(game.GetMinerLevel(MinerProp::Speed, 1), 2);
    // Speed has index 3 and miners are kind 1: 100 + 1000 + 3.
    EXPECT_EQ(game.GetMinerLevel(MinerProp::Speed, 2), 1103);
    EXPECT_EQ(game.GetMinerLevel(MinerProp::Speed, 0), 1105);
    EXPECT_EQ(game.GetHomeLevel(HomeProp::Wait, 0), 4 + 2105);
    EXPECT_EQ(game.GetHomeLevel(HomeProp::Wait, 7), 0);
}

TEST_F(MetaLevelFixture, WithoutARunOnlyTheAccountCounts) {
    RunMetaLevelHook() = nullptr;
    sm->state.HomeLevels[0] = 3;
    const GameData game;
    EXPECT_EQ(game.GetHomeLevel(HomeProp::HP, 0), 3);
    EXPECT_EQ(game.GetHomeLevel(HomeProp::HP, 2), 0);
}

TEST(RunQueries, TheMixedRunPropIsFreeOnlyWhileTheRunIsMixed) {
    // A copy, put back at the end because the replacement refers to the local variable mixed.
    const auto kept = RunIsMixRunHook();
    bool mixed = false;
    RunIsMixRunHook() = [&mixed] { return mixed; };
    PropCard card;
    card.ItemName = "MixedOnly";
    card.CardNumber = PropCard::MIX_RUN_PROP;
    EXPECT_TRUE(card.IsLock());
    mixed = true;
    EXPECT_FALSE(card.IsLock());
    RunIsMixRunHook() = kept;
}

} // namespace

/*
 * Checks how RunData computes stats and damage, what it announces, and what Reset clears, keeps or
 * shares. RunDataTest resets a run and records its stat events, so a test changes values by key
 * and then reads back numbers or the recorded list. Much of the state is static and belongs to the
 * local player: a run registered through RunData::SetIns rewrites it on Reset, while a run that is
 * not registered leaves it alone. The closing tests cover the start values of those statics, the
 * music hook and the missions that compare themselves with the local run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/content/DifficultyCard.h"
#include "data/content/GameData.h"
#include "data/content/WeaponCard.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/events/EventHelper.h"
#include "framework/audio/MusicManager.h"
#include "data/content/MissionData_SO.h"
#include "run/CardEffects.h"
#include "run/effects/Effect.h"
#include "run/RunData.h"

namespace bagfire {
namespace {

// One recorded onStatUpdated call. The run pointer is kept so a test can tell which run state
// raised the event, not just which key changed.
struct StatEvent {
    RunData* run;
    std::string key;
    int value;
};

class RunDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes before the subscription, so whatever it announces cannot end up in events
        // and a test starts with an empty list.
        run.Reset(false);
        m_sub = EventHelper::onStatUpdated.Subscribe(decltype(EventHelper::onStatUpdated)::Handler::Unowned(
            [this](RunData* r, const std::string& key, int value) { events.push_back({r, key, value}); }));
    }

    RunData run;
    std::vector<StatEvent> events;

private:
    // Declared after events, so it is destroyed first; the handler writes into events through this
    // and must not outlive it.
    Subscription m_sub;
};

TEST_F(RunDataTest, FreshRunReadsItsDefaults) {
    EXPECT_EQ(run.GetStat("stat_max_hp"), 10.0f);
    EXPECT_EQ(run.GetStat("weapon_slot"), 6.0f);
    // A gain is stored as a percentage but read as a multiplier, so a stored gain of 0 reads as
    // 1.0.
    EXPECT_EQ(run.GetStatGain("stat_heal"), 1.0f);
}

// One row of the scaling table: the inputs are a percentage gain and the raw amounts of the base,
// temporary and linked layers, followed by the three results expected from them.
struct StatCase {
    const char* name;
    int gain;
    int base;
    int temp;
    int linked;
    float stat;
    int layer;
    float all;
};

// The base keeps its fraction, but each layer is scaled and cut to an int before the sum. In the
// first row the factor is 1.5, so base 3 gives 4.5 and each layer of 1 gives 1.5, cut to 1; the
// total is 4.5 + 1 + 1 = 6.5, not 7.5.
TEST_F(RunDataTest, StatLookupsScaleBaseAndBothLayersByTheGain) {
    const StatCase cases[] = {
        {"half again", 50, 3, 1, 1, 4.5f, 1, 6.5f},
        {"no gain", 0, 3, 2, 5, 3.0f, 2, 10.0f},
        {"gain of -100 zeroes all", -100, 7, 4, 4, 0.0f, 0, 0.0f},
        {"negative base", 50, -3, 1, 0, -4.5f, 1, -3.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // AddStat adds to what a layer holds, so without a fresh run the rows would build on each
        // other.
        run.Reset(false);
        run.UpdateEffectValue("gain_stat_armor", c.gain);
        run.UpdateEffectValue("stat_armor", c.base);
        run.mTempStats->AddStat("stat_armor", c.temp, false);
        run.mLinkedStats->AddStat("stat_armor", c.linked);
        EXPECT_FLOAT_EQ(run.GetStat("stat_armor"), c.stat);
        EXPECT_EQ(run.mTempStats->GetStat("stat_armor"), c.layer);
        EXPECT_FLOAT_EQ(run.GetAllStat("stat_armor"), c.all);
    }
}

TEST_F(RunDataTest, DamageIsRaisedByPercentDamageTruncatedAndAtLeastOne) {
    struct Case {
        int percent;
        float value;
        int expected;
    } cases[] = {{0, 0.0f, 1}, {-100, 10.0f, 1}, {25, 10.0f, 12}, {0, 7.9f, 7}, {50, 3.0f, 4}};
    for (const auto& c : cases) {
        // UpdateEffectValue replaces the stored number. If it added, the third row would run at
        // -75 instead of 25.
        run.UpdateEffectValue("stat_percent_damage", c.percent);
        EXPECT_EQ(run.GetDmg(c.value), c.expected) << c.percent << " " << c.value;
    }
}

// Removal reports the amount as passed in, not negated: taking 5 from 3 leaves -2 and sends 5.
// Nothing stops the stat at zero, and a removal of 0 still sends an event.
TEST_F(RunDataTest, AddStateOfZeroSaysNothingButRemoveStateAlwaysAnnounces) {
    run.AddState("stat_armor", 0);
    EXPECT_TRUE(events.empty());
    run.AddState("stat_armor", 3);
    run.RemoveState("stat_armor", 0);
    run.RemoveState("stat_armor", 5);
    EXPECT_EQ(run.GetInt("stat_armor"), -2);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].run, &run);
    EXPECT_EQ(events[0].key, "stat_armor");
    EXPECT_EQ(events[0].value, 3);
    EXPECT_EQ(events[1].value, 0);
    EXPECT_EQ(events[2].value, 5);
}

TEST_F(RunDataTest, ResetStartsTheRunAfreshAndKeepsTheBackpackLayout) {
    // Each field gets a value different from its fresh one, so an assertion below can only hold if
    // Reset really touched it.
    run.Gold = 99;
    run.CurrentLevel = 3;
    run.CurrentXp = 5;
    run.KillEnemy = 12;
    run.FreeRefreshTime = 4;
    run.SetCurBagIndex(2);
    run.SetCurBagAD(true);
    // A null entry is enough here because just the size of the list is checked; code that walks
    // the pieces needs real ones.
    run.DragWeapons.push_back(nullptr);
    run.BagUnLocks = {1, 2};
    run.UpdateEffectValue("stat_armor", 5);
    RunData::ShareReviveCount = 2;
    RunData::ResumedFromState = true;
    run.Reset(false);
    EXPECT_EQ(run.Gold, 30);
    EXPECT_EQ(run.CurrentLevel, 0);
    EXPECT_EQ(run.CurrentXp, 0);
    EXPECT_EQ(run.KillEnemy, 0);
    EXPECT_EQ(run.FreeRefreshTime, 1);
    EXPECT_EQ(run.BuySliverTimes, 1);
    EXPECT_EQ(run.CurBagIndex(), -1);
    EXPECT_FALSE(run.CurBagAD());
    // The placed pieces survive while the unlocked cells, two lines of setup later, are cleared.
    EXPECT_EQ(run.DragWeapons.size(), 1u);
    EXPECT_TRUE(run.BagUnLocks.empty());
    EXPECT_EQ(run.GetInt("stat_armor"), 0);
    EXPECT_EQ(run.NextLevelXp(), 16);
    EXPECT_EQ(run.SpeedLocks(), (std::array<int, 3>{1, 0, 0}));
    EXPECT_EQ(RunData::ShareReviveCount, 0);
    EXPECT_FALSE(RunData::ResumedFromState);
}

// A reference or pointer taken from GetEffects is good only until the next Reset; fetch it again
// afterwards. The old pointer here is compared, never followed.
TEST_F(RunDataTest, ResetReplacesTheTableObject) {
    EffectTable* before = &run.GetEffects();
    run.Reset(false);
    EXPECT_NE(&run.GetEffects(), before);
}

TEST_F(RunDataTest, LocalPlayerResetTakesTheRefreshCountsFromTheConfiguration) {
    ClientStaticConfig config;
    config.RefreshTimes = {4, 5, 6};
    config.AdRefreshTimes = {7, 8, 9};
    ClientStaticConfig::SetInstance(config);
    RunData::RebirthADCount = 3;
    RunData::IsEndLessRun = true;

    // This run is not the registered one, so its Reset must leave the shared counters as they were
    // set above.
    RunData bot;
    bot.Reset(false);
    EXPECT_EQ(RunData::RebirthADCount, 3);
    EXPECT_TRUE(RunData::IsEndLessRun);

    // Registration has to come before Reset, because Reset decides by it whether to rewrite the
    // statics and read the configuration.
    RunData::SetIns(&run);
    run.Reset(false);
    EXPECT_EQ(RunData::RebirthADCount, 0);
    EXPECT_FALSE(RunData::IsEndLessRun);
    EXPECT_EQ(RunData::RefreshTimes, (std::array<int, 3>{4, 5, 6}));
    EXPECT_EQ(RunData::AdRefreshTimes, (std::array<int, 3>{7, 8, 9}));
}

TEST_F(RunDataTest, LocalPlayersNewRunPutsTheContentsRunValuesBack) {
    auto content = GameData::Instance();
    ASSERT_TRUE(content);
    ASSERT_FALSE(content->AllDifficulty.empty());
    ASSERT_FALSE(content->AllWeapon.empty());
    auto& difficulty = *content->AllDifficulty.front();
    auto& weapon = *content->AllWeapon.front();
    const int authoredCap = difficulty.CurMaxEnemies;

    // What the run before left behind: an endless-wave cap and a taken card.
    difficulty.CurMaxEnemies = authoredCap + 37;
    weapon.CartState = CartState::Equip;

    RunData bot;
    bot.Reset(false);
    EXPECT_EQ(difficulty.CurMaxEnemies, authoredCap + 37) << "a bot's reset leaves shared values alone";
    EXPECT_EQ(weapon.CartState, CartState::Equip);

    RunData::SetIns(&run);
    run.Reset(false);
    EXPECT_EQ(difficulty.CurMaxEnemies, authoredCap);
    EXPECT_EQ(weapon.CartState, CartState::Show);
}

// These statics can be read with no run constructed; Difficulty and ins() are both null then, so
// readers must allow for that.
TEST(RunDataStatics, StartValues) {
    EXPECT_EQ(RunData::NumberofWaves, 20);
    EXPECT_EQ(RunData::GameWave, 0);
    EXPECT_EQ(RunData::RefreshTimes, (std::array<int, 3>{}));
    EXPECT_FALSE(RunData::IsMixRun);
    EXPECT_EQ(RunData::Difficulty, nullptr);
    EXPECT_EQ(RunData::ins(), nullptr);
}

TEST(RunDataStatics, TheBattleMusicFollowsTheMapOfTheRunsDifficulty) {
    InstallRunStateHooks();
    EXPECT_TRUE(MusicManager::MusicPaths().empty()) << "no difficulty yet: the scene's own tracks play";
    auto difficulty = std::make_shared<DifficultyCard>();
    difficulty->DifficultyMapInfor.BGMPaths = {"audio/music/battle_02", "audio/music/battle_03"};
    RunData::Difficulty = difficulty;
    EXPECT_EQ(MusicManager::MusicPaths(), difficulty->DifficultyMapInfor.BGMPaths);
    // Difficulty is static and would otherwise keep this card set for whatever runs next in the
    // process.
    RunData::Difficulty = nullptr;
}

} // namespace
} // namespace bagfire

namespace bagfire {
namespace {

// Builds a mission that moves by 1 when the compared number reaches need, so CurValue() tells
// reached (1) from not reached (0).
MissionConfig StatMission(int kind, int id, int need) {
    MissionConfig m;
    m.MissionName = static_cast<E_MissionName>(kind);
    m.missionID = id;
    m.Value = 1;
    m.OperateType = E_MissionOperate::大于等于;
    m.NeedValue = need;
    return m;
}

TEST(GameEffectMissions, TheLocalRunsStatsAndStructuresAdvanceTheMissionsTheyReach) {
    InstallRunStateHooks();
    MissionData_SO missions;
    missions.DailyMissionConfig = {StatMission(108, 1, 10), StatMission(109, 2, 50), StatMission(110, 3, 100),
                                   StatMission(111, 4, 5),  StatMission(112, 5, 3),  StatMission(115, 6, 2)};
    missions.CheckMissionGameEffect();  // no local run yet: nothing to compare
    for (const auto& m : missions.DailyMissionConfig) EXPECT_EQ(m.CurValue(), 0) << m.missionID;

    RunData run;
    run.Reset(false);
    RunData::SetIns(&run);
    run.UpdateEffectValue("stat_dodge", 12);
    run.UpdateEffectValue("stat_crit_chance", 40);  // below its 50
    run.UpdateEffectValue("stat_max_hp", 100);
    run.UpdateEffectValue("stat_elemental_damage", 5);
    run.UpdateEffectValue("stat_hp_regeneration", 0);
    // The list is fetched after Reset, since Reset replaces the table that owns it.
    EffectList* structures = run.GetEffects().GetList("structures");
    ASSERT_NE(structures, nullptr);
    structures->push_back(std::make_shared<Effect>());
    structures->push_back(std::make_shared<Effect>());
    missions.CheckMissionGameEffect();
    std::vector<int> reached;
    for (const auto& m : missions.DailyMissionConfig)
        if (m.CurValue() == 1) reached.push_back(m.missionID);
    // Meeting the need exactly counts: 100 against 100, 5 against 5 and two structures against 2
    // all advance, as does 12 against 10. Missions 2 and 5 stay at 0 because 40 is below 50 and 0
    // is below 3.
    EXPECT_EQ(reached, (std::vector<int>{1, 3, 4, 6}));
    // The run is a local of this test, so the registered pointer is cleared before it goes out of
    // scope.
    RunData::SetIns(nullptr);
}

} // namespace
} // namespace bagfire

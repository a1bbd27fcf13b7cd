// The battle controller: scene start and run-start effects, pauses and the game speed,
// round over, the kill-all skill, the wave pick, cache scenes, bots, a restarted run,
// the finish that comes once and the tear-down.
#include "DirectorFixture.h"

#include "data/content/CharacterCard.h"
#include "data/content/PlayerManager.h"
#include "framework/events/EventHelper.h"
#include "data/content/ServerGameConfig.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"

namespace bagfire::test {
namespace {

using platform::Time;

class BattleControllerTest : public DirectorFixture {
protected:
    /// Into the first wave's play: a weapon on the grid, start, the intro.
    void StartFirstWave() {
        // Start is pressed only once a weapon lies on the grid. An ASSERT in this helper returns
        // from the helper alone; the calling test carries on with the failure recorded.
        ASSERT_GE(PlaceRowWeapons(1), 1);
        PressStart();
        ASSERT_TRUE(StepUntil([] { return GameManager::MatchState() == MatchState::Playing; }, 10));
    }
};

TEST_F(BattleControllerTest, ANewRunStartsWaitingWithItsRunStartEffects) {
    save->state.TalentLevel = 5;
    save->state.SpeedLocks = {0, 0, 1};
    Run().UpdateEffectValue("free_refresh_times", 2);
    // Baselines are taken before the load, because loading the battle is what applies the
    // run-start effects.
    const float hp = Run().GetStat("stat_max_hp");
    const float damage = Run().GetStat("stat_percent_damage");
    const int freeRefreshes = Run().FreeRefreshTime;
    std::vector<MatchState> states;
    // Subscribed before the load so that the very first state is seen. The lambda refers to the
    // local list, which is declared first and therefore outlives the subscription object.
    auto watch = EventHelper::onMatchStateChange.Subscribe(
        Callback<MatchState, bool>::Unowned([&states](MatchState s, bool) { states.push_back(s); }));
    LoadBattle();
    EXPECT_EQ(states.front(), MatchState::Wait);
    EXPECT_EQ(GameManager::MatchState(), MatchState::Wait);
    EXPECT_EQ(save->EnterGameTimes(), 1);
    // Talents 0, 1, 0, 0, 1: three of the first column, two of the second; the speed unlock's 25.
    EXPECT_FLOAT_EQ(Run().GetStat("stat_max_hp"), hp + 3);
    EXPECT_FLOAT_EQ(Run().GetStat("stat_percent_damage"), damage + 2 + 25);
    EXPECT_EQ(Run().FreeRefreshTime, freeRefreshes + 2);
    EXPECT_EQ(RunData::GameWave, 0);
    EXPECT_EQ(RunData::NumberofWaves, content->AllDifficulty[0]->MaxWave);
    EXPECT_TRUE(std::find(events.begin(), events.end(), "StartGame_" + Run().CurrentCharacter->GetReporterEventName() +
                                                            "_0") != events.end());
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->transform()->position(), (platform::Vector3{0, 0, 0}));
    EXPECT_EQ(Unit::LocalPlayer(), Player());
}

TEST_F(BattleControllerTest, AResumedRunKeepsItsWaveAndCountsNoEntry) {
    // Must be set before the load, since the scene start decides from it whether to keep the wave
    // and skip the effects.
    RunData::ResumedFromState = true;
    RunData::GameWave = 6;
    save->state.TalentLevel = 5;
    // With talent level 5 a new run would gain 3 here; applying that again on each resume would
    // let the stat grow without end.
    const float hp = Run().GetStat("stat_max_hp");
    LoadBattle();
    EXPECT_EQ(save->EnterGameTimes(), 0);
    EXPECT_EQ(RunData::GameWave, 6);
    EXPECT_FLOAT_EQ(Run().GetStat("stat_max_hp"), hp) << "the snapshot already holds the effects";
}

TEST_F(BattleControllerTest, PausesNestAndTheResumeBringsBackTheStateAndTheChosenSpeed) {
    save->GameSpeed(2);
    LoadBattle();
    StartFirstWave();
    GameManager* gm = Controller();
    EXPECT_FLOAT_EQ(Time::timeScale(), 2);
    // Pauses are counted: two calls bring the depth to 2, each resume takes one off, and only the
    // step from 1 to 0 restores the state and the speed.
    gm->GamePause(true);   // the level-up pick
    gm->GamePause(true);   // a tutorial dialog over it
    EXPECT_EQ(GameManager::MatchState(), MatchState::Pause);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    // Changed during the pause, so the 3 expected at the end proves that the resume reads the
    // saved speed anew and does not restore the earlier 2.
    save->GameSpeed(3);
    gm->ResetTimeScale();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "a speed chosen while paused waits for the resume";
    gm->GamePause(false);  // the dialog closes; the pick is still open
    EXPECT_EQ(GameManager::MatchState(), MatchState::Pause);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    gm->GamePause(false);
    EXPECT_EQ(GameManager::MatchState(), MatchState::Playing);
    EXPECT_FLOAT_EQ(Time::timeScale(), 3);
    // A surplus resume must not push the depth below 0. At -1 the next pause would only bring it
    // back to 0 and the game would run on.
    gm->GamePause(false);  // nothing outstanding
    EXPECT_EQ(GameManager::MatchState(), MatchState::Playing);
    EXPECT_EQ(gm->PauseDepth(), 0);
    // Scaled time stops while paused: the wave clock does not move.
    gm->GamePause(true);
    const int elapsed = Clock()->GetCurrentTime();
    Seconds(3);
    EXPECT_EQ(Clock()->GetCurrentTime(), elapsed);
    gm->GamePause(false);
}

TEST_F(BattleControllerTest, TheThirdSpeedNeedsItsUnlock) {
    // Without the unlock the load lowers the choice to 2 and writes it back, so the saved setting
    // and the time scale agree.
    save->GameSpeed(3);
    LoadBattle();
    EXPECT_FLOAT_EQ(save->GameSpeed(), 2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 2);
}

TEST_F(BattleControllerTest, TheKillAllSkillKillsEveryLivingEnemyButBosses) {
    LoadBattle();
    StartFirstWave();
    EntitySpawnerManager* spawner = Spawner();
    // The wave's own enemies are cleared first, so that the list below holds exactly the four
    // units added here.
    spawner->CleanUpRoom();
    Frames(3);
    spawner->AddEntityToSpawn(EntityType::ENEMY, {500, 0}, Stats());
    spawner->AddEntityToSpawn(EntityType::ENEMY, {500, 100}, Stats());
    spawner->AddEntityToSpawn(EntityType::ENEMY, {500, 200}, Stats());
    spawner->AddEntityToSpawn(EntityType::BOSS, {-500, 0}, Stats("units/TestBoss", 100000));
    // Added entities are queued and appear over later frames, hence the wait for all four.
    ASSERT_TRUE(StepUntil([&] { return spawner->GetllAllEnemies().size() == 4u; }, 5));
    // The checks below rely on the list keeping the order of adding: 0 to 2 are enemies and 3 is
    // the boss.
    std::vector<Unit*> all = spawner->GetllAllEnemies();
    // The skill has to skip this one: counting it again would raise the kills by 3 instead of 2.
    // The baseline is read after this death for the same reason.
    all[0]->Die(nullptr, {}, false);  // dead but still listed
    const int kills = Run().KillEnemy;
    const int uses = Run().UseSkillTimes;
    Controller()->UseSkill(true);
    EXPECT_FALSE(all[1]->IsDead) << "the skill acts on the next frame";
    Frames(1);
    EXPECT_TRUE(all[1]->IsDead && all[2]->IsDead);
    EXPECT_FALSE(all[3]->IsDead) << "bosses survive the skill";
    EXPECT_EQ(Run().KillEnemy, kills + 2) << "each kill counts once";
    EXPECT_EQ(Run().UseSkillTimes, uses + 1);
    // Passing false uses nothing up, so the count stays.
    Controller()->UseSkill(false);
    Frames(1);
    EXPECT_EQ(Run().UseSkillTimes, uses + 1);
}

TEST_F(BattleControllerTest, TheWavePickCyclesFromEntryTenAndStaysInsideTheList) {
    struct Case {
        int wave, size, index;
    };
    // Waves inside the list map to themselves. Past its end, the distance beyond the size is taken
    // modulo 10 and added to 10: wave 25 of 20 gives 10 + 5 = 15, and wave 45 of 30 gives 10 + 15
    // % 10 = 15. In a short list the result is held at the last entry: wave 15 of 12 would give 13
    // and becomes 11. An empty list answers -1, which is no valid index.
    for (const Case c : {Case{0, 20, 0}, Case{19, 20, 19}, Case{20, 20, 10}, Case{25, 20, 15}, Case{29, 20, 19},
                         Case{30, 20, 10}, Case{40, 20, 10}, Case{30, 30, 10}, Case{45, 30, 15}, Case{12, 12, 10}, Case{13, 12, 11},
                         Case{15, 12, 11}, Case{3, 1, 0}, Case{5, 0, -1}}) {
        EXPECT_EQ(GameManager::WaveDataIndex(c.wave, c.size), c.index) << "wave " << c.wave << " of " << c.size;
    }
}

TEST_F(BattleControllerTest, ACacheSceneAskedForTwiceIsTheSameSceneUntilItIsUnloaded) {
    LoadBattle();
    GameManager* gm = Controller();
    platform::Scene a = gm->CreateCacheScene("TestScene");
    // The second request has to find the scene by name. Making another would leave two entries in
    // the cache list and the lookup by name ambiguous.
    platform::Scene b = gm->CreateCacheScene("TestScene");
    EXPECT_TRUE(a.IsValid());
    EXPECT_EQ(a, b);
    EXPECT_EQ(gm->GetScene("TestScene"), a);
    EXPECT_EQ(gm->m_CacheScenes.size(), 1u);
}

TEST_F(BattleControllerTest, TheRoundOverOfTheLastWaveFinishesTheRunWithoutARest) {
    LoadBattle();
    // Waves count from 0, so the last of N is N - 1. It is set before the start so that the wave
    // being played is already the last.
    RunData::GameWave = RunData::NumberofWaves - 1;
    StartFirstWave();
    Spawner()->CleanUpRoom();
    Run().UpdateEffectValue("add_wave_gold", 30);
    Controller()->GameRoundOver();
    EXPECT_EQ(GameManager::MatchState(), MatchState::Finish);
    EXPECT_TRUE(GameManager::GameIsWin);
    // Time enough for a rest to open if one had been scheduled; checking right after the finish
    // could miss it.
    Seconds(5);
    EXPECT_FALSE(BackpackShown()) << "no rest after the last wave";
    EXPECT_EQ(Clock()->ResultPageRequests(), 1);
}

TEST_F(BattleControllerTest, TheWaveGoldRulePaysOnceAtTheEndOfTheNinthWave) {
    LoadBattle();
    Run().UpdateEffectValue("add_wave_gold", 30);
    // Starting the wave raises this to 9, the count at which the rule pays its 30.
    Run().AddWaveGameGold = 8;
    const float silver = Run().GameGold;
    StartFirstWave();
    EXPECT_EQ(Run().AddWaveGameGold, 9) << "counted when the wave's countdown starts";
    Spawner()->CleanUpRoom();
    Controller()->GameRoundOver();
    // The ordinary round income is paid as well: the silver stat plus 10. With a stat of 5 the
    // gold would rise by 30 + 15 = 45, and a rule paying twice would show as 75.
    const float income = Run().GetAllStat("stat_silver") + 10;
    EXPECT_FLOAT_EQ(Run().GameGold, silver + 30 + income);
    EXPECT_EQ(GameManager::MatchState(), MatchState::Shoping);
}

TEST_F(BattleControllerTest, ARestartedRunReachesItsFirstWave) {
    // The leftover wave of 7 shows that a restart sets the run back to wave 0. The load also
    // clears the flag, so a later load is not taken for another restart.
    GameManager::GameIsRetry = true;
    RunData::GameWave = 7;
    LoadBattle();
    EXPECT_FALSE(GameManager::GameIsRetry);
    EXPECT_EQ(RunData::GameWave, 0);
    EXPECT_TRUE(std::find(events.begin(), events.end(), "RestartGame") != events.end());
    StartFirstWave();
    EXPECT_EQ(RunData::GameWave, 0);
}

TEST_F(BattleControllerTest, BotsAreMadeForTheRosterAndRemovedWithIt) {
    // The bots are instantiated from this template, so it has to be registered before
    // InitAIPlayer.
    platform::Templates::Register(content->AIPlayerTemplate,
                                  [](platform::GameObject& root) { root.AddComponent<TestPlayer>(); });
    ServerGameConfig::ins().EnterMode(ServerGameConfig::GameMode::Live, true, true);
    LoadBattle();
    GameManager* gm = Controller();
    gm->InitAIPlayer(20);
    EXPECT_EQ(gm->Bots().size(), 20u);
    // 20 bots and the local player, who shares the roster and must stay when the bots are removed.
    EXPECT_EQ(PlayerManager::ins().players.size(), 21u);
    EXPECT_EQ(Spawner()->Players().Count(), 21) << "the spawner drives the bots with the local player";
    gm->DestroyAIPlayer();
    Frames(1);
    EXPECT_TRUE(gm->Bots().empty());
    EXPECT_EQ(PlayerManager::ins().players.size(), 1u);
    gm->DestroyAIPlayer();  // only the local player: nothing happens
    EXPECT_EQ(PlayerManager::ins().players.size(), 1u);
}

TEST_F(BattleControllerTest, TheFinishComesOnceAndTheTearDownLeavesNothingOfTheBattle) {
    LoadBattle();
    StartFirstWave();
    Controller()->GameFinish(false);
    // The opposite result is passed on purpose: the first finish stands, so there is one failure,
    // no win and no success event.
    Controller()->GameFinish(true);
    EXPECT_EQ(save->Day_FailGameTimes(), 1);
    EXPECT_EQ(save->Day_PassGame(), 2);
    EXPECT_FALSE(GameManager::GameIsWin);
    // Counting, where a plain find would do for presence, also catches an event reported twice.
    EXPECT_EQ(std::count(events.begin(), events.end(),
                         "GameFail_" + Run().CurrentCharacter->GetReporterEventName() + "_0"),
              1);
    // rfind with position 0 matches only at the start of the string, so this counts the names
    // beginning with the prefix.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("GameSuccess_", 0) == 0; }),
              0);

    // Leaving for another scene is what triggers the tear-down. A static instance left set would
    // point at a destroyed object, and a time scale other than 1 would carry over into the menu.
    platform::SceneManager::LoadScene("Menu");
    Frames(2);
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(MainService::Instance(), nullptr);
    EXPECT_EQ(UIMatchInfor::Instance(), nullptr);
    EXPECT_EQ(SpawnZone::Instance(), nullptr);
    EXPECT_EQ(EntitySpawnerManager::Instance(), nullptr);
    EXPECT_EQ(Unit::LocalPlayer(), nullptr);
    EXPECT_TRUE(platform::Object::FindObjectsOfType<Unit>(true).empty());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // The battle creates these scenes beside its own, so they have to be unloaded explicitly;
    // otherwise their objects would live on after the battle scene is gone.
    for (const char* name : {"UnitsScene", "BirthesScene", "EntitiesScene", "ProjectilesScene"})
        EXPECT_FALSE(platform::SceneManager::GetSceneByName(name).IsValid()) << name;
}

} // namespace
} // namespace bagfire::test

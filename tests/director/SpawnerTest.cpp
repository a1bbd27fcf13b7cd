// The spawner: pacing and the enemy cap, group expansion, birth markers, unit pools and
// live lists, structures, queries and the clearing of the arena.
#include "DirectorFixture.h"

#include <algorithm>

#include "director/spawn/EntityBirth.h"
#include "data/content/ServerGameConfig.h"
#include "platform/core/Random.h"
#include "platform/engine/Templates.h"
#include "run/effects/StructureEffect.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

/// A placed structure as the spawner sees one.
class TestStructure : public Entity {
public:
    int inits = 0;
    void Init() override {
        Entity::Init();
        ++inits;
    }
    // Hands back a fresh object rather than a copy of this one, so a clone's inits starts from 0
    // whatever the source had counted.
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<TestStructure>(); }
};

// Gives each test an arena, a spawner and a local player on top of the director fixture. A test
// puts requests in through AddEntityToSpawn or OnGroupSpawnTimingReached, runs frames so they pass
// from the queue to a marker to a live list, and checks the count at each of those stages.
class SpawnerTest : public DirectorFixture {
protected:
    // The base set-up has to come first, since the last line writes through RunData::Difficulty. A
    // cap of 100 is above the number of enemies these tests list, so the cap holds requests back
    // only where a test lowers it.
    void SetUp() override {
        DirectorFixture::SetUp();
        zone = MakeArena();
        spawner = MakeSpawner();
        player = platform::GameObject::Create("player")->AddComponent<TestPlayer>();
        Unit::SetLocalPlayer(player);
        RunData::Difficulty->CurMaxEnemies = 100;
    }
    // The local player is a static pointer, so it is cleared before the base takes the scene down
    // and cannot lead a later test to this test's player.
    void TearDown() override {
        Unit::SetLocalPlayer(nullptr);
        DirectorFixture::TearDown();
    }
    /// Frames until every marker on the field has made its unit.
    void Hatch() {
        // Both counts are needed: between two releases there can be no marker while requests still
        // wait. The result is not checked here, so a run that hits the limit shows up in the
        // caller's own count checks.
        StepUntil([this] { return spawner->MarkerCount() == 0 && spawner->QueuedCount() == 0; }, 30);
    }
    // A live list can hold empty slots, so Count() would be the wrong bound for the walk. It goes
    // over Slots() and drops the nulls, which keeps the units in slot order.
    std::vector<Unit*> Listed(const LiveList<Unit>& list) const {
        std::vector<Unit*> out;
        for (size_t i = 0; i < list.Slots(); ++i)
            if (Unit* u = list.At(i)) out.push_back(u);
        return out;
    }

    // Plain pointers that this class does not delete. The zone is kept so that a test can destroy
    // the arena and build another; after that the pointer must not be used.
    SpawnZone* zone = nullptr;
    EntitySpawnerManager* spawner = nullptr;
    TestPlayer* player = nullptr;
};

TEST_F(SpawnerTest, ReleasesOneRequestEveryThirdPhysicsStepWhileFewerThanTheCapAreListed) {
    RunData::Difficulty->CurMaxEnemies = 3;
    auto stats = Stats();
    for (int i = 0; i < 5; ++i) spawner->AddEntityToSpawn(EntityType::ENEMY, {500, float(i) * 60}, stats);
    // Markers do not count toward the cap: one release every third physics step.
    Frames(12);
    // 12 frames at one release per third step give 12 / 3 = 4 markers and leave 1 of the 5
    // requests queued, although the cap is 3.
    EXPECT_EQ(spawner->MarkerCount(), 4);
    EXPECT_EQ(spawner->QueuedCount(), 1);
    Hatch();
    // The fifth request was released too, before enough units were listed to hold it, so the list
    // ends two above the cap of 3.
    EXPECT_EQ(spawner->Enemies().Count(), 5);

    // With the cap's worth listed, queued requests wait.
    for (int i = 0; i < 2; ++i) spawner->AddEntityToSpawn(EntityType::ENEMY, {-500, float(i) * 60}, stats);
    // 30 frames would leave room for ten releases; with 5 enemies listed against a cap of 3 none
    // happens.
    Frames(30);
    EXPECT_EQ(spawner->QueuedCount(), 2);
    const std::vector<Unit*> listed = Listed(spawner->Enemies());
    // Three of the five must go: 5 - 3 = 2 is the first count under the cap of 3, while killing
    // two would leave the list at the cap.
    for (int i = 0; i < 3; ++i) listed[static_cast<size_t>(i)]->Die(nullptr, {}, false);
    // A dying enemy counts until its on-dead action takes it off the list: 2 listed then.
    StepUntil([&] { return spawner->Enemies().Count() == 2; }, 1);
    EXPECT_EQ(spawner->QueuedCount(), 2);
    StepUntil([&] { return spawner->QueuedCount() == 1; }, 1);
    // Two frames are one short of the next release step, so the second request must still be
    // waiting although the list is under the cap.
    Frames(2);
    EXPECT_EQ(spawner->QueuedCount(), 1) << "one release per third step";
    Hatch();
    // The dead went back to their pool and the releases reused them.
    EXPECT_EQ(spawner->MadeCount(), 5);
    EXPECT_EQ(spawner->Enemies().Count(), 4);
    // Three units died and two were reused, so just one of the three stayed in the pool. Whichever
    // that was, listed[0] or listed[1] must be back.
    EXPECT_TRUE(spawner->Enemies().Contains(listed[0]) || spawner->Enemies().Contains(listed[1]));
}

TEST_F(SpawnerTest, AGroupExpandsIntoCopiesByTheRunsEnemyAndTreeRules) {
    // The fields low and high are inclusive bounds on the number of queued requests. They are
    // equal where the outcome is fixed and differ where it is drawn.
    struct Case {
        const char* what;
        EntityType type;
        int minN, maxN;
        int numberOfEnemies, trees;
        bool live;
        int low, high;
    };
    // Worked rows: 150 percent more enemies turns 4 into 4 × 2.5 = 10, and 2 extra trees turn a
    // neutral group of 1 into 3. With -50 the count varies, but at least one enemy is left. The
    // last row shows that a neutral group of 2 stays at 2 under the same 150.
    const Case cases[] = {
        {"plain", EntityType::ENEMY, 4, 4, 0, 0, false, 4, 4},
        {"fewer enemies", EntityType::ENEMY, 4, 4, -50, 0, false, 1, 4},
        {"two and a half times", EntityType::ENEMY, 4, 4, 150, 0, false, 10, 10},
        {"trees", EntityType::NEUTRAL, 1, 1, 0, 2, false, 3, 3},
        {"trees in the live mode", EntityType::NEUTRAL, 1, 1, 0, 2, true, 16, 16},
        {"a neutral ignores the enemy rule", EntityType::NEUTRAL, 2, 2, 150, 0, false, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both effects and the game mode are written for every row, because they live outside the
        // loop and a value from the row before would change the count.
        Run().UpdateEffectValue("number_of_enemies", c.numberOfEnemies);
        Run().UpdateEffectValue("trees", c.trees);
        ServerGameConfig::ins().mGameMode = c.live ? ServerGameConfig::GameMode::Live : ServerGameConfig::GameMode::Single;
        // A row may depend on chance, so it is drawn 20 times. CleanUpRoom empties the queue
        // before each draw; otherwise the counts would add up.
        for (int draw = 0; draw < 20; ++draw) {
            spawner->CleanUpRoom();
            spawner->OnGroupSpawnTimingReached(Group(Stats(), c.minN, c.maxN, c.type));
            EXPECT_GE(spawner->QueuedCount(), c.low);
            EXPECT_LE(spawner->QueuedCount(), c.high);
        }
    }
}

TEST_F(SpawnerTest, ABossGroupOnTheLastWaveSendsOneOfItsBossesUnlessDoubleBoss) {
    WaveGroupData group;
    group.is_boss = true;
    std::vector<std::shared_ptr<UnitStats>> bosses;
    for (int i = 0; i < 3; ++i) {
        bosses.push_back(Stats("units/TestBoss" + std::to_string(i)));
        // Group() builds a whole group around one boss, and its single unit entry is copied into
        // the shared group. That makes one group with three entries of one boss each.
        group.wave_units_data.push_back(Group(bosses.back(), 1, 1, EntityType::BOSS).wave_units_data.front());
    }
    struct Case {
        int wave, doubleBoss;
        int queued;
    };
    // Waves are counted from 0, so with 20 waves the last one is 19. Wave 10 in the cases below is
    // an ordinary wave and sends all three bosses.
    RunData::NumberofWaves = 20;
    for (const Case c : {Case{19, 0, 1}, Case{19, 1, 3}, Case{10, 0, 3}}) {
        SCOPED_TRACE("wave " + std::to_string(c.wave) + ", double boss " + std::to_string(c.doubleBoss));
        RunData::GameWave = c.wave;
        Run().UpdateEffectValue("double_boss", c.doubleBoss);
        spawner->CleanUpRoom();
        spawner->OnGroupSpawnTimingReached(group);
        ASSERT_EQ(spawner->QueuedCount(), c.queued);
        for (int i = 0; i < c.queued; ++i) EXPECT_EQ(spawner->QueuedAt(static_cast<size_t>(i)).UnitType, EntityType::BOSS);
    }
}

TEST_F(SpawnerTest, GroupPointsKeepAwayFromThePlayerAndTheRedrawIsBounded) {
    // With the player at the origin, the squared length of a spawn point is its squared distance
    // from the player.
    player->transform()->SetPosition({0, 0, 0});
    for (int i = 0; i < 10; ++i) spawner->OnGroupSpawnTimingReached(Group(Stats(), 5, 5));
    ASSERT_EQ(spawner->QueuedCount(), 50);
    // 90000 is 300 squared, so each of the 50 points lies at least 300 units from the player.
    for (size_t i = 0; i < 50; ++i) EXPECT_GE(spawner->QueuedAt(i).SpawnPos.sqrMagnitude(), 90000.0f);

    // An arena that lies wholly near the player: the draws end, at the farthest point drawn.
    spawner->CleanUpRoom();
    // Destroyed at once, so the old arena is gone before the small one is made. The new corners
    // are about 141 units from the player, so no point inside can reach the 300 asked for and the
    // redraw has to give up by itself.
    platform::Object::DestroyImmediate(zone->gameObject());
    MakeArena({{-100, -100}, {100, -100}, {100, 100}, {-100, 100}});
    spawner->OnGroupSpawnTimingReached(Group(Stats(), 3, 3));
    EXPECT_EQ(spawner->QueuedCount(), 3);
    // A group with a birth point spawns exactly there.
    WaveGroupData placed = Group(Stats());
    placed.BirthPoint = {10, 20};
    spawner->OnGroupSpawnTimingReached(placed);
    // Index 3 is the fourth request: the three of the group before are still queued at 0 to 2.
    EXPECT_EQ(spawner->QueuedAt(3).SpawnPos, (Vector2{10, 20}));
}

TEST_F(SpawnerTest, AMarkerUnderThePlayerMovesAnEnemyButNotANeutral) {
    spawner->AddEntityToSpawn(EntityType::ENEMY, {300, 0}, Stats());
    spawner->AddEntityToSpawn(EntityType::NEUTRAL, {-300, 0}, Stats("units/TestTree"));
    StepUntil([&] { return spawner->MarkerCount() == 2; }, 1);
    for (size_t i = 0; i < spawner->Markers().Slots(); ++i)
        if (EntityBirth* m = spawner->Markers().At(i)) m->SetCollidingWithPlayer(true);
    // Long enough for both countdowns to end while the markers are still flagged as touching the
    // player.
    Seconds(1.1);
    // The neutral was made in place; the enemy's marker moved and counts again.
    ASSERT_EQ(spawner->Neutrals().Count(), 1);
    EXPECT_EQ(Listed(spawner->Neutrals()).front()->transform()->position().x, -300);
    EXPECT_EQ(spawner->Enemies().Count(), 0);
    ASSERT_EQ(spawner->MarkerCount(), 1);
    EntityBirth* moved = spawner->Markers().At(0);
    EXPECT_NE(moved->Request().SpawnPos, (Vector2{300, 0}));
    // More than 30 ticks left after the countdown has ended shows that it was started again when
    // the marker moved.
    EXPECT_GT(moved->TimeBeforeSpawn, 30);
    // The flag has to be cleared by hand, or the marker would move once more at the end of its new
    // countdown.
    moved->SetCollidingWithPlayer(false);
    Seconds(1.1);
    ASSERT_EQ(spawner->Enemies().Count(), 1);
    // The move rewrites the request itself, so the unit appears where the request now points. The
    // marker can still be read here because it is kept idle for reuse after making its unit.
    EXPECT_EQ(Vector2(Listed(spawner->Enemies()).front()->transform()->position()), moved->Request().SpawnPos);
}

TEST_F(SpawnerTest, ANewMarkerCountsItsTemplatesFirstValueAndAReusedOneSixtyTicks) {
    platform::Templates::Register("test/ShortBirth", [](platform::GameObject& root) {
        root.AddComponent<EntityBirth>()->TimeBeforeSpawn = 15;
    });
    // Set before the first request, since the template is read when a release needs a new marker.
    spawner->EntityBirthTemplate = "test/ShortBirth";
    spawner->AddEntityToSpawn(EntityType::ENEMY, {500, 0}, Stats());
    StepUntil([&] { return spawner->MarkerCount() == 1; }, 1);
    EntityBirth* marker = spawner->Markers().At(0);
    // StepUntil stops on the first frame that has a marker, and some ticks may have passed by
    // then, so the value is checked as a range just under 15.
    EXPECT_LE(marker->TimeBeforeSpawn, 15);
    EXPECT_GT(marker->TimeBeforeSpawn, 12);
    Seconds(0.3);
    EXPECT_EQ(spawner->Enemies().Count(), 1) << "15 ticks are a quarter second";
    EXPECT_EQ(spawner->IdleMarkerCount(), 1);
    spawner->AddEntityToSpawn(EntityType::ENEMY, {500, 0}, Stats());
    StepUntil([&] { return spawner->MarkerCount() == 1; }, 1);
    EXPECT_EQ(spawner->Markers().At(0), marker) << "the idle marker is reused";
    // The reused marker starts from 60, not from its template's 15, so after the first few ticks
    // it still stands above 55.
    EXPECT_GT(marker->TimeBeforeSpawn, 55);
    // The flicker: bright for a 3.25th of the countdown, then dim phases of six ticks.
    Seconds(60 / 3.25 / 60 + 0.04);
    EXPECT_FLOAT_EQ(marker->Alpha(), EntityBirth::FLICKER_TRANSPARENCY);
}

TEST_F(SpawnerTest, LiveEnemiesCountQueuedRequestsButNotMarkersOrTheDead) {
    EXPECT_FALSE(spawner->CheckHaveEnemyLive());
    spawner->AddEntityToSpawn(EntityType::ENEMY, {500, 0}, Stats());
    // No frame has run yet, so the request is still in the queue and no unit exists.
    EXPECT_TRUE(spawner->CheckHaveEnemyLive());
    StepUntil([&] { return spawner->MarkerCount() == 1; }, 1);
    EXPECT_FALSE(spawner->CheckHaveEnemyLive()) << "a marker in its countdown is not an enemy yet";
    Hatch();
    EXPECT_TRUE(spawner->CheckHaveEnemyLive());
    Unit* enemy = Listed(spawner->Enemies()).front();
    // Die marks the unit at once, but it leaves the list later, so the list's count alone cannot
    // tell whether an enemy is alive.
    enemy->Die(nullptr, {}, false);
    EXPECT_FALSE(spawner->CheckHaveEnemyLive()) << "a dying enemy no longer counts, though still listed";
    EXPECT_EQ(spawner->Enemies().Count(), 1);
}

TEST_F(SpawnerTest, RandomEnemiesLeaveOutBossesAndTheIgnoredOneButNotTheOnlyOne) {
    EXPECT_EQ(spawner->GetRandEnemy(nullptr), nullptr);
    spawner->AddEntityToSpawn(EntityType::ENEMY, {500, 0}, Stats());
    spawner->AddEntityToSpawn(EntityType::BOSS, {-500, 0}, Stats("units/TestBoss"));
    Hatch();
    Unit* enemy = Listed(spawner->Enemies()).front();
    EXPECT_EQ(spawner->GetRandEnemy(nullptr), enemy->transform());
    EXPECT_EQ(spawner->GetRandEnemy(player->transform()), enemy->transform()) << "one listed enemy, not the ignored one";
    // Ignoring the single listed enemy leaves nothing to pick, and the boss is not taken in its
    // place.
    EXPECT_EQ(spawner->GetRandEnemy(enemy->transform()), nullptr);
    spawner->AddEntityToSpawn(EntityType::ENEMY, {500, 100}, Stats());
    Hatch();
    // If the ignored enemy could be drawn from the two, 30 picks in a row would hardly ever all
    // pass it by.
    for (int i = 0; i < 30; ++i) EXPECT_NE(spawner->GetRandEnemy(enemy->transform()), enemy->transform());
    EXPECT_EQ(spawner->GetllAllEnemies().size(), 3u) << "enemies, then bosses";
    EXPECT_EQ(spawner->GetllAllEnemies().back(), Listed(spawner->Bosses()).front());
    // The two enemies were placed 100 units apart, so a radius of 150 finds the other one and 50
    // finds none. The enemy asked about is not in its own result.
    EXPECT_EQ(spawner->GetNearEnemys(enemy, 150).size(), 1u);
    EXPECT_EQ(spawner->GetNearEnemys(enemy, 50).size(), 0u);
}

TEST_F(SpawnerTest, RandomEnemyDrawsAsADenseListWhenAListedOneIsGone) {
    // An enemy destroyed with its object stays listed as a gap: the pick still draws over
    // the living ones only, with the draws a list of just them would take.
    for (int i = 0; i < 4; ++i) spawner->AddEntityToSpawn(EntityType::ENEMY, {500, 100.0f * i}, Stats());
    Hatch();
    const std::vector<Unit*> made = Listed(spawner->Enemies());
    ASSERT_EQ(made.size(), 4u);
    struct Case {
        std::vector<size_t> gone;
    };
    // The cases build on each other: nobody gone leaves 4 alive, then 3, then just made[2].
    const Case cases[] = {{{}}, {{1}}, {{0, 3}}};
    std::vector<Unit*> alive = made;
    for (const Case& c : cases) {
        for (size_t g : c.gone) {
            // The indices refer to the original list, so the unit is erased by value; alive
            // shrinks and its positions shift. Destroying the object directly skips Die, and with
            // it the action that takes a unit off the list.
            std::erase(alive, made[g]);
            platform::Object::DestroyImmediate(made[g]->gameObject());
        }
        ASSERT_EQ(spawner->Enemies().Slots(), made.size()) << "the gone ones stay listed as gaps";
        const int n = static_cast<int>(alive.size());
        // The seed is set twice: first to record 20 draws over the living count, then so that
        // GetRandEnemy meets the same sequence. The picks match only if each takes one draw from 0
        // to n - 1 and counts living units alone.
        platform::Random::InitState(99);
        std::vector<int> draws;
        for (int i = 0; i < 20; ++i) draws.push_back(platform::Random::Range(0, n));
        platform::Random::InitState(99);
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(spawner->GetRandEnemy(nullptr), alive[static_cast<size_t>(draws[i])]->transform())
                << alive.size() << " alive, draw " << i;
    }
}

TEST_F(SpawnerTest, PooledUnitsComeBackToTheirOwnTemplatesQueue) {
    auto treeA = Stats("units/TestTreeA");
    auto treeB = Stats("units/TestTreeB");
    spawner->AddEntityToSpawn(EntityType::NEUTRAL, {500, 0}, treeA);
    spawner->AddEntityToSpawn(EntityType::NEUTRAL, {-500, 0}, treeB);
    Hatch();
    const std::vector<Unit*> made = Listed(spawner->Neutrals());
    ASSERT_EQ(made.size(), 2u);
    for (Unit* u : made) u->Die(nullptr, {}, false);
    // A few frames let the on-dead actions move both units from the live list to their pools.
    Frames(3);
    EXPECT_EQ(spawner->IdleCount("units/TestTreeA"), 1);
    EXPECT_EQ(spawner->IdleCount("units/TestTreeB"), 1);
    // A tree of template B reuses B's object, not whichever neutral died first.
    spawner->AddEntityToSpawn(EntityType::NEUTRAL, {0, 500}, treeB);
    Hatch();
    ASSERT_EQ(spawner->Neutrals().Count(), 1);
    // The unit of template A was listed first, so one queue shared by all neutrals could have
    // handed that one out. made[1] is the unit of template B.
    EXPECT_EQ(Listed(spawner->Neutrals()).front(), made[1]);
    EXPECT_EQ(made[1]->gameObject()->templateName(), "units/TestTreeB");
    EXPECT_EQ(spawner->MadeCount(), 2);
}

TEST_F(SpawnerTest, StructuresArePlacedOnTheirCooldownsAndCulledByTheStandingCount) {
    platform::Templates::Register("test/Structure", [](platform::GameObject& root) { root.AddComponent<TestStructure>(); });
    auto once = std::make_shared<StructureEffect>();
    once->TemplatePath = "test/Structure";
    once->value = 1;
    once->SpawnCooldown = -1;
    // Copied from the first effect, so both share template and value and differ in the cooldown
    // alone. A cooldown of -1 means a single placing.
    auto every10 = std::make_shared<StructureEffect>(*once);
    every10->SpawnCooldown = 10;
    EffectList* list = Run().GetEffects().GetList("structures");
    list->push_back(once);
    list->push_back(every10);
    auto* clock = platform::GameObject::Create("clock")->AddComponent<UIMatchInfor>();
    clock->m_GameDuration = 30;
    clock->StartTimer();
    spawner->StartStructureTimer();
    // A structure moves from queue to marker to list as time passes. The sum of the three stages
    // stays the same during that and grows only with a new placing.
    auto placed = [&] { return spawner->QueuedCount() + spawner->MarkerCount() + spawner->StructuresList.Count(); };
    Seconds(1.01);
    EXPECT_EQ(placed(), 2) << "both are placed at the first tick";
    Seconds(9);
    EXPECT_EQ(placed(), 3) << "at 10 s the one on a 10 s cooldown again";
    Seconds(20);
    EXPECT_EQ(placed(), 5) << "at 20 and 30 s";
    // The clock stands at the wave's length once its time is up: no placing at every tick.
    Seconds(5);
    // The clock now stands at 30, a multiple of the 10 s cooldown, so a check of the time alone
    // would place another structure at each tick.
    EXPECT_EQ(placed(), 5);

    // More than 50 standing structures: a new structure marker culls the extra ones.
    spawner->CleanUpRoom();
    Frames(1);
    // With the effects gone, the structure timer can add nothing to the counts below.
    list->clear();
    // Dead structures keep their place in the list, so the standing ones have to be counted by
    // hand.
    auto standing = [&] {
        int n = 0;
        for (size_t i = 0; i < spawner->StructuresList.Slots(); ++i)
            if (Entity* e = spawner->StructuresList.At(i); e && !e->IsDead) ++n;
        return n;
    };
    for (int i = 0; i < 51; ++i) spawner->AddEntityToSpawn(EntityType::STRUCTURE, {float(i), 300}, once);
    Hatch();
    // The last of the 51 markers was shown with at most 50 structures standing, so none of them
    // culled anything.
    ASSERT_EQ(standing(), 51) << "markers cull only when they are shown";
    spawner->StructuresList.At(0)->Die(nullptr, {}, true);
    spawner->AddEntityToSpawn(EntityType::STRUCTURE, {0, 400}, once);
    StepUntil([&] { return spawner->MarkerCount() == 1; }, 1);
    EXPECT_EQ(standing(), 50) << "a dead structure holds no place: 50 stand, nothing is culled";
    Hatch();
    spawner->AddEntityToSpawn(EntityType::STRUCTURE, {0, 500}, once);
    StepUntil([&] { return spawner->MarkerCount() == 1; }, 1);
    EXPECT_EQ(standing(), 50) << "51 standing: one is culled";
    Hatch();
    EXPECT_EQ(standing(), 51);
    // 51 from the first batch and 2 placed later make 53 listed; one was killed by hand and one
    // culled, which leaves the 51 standing.
    EXPECT_EQ(spawner->StructuresList.Count(), 53) << "dead ones stay listed until the arena is cleared";
}

TEST_F(SpawnerTest, ClearingTheArenaKillsEveryoneAndStopsTheTimerAndTheFinishStopsThePasses) {
    for (int i = 0; i < 4; ++i) spawner->AddEntityToSpawn(EntityType::ENEMY, {500, float(i) * 50}, Stats());
    spawner->AddEntityToSpawn(EntityType::BOSS, {-500, 0}, Stats("units/TestBoss"));
    Hatch();
    // Added after Hatch, so it is still queued when the arena is cleared: the clearing has to drop
    // requests as well as units.
    spawner->AddEntityToSpawn(EntityType::ENEMY, {500, 0}, Stats());
    spawner->StartStructureTimer();
    // Taken before the clearing, which empties the lists. The pointers stay usable afterwards
    // because the units go to their pools.
    const std::vector<Unit*> all = spawner->GetllAllEnemies();
    spawner->CleanUpRoom();
    EXPECT_EQ(spawner->QueuedCount(), 0);
    EXPECT_EQ(spawner->Enemies().Count(), 0);
    EXPECT_EQ(spawner->Bosses().Count(), 0);
    EXPECT_FALSE(spawner->StructureTimerRunning());
    for (Unit* u : all) EXPECT_TRUE(u->IsDead);
    Frames(3);
    // Four, not five: the request that was dropped from the queue never became a unit.
    EXPECT_EQ(spawner->IdleCount("units/TestMonster"), 4);
    spawner->ClearCache();
    EXPECT_EQ(spawner->IdleCount("units/TestMonster"), 0);

    // With the match finished nothing is driven or released.
    spawner->AddEntityToSpawn(EntityType::ENEMY, {500, 0}, Stats());
    GameManager::SetMatchState(MatchState::Finish);
    // Two seconds would be ample for a release during play; here the request stays queued and no
    // marker appears.
    Seconds(2);
    EXPECT_EQ(spawner->QueuedCount(), 1);
    EXPECT_EQ(spawner->MarkerCount(), 0);
}

} // namespace
} // namespace bagfire::test

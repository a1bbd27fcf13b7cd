// The run service: kills into experience and kill effects, the in-wave timers, stat
// reloads, the edges of a wave (entry, interest, harvest, silver, clearing) and loot.
#include "DirectorFixture.h"

#include "combat/player/PlayerController.h"
#include "data/content/PropCard.h"
#include "data/content/ServerGameConfig.h"
#include "data/content/WeaponStats.h"
#include "director/spawn/MapMananger.h"
#include "framework/events/EventHelper.h"
#include "platform/engine/Time.h"
#include "run/ItemService.h"
#include "run/effects/ProjectileEffect.h"
#include "run/effects/StatEffect.h"

namespace bagfire::test {
namespace {

/// A player controller that counts its stat rebuilds.
class CountingPlayer : public PlayerController {
public:
    // Points to a counter owned by the test, which must outlive the player's last rebuild. Null
    // means that rebuilds go uncounted.
    int* reloads = nullptr;
    // Does not call the base, so a rebuild changes no stats and is only counted.
    void UpdatePlayerStats() override {
        if (reloads) ++*reloads;
    }
    // There is no copy to be had, so the player is made with AddComponent and not instantiated
    // from a template.
    std::unique_ptr<platform::Component> Clone() const override { return nullptr; }
};

// Calls the run service's entry points directly on a loaded battle, so most tests set effects and
// gold by hand and need no full wave. Kills go through spawner-made units, because the service
// hears of a death through the listener the spawner attaches.
class RunServiceTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        LoadBattle();
    }
    /// An enemy made by the spawner (its kill listener attached), standing still.
    TestMonster* Enemy(std::shared_ptr<UnitStats> stats, EntityType type = EntityType::ENEMY) {
        EntitySpawnerManager* spawner = Spawner();
        Frames(3);  // the dead of earlier kills leave their lists first
        // Held by reference, so the count taken before the spawn and the one polled afterwards
        // come from the same live list. Types other than boss and neutral fall through to the
        // enemies.
        const LiveList<Unit>& list = type == EntityType::BOSS    ? spawner->Bosses()
                                     : type == EntityType::NEUTRAL ? spawner->Neutrals()
                                                                   : spawner->Enemies();
        const int before = list.Count();
        spawner->AddEntityToSpawn(type, {600, 0}, std::move(stats));
        // A spawn is queued and appears some frames later, so the frames run until the list grows.
        // The newest unit is then read from the last slot, and one that is not a TestMonster comes
        // back as null, which callers check where it matters.
        StepUntil([&] { return list.Count() > before; }, 5);
        return list.Slots() == 0 ? nullptr : dynamic_cast<TestMonster*>(list.At(list.Slots() - 1));
    }
    /// A wave's play without a wave: the match Playing and the service's timers started.
    void Play() {
        // Entering the wave starts the timers, and they advance only while the match is Playing.
        Service()->OnWaveEnter();
        GameManager::SetMatchState(MatchState::Playing);
    }
};

TEST_F(RunServiceTest, AKillGivesItsCoinsAsExperienceByTheGoldDropRules) {
    struct Case {
        const char* what;
        EntityType type;
        int coins, enemyRule, neutralRule;
        bool live;
        int xp;
    };
    // Halves round to the even neighbour: 1.5 and 2.5 both become 2, so rules 150 and 250 each
    // give 2 + 1 = 3 times the coins, while 0.5 becomes 0 and gives them once. Live mode
    // multiplies on top: 3 coins × 3 × 3 = 27.
    const Case cases[] = {
        {"plain", EntityType::ENEMY, 3, 0, 0, false, 3},
        {"150: round(1.5) + 1 = 3 times", EntityType::ENEMY, 3, 150, 0, false, 9},
        {"250: round(2.5) + 1 = 3 times", EntityType::ENEMY, 3, 250, 0, false, 9},
        {"1 changes nothing", EntityType::ENEMY, 3, 1, 0, false, 3},
        {"a neutral at 50: 0.5 rounds to 0", EntityType::NEUTRAL, 4, 0, 50, false, 4},
        {"a neutral at 150", EntityType::NEUTRAL, 4, 0, 150, false, 12},
        {"live mode triples", EntityType::ENEMY, 3, 150, 0, true, 27},
    };
    Run().UpdateEffectValue("xp_gain", 0);
    // The run state scales experience by the difficulty: measure it per coin once. The
    // first experience notice of a kill tells the total before any level-up takes from it.
    float perCoin = 0;
    // Declared before the subscription whose callback refers to it, so it is destroyed after it.
    std::vector<float> notices;
    auto watch = EventHelper::onXPAdded.Subscribe(
        Callback<float, float>::Unowned([&notices](float xp, float) { notices.push_back(xp); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run().UpdateEffectValue("enemy_gold_drops", c.enemyRule);
        Run().UpdateEffectValue("neutral_gold_drops", c.neutralRule);
        ServerGameConfig::ins().mGameMode = c.live ? ServerGameConfig::GameMode::Live : ServerGameConfig::GameMode::Single;
        Run().CurrentXp = 0;
        notices.clear();
        const int kills = Run().KillEnemy;
        TestMonster* unit = Enemy(Stats("units/TestMonster", 10, c.coins), c.type);
        ASSERT_NE(unit, nullptr);
        unit->Die(nullptr, {}, false);
        EXPECT_EQ(Run().KillEnemy, kills + 1);
        ASSERT_FALSE(notices.empty());
        // The first case sets the yardstick, its notice divided by 3, and so cannot fail the
        // comparison below. The later cases are measured against it: 9 expected must bring three
        // times the first notice.
        if (perCoin == 0) perCoin = notices.front() / static_cast<float>(c.xp);
        ASSERT_GT(perCoin, 0);
        EXPECT_FLOAT_EQ(notices.front(), static_cast<float>(c.xp) * perCoin);
        Frames(2);
    }
}

TEST_F(RunServiceTest, KillsDuringTheClearingCountNothing) {
    TestMonster* unit = Enemy(Stats("units/TestMonster", 10, 5));
    const int kills = Run().KillEnemy;
    const float xp = Run().CurrentXp;
    // Set after the spawn, so the unit has its kill listener and only this flag keeps the kill
    // from counting.
    Service()->m_Cleaningup = true;
    unit->Die(nullptr, {}, false);
    EXPECT_EQ(Run().KillEnemy, kills);
    EXPECT_FLOAT_EQ(Run().CurrentXp, xp);
}

TEST_F(RunServiceTest, EachLevelGainedQueuesAPick) {
    Run().UpdateEffectValue("xp_gain", 0);
    Service()->UpgradesToProcess.clear();
    // The difficulty scales the experience, so the exact level is not fixed in advance. The
    // expected queue is built from the level really reached: at level 2 it is 1, 2, in that order
    // and without gaps.
    Run().AddXP(RunData::GetXPNeeded(1) + RunData::GetXPNeeded(2) + 1);
    EXPECT_GE(Run().CurrentLevel, 2);
    std::vector<int> levels;
    for (int l = 1; l <= Run().CurrentLevel; ++l) levels.push_back(l);
    EXPECT_EQ(Service()->UpgradesToProcess, levels);
}

TEST_F(RunServiceTest, ABossOfTheLastWaveEndsItsTimeOrBringsEndlessGroups) {
    ASSERT_GE(PlaceRowWeapons(1), 1);
    RunData::GameWave = RunData::NumberofWaves - 1;
    PressStart();
    ASSERT_TRUE(StepUntil([] { return GameManager::MatchState() == MatchState::Playing; }, 10));
    UIMatchInfor* clock = Clock();
    RunData::Difficulty->CurMaxEnemies = 100000;  // the wave's own enemies never hold the bosses back
    // Under "double_boss" the first boss changes nothing, the second ends the wave's time.
    Run().UpdateEffectValue("double_boss", 1);
    // Uses EXPECT because a lambda that returns a value cannot use ASSERT; the callers therefore
    // test the pointer before they kill.
    auto boss = [this] {
        TestMonster* b = Enemy(Stats("units/TestBoss", 10), EntityType::BOSS);
        EXPECT_NE(b, nullptr);
        return b;
    };
    if (TestMonster* b = boss()) b->Die(nullptr, {}, false);
    EXPECT_GT(clock->GetDurationValue(), 1);
    if (TestMonster* b = boss()) b->Die(nullptr, {}, false);
    // The wave's time is cut to a last 0.1, not to zero.
    EXPECT_FLOAT_EQ(clock->GetDurationValue(), 0.1f);

    // In an endless run: (19 + 1) / 10 × 3 = 6 extra groups asked for, due from now on.
    RunData::IsEndLessRun = true;
    // With the double boss off, a single kill is enough to bring the groups.
    Run().UpdateEffectValue("double_boss", 0);
    const size_t before = clock->m_CurrentWaveGroupData.size();
    // Asks the content for the same groups to learn how many really come, as that need not equal
    // the number asked for.
    const auto expected = content->GetAdditionalGroups(6, 60).size();
    if (TestMonster* b = boss()) b->Die(nullptr, {}, false);
    ASSERT_EQ(clock->m_CurrentWaveGroupData.size(), before + expected);
    // The new groups are appended behind the wave's own and fall due one time unit apart: at
    // current time 12 they would be due at 12, 13, 14 and so on. No frame runs between the kill
    // and this check, so the current time is still the one the kill used.
    for (size_t k = 0; k < expected; ++k)
        EXPECT_EQ(clock->m_CurrentWaveGroupData[before + k].spawn_timing, static_cast<int>(k) + clock->GetCurrentTime());
}

TEST_F(RunServiceTest, DamageEscalatesFromFortyFiveSecondsOfPlayOn) {
    Play();
    Seconds(44);
    EXPECT_EQ(Run().mTempStats->GetStat("stat_percent_damage"), 0);
    Seconds(18);  // 62 s: steps at 45, 50, 55 and 60 s
    // Four steps make 120, so each adds 30, to the player's damage and the enemies' alike.
    EXPECT_EQ(Run().mTempStats->GetStat("stat_percent_damage"), 120);
    EXPECT_EQ(Run().mTempStats->GetStat("enemy_damage"), 120);
    // Paused, nothing moves on.
    GameManager::SetMatchState(MatchState::Pause);
    Seconds(10);
    EXPECT_EQ(Run().mTempStats->GetStat("stat_percent_damage"), 120);
}

TEST_F(RunServiceTest, TemporaryStatsStackEveryFiveSecondsOfPlay) {
    auto stacking = std::make_shared<StatEffect>();
    stacking->Key = "stat_armor";
    stacking->value = 2;
    Run().GetEffects().GetList("temp_stats_stacking")->push_back(stacking);
    Play();
    // Steps at 5, 10 and 15 s add 2 each, which makes 6. The extra second keeps the check clear of
    // a step's edge.
    Seconds(16);
    EXPECT_EQ(Run().mTempStats->GetStat("stat_armor"), 6);
}

TEST_F(RunServiceTest, TheCooldownReductionNeverGoesBelowTwoTicks) {
    struct Case {
        float base;
        int stat;
        float expected;
    };
    auto scaling = std::make_shared<Effect>();
    scaling->Key = "stat_engineering";
    scaling->value = 100;
    const EffectList effects{scaling};
    // A positive stat divides and a negative one adds: 10 / (1 + 1) = 5 at 100, but 10 × (1 + 0.5)
    // = 15 at -50, where dividing by 0.5 would give 20. Base 3 at 100 comes to 1.5 and is raised
    // to the floor of 2.
    for (const Case c : {Case{10, 100, 5}, Case{10, -50, 15}, Case{3, 100, 2}, Case{10, 0, 10}}) {
        Run().UpdateEffectValue("stat_engineering", c.stat);
        EXPECT_FLOAT_EQ(MainService::ApplyCooldownReduction(c.base, effects), c.expected) << c.base << ", " << c.stat;
    }
}

TEST_F(RunServiceTest, StatsDependingOnGoldReloadOncePerThirtyGold) {
    int reloads = 0;
    auto* player = platform::GameObject::Create("CountingPlayer")->AddComponent<CountingPlayer>();
    player->reloads = &reloads;
    Service()->Player = player;
    // Set by hand, as this run has no effect that depends on gold.
    Service()->m_UpdateStatsOnGoldChanged = true;
    Run().Gold = 0;
    // Gold is compared in whole thirties. 59 / 30 = 1 already crosses a step, so the counter is
    // cleared afterwards and only the next gains are counted.
    Run().AddGold(59);
    reloads = 0;
    Run().AddGold(2);  // 59 -> 61: 1 -> 2
    EXPECT_EQ(reloads, 1);
    // 61 and 89 both give 2 thirties, so no further reload comes.
    Run().AddGold(28);  // 61 -> 89
    EXPECT_EQ(reloads, 1);
}

TEST_F(RunServiceTest, EachKillProjectileEffectUsesItsOwnStats) {
    auto first = std::make_shared<ProjectileEffect>();
    first->value = 2;
    first->WeaponStats = std::make_shared<RangedWeaponStats>();
    first->WeaponStats->Piercing = 1;
    auto second = std::make_shared<ProjectileEffect>(*first);
    // Copying the effect copies only the pointer to its weapon stats. Without a fresh object here,
    // setting the piercing to 3 would also change the first effect.
    second->WeaponStats = std::make_shared<RangedWeaponStats>();
    second->WeaponStats->Piercing = 3;
    second->AutoTargetEnemy = true;
    EffectList* list = Run().GetEffects().GetList("projectiles_on_death");
    list->push_back(first);
    list->push_back(second);
    auto& cache = Service()->m_ProjOnDeathStatCache;
    // The cache is keyed by the effect's address and the projectile's ordinal. The run's list
    // shares these same objects, so their addresses find the entries; a missing entry gives null.
    auto stats = [&cache](const ProjectileEffect& e, int k) {
        auto it = cache.find({&e, k});
        return it == cache.end() ? nullptr : it->second.get();
    };
    Enemy(Stats())->Die(nullptr, {}, false);
    // Two effects with value 2 fire two projectiles each, which makes four entries.
    ASSERT_EQ(cache.size(), 4u) << "computed once per effect and ordinal";
    // Keeps the address, so that a recomputed entry would show even if its numbers were the same.
    const RangedWeaponStats* kept = stats(*second, 1);
    Enemy(Stats())->Die(nullptr, {}, false);
    EXPECT_EQ(cache.size(), 4u);
    EXPECT_EQ(stats(*second, 1), kept) << "then kept";
    for (int k = 0; k < 2; ++k) {
        ASSERT_NE(stats(*first, k), nullptr);
        ASSERT_NE(stats(*second, k), nullptr);
        EXPECT_NE(stats(*first, k), stats(*second, k));
        EXPECT_EQ(stats(*first, k)->Piercing, 1) << "each effect is prepared from its own stats";
        EXPECT_EQ(stats(*second, k)->Piercing, 3);
    }
    // A stat change empties the cache.
    Service()->ReloadStats();
    EXPECT_TRUE(cache.empty());
    Enemy(Stats())->Die(nullptr, {}, false);
    EXPECT_EQ(cache.size(), 4u);
}

TEST_F(RunServiceTest, AWaveEntryScalesTheMapSellsLeftoverCratesAndPaysInterest) {
    struct Case {
        bool live;
        int mapSize;
        float scale, bounds;
    };
    // The camera bounds grow with the map but do not shrink below 1: -20 scales the map to 0.8 and
    // leaves the bounds at 1, while 30 takes both to 1.3. Live mode gives 5 for both with no map
    // size set.
    for (const Case c : {Case{false, -20, 0.8f, 1}, Case{false, 30, 1.3f, 1.3f}, Case{true, 0, 5, 5}}) {
        ServerGameConfig::ins().mGameMode = c.live ? ServerGameConfig::GameMode::Live : ServerGameConfig::GameMode::Single;
        Run().UpdateEffectValue("map_size", c.mapSize);
        Service()->OnWaveEnter();
        EXPECT_FLOAT_EQ(MapMananger::MapScale, c.scale);
        EXPECT_FLOAT_EQ(Service()->CameraBounds->localScale().x, c.bounds);
    }
    // Back to the ordinary mode and size, so the sale and the interest are not checked under live
    // mode.
    ServerGameConfig::ins().mGameMode = ServerGameConfig::GameMode::Single;
    Run().UpdateEffectValue("map_size", 0);

    auto crate = content->AllProp.front();
    Service()->BoxItems = {crate, crate};
    // Starting from zero, the gold after the entry is the sale of the two crates alone.
    Run().Gold = 0;
    Service()->OnWaveEnter();
    const int value = ItemService::ins().GetRecyclingValue(RunData::GameWave, crate->CardPrice(), false, true);
    EXPECT_EQ(Run().Gold, 2 * value);
    EXPECT_TRUE(Service()->BoxItems.empty());

    Run().UpdateEffectValue("gain_pct_gold_start_wave", 10);
    Run().Gold = 95;
    Service()->OnWaveEnter();
    // 10 percent of 95 is 9.5, paid as 9 with the fraction dropped.
    EXPECT_EQ(Run().Gold, 104);
    // GameWave counts from zero, so this is the first wave after the regular ones. It pays no
    // interest: the gold stays at 104 where 10 more would have come.
    RunData::GameWave = RunData::NumberofWaves;  // an endless wave past the regular ones
    Service()->OnWaveEnter();
    EXPECT_EQ(Run().Gold, 104);
}

TEST_F(RunServiceTest, TheHarvestPaysGoldGrowsAndTheSilverIncomeAlwaysComes) {
    RunData::GameWave = 3;
    Run().UpdateEffectValue("stat_harvesting", 7);
    Run().UpdateEffectValue("harvesting_growth", 50);
    Run().Gold = 0;
    const float silver = Run().GameGold;
    Service()->ManageHarvesting();
    EXPECT_EQ(Run().Gold, 7);
    EXPECT_FLOAT_EQ(Run().GameGold, silver + Run().GetAllStat("stat_silver") + 10);
    // Gold and silver are paid within the call, but the growth of the harvest comes a moment
    // later.
    Seconds(0.7);
    EXPECT_EQ(Run().GetInt("stat_harvesting"), 7 + 4) << "ceil(7 × 50 / 100)";

    // Pacifist 50 with 9 listed enemies: round(4.5) = 4 gold, halved in a horde wave.
    Run().UpdateEffectValue("stat_harvesting", 0);
    Run().UpdateEffectValue("pacifist", 50);
    for (int i = 0; i < 9; ++i) Spawner()->AddEntityToSpawn(EntityType::ENEMY, {600, float(i) * 40}, Stats());
    GameManager::SetMatchState(MatchState::Playing);
    // All nine must be listed first, as a smaller count would lower the payment.
    ASSERT_TRUE(StepUntil([this] { return Spawner()->Enemies().Count() == 9; }, 10));
    for (bool horde : {false, true}) {
        Service()->m_IsHordeWave = horde;
        Run().Gold = 0;
        Service()->ManageHarvesting();
        EXPECT_EQ(Run().Gold, horde ? 2 : 4);
    }
}

TEST_F(RunServiceTest, AnEndlessRunRollsANewEliteScheduleEveryTenthWavePastTheRegularOnes) {
    RunData::IsEndLessRun = true;
    RunData::NumberofWaves = 20;
    RunData::Difficulty = content->AllDifficulty[4];  // a difficulty with elites
    struct Case {
        int wave;
        bool rolled;
    };
    // Waves count from zero, so 19 and 29 are the 20th and the 30th. Index 9 is a tenth wave too,
    // but still among the 20 regular ones, and 24 lies between two tens.
    for (const Case c : {Case{9, false}, Case{19, true}, Case{24, false}, Case{29, true}}) {
        RunData::GameWave = c.wave;
        // Emptied before each call, so a filled schedule can only come from this clearing.
        Run().ElitesSpawn.clear();
        Service()->CleanUpRoom(false, false, false);
        EXPECT_EQ(!Run().ElitesSpawn.empty(), c.rolled) << "wave " << c.wave;
        if (c.rolled) {
            EXPECT_GE(Run().ElitesSpawn.front().Wave, c.wave) << "scheduled from this wave on";
        }
    }
}

TEST_F(RunServiceTest, PickedUpLootGrantsByItsKind) {
    RunData& run = Run();
    run.Gold = 0;
    run.BonusGold = 0;
    LootPickup gold;
    gold.Value = 3;
    gold.AttractedByLocalPlayer = true;
    Service()->OnLootPickedUp(gold);
    EXPECT_EQ(run.Gold, 3);
    gold.AttractedByLocalPlayer = false;
    Service()->OnLootPickedUp(gold);
    EXPECT_EQ(run.BonusGold, 3) << "gold nobody attracted is banked";
    // Gold attracted by a bot goes neither to the run nor to the bank. The box check below
    // confirms the first half, since it still starts from 3.
    gold.AttractedByBot = true;
    Service()->OnLootPickedUp(gold);
    EXPECT_EQ(run.BonusGold, 3);

    LootPickup box;
    box.Type = LootKind::Box;
    box.ToBeProcessedAtEndOfWave = true;
    run.UpdateEffectValue("item_box_gold", 5);
    Service()->BoxItems.clear();
    Service()->OnLootPickedUp(box);
    // The box pays its 5 gold at pickup, 3 + 5 = 8, while its item waits in BoxItems for the end
    // of the wave.
    EXPECT_EQ(run.Gold, 8);
    EXPECT_EQ(Service()->BoxItems.size(), 1u);

    LootPickup diamond;
    diamond.Type = LootKind::Diamond;
    const int diamonds = run.DiamondNumber;
    Service()->OnLootPickedUp(diamond);
    EXPECT_EQ(run.DiamondNumber, diamonds + 1);

    LootPickup wood;
    wood.Type = LootKind::Wood;
    run.UpdateEffectValue("add_wood", 50);
    const float woodBefore = run.Wood;
    Service()->OnLootPickedUp(wood);
    // The 50 percent bonus turns one wood into 1.5, so the fraction is kept.
    EXPECT_FLOAT_EQ(run.Wood, woodBefore + 1.5f);

    // The garden's fruit: food pushed 100 to 150 units away.
    Service()->OnStructureWantedToSpawnFruit(10, 20);
    ASSERT_EQ(Service()->Drops().size(), 1u);
    const LootDrop& fruit = Service()->Drops().back();
    EXPECT_EQ(fruit.Type, LootKind::Food);
    EXPECT_FALSE(fruit.ToBeProcessedAtEndOfWave);
    // Only the upper end of the range is checked, with 0.01 to spare for float rounding.
    EXPECT_LE((fruit.PushBack - fruit.Start).magnitude(), 150.01f);
}

} // namespace
} // namespace bagfire::test

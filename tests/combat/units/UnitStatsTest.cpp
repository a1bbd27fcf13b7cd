// The enemy stat set-up: health from the wave, difficulty, endless factor and the
// run's enemy values; damage, speed and armour; the rounding of each.
#include "UnitFixture.h"

#include "data/content/ContentDatabase.h"
#include "data/content/RunContent.h"
#include "platform/core/Random.h"

namespace bagfire::test {
namespace {

class UnitStatsTest : public UnitFixture {};

TEST_F(UnitStatsTest, MaxHealthFollowsWaveDifficultyEndlessFactorAndRunValue) {
    struct Case {
        const char* what;
        int wave;
        int health;
        float perWave;
        int enemyHealth;  // the run's "enemy_health" percentage
        bool boss;
        int expected;
    } cases[] = {
        {"wave 5, no endless factor", 5, 10, 2.0f, 0, false, 20},
        {"wave 0", 0, 10, 2.0f, 0, false, 10},
        // E(24) = 2 x (5 x 6 / 2 x 0.01) = 0.3: (0.3 + 0.3 + 1) x 58 = 92.8.
        {"endless factor 0.3", 24, 10, 2.0f, 0, false, 93},
        {"run value +50 %", 0, 10, 2.0f, 50, false, 15},
        // Bosses take the boss factors: (2 x 3 x 2 + 10 x 2).
        {"boss factors", 2, 10, 2.0f, 0, true, 32},
        // Ties go to even: 12.5 -> 12, 13.5 -> 14.
        {"12.5 rounds down to even", 1, 12, 0.5f, 0, false, 12},
        {"13.5 rounds up to even", 1, 13, 0.5f, 0, false, 14},
    };
    difficulty->EnemyHPIncrease = 1;
    difficulty->EnemyHPEachWaveIncrease = 1;
    difficulty->BossHPIncrease = 2;
    difficulty->BossHPEachWaveIncrease = 3;
    for (const Case& c : cases) {
        RunData::GameWave = c.wave;
        run.GetEffects().Set("enemy_health", c.enemyHealth);
        auto stats = Stats(c.health);
        stats->HealthIncreaseEachWave = c.perWave;
        TestUnit* u = Make();
        u->kind = c.boss ? EntityType::BOSS : EntityType::ENEMY;
        Spawn(u, stats);
        EXPECT_EQ(u->MaxStats.health, c.expected) << c.what;
        EXPECT_EQ(u->CurrentStats.health, c.expected) << c.what;
        EXPECT_EQ(u->MaxHp, c.expected) << c.what;
        EXPECT_EQ(u->CurHp, c.expected) << c.what;
    }
}

TEST_F(UnitStatsTest, GlobalEnemyScalingMultipliesTheBase) {
    // The loaded asset is the one units read; it outlives the test, so it is put back.
    auto progress = ContentDatabase::Get<ProgressData>();
    ASSERT_TRUE(progress);
    struct Restore {
        std::shared_ptr<ProgressData> p;
        float old;
        ~Restore() { p->EnemyScaling.Health = old; }
    } restore{progress, progress->EnemyScaling.Health};
    progress->EnemyScaling.Health = 2.5f;
    TestUnit* u = Spawned(Stats(10));
    EXPECT_EQ(u->MaxStats.health, 25);
}

TEST_F(UnitStatsTest, DamageSpeedAndArmourFollowWaveRunValuesAndTheCappedSpeedFactor) {
    struct Case {
        const char* what;
        int wave;
        int enemyDamage, enemySpeed;
        float dmgCoef, speedCoef, armorCoef;
        int damage, speed, armor;
    } cases[] = {
        // Damage (1 + c) x (0.5 x w + 4) x (1 + d / 100 + E); speed (1 + c) x (F + p % of F) x (min(E/10, 1.75) + 1).
        {"wave 0", 0, 0, 0, 0, 0, 0, 4, 100, 2},
        {"wave 3 grows damage and armour", 3, 0, 0, 0, 0, 0, 6, 100, 4},  // 5.5 -> 6, 3.5 -> 4
        {"run values", 0, 50, 20, 0, 0, 0, 6, 120, 2},
        {"boost coefficients", 0, 0, 0, 1.0f, 0.5f, 1.0f, 8, 150, 4},
        // E(24) = 0.3: damage 16 x 1.3 = 20.8, speed 100 x 1.03.
        {"endless wave 24", 24, 0, 0, 0, 0, 0, 21, 103, 14},
        // E(99) = 194.4: the speed factor stops at 2.75, the damage factor does not.
        {"endless wave 99", 99, 0, 0, 0, 0, 0, 10454, 275, 52},
    };
    for (const Case& c : cases) {
        RunData::GameWave = c.wave;
        run.GetEffects().Set("enemy_damage", c.enemyDamage);
        run.GetEffects().Set("enemy_speed", c.enemySpeed);
        auto stats = Stats(50, 100, 4, 2);
        stats->DamageIncreaseEachWave = 0.5f;
        stats->ArmorIncreaseEachWave = 0.5f;
        TestUnit* u = Spawned(stats);
        u->ResetStats(c.dmgCoef, c.speedCoef, c.armorCoef);
        EXPECT_EQ(u->CurrentStats.damage, c.damage) << c.what;
        EXPECT_EQ(u->CurrentStats.speed, c.speed) << c.what;
        EXPECT_EQ(u->CurrentStats.armor, c.armor) << c.what;
        EXPECT_EQ(u->MaxStats.damage, c.damage) << c.what << ": the maximum follows";
        EXPECT_EQ(u->MaxStats.speed, c.speed) << c.what;
    }
}

TEST_F(UnitStatsTest, AReloadKeepsHealthAndDropsEarlierBoosts) {
    TestUnit* u = Spawned(Stats(100, 100, 10));
    u->CurrentStats.health = 40;
    u->UpdateStats(1.5f, 1.0f, 1.0f);  // a buffing enemy's boost; the health factor is not used
    EXPECT_EQ(u->CurrentStats.damage, 20);
    EXPECT_EQ(u->CurrentStats.speed, 200);
    u->UpdateStats(0, 0, 0);  // the run service's stat reload
    EXPECT_EQ(u->CurrentStats.damage, 10);
    EXPECT_EQ(u->CurrentStats.speed, 100);
    EXPECT_EQ(u->CurrentStats.health, 40);
    EXPECT_EQ(u->MaxStats.health, 100);
}

TEST_F(UnitStatsTest, SpeedJitterIsDrawnEachLifeFromMinusSToSMinusOne) {
    platform::Random::InitState(11);
    for (int s : {0, 3}) {
        auto stats = Stats(10);
        stats->SpeedRandomization = s;
        TestUnit* u = Make();
        bool seen[6] = {};
        for (int life = 0; life < 200; ++life) {
            Spawn(u, stats);
            const int v = u->SpeedRandValue();
            if (s == 0) {
                ASSERT_EQ(v, 0);
                continue;
            }
            ASSERT_GE(v, -3);
            ASSERT_LE(v, 2);
            seen[v + 3] = true;
        }
        if (s == 3) {
            for (bool b : seen) EXPECT_TRUE(b) << "every value from -3 to 2 comes up";
        }
    }
}

} // namespace
} // namespace bagfire::test

// The attack timing of melee strokes and ranged recoils, and the tooltip's attack
// cycle built from it.
#include <gtest/gtest.h>

#include "combat/player/PlayerServices.h"
#include "combat/weapons/ShootingData.h"
#include "data/content/WeaponStats.h"
#include "run/RunData.h"

namespace bagfire::test {
namespace {

// Checks how stroke and recoil times are worked out from range, recoil and attack speed, first on
// the timing objects and then through the hook the tooltip uses. Init can be repeated on one
// object and computes its values afresh each time.
TEST(ShootingDataTest, AMeleeStrokeLastsLongerTheFurtherItReachesAndShorterTheFasterItIs) {
    RunData run;
    MeleeWeaponStats stats;
    stats.maxRange = 300;
    stats.RecoilDuration = 0.1f;
    MeleeShootingData data;
    data.Init(&run, stats, true);
    EXPECT_NEAR(data.RangeFactor, 300.0f / 70, 1e-5);
    EXPECT_NEAR(data.AttackDuration, 0.2f + 0.15f * 300 / 70, 1e-5);
    EXPECT_FLOAT_EQ(data.BackDuration, 0.2f);
    EXPECT_NEAR(data.GetShootingTotalDuration(), data.AttackDuration * 0.5f + 0.2f + 0.1f, 1e-6);

    run.UpdateEffectValue("stat_attack_speed", 300);
    // The stat of 300 becomes an attack speed of 3. At a stroke speed of 120 the range factor is
    // 300 / 120 = 2.5, so the stroke lasts 0.01 + 0.375 = 0.385.
    data.Init(&run, stats, true);
    EXPECT_FLOAT_EQ(data.AttackSpeed, 3);
    EXPECT_NEAR(data.RangeFactor, 300.0f / 120, 1e-5) << "the stroke speed is held at 120";
    EXPECT_NEAR(data.AttackDuration, 0.01f + 0.15f * 2.5f, 1e-5);
    EXPECT_FLOAT_EQ(data.BackDuration, 0.02f);
    data.Init(&run, stats, false);
    EXPECT_FLOAT_EQ(data.AttackSpeed, 0) << "without the run's stats";
    // Takes a distance of its own instead of the maximum range: 140 / 70 = 2, giving 0.5.
    EXPECT_NEAR(data.GetAttackDuration(140), 0.2f + 0.15f * 2, 1e-5);
}

TEST(ShootingDataTest, ARangedShotRecoilsThereAndBack) {
    RangedWeaponStats stats;
    stats.RecoilDuration = 0.1f;
    RangedShootingData data;
    // A ranged recoil needs no run: its time is twice the recoil duration, 0.1 out and 0.1 back.
    data.Init(nullptr, stats, true);
    EXPECT_FLOAT_EQ(data.AttackDuration, 0.2f);
    EXPECT_FLOAT_EQ(data.GetShootingTotalDuration(), 0.2f);
}

TEST(ShootingDataTest, TheTooltipsCycleUsesTheRightTimingForEachKind) {
    PlayerServices::Install();
    RunData run;
    MeleeWeaponStats melee;
    melee.maxRange = 140;
    melee.RecoilDuration = 0.1f;
    RangedWeaponStats ranged;
    ranged.RecoilDuration = 0.15f;
    const auto& duration = WeaponStats::Hooks().AttackDuration;
    ASSERT_TRUE(duration);
    // Half the 0.5 stroke, then 0.2 back and 0.1 recoil: 0.55.
    EXPECT_NEAR(duration(&run, melee), (0.2f + 0.3f) * 0.5f + 0.2f + 0.1f, 1e-5);
    EXPECT_NEAR(duration(&run, ranged), 0.3f, 1e-6);
}

} // namespace
} // namespace bagfire::test

// Description arguments of the kinds that ask the weapon stat service and the run
// director, through their seams.
#include <gtest/gtest.h>

#include "data/content/WeaponStats.h"
#include "run/RunData.h"
#include "run/RunHooks.h"
#include "run/effects/NullEffect.h"
#include "run/effects/OtherEffects.h"
#include "run/effects/ProjectileEffect.h"
#include "run/effects/StructureEffect.h"

namespace bagfire {
namespace {

// SetUp gives each test a reset run and simple hook functions whose answers can be worked out by
// hand, so an expected text shows which key, damage mode or rule mode an effect asked for. Tests
// that need further hooks set them in their own body.
class EffectDescriptions : public ::testing::Test {
protected:
    void SetUp() override {
        run.Reset(false);
        RunHooks& hooks = RunHooks::Get();
        // Echoes the key in brackets, so the expected text proves which stat key the effect passed
        // on.
        hooks.ScalingStatsText = [](std::string_view key, float) { return "[" + std::string(key) + "]"; };
        // The run's burn record is added unless the rule is completed in plain mode.
        hooks.CompleteBurning = [](RunData& r, const BurningData& base, bool plain, bool) {
            // Works on a clone, so the damage added below does not build up in the effect's own
            // burning data between calls.
            BurningData out = base.Clone();
            if (!plain) out.Damage += r.GetEffects().GetBurning("burn_chance")->Damage;
            return out;
        };
        // Doubles the damage unless the caller asks for structure stats, which makes the two modes
        // tell apart: 6 becomes 12 for a projectile, while a turret's 5 stays 5. Null stats give
        // zeros.
        hooks.PrepareRangedStats = [](RunData&, const RangedWeaponStats* stats, const EffectList*, bool structure) {
            PreparedStats p;
            p.Damage = stats ? stats->damage * (structure ? 1 : 2) : 0;
            p.Bounce = stats ? stats->Bounce : 0;
            p.ScalingIcons = "icons";
            p.ScalingValue = 2.5f;
            return p;
        };
    }
    RunData run;
};

TEST_F(EffectDescriptions, BurnRulesShowChanceDamageDurationAndElementalScaling) {
    run.GetEffects().GetBurning("burn_chance")->Damage = 4;
    BurnChanceEffect chance;
    chance.BurningData = BurningData(0.257f, 3, 5, 0, BurningType::Burning);
    // The chance 0.257 is cut to 25, not rounded to 26. Damage stays 3 although the run's record
    // holds 4, so this kind must complete its rule in plain mode.
    EXPECT_EQ(chance.GetArgs(&run, nullptr, -1, 0),
              (std::vector<std::string>{"25", "3", "5", "[stat_elemental_damage]"}));
    BurningEffect burning;
    burning.BurningData = BurningData(1, 3, 5, 0, BurningType::Burning);
    // Completed with the run's record: 3 + 4 = 7. No chance is listed here.
    EXPECT_EQ(burning.GetArgs(&run, nullptr, -1, 0),
              (std::vector<std::string>{"7", "5", "[stat_elemental_damage]"}));
}

TEST_F(EffectDescriptions, ProjectilesShowValueDamageBouncesAndIcons) {
    auto stats = std::make_shared<RangedWeaponStats>();
    stats->damage = 6;
    stats->Bounce = 2;
    ProjectileEffect projectile;
    projectile.value = 3;
    projectile.WeaponStats = stats;
    // Damage is 6 doubled to 12, and a Bounce of 2 is shown as 3, one more than the stat.
    EXPECT_EQ(projectile.GetArgs(&run, nullptr, -1, 0), (std::vector<std::string>{"3", "12", "3", "icons"}));
    AlienEyesEffect eyes;
    eyes.WeaponStats = stats;
    EXPECT_EQ(eyes.GetArgs(&run, nullptr, -1, 0).back(), "3");
}

TEST_F(EffectDescriptions, TurretsShowOneOfThreeForms) {
    auto stats = std::make_shared<RangedWeaponStats>();
    stats->damage = 5;
    stats->coolDown = 150;
    stats->NbProjectiles = 2;
    stats->Bounce = 1;
    TurretEffect turret;
    turret.Stats = stats;
    turret.SpawnCooldown = 90;
    EXPECT_EQ(turret.GetArgs(&run, nullptr, -1, 0), (std::vector<std::string>{"5", "icons", "90", "2", "1"}));

    turret.IsSpawning = true;
    // The spawning form has a single argument that comes from the weapon's coolDown, not from
    // SpawnCooldown: 150 reads as 2.
    EXPECT_EQ(turret.GetArgs(&run, nullptr, -1, 0), (std::vector<std::string>{"2"}));
    auto reduction = std::make_shared<Effect>();
    reduction->Key = "stat_engineering";
    run.GetEffects().GetList("structures_cooldown_reduction")->push_back(reduction);
    // Halves the cooldown from 150 to 75, which then reads as 1 below.
    RunHooks::Get().ApplyCooldownReduction = [](float cooldown, const EffectList&) { return cooldown / 2; };
    EXPECT_EQ(turret.GetArgs(&run, nullptr, -1, 0), (std::vector<std::string>{"1"}));

    // IsSpawning is still true here, so the burning form has to win when both flags are set.
    turret.IsBurning = true;
    auto burning = std::make_shared<BurningEffect>();
    burning->BurningData = BurningData(1, 1, 6, 0, BurningType::Burning);
    turret.Effects = {burning};
    // round(2.5 + 1) = 4 (half to even), at least 1.
    EXPECT_EQ(turret.GetArgs(&run, nullptr, -1, 0), (std::vector<std::string>{"4", "icons", "6"}));
}

TEST_F(EffectDescriptions, ExplodingChanceIsFlooredToAPercentage) {
    ExplodingEffect exploding;
    exploding.Chance = 0.259f;
    // 25.9 percent must read 25; rounding would give 26.
    EXPECT_EQ(exploding.GetArgs(&run, nullptr, -1, 0), (std::vector<std::string>{"25"}));
}

TEST_F(EffectDescriptions, GainModificationAndClassBonusTranslateTheirNames) {
    RunHooks::Get().TranslateStatName = [](const std::string& key) { return "T(" + key + ")"; };
    RunHooks::Get().CardTypeText = [](CardType type) { return "class" + std::to_string(static_cast<int>(type)); };
    StatGainsModificationEffect gains;
    gains.StatDisplayed = "stat_armor";
    gains.value = -20;
    // The sign is dropped: -20 is shown as 20.
    EXPECT_EQ(gains.GetArgs(&run, nullptr, -1, 0), (std::vector<std::string>{"T(stat_armor)", "20"}));
    ClassBonusEffect bonus;
    bonus.value = 7;
    bonus.CardType = CardType::Gun;
    // StatDisplayedName is left at its default, which is where stat_damage comes from.
    EXPECT_EQ(bonus.GetArgs(&run, nullptr, -1, 0), (std::vector<std::string>{"7", "T(stat_damage)", "class10"}));
}

TEST_F(EffectDescriptions, StatLinksOnLivingEnemiesCountOnlyWhileTheBattlePlays) {
    GainStatForEveryStatEffect link;
    link.Key = "stat_armor";
    link.value = 1;
    link.NumberStatScaled = 2;
    link.StatScaled = "living_enemy";
    RunHooks::Get().LivingEnemies = []() -> std::optional<int> { return 6; };
    // Six enemies are on offer, but no battle is reported as playing yet, so the link counts none
    // of them.
    EXPECT_EQ(link.GetArgs(&run, nullptr, -1, 0).back(), "0");
    RunHooks::Get().BattlePlayingOrPaused = [] { return true; };
    // One point for every 2 enemies: 6 / 2 * 1 = 3.
    EXPECT_EQ(link.GetArgs(&run, nullptr, -1, 0).back(), "3");
}

} // namespace
} // namespace bagfire

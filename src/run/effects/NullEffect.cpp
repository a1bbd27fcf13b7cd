/*
 * Builds the description arguments that need the run's hooks, falling back to authored or default
 * numbers when there is no run.
 */
#include "run/effects/NullEffect.h"

#include <cmath>

#include "run/RunData.h"
#include "run/RunHooks.h"
#include "run/effects/ProjectileEffect.h"

namespace bagfire {

namespace {
// Turns a fraction into whole percent, rounded down: 0.25 reads "25".
std::string ChanceText(float chance) { return std::to_string(static_cast<int>(std::floor(chance * 100.0f))); }
} // namespace

std::vector<std::string> BurningRuleArgs(RunData* run, const BurningData& base) {
    RunHooks& hooks = RunHooks::Get();
    // With a run the hooks complete the rule; without one a clone of the authored rule is shown.
    // Shared with BurningLevelUpEffect, which declares this function itself.
    BurningData rule = run ? hooks.CompleteBurning(*run, base, false, false) : base.Clone();
    return {Effect::FloatText(rule.Damage), std::to_string(rule.Duration),
            hooks.ScalingStatsText("stat_elemental_damage", 1.0f)};
}

std::vector<std::string> BurningEffect::GetArgs(RunData* run, const CardBase*, int, int) const {
    return BurningRuleArgs(run, BurningData);
}

std::vector<std::string> ExplodingEffect::GetArgs(RunData*, const CardBase*, int, int) const { return {ChanceText(Chance)}; }

std::vector<std::string> ItemExplodingEffect::GetArgs(RunData* run, const CardBase*, int, int) const {
    // Stays default-constructed without a run, so the damage and icons shown then are the defaults
    // of PreparedStats.
    PreparedStats prepared;
    if (run) {
        // The item's explosion is prepared like a weapon that carries one plain exploding rule.
        EffectList effects{std::make_shared<ExplodingEffect>()};
        prepared = RunHooks::Get().PrepareStats(*run, WeaponStats.get(), &effects, false);
    }
    return {ChanceText(Chance), std::to_string(prepared.Damage), prepared.ScalingIcons};
}

std::vector<std::string> ProjectilesOnHitEffect::GetArgs(RunData* run, const CardBase*, int, int) const {
    return ProjectileArgs(value, run, weaponStats.get());
}

} // namespace bagfire

/*
 * Builds the description arguments of projectile effects, preparing the ranged stats through
 * RunHooks when there is a run.
 */
#include "run/effects/ProjectileEffect.h"

#include "run/RunData.h"
#include "run/RunHooks.h"

namespace bagfire {

std::vector<std::string> ProjectileArgs(int value, RunData* run, const RangedWeaponStats* stats) {
    PreparedStats prepared;
    if (run)
        prepared = RunHooks::Get().PrepareRangedStats(*run, stats, nullptr, false);
    // A prepared Bounce of 2 reads "3"; without a run, a default PreparedStats supplies the
    // figures.
    return {std::to_string(value), std::to_string(prepared.Damage), std::to_string(prepared.Bounce + 1),
            prepared.ScalingIcons};
}

std::vector<std::string> ProjectileEffect::GetArgs(RunData* run, const CardBase*, int, int) const {
    return ProjectileArgs(value, run, WeaponStats.get());
}

} // namespace bagfire

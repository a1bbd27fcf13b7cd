/*
 * Builds the burning level-up description by handing its authored BurningData to the shared
 * BurningRuleArgs.
 */
#include "run/effects/LevelUpEffect.h"

namespace bagfire {

std::vector<std::string> BurningRuleArgs(RunData* run, const BurningData& base);

std::vector<std::string> BurningLevelUpEffect::GetArgs(RunData* run, const CardBase*, int, int) const {
    return BurningRuleArgs(run, BurningData);
}

} // namespace bagfire

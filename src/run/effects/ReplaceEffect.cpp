/*
 * Turns a tier effect's value into its level text through RunHooks.
 */
#include "run/effects/ReplaceEffect.h"

#include "run/RunHooks.h"

namespace bagfire {

std::vector<std::string> TierEffect::GetArgs(RunData*, const CardBase*, int, int) const {
    return {RunHooks::Get().LevelText(value)};
}

} // namespace bagfire

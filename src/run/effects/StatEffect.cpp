/*
 * Builds the count text of stat effects from the run's weapons and reaches the per-run counter of
 * capped stats through EffectState.
 */
#include "run/effects/StatEffect.h"

#include <fmt/format.h>

#include "run/RunData.h"

namespace bagfire {

std::vector<std::string> StatEffect::GetArgs(RunData* run, const CardBase*, int, int) const {
    int weapons = run ? static_cast<int>(run->Weapons.size()) : 0;
    std::string count;
    if (EffectKey == "unique_weapon_effects") {
        int n = (run ? static_cast<int>(run->UniqueEffects.size()) : 0) * value;
        count = std::to_string(n) + "%";
        // Only the plus sign is added by hand: three unique effects at value 5 give "+15%", at -5
        // "-15%".
        if (value > 0) count = fmt::format("+{0}", count);
    } else if (EffectKey == "additional_weapon_effects") {
        int n = weapons * value;
        count = n == 0 ? fmt::format("-{0}%", n) : std::to_string(n);
    } else {
        count = std::to_string(weapons * value);
    }
    return {std::to_string(value), Key, count};
}

// The counter is keyed by this effect inside the run, so CurValue is not touched.
int StatWithMaxEffect::GetCurValue(const RunData& run) const { return run.EffectState().Counter(this); }

void StatWithMaxEffect::SetCurValue(RunData& run, int count) const { run.EffectState().SetCounter(this, count); }

} // namespace bagfire

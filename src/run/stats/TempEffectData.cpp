/*
 * Edits and sums a list of effects that may have other holders, so a change made here shows to
 * them as well.
 */
#include "run/stats/TempEffectData.h"

#include <algorithm>

#include "run/effects/Effect.h"

namespace bagfire {

void TempEffectData::AddEffect(const EffectPtr& effect) {
    if (effect) effects->push_back(effect);
}

// Takes out the first match only: an effect added twice is still there once. An absent effect
// changes nothing.
void TempEffectData::RemoveEffect(const EffectPtr& effect) {
    auto it = std::find(effects->begin(), effects->end(), effect);
    if (it != effects->end()) effects->erase(it);
}

bool TempEffectData::HaveEffect(std::string_view key) const {
    return std::any_of(effects->begin(), effects->end(), [&](const EffectPtr& e) { return e && e->Key == key; });
}

float TempEffectData::GetEffectValue(std::string_view key) const {
    float sum = 0;
    for (const auto& e : *effects)
        if (e && e->Key == key) sum += static_cast<float>(e->value);
    return sum;
}

} // namespace bagfire

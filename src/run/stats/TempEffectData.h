#pragma once
// A weapon's temporary effects (the neighbour bonuses of its backpack piece),
// summed by key. The weapon and its piece share the very same list object, so
// the list is held by a shared pointer and cleared in place.

#include <memory>
#include <string_view>

#include "run/EffectTable.h"

namespace bagfire {

class TempEffectData {
public:
    TempEffectData() : effects(std::make_shared<EffectList>()) {}
    /// Shares an existing list (a backpack piece's) instead of owning a new one.
    explicit TempEffectData(std::shared_ptr<EffectList> shared) : effects(shared ? std::move(shared) : std::make_shared<EffectList>()) {}

    /// Empties the shared list in place, so every holder of it sees it empty.
    void ClearAll() { effects->clear(); }
    void AddEffect(const EffectPtr& effect);
    void RemoveEffect(const EffectPtr& effect);
    bool HaveEffect(std::string_view key) const;
    /// Sum of `value` over the entries with that key; 0 when none.
    float GetEffectValue(std::string_view key) const;

    std::shared_ptr<EffectList> effects;
};

} // namespace bagfire

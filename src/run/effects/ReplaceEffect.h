#pragma once
// Effects that overwrite an integer key whatever their storage says, and put the
// overwritten value back when removed.

#include <string>

#include "run/effects/Effect.h"

namespace bagfire {

class ReplaceEffect : public Effect {
public:
    std::string GetID() const override { return "replace"; }
    void Apply(RunData& run) override { ReplaceInto(run, Key); }
    void UnApply(RunData& run) override { RestoreFrom(run, Key); }
    const char* KindName() const override { return "ReplaceEffect"; }
    template <class V>
    void Fields(V& v) {
        Effect::Fields(v);
    }
};

class TierEffect : public ReplaceEffect {
public:
    /// The level text of `value`.
    std::vector<std::string> GetArgs(RunData* run, const CardBase* card, int Level, int EquipId) const override;
    const char* KindName() const override { return "TierEffect"; }
    template <class V>
    void Fields(V& v) {
        ReplaceEffect::Fields(v);
    }
};

} // namespace bagfire

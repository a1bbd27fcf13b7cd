#pragma once
// Stat rules that the players and the run director read from a list: bonuses on
// hit, while moving, at the end of a wave, per weapon, capped consumable stats.

#include <string>

#include "run/effects/Effect.h"

namespace bagfire {

class StatEffect : public Effect {
public:
    std::string GetID() const override { return "stat"; }
    void Apply(RunData& run) override { JoinList(run, EffectKey); }
    void UnApply(RunData& run) override { LeaveList(run, EffectKey); }
    /// value, Key and a count text that depends on the list the effect joins.
    std::vector<std::string> GetArgs(RunData* run, const CardBase* card, int Level, int EquipId) const override;
    const char* KindName() const override { return "StatEffect"; }
    template <class V>
    void Fields(V& v) {
        Effect::Fields(v);
        v("EffectKey", EffectKey);
    }

    std::string EffectKey;
};

/// A stat gained from consumables up to a maximum per wave. The running count is
/// kept by each run state, not by the shared asset.
class StatWithMaxEffect : public StatEffect {
public:
    std::string GetID() const override { return "stat_with_max"; }
    void Apply(RunData& run) override { JoinList(run, CustomKey); }
    void UnApply(RunData& run) override { LeaveList(run, CustomKey); }
    std::vector<std::string> GetArgs(RunData*, const CardBase*, int, int) const override {
        return {std::to_string(value), Key, std::to_string(MaxValue)};
    }
    const char* KindName() const override { return "StatWithMaxEffect"; }
    template <class V>
    void Fields(V& v) {
        StatEffect::Fields(v);
        v("MaxValue", MaxValue);
        v("CurValue", CurValue);
    }

    /// This run's count toward MaxValue.
    int GetCurValue(const RunData& run) const;
    void SetCurValue(RunData& run, int count) const;

    int MaxValue = 0;
    /// Kept for the asset format; the running count lives with each run state.
    int CurValue = 0;
};

} // namespace bagfire

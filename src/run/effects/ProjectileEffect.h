#pragma once
// Projectiles fired on a trigger: stored under the list named by Key
// ("projectiles_on_death", "alien_eyes").

#include <memory>
#include <string>

#include "run/effects/ContentTypes.h"
#include "run/effects/Effect.h"

namespace bagfire {

class ProjectileEffect : public Effect {
public:
    std::string GetID() const override { return "projectile"; }
    void Apply(RunData& run) override { JoinList(run, Key); }
    void UnApply(RunData& run) override { LeaveList(run, Key); }
    /// value, damage, bounces + 1, scaling icons.
    std::vector<std::string> GetArgs(RunData* run, const CardBase* card, int Level, int EquipId) const override;
    const char* KindName() const override { return "ProjectileEffect"; }
    template <class V>
    void Fields(V& v) {
        Effect::Fields(v);
        v("WeaponStats", WeaponStats);
        v("AutoTargetEnemy", AutoTargetEnemy);
    }

    std::shared_ptr<RangedWeaponStats> WeaponStats;
    bool AutoTargetEnemy = false;
};

class AlienEyesEffect : public ProjectileEffect {
public:
    static constexpr int ALIEN_EYES_CD = 3;
    std::vector<std::string> GetArgs(RunData* run, const CardBase* card, int Level, int EquipId) const override {
        auto args = ProjectileEffect::GetArgs(run, card, Level, EquipId);
        args.push_back(std::to_string(ALIEN_EYES_CD));
        return args;
    }
    const char* KindName() const override { return "AlienEyesEffect"; }
    template <class V>
    void Fields(V& v) {
        ProjectileEffect::Fields(v);
    }
};

/// The description arguments of a projectile stat asset prepared for a run.
std::vector<std::string> ProjectileArgs(int value, RunData* run, const RangedWeaponStats* stats);

} // namespace bagfire

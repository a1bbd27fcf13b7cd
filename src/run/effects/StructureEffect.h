#pragma once
// Structures placed during a run (turrets, spawners), stored under "structures".

#include <memory>
#include <string>

#include "run/effects/ContentTypes.h"
#include "run/effects/Effect.h"

namespace bagfire {

class StructureEffect : public Effect {
public:
    std::string GetID() const override { return "structure"; }
    void Apply(RunData& run) override { JoinList(run, "structures"); }
    void UnApply(RunData& run) override { LeaveList(run, "structures"); }
    /// A plain structure has no argument list.
    std::vector<std::string> GetArgs(RunData*, const CardBase*, int, int) const override { return {}; }
    const char* KindName() const override { return "StructureEffect"; }
    template <class V>
    void Fields(V& v) {
        Effect::Fields(v);
        v("SpawnCooldown", SpawnCooldown);
        v("TemplatePath", TemplatePath);
        v("Stats", Stats);
        v("Effects", Effects);
        v("SpawnAroundPlayer", SpawnAroundPlayer);
        v("CanBeGrouped", CanBeGrouped);
    }

    /// The structure template, loaded from TemplatePath on first read and kept for the life
    /// of the content; none when the path does not load (the loader logs it).
    std::shared_ptr<void> Template();
    void SetTemplate(std::shared_ptr<void> value);

    int SpawnCooldown = -1;
    std::string TemplatePath;
    std::shared_ptr<RangedWeaponStats> Stats;
    EffectList Effects;
    int SpawnAroundPlayer = -1;
    bool CanBeGrouped = true;

private:
    std::shared_ptr<void> m_template;
    bool m_templateLoaded = false;
};

class TurretEffect : public StructureEffect {
public:
    std::string GetID() const override { return "turret"; }
    /// Burning, spawning or shooting turret: three argument forms.
    std::vector<std::string> GetArgs(RunData* run, const CardBase* card, int Level, int EquipId) const override;
    const char* KindName() const override { return "TurretEffect"; }
    template <class V>
    void Fields(V& v) {
        StructureEffect::Fields(v);
        v("ShootingAnimationSpeed", ShootingAnimationSpeed);
        v("IsBurning", IsBurning);
        v("IsSpawning", IsSpawning);
    }

    float ShootingAnimationSpeed = 1;
    bool IsBurning = false;
    bool IsSpawning = false;
};

} // namespace bagfire

/*
 * Turns a structure effect into a working arena helper and keeps its combat stats in step with the
 * local run. SetData comes first, since it stores the authored stats and effects that ReloadData
 * reads; ReloadData can then run again whenever the run changes and puts its result in
 * WeaponsStats. Init and Die add animation to the Entity versions.
 */
#include "combat/map/Structure.h"

#include <algorithm>
#include <cmath>

#include "combat/projectiles/ProjectileHooks.h"
#include "data/content/WeaponStats.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "run/RunData.h"
#include "run/RunHooks.h"
#include "run/effects/NullEffect.h"
#include "run/effects/StructureEffect.h"

namespace bagfire {

void Structure::Awake() {
    Entity::Awake();
    m_Animator = GetComponentInChildren<platform::Animator>(true);
}

void Structure::PlayState(const char* state) {
    platform::Animator* a = m_Animator.get();
    if (a && a->HasState(state)) a->Play(state);
}

void Structure::SetData(StructureEffect& effect) {
    BaseStats = effect.Stats;
    Effects = effect.Effects;
    Owner = effect.TemplatePath;
    ReloadData();
}

void Structure::ReloadData() {
    RunData* run = RunData::ins();
    if (!BaseStats) {
        // A structure without stats still shoots as a plain one rather than not at all.
        BaseStats = std::make_shared<RangedWeaponStats>();
    }
    WeaponsStats = run ? ProjectileHooks::Get().InitRangedStats(*run, *BaseStats, &Effects, true)
                       : std::static_pointer_cast<RangedWeaponStats>(BaseStats->Clone());
    // Without a run the plain copy is the final result, as scaling and burn completion both need
    // run data.
    if (!WeaponsStats || !run) return;
    RunHooks& hooks = RunHooks::Get();
    float scaling = 0;
    for (const ScalingStat& s : WeaponsStats->ScalingStats) scaling += hooks.ScalingStatsValue(*run, s.StatName, s.StatScale);
    for (const EffectPtr& e : Effects) {
        auto* burning = dynamic_cast<const BurningEffect*>(e.get());
        if (!burning) continue;
        const BurningData& b = burning->BurningData;
        // Damage 3 with a scaling of -5 is held at 1. A later burning effect replaces the record
        // of an earlier one.
        BurningData record(b.Chance, std::max(b.Damage + scaling, 1.0f), b.Duration, b.Spread, b.BurningType);
        WeaponsStats->BurningData = std::make_shared<BurningData>(hooks.CompleteBurning(*run, record, false, true));
    }
}

void Structure::Init() {
    Entity::Init();
    PlayState("idle");
}

void Structure::Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) {
    Entity::Die(Killer, knockback_vector, isClearUp);
    if (platform::Animator* a = m_Animator.get()) {
        // A speed changed during the structure's life must not carry over into the death
        // animation.
        a->speed = 1;
        PlayState("Death");
    }
}

void Structure::OnAnimationFinished(const std::string& name) {
    if (name == "Death") DeathAniamtionFinished();
}

float Structure::ApplyCooldownReduction(float baseCooldown, const EffectList& effects) {
    RunData* run = RunData::ins();
    float sum = 0;
    if (run)
        for (const EffectPtr& e : effects)
            if (e) sum += RunHooks::Get().ScalingStatsValue(*run, e->Key, static_cast<float>(e->value) / 100.0f);
    // For a base of 100, a sum of 50 gives a = 0.5, the factor 1 / 1.5 and 66 ticks; a sum of -50
    // gives the factor 1.5 and 150 ticks.
    const float a = sum / 100.0f;
    const float factor = a > 0 ? 1 / (1 + a) : 1 + std::abs(a);
    return std::trunc(std::max(baseCooldown * factor, 2.0f));
}

} // namespace bagfire

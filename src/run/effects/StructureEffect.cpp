/*
 * Loads structure templates on demand and builds turret descriptions. A turret's text takes one of
 * three forms, tested in the order burning, spawning, shooting, and mixes stats prepared for the
 * run with authored ones. Cooldowns pass through the run's reduction effects before they are
 * formatted.
 */
#include "run/effects/StructureEffect.h"

#include <cmath>

#include "data/content/ContentServices.h"
#include "data/content/WeaponStats.h"
#include "platform/core/Log.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "run/RunData.h"
#include "run/RunHooks.h"
#include "run/effects/NullEffect.h"

namespace bagfire {

using platform::Log;

namespace {
// A structure cooldown after the run's reduction effects, when it has any.
float ReducedCooldown(RunData& run, float cooldown) {
    EffectList* reductions = run.GetEffects().GetList("structures_cooldown_reduction");
    if (!reductions || reductions->empty()) return cooldown;
    return RunHooks::Get().ApplyCooldownReduction(cooldown, *reductions);
}
} // namespace

std::shared_ptr<void> StructureEffect::Template() {
    if (!m_templateLoaded) {
        // Set before the load, so a path that fails is tried once and later reads return the empty
        // template.
        m_templateLoaded = true;
        if (!TemplatePath.empty() && Services().LoadAsset) m_template = Services().LoadAsset(TemplatePath, TemplatePath);
    }
    return m_template;
}

void StructureEffect::SetTemplate(std::shared_ptr<void> value) {
    m_template = std::move(value);
    // Marking it loaded keeps Template() from replacing the given value, even a null one, with the
    // asset at TemplatePath.
    m_templateLoaded = true;
}

std::vector<std::string> TurretEffect::GetArgs(RunData* run, const CardBase*, int, int) const {
    RunHooks& hooks = RunHooks::Get();
    PreparedStats prepared;
    if (run) prepared = hooks.PrepareRangedStats(*run, Stats.get(), &Effects, true);

    if (IsBurning) {
        // Only the first effect is looked at, so a burning turret must list its burning effect
        // first. Otherwise an error is logged and a default rule is used.
        const BurningEffect* burning = Effects.empty() ? nullptr : dynamic_cast<const BurningEffect*>(Effects.front().get());
        if (!burning) Log::ErrorF("burning turret {} has no burning effect first", Key);
        BurningData rule = burning ? burning->BurningData : BurningData{};
        // The damage shown is at least 1, even when scaling and rule add up to less.
        float damage = static_cast<float>(std::max(1, ExtensionsStatic::FloatToInt(prepared.ScalingValue + rule.Damage)));
        return {FloatText(damage), prepared.ScalingIcons, std::to_string(rule.Duration)};
    }
    if (IsSpawning) {
        float cooldown = Stats ? static_cast<float>(Stats->coolDown) : 0.0f;
        if (run) cooldown = ReducedCooldown(*run, cooldown);
        // Divides by 60 after any reduction and drops the fraction: 150 gives 2.5, shown as 2.
        return {FloatText(std::trunc(cooldown / 60.0f))};
    }
    float spawn = static_cast<float>(SpawnCooldown);
    if (run) spawn = ReducedCooldown(*run, spawn);
    // Projectiles and bounces come from the authored stats, unlike the damage, which is the
    // prepared one.
    int projectiles = Stats ? Stats->NbProjectiles : 0;
    int bounce = Stats ? Stats->Bounce : 0;
    return {std::to_string(prepared.Damage), prepared.ScalingIcons, FloatText(spawn), std::to_string(projectiles),
            std::to_string(bounce)};
}

} // namespace bagfire

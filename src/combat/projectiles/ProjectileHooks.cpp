#include "combat/projectiles/ProjectileHooks.h"

#include <cmath>

#include "combat/projectiles/PlayerProjectile.h"
#include "combat/projectiles/ProjectilesPool.h"
#include "combat/units/Unit.h"
#include "data/content/WeaponStats.h"
#include "run/RunData.h"
#include "platform/core/Reset.h"
#include "platform/core/SeamList.h"

namespace bagfire {

namespace {

ProjectileHooks* g_hooks = nullptr;

Projectile* SpawnWithoutWeapon(float rotation, const RangedWeaponStats& stats, platform::Vector2 position,
                               platform::Vector2 knockback, const EffectList* effects, Unit* owner, bool fromStructure,
                               IHitWeapon* weapon) {
    ProjectilesPool* pool = ProjectilesPool::Instance();
    if (!pool) return nullptr;
    const std::string& templ = stats.ProjectileTemplatePath;
    auto* p = dynamic_cast<PlayerProjectile*>(pool->DequeueProjectile(templ));
    if (!p) return nullptr;
    p->transform()->SetRotation(rotation);
    p->WeaponStats = stats;
    p->MaxRange = stats.maxRange;
    const float a = rotation * platform::Mathf::Deg2Rad;
    const float speed = static_cast<float>(stats.FinalProjectileSpeed());
    p->InitData({std::cos(a) * speed, std::sin(a) * speed}, position, templ, nullptr, nullptr);
    RunData* run = ProjectileHooks::Get().RunStateOf(owner);
    if (!run) run = RunData::ins();
    static const EffectList none;
    p->SetEffect(run, effects ? *effects : none);
    p->SetKnockbackVector(knockback, static_cast<float>(stats.knockback));
    p->SetEffectScale(stats.effectScale);
    p->transform()->SetLocalScale({stats.effectScale, stats.effectScale, stats.effectScale});
    p->SetDamage(stats.damage, stats.accuracy, stats.critChance, stats.critDamage, stats.BurningData.get(),
                 stats.IsHealing);
    p->SetFrom(owner, fromStructure, weapon, HitProps{});
    return p;
}

void FillDefaults(ProjectileHooks& h) {
    h.InitRangedStats = [](RunData&, const RangedWeaponStats& stats, const EffectList*, bool) {
        return std::static_pointer_cast<RangedWeaponStats>(stats.Clone());
    };
    h.SpawnProjectile = &SpawnWithoutWeapon;
    h.RandomEnemy = []() -> Unit* { return nullptr; };
    h.RunStateOf = [](const Unit* player) -> RunData* {
        return player && player == Unit::LocalPlayer() ? RunData::ins() : nullptr;
    };
}

} // namespace

ProjectileHooks& ProjectileHooks::Get() {
    if (!g_hooks) {
        g_hooks = new ProjectileHooks();
        FillDefaults(*g_hooks);
        platform::RegisterReset("ProjectileHooks", [] { FillDefaults(*g_hooks); });
    }
    return *g_hooks;
}

void ProjectileHooks::InstallDefaults() { FillDefaults(Get()); }

void ProjectileHooks::ListSeams(platform::SeamList& list) {
    const ProjectileHooks& now = Get();
    ProjectileHooks standIn;
    FillDefaults(standIn);
    list.Hook("ProjectileHooks::InitRangedStats", now.InitRangedStats, standIn.InitRangedStats);
    list.Hook("ProjectileHooks::SpawnProjectile", now.SpawnProjectile, standIn.SpawnProjectile);
    list.Hook("ProjectileHooks::RandomEnemy", now.RandomEnemy, standIn.RandomEnemy);
    list.Hook("ProjectileHooks::RunStateOf", now.RunStateOf, standIn.RunStateOf);
}

} // namespace bagfire

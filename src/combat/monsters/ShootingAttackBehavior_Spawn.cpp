// One shot of the shooting attack, taken from the projectile pool.
#include <cmath>

#include "combat/monsters/ShootingAttackBehavior.h"
#include "combat/projectiles/Projectile.h"
#include "combat/projectiles/ProjectilesPool.h"

namespace bagfire {

namespace {
// SetRotation takes degrees while the aim is in radians: a quarter turn of 1.5708 becomes 90.
constexpr float RAD2DEG = 57.2957795f;
} // namespace

// `rotation` is in radians. The shot is silently dropped when the shooter is gone or the pool is
// absent or hands out nothing.
void ShootingAttackBehavior::SpawnProjectile(float rotation, platform::Vector2 at) {
    Unit* parent = m_Parent.get();
    ProjectilesPool* pool = ProjectilesPool::Instance();
    if (!parent || !pool) return;
    Projectile* shot = pool->DequeueProjectile(ProjectileScene);
    if (!shot) return;
    const platform::Vector2 d(std::cos(rotation), std::sin(rotation));
    shot->SetFrom(parent, false, nullptr);
    shot->InitData(d * static_cast<float>(ProjectileSpeed), at, ProjectileScene, parent, nullptr);
    if (RotateProjectile) shot->transform()->SetRotation(rotation * RAD2DEG);
    // Its shots vanish with it.
    if (DeleteProjectileOnDeath) parent->AddDeadAction(shot->EntityDiedAction());
    // The multiplier scales only the unit's damage; the flat part is added after. With 0.5, 7 and
    // 2 the sum is 5.5, which truncates to 5.
    const float damage = DamageMultipler * static_cast<float>(parent->CurrentStats.damage) + static_cast<float>(Damage);
    shot->SetDamage(static_cast<int>(std::trunc(damage)), 1, 0, 0, nullptr, false);
}

} // namespace bagfire

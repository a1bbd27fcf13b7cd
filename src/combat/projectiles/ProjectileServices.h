#pragma once
// Start-up of the projectiles and their pools: names their components for template
// files and fills in the hooks the battle's bodies call for effect projectiles. Run at
// start-up (and the component names again after each reset, which forgets them).

namespace bagfire {

class ProjectileServices {
public:
    /// The hooks of the bodies that these services answer (CombatHooks::SpawnEffectProjectile).
    static void Install();
    /// "Projectile", "PlayerProjectile" and its kinds, the motion behaviours by class name,
    /// "PlayerExplosion", "PlayerTrap", "ProjectilesPool" and "EffectPoolManager".
    static void RegisterTypes();
};

} // namespace bagfire

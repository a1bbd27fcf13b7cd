/*
 * Connects the projectile code to two registries the rest of the game works through. Install puts
 * a function in the battle hooks that turns a request for an effect projectile into a
 * ProjectilesPool::SpawnStill call, and RegisterTypes ties each component class to the name it is
 * looked up by. Neither touches a pool when it runs, so both can be called before a battle exists.
 */
#include "combat/projectiles/ProjectileServices.h"

#include "combat/projectiles/EffectPoolManager.h"
#include "combat/projectiles/PlayerAreaProjectile.h"
#include "combat/projectiles/PlayerExplosion.h"
#include "combat/projectiles/PlayerLaserProjectile.h"
#include "combat/projectiles/PlayerProjectile.h"
#include "combat/projectiles/PlayerProjectileKinds.h"
#include "combat/projectiles/PlayerTrap.h"
#include "combat/projectiles/ProjectileMoveBehavior.h"
#include "combat/projectiles/ProjectilesPool.h"
#include "combat/units/CombatHooks.h"
#include "platform/engine/TemplateFiles.h"

namespace bagfire {

void ProjectileServices::Install() {
    // The lambda captures nothing and asks for the pool at each call, so one installation goes on
    // working when one battle's pool is replaced by the next.
    CombatHooks::Get().SpawnEffectProjectile = [](std::string_view templateName, Unit& from, Unit& owner,
                                                  platform::Vector2 at, const BurningData* burning) {
        // With no pool the request is dropped without a message. The damage passed is 0, so what
        // the shot carries beyond its presence is the optional burning data.
        if (ProjectilesPool* pool = ProjectilesPool::Instance())
            pool->SpawnStill(templateName, &from, &owner, at, 0, burning);
    };
}

void ProjectileServices::RegisterTypes() {
    using platform::ComponentTypes;
    // The names are plain strings, not derived from the types: renaming a class leaves its string
    // as it is, and changing a string breaks the lookup for data that still uses the old one.
    ComponentTypes::Register<Projectile>("Projectile");
    ComponentTypes::Register<PlayerProjectile>("PlayerProjectile");
    ComponentTypes::Register<DelayedPlayerProjectile>("DelayedPlayerProjectile");
    ComponentTypes::Register<TaserProjectile>("TaserProjectile");
    ComponentTypes::Register<DelayedTaserProjectile>("DelayedTaserProjectile");
    ComponentTypes::Register<GoldenCudgelPlayerProjectile>("GoldenCudgelPlayerProjectile");
    ComponentTypes::Register<ExplosionProjectile>("ExplosionProjectile");
    ComponentTypes::Register<PlayerAreaProjectile>("PlayerAreaProjectile");
    ComponentTypes::Register<PlayerMultAreaProjectile>("PlayerMultAreaProjectile");
    ComponentTypes::Register<PlayerLaserProjectile>("PlayerLaserProjectile");
    ComponentTypes::Register<ProjectileMoveBehavior>("ProjectileMoveBehavior");
    ComponentTypes::Register<DirectProjectileMoveBehavior>("DirectProjectileMoveBehavior");
    ComponentTypes::Register<CustomProjectileMoveBehavior>("CustomProjectileMoveBehavior");
    ComponentTypes::Register<AirborneProjectileMobeBehavior>("AirborneProjectileMobeBehavior");
    ComponentTypes::Register<PaoProjectileMoveBehavior>("PaoProjectileMoveBehavior");
    ComponentTypes::Register<RotatingProjectileMoveBehavior>("RotatingProjectileMoveBehavior");
    ComponentTypes::Register<PlayerExplosion>("PlayerExplosion");
    ComponentTypes::Register<PlayerTrap>("PlayerTrap");
    ComponentTypes::Register<ProjectilesPool>("ProjectilesPool");
    ComponentTypes::Register<EffectPoolManager>("EffectPoolManager");
}

} // namespace bagfire

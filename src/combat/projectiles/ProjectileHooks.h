#pragma once
// Seams from the projectiles to the services that come with them or after them: the
// weapon stat service (stats of the projectiles a hit spawns) and the spawner (a random
// enemy for bouncing shots). Each hook has a sound default so that shots fly on their
// own; the later service installs its function at start-up. Reset between tests.

#include <functional>
#include <memory>

#include "platform/core/Math.h"
#include "run/EffectTable.h"

namespace bagfire {

namespace platform {
class SeamList;
}

class IHitWeapon;
class Projectile;
class RangedWeaponStats;
class RunData;
class Unit;

struct ProjectileHooks {
    /// Ranged stats prepared for a run with no weapon (WeaponService::InitRangedStats):
    /// the stats of a projectiles-on-hit effect, and a structure's with its effects in
    /// structure mode. Default: a plain copy of the authored stats.
    std::function<std::shared_ptr<RangedWeaponStats>(RunData& run, const RangedWeaponStats& stats,
                                                     const EffectList* effects, bool structure)>
        InitRangedStats;
    /// A shot fired along `rotation` (degrees) with the stats (WeaponService::SpawnProjectile):
    /// the stats' projectile template from the pool, its own copy of the stats, their range,
    /// speed, knockback, effect scale, damage and critical values, from `owner`. Default:
    /// exactly that for a shot with no weapon (a turret's); the weapon stat service adds
    /// the rules of a weapon.
    std::function<Projectile*(float rotation, const RangedWeaponStats& stats, platform::Vector2 position,
                              platform::Vector2 knockback, const EffectList* effects, Unit* owner, bool fromStructure,
                              IHitWeapon* weapon)>
        SpawnProjectile;
    /// A random living enemy of the battle, never a boss (EntitySpawnerManager::GetRandEnemy).
    /// Default: none, and a bouncing shot picks a random heading.
    std::function<Unit*()> RandomEnemy;
    /// The run state of a player unit (UserInfo::RunData through the player controller).
    /// Default: the local run state for the local player, none for any other unit.
    std::function<RunData*(const Unit* player)> RunStateOf;

    static ProjectileHooks& Get();
    static void InstallDefaults();
    /// The hooks a later service fills in, for the check of the start-up wiring.
    static void ListSeams(platform::SeamList& list);
};

} // namespace bagfire

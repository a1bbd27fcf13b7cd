#pragma once
// Seams from the projectiles to the services that come with them or after them: the
// weapon stat service (stats of the projectiles a hit spawns) and the spawner (a random
// enemy for bouncing shots). Each hook has a sound default so that shots fly on their
// own; the later service installs its function at start-up. Reset between tests.

#include <functional>
#include <memory>

namespace bagfire {

namespace platform {
class SeamList;
}

class RangedWeaponStats;
class RunData;
class Unit;

struct ProjectileHooks {
    /// Ranged stats of a projectiles-on-hit effect prepared for a run with no weapon
    /// (WeaponService::InitRangedStats). Default: a plain copy of the authored stats.
    std::function<std::shared_ptr<RangedWeaponStats>(RunData& run, const RangedWeaponStats& stats)> InitRangedStats;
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

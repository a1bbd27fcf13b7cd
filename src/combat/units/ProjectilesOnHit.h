#pragma once
// The projectiles a hit box spawns at every unit it hits.

#include <memory>
#include <utility>

namespace bagfire {

class RangedWeaponStats;

struct ProjectilesOnHit {
    int Number = 0;  ///< projectiles per hit
    /// Stats of the spawned projectiles, already prepared for the run.
    std::shared_ptr<RangedWeaponStats> WeaponData;
    bool AutoTargetEnemy = false;  ///< aim each at an enemy instead of a random direction

    ProjectilesOnHit() = default;
    ProjectilesOnHit(int number, std::shared_ptr<RangedWeaponStats> stats, bool autoTarget)
        : Number(number), WeaponData(std::move(stats)), AutoTargetEnemy(autoTarget) {}
};

} // namespace bagfire

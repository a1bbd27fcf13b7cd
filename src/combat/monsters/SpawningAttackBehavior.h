#pragma once
// Attacks that bring forth units: the "Shoot" frame event asks the battle for
// nbToSpawn enemies of a named kind (SpawningAttackBehavior), or places nbToSpawn
// grass where no grass stands yet (CreateGrassAttackBehavior). Each unit goes to a
// random arena point, to the enemy's own position, or to a random point within
// half of spawnInRadiusAroundUnit of it.

#include "combat/monsters/AttackBehavior.h"
#include "combat/monsters/MonsterAssets.h"
#include "combat/units/CombatCallback.h"
#include "platform/core/Math.h"

namespace bagfire {

class UnitStats;

/// Where the spawned units go.
struct SpawnPlacement {
    bool spawnAtRandomPos = false;
    int spawnInRadiusAroundUnit = -1;  ///< −1: at the enemy itself

    static constexpr int EDGE = 64;

    /// One drawn point for an enemy standing at `here`.
    platform::Vector2 Draw(platform::Vector2 here) const;
    /// Whether drawing again can give another point (not for the enemy's own position).
    bool IsRandom() const { return spawnAtRandomPos || spawnInRadiusAroundUnit != -1; }
};

/// The settings both spawning attacks share: what they bring forth, how many, and where.
class UnitSpawnAttackBehavior : public AttackBehavior {
public:
    NamedMonster EnemyToSpawnName;
    int nbToSpawn = 1;
    SpawnPlacement Placement;

    template <class V>
    void Fields(V& v) {
        AttackBehavior::Fields(v);
        v("EnemyToSpawnName", EnemyToSpawnName.Name);
        v("nbToSpawn", nbToSpawn);
        v("spawnAtRandomPos", Placement.spawnAtRandomPos);
        v("spawnInRadiusAroundUnit", Placement.spawnInRadiusAroundUnit);
    }
};

class SpawningAttackBehavior : public UnitSpawnAttackBehavior {
public:
    /// The spawn requests (stats, point); connected to the enemy's own request when made.
    CombatCallbackList<UnitStats*, platform::Vector2> m_SpawnRequest;

    void Shoot() override;

protected:
    void Awake() override;
};

class CreateGrassAttackBehavior : public UnitSpawnAttackBehavior {
public:
    static constexpr int MAX_DRAWS = 10000;

    void Shoot() override;
};

} // namespace bagfire

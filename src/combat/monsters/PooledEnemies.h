#pragma once
// Bullet-like enemies and grass are not the spawner's: the attacks that make them
// take them from the projectile pool's enemy queues, and they go back there when
// they die. The pool drives them (OnUpdate each frame, OnFixUpdate each step).

#include <memory>

#include "platform/core/Math.h"

namespace bagfire {

class MonsterController;
class UnitStats;

class PooledEnemies {
public:
    /// A unit of the stats' template from the projectile pool's enemies: given the
    /// stats, set up for a new life, placed at `at` and marked as living in the pool.
    /// None (logged) when there is no pool in the scene or the template gives no monster.
    static MonsterController* Spawn(const std::shared_ptr<UnitStats>& stats, platform::Vector2 at);
    /// Back into the projectile pool's enemy queue of its stats' template (nothing
    /// without a pool).
    static void Return(MonsterController& unit);
};

} // namespace bagfire

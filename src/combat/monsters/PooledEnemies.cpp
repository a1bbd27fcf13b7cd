/*
 * Takes bullet-like enemies out of the projectile pool and puts them back. Spawn checks that the
 * dequeued unit really is a monster before preparing it, and returns null on each failure, so
 * callers have to test the result. Return does nothing once the pool is gone.
 */
#include "combat/monsters/PooledEnemies.h"

#include "combat/monsters/MonsterController.h"
#include "combat/projectiles/ProjectilesPool.h"
#include "data/content/UnitStats.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace bagfire {

MonsterController* PooledEnemies::Spawn(const std::shared_ptr<UnitStats>& stats, platform::Vector2 at) {
    if (!stats) return nullptr;
    ProjectilesPool* pool = ProjectilesPool::Instance();
    if (!pool) {
        platform::Log::WarningF("Monsters: no projectile pool in the scene; {} is not spawned", stats->TemplatePath);
        return nullptr;
    }
    Unit* unit = pool->DequeueEnemy(stats->TemplatePath);
    auto* monster = dynamic_cast<MonsterController*>(unit);
    if (!monster) {
        if (unit) {
            platform::Log::ErrorF("Monsters: {} is no monster; it goes back unused", stats->TemplatePath);
            // The stats decide which queue takes the unit back, so they are set before it is
            // enqueued.
            unit->Stats = stats;
            pool->EnqueueEnemy(unit);
        }
        return nullptr;
    }
    monster->Stats = stats;
    monster->Init();
    monster->transform()->SetPosition({at.x, at.y, 0});
    // The body is moved along with the transform, so that physics does not start from the unit's
    // previous place.
    if (platform::Rigidbody2D* rb = monster->Rigidbody()) rb->SetPosition(at);
    monster->UseBulletPool = true;
    return monster;
}

void PooledEnemies::Return(MonsterController& unit) {
    if (ProjectilesPool* pool = ProjectilesPool::Instance()) pool->EnqueueEnemy(&unit);
}

} // namespace bagfire

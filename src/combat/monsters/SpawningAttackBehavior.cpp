#include "combat/monsters/SpawningAttackBehavior.h"

#include "combat/monsters/Grass.h"
#include "combat/monsters/MonsterController.h"
#include "combat/monsters/PooledEnemies.h"
#include "combat/units/CombatHooks.h"
#include "data/content/UnitStats.h"

namespace bagfire {

using platform::Vector2;

Vector2 SpawnPlacement::Draw(Vector2 here) const {
    CombatHooks& hooks = CombatHooks::Get();
    if (spawnAtRandomPos) return hooks.ArenaRandomPoint(EDGE);
    if (spawnInRadiusAroundUnit == -1) return here;
    return hooks.RandomPointInsideCircle(here, static_cast<float>(spawnInRadiusAroundUnit) * 0.5f, EDGE);
}

// ---- SpawningAttackBehavior.

void SpawningAttackBehavior::Awake() {
    // The requests go to the enemy's own operation, which a kind may refine (an egg hatches).
    if (auto* monster = GetComponentInParent<MonsterController>(true))
        m_SpawnRequest.Add(
            CombatCallback<UnitStats*, Vector2>::Bind<&MonsterController::OnAttackBehaviorWantedToSpawnAnEnemy>(monster));
}

void SpawningAttackBehavior::Shoot() {
    std::shared_ptr<UnitStats> stats = EnemyToSpawnName.Stats();
    if (!stats) return;
    const Vector2 here = ParentPosition();
    for (int i = 0; i < nbToSpawn; ++i) m_SpawnRequest.Invoke(stats.get(), Placement.Draw(here));
}

// ---- CreateGrassAttackBehavior.

void CreateGrassAttackBehavior::Shoot() {
    std::shared_ptr<UnitStats> stats = EnemyToSpawnName.Stats();
    if (!stats) return;
    const Vector2 here = ParentPosition();
    // The enemy's own position gives the same point every draw: one look is enough.
    const int draws = Placement.IsRandom() ? MAX_DRAWS : 1;
    for (int i = 0; i < nbToSpawn; ++i) {
        for (int d = 0; d < draws; ++d) {
            const Vector2 at = Placement.Draw(here);
            if (Grass::CheckGrassInRadiusAround(at)) continue;
            PooledEnemies::Spawn(stats, at);
            break;
        }
        // Every draw covered: this grass is not placed; the attack still counts as done.
    }
}

} // namespace bagfire

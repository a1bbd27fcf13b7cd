/*
 * Gives three kinds of monster their own way to bring forth units or attack around their death.
 * The spawner and the divider let the base death run first and act afterwards, while the egg sends
 * its spawn request first and then dies. Each Die override returns at once for a monster already
 * dead, so a repeated call cannot spawn or shoot again.
 */
#include "combat/monsters/SpawnerEnemy.h"

#include "combat/monsters/AttackBehavior.h"
#include "combat/units/CombatHooks.h"
#include "data/content/UnitStats.h"
#include "framework/events/EventHelper.h"
#include "platform/engine/GameObject.h"

namespace bagfire {

// ---- SpawnerEnemy.

void SpawnerEnemy::Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) {
    if (IsDead) return;
    MonsterController::Die(Killer, knockback_vector, isClearUp);
    if (isClearUp) return;
    std::shared_ptr<UnitStats> stats = EnemyToSpawnName.Stats();
    if (!stats) return;
    const platform::Vector2 here = Position2D();
    for (int i = 0; i < SPAWN_COUNT; ++i) {
        // Each of the three gets its own draw, with half of SPAWN_AREA, 100, as the circle's size
        // argument.
        const platform::Vector2 at = CombatHooks::Get().RandomPointInsideCircle(here, SPAWN_AREA * 0.5f, SPAWN_EDGE);
        OnAttackBehaviorWantedToSpawnAnEnemy(stats.get(), at);
    }
}

// ---- SlasherEgg.

void SlasherEgg::OnAttackBehaviorWantedToSpawnAnEnemy(UnitStats* unit, platform::Vector2 at_position) {
    EventHelper::DispatchWantedSpawnAnEnemy(unit, at_position);
    // The egg has no killer and this is no clear-up, so it goes through the ordinary death.
    Die(nullptr, {}, false);
}

// ---- Division.

void Division::Awake() {
    MonsterController::Awake();
    if (!CurrentAttackBehaviorRef) CurrentAttackBehaviorRef = FindComponentBelow<AttackBehavior>(*this, CurrentAttackBehaviorPath);
}

void Division::Init() {
    MonsterController::Init();
    // Binds the attack to this monster before Die needs it.
    if (AttackBehavior* ab = CurrentAttackBehaviorRef.get()) ab->Init(this);
}

void Division::Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) {
    if (IsDead) return;
    MonsterController::Die(Killer, knockback_vector, isClearUp);
    if (AttackBehavior* ab = CurrentAttackBehaviorRef.get()) ab->Shoot();
}

} // namespace bagfire

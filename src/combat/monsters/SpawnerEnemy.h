#pragma once
// Enemies that bring forth others: the spawner, whose death (unless the arena is
// being cleared) asks for three of its named enemy around it; the egg, which
// hatches once and is gone; and the divider, which makes its own attack as it dies.

#include "combat/monsters/MonsterAssets.h"
#include "combat/monsters/MonsterController.h"
#include "platform/engine/Ref.h"

namespace bagfire {

class SpawnerEnemy : public MonsterController {
public:
    static constexpr int SPAWN_COUNT = 3;
    static constexpr float SPAWN_AREA = 200;
    static constexpr int SPAWN_EDGE = 64;

    NamedMonster EnemyToSpawnName;

    void Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) override;

    template <class V>
    void Fields(V& v) {
        MonsterController::Fields(v);
        v("EnemyToSpawnName", EnemyToSpawnName.Name);
    }
};

/// Hatches: its attack's spawn request goes out, then the egg dies.
class SlasherEgg : public MonsterController {
public:
    void OnAttackBehaviorWantedToSpawnAnEnemy(UnitStats* unit, platform::Vector2 at_position) override;
};

/// Makes its attack once more as it dies (a split).
class Division : public MonsterController {
public:
    /// The attack made at death (a path below the monster in template files).
    platform::Ref<AttackBehavior> CurrentAttackBehaviorRef;
    std::string CurrentAttackBehaviorPath;

    void Init() override;
    void Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) override;

    template <class V>
    void Fields(V& v) {
        MonsterController::Fields(v);
        v("CurrentAttackBehavior", CurrentAttackBehaviorPath);
    }

protected:
    void Awake() override;
};

} // namespace bagfire

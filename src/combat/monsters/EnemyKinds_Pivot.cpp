// The kinds that carry a turning ring of blades.
#include "combat/monsters/EnemyKinds.h"

#include "combat/projectiles/enemy/Pivot.h"
#include "platform/engine/Time.h"

namespace bagfire {

void CorruptedTree::Awake() {
    MonsterController::Awake();
    if (!PivotRotate) PivotRotate = FindComponentBelow<bagfire::Pivot>(*this, PivotRotatePath);
}

void CorruptedTree::OnUpdate() {
    MonsterController::OnUpdate();
    if (bagfire::Pivot* pivot = PivotRotate.get()) pivot->OnUpdate(platform::Time::deltaTime());
}

} // namespace bagfire

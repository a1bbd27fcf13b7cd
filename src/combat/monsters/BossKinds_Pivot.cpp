// The predator's ring of blades.
#include "combat/monsters/BossKinds.h"

#include "combat/projectiles/enemy/Pivot.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace bagfire {

void Predator::Awake() {
    Boss::Awake();
    if (!PivotRotate) PivotRotate = FindComponentBelow<bagfire::Pivot>(*this, PivotRotatePath);
    // Read before a phase raises it, so that Init can restore it. Otherwise the factor would
    // compound over lives: 1.25, then 1.5625 times the authored speed.
    if (bagfire::Pivot* pivot = PivotRotate.get()) m_AuthoredRotationSpeed = pivot->RotationSpeed;
}

void Predator::Init() {
    Boss::Init();
    if (bagfire::Pivot* pivot = PivotRotate.get()) {
        pivot->RotationSpeed = m_AuthoredRotationSpeed;
        // Die switches the ring off, so a reused boss has to switch it on again.
        pivot->gameObject()->SetActive(true);
    }
}

void Predator::OnUpdate() {
    Boss::OnUpdate();
    // The boss passes the frame time on to the ring itself, after its own update.
    if (bagfire::Pivot* pivot = PivotRotate.get()) pivot->OnUpdate(platform::Time::deltaTime());
}

void Predator::OnStateChange(int newState) {
    CanMove = true;
    // Only the first phase speeds the ring up; later ones leave the speed alone.
    if (newState == 0)
        if (bagfire::Pivot* pivot = PivotRotate.get()) pivot->RotationSpeed *= PHASE_SPIN_UP;
}

void Predator::Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) {
    if (IsDead) return;
    Boss::Die(Killer, knockback_vector, isClearUp);
    if (bagfire::Pivot* pivot = PivotRotate.get()) pivot->gameObject()->SetActive(false);
}

} // namespace bagfire

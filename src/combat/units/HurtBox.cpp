#include "combat/units/HurtBox.h"

#include "combat/units/HitBox.h"
#include "combat/units/Unit.h"
#include "platform/engine/GameObject.h"

namespace bagfire {

void HurtBox::Awake() { m_Unit = GetComponentInParent<Unit>(true); }

Unit* HurtBox::Owner() const {
    if (!m_Unit) m_Unit = GetComponentInParent<Unit>(true);
    return m_Unit.get();
}

platform::Collider2D* HurtBox::Collider() const {
    if (!m_Collider) {
        m_Collider = GetComponent<platform::Collider2D>();
    }
    return m_Collider.get();
}

bool HurtBox::ColliderIsDisable() const {
    platform::Collider2D* c = Collider();
    return !c || !c->enabled();
}

void HurtBox::EnableCollider() {
    if (auto* c = Collider()) c->SetEnabled(true);
}

void HurtBox::DisableCollider() {
    if (auto* c = Collider()) c->SetEnabled(false);
}

void HurtBox::OnTriggerEnter2D(platform::Collider2D* other) {
    Unit* unit = Owner();
    if (!unit || !other) return;
    HitBox* hit = other->GetComponent<HitBox>();
    if (!hit) return;
    if (Unit* from = hit->From.get()) from->AddAttackTarget(unit);
    unit->OnHurtBoxAreaEntered(hit, 1.0f);
}

void HurtBox::OnTriggerExit2D(platform::Collider2D* other) {
    Unit* unit = Owner();
    if (!unit || !other) return;
    HitBox* hit = other->GetComponent<HitBox>();
    if (!hit) return;
    if (Unit* from = hit->From.get()) from->RemoveAttackTarget(unit);
}

} // namespace bagfire

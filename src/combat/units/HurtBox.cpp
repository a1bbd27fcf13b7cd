/*
 * Turns trigger contacts into combat calls. Both handlers first resolve the owning unit and then
 * the HitBox on the other collider, and drop the contact when either is absent, so walls and plain
 * areas cost nothing. Enter adds the unit to the source's attack targets before the hit is
 * delivered; exit undoes only that entry.
 */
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

platform::Collider2D* HurtBox::Collider() const { return m_Collider.Get(*this); }
bool HurtBox::ColliderIsDisable() const { return m_Collider.IsDisabled(*this); }
void HurtBox::EnableCollider() { m_Collider.SetEnabled(*this, true); }
void HurtBox::DisableCollider() { m_Collider.SetEnabled(*this, false); }

void HurtBox::OnTriggerEnter2D(platform::Collider2D* other) {
    Unit* unit = Owner();
    if (!unit || !other) return;
    HitBox* hit = other->GetComponent<HitBox>();
    if (!hit) return;
    // The box may have no source any more; the hit below is delivered either way.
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

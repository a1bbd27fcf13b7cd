/*
 * Passes the physics engine's enter and exit calls to the stored listeners and looks after the
 * collider that triggers them.
 */
#include "combat/units/TriggerRelay.h"

#include "platform/engine/GameObject.h"

namespace bagfire {

void TriggerRelay::Awake() { m_Collider.Get(*this); }

platform::Collider2D* TriggerRelay::Collider() const { return m_Collider.Get(*this); }

void TriggerRelay::RemoveTriggerEnterListener(const Listener& listener) {
    // The comparison keeps a former listener from removing the one that has since replaced it.
    if (m_Enter == listener) m_Enter = {};
}

void TriggerRelay::RemoveTriggerExitListener(const Listener& listener) {
    if (m_Exit == listener) m_Exit = {};
}

void TriggerRelay::SetColliderState(bool enable) {
    m_Collider.SetEnabled(*this, enable);
}

bool TriggerRelay::ContainsPoint(platform::Vector2 point) const {
    platform::Collider2D* c = Collider();
    return c && c->OverlapPoint(point);
}

void TriggerRelay::OnTriggerEnter2D(platform::Collider2D* other) {
    // A copy: the callback may replace itself.
    Listener cb = m_Enter;
    cb(other);
}

void TriggerRelay::OnTriggerExit2D(platform::Collider2D* other) {
    // Copied for the same reason as on enter: the callback may clear or replace m_Exit while it
    // runs.
    Listener cb = m_Exit;
    cb(other);
}

} // namespace bagfire

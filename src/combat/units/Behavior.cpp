/*
 * Ties a behaviour to its unit and to the local player's transform, and tells where each stands.
 * Positions are read from the refs at each call, and a ref that yields null gives the zero vector.
 */
#include "combat/units/Behavior.h"

#include "combat/units/CombatHooks.h"
#include "combat/units/Unit.h"

namespace bagfire {

void Behavior::Init(Unit* parent) {
    m_Parent = parent;
    if (parent && parent->IsLocalPlayer()) m_LocalPlayerRef = parent->transform();
    else if (!m_LocalPlayerRef) m_LocalPlayerRef = CombatHooks::Get().LocalPlayerHolder();
}

platform::Vector2 Behavior::PlayerPosition() const {
    platform::Transform* t = m_LocalPlayerRef.get();
    return t ? platform::Vector2(t->position()) : platform::Vector2{};
}

platform::Vector2 Behavior::ParentPosition() const {
    Unit* u = m_Parent.get();
    return u ? platform::Vector2(u->transform()->position()) : platform::Vector2{};
}

} // namespace bagfire

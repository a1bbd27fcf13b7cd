#pragma once
// Base of the behaviours a unit carries on its children: the steering behaviours
// (which way it wants to go) and the monsters' attack behaviours. A behaviour keeps
// its unit and the transform of the local player that enemies steer by and attack.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace bagfire {

class Unit;

class Behavior : public platform::Component {
public:
    /// Keeps the unit; the local player's transform becomes the unit's own when the unit
    /// is the local player, else the local player's scene holder when none is kept yet
    /// (a pooled unit keeps what its first life found).
    virtual void Init(Unit* parent);

    Unit* Parent() const { return m_Parent.get(); }
    platform::Transform* LocalPlayerRef() const { return m_LocalPlayerRef.get(); }
    /// Where the local player stands: the arena centre while no player is known.
    platform::Vector2 PlayerPosition() const;
    /// Where the unit stands (zero without a unit).
    platform::Vector2 ParentPosition() const;

protected:
    platform::Ref<Unit> m_Parent;
    platform::Ref<platform::Transform> m_LocalPlayerRef;
};

} // namespace bagfire

#pragma once
// The collider through which hits reach a unit: a component on a child object of
// the unit, next to its trigger collider. A collider carrying a HitBox that enters
// it tells the box's source that the unit is within its reach and hands the hit to
// the unit; one that leaves tells the source the unit is gone from its reach.

#include <memory>

#include "combat/units/OwnCollider.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider2D.h"

namespace bagfire {

class Unit;

class HurtBox : public platform::Component, public platform::ITriggerListener2D {
public:
    HurtBox() = default;
    HurtBox(const HurtBox& o) : Component(o) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<HurtBox>(*this); }

    /// The unit found among the object's parents when it was created (looked for again
    /// while there is none, for a box added before its unit); none without one.
    Unit* Owner() const;

    /// The collider on this object, found on first use.
    platform::Collider2D* Collider() const;
    bool ColliderIsDisable() const;
    void EnableCollider();
    void DisableCollider();

    void OnTriggerEnter2D(platform::Collider2D* other) override;
    void OnTriggerExit2D(platform::Collider2D* other) override;

protected:
    void Awake() override;

private:
    mutable platform::Ref<Unit> m_Unit;
    OwnCollider m_Collider;
};

} // namespace bagfire

#pragma once
// Forwards the trigger enter and exit of the collider on its object to one callback
// each: weapon range areas, the players' attract and pickup areas, enemy auras,
// grass, NPC areas, the arena boundary, land mines and turrets.

#include <memory>

#include "combat/units/CombatCallback.h"
#include "combat/units/OwnCollider.h"
#include "platform/engine/Component.h"
#include "platform/physics/Collider2D.h"

namespace bagfire {

class TriggerRelay : public platform::Component, public platform::ITriggerListener2D {
public:
    using Listener = CombatCallback<platform::Collider2D*>;

    TriggerRelay() = default;
    TriggerRelay(const TriggerRelay& o) : Component(o) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<TriggerRelay>(*this); }

    /// Sets the enter callback, replacing the one set before (there is one listener).
    void AddTriggerEnterListener(Listener listener) { m_Enter = std::move(listener); }
    /// Sets the exit callback, replacing the one set before.
    void AddTriggerExitListener(Listener listener) { m_Exit = std::move(listener); }
    /// Clears the enter callback when it is `listener`; another callback stays.
    void RemoveTriggerEnterListener(const Listener& listener);
    void RemoveTriggerExitListener(const Listener& listener);
    bool HasEnterListener() const { return m_Enter.Alive(); }
    bool HasExitListener() const { return m_Exit.Alive(); }

    /// Switches the relayed collider on or off.
    void SetColliderState(bool enable);
    /// The collider on this object, found when the component was created (looked for
    /// again while there is none); none without one.
    platform::Collider2D* Collider() const;
    /// Whether the relayed collider contains the point (false without a collider).
    bool ContainsPoint(platform::Vector2 point) const;

    void OnTriggerEnter2D(platform::Collider2D* other) override;
    void OnTriggerExit2D(platform::Collider2D* other) override;

protected:
    void Awake() override;

private:
    Listener m_Enter, m_Exit;
    OwnCollider m_Collider;
};

} // namespace bagfire

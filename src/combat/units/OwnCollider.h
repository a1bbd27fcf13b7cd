#pragma once
// The collider on a component's own object, found on first use and kept: what the
// hit box, the hurt box and the trigger relay switch on and off.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider2D.h"

namespace bagfire {

class OwnCollider {
public:
    /// The collider of `owner`'s object; none while it has none (looked for again then).
    platform::Collider2D* Get(const platform::Component& owner) const {
        if (!m_Collider) m_Collider = owner.GetComponent<platform::Collider2D>();
        return m_Collider.get();
    }
    /// True when there is no collider or it is switched off.
    bool IsDisabled(const platform::Component& owner) const {
        platform::Collider2D* c = Get(owner);
        return !c || !c->enabled();
    }
    void SetEnabled(const platform::Component& owner, bool enabled) const {
        if (platform::Collider2D* c = Get(owner)) c->SetEnabled(enabled);
    }

private:
    mutable platform::Ref<platform::Collider2D> m_Collider;
};

} // namespace bagfire

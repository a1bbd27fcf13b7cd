#pragma once
// A pooled particle effect that reports when its system has stopped, so the effect
// pool can take it back under the template it was made from.

#include <memory>
#include <string>

#include "combat/units/CombatCallback.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform {
class ParticleSystem;
}

class ParticleEvent : public platform::Component {
public:
    ParticleEvent() = default;
    ParticleEvent(const ParticleEvent& o) : Component(o), Template(o.Template) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<ParticleEvent>(*this); }

    /// The name of the template the effect was made from (the pool files it under it).
    std::string Template;
    /// Told, with this effect, once its particle system has stopped and its last particle died.
    CombatCallback<ParticleEvent*> onParticleStoped;

    /// Keeps the template and the stopped callback; the effect pool calls it whenever it
    /// makes or reuses the effect.
    void Init(std::string templateName, CombatCallback<ParticleEvent*> callback);
    /// The wrapped system (on this object or below it); none when there is none.
    platform::ParticleSystem* ParticleSystem() const { return m_System.get(); }

protected:
    void Awake() override;

private:
    void Hook();
    platform::Ref<platform::ParticleSystem> m_System;
};

} // namespace bagfire

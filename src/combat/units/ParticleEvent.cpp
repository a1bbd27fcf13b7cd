/*
 * Hooks the particle system's stop event and passes it on to the callback given to Init.
 */
#include "combat/units/ParticleEvent.h"

#include "platform/engine/GameObject.h"
#include "platform/fx/ParticleSystem.h"

namespace bagfire {

void ParticleEvent::Awake() { Hook(); }

void ParticleEvent::Hook() {
    // Runs from both Awake and Init, so a system added after creation is still found on the next
    // Init.
    if (!m_System) m_System = GetComponentInChildren<platform::ParticleSystem>(true);
    if (platform::ParticleSystem* ps = m_System.get()) {
        // A weak handle: the system may sit on a child that outlives this component.
        ps->onStopped = [self = platform::Ref<ParticleEvent>(this)](platform::ParticleSystem&) {
            ParticleEvent* event = self.get();
            if (!event) return;
            // Called through a copy, since the callback may call Init on this effect and replace
            // the stored one while it runs.
            CombatCallback<ParticleEvent*> cb = event->onParticleStoped;
            if (cb) cb(event);
        };
    }
}

void ParticleEvent::Init(std::string templateName, CombatCallback<ParticleEvent*> callback) {
    Template = std::move(templateName);
    onParticleStoped = std::move(callback);
    Hook();
}

} // namespace bagfire

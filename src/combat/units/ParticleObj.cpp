/*
 * Forwards play, stop and the playing query to a particle system that is looked up when needed;
 * without one, play and stop do nothing and the query answers false.
 */
#include "combat/units/ParticleObj.h"

#include "platform/engine/GameObject.h"
#include "platform/fx/ParticleSystem.h"

namespace bagfire {

platform::ParticleSystem* ParticleObj::System() const {
    if (!m_System) {
        m_System = GetComponentInChildren<platform::ParticleSystem>(true);
    }
    return m_System.get();
}

void ParticleObj::Play(bool withChildren) {
    if (auto* ps = System()) ps->Play(withChildren);
}

void ParticleObj::Stop(bool withChildren) {
    if (auto* ps = System()) ps->Stop(withChildren);
}

bool ParticleObj::isPlaying() const {
    auto* ps = System();
    return ps && ps->isPlaying();
}

} // namespace bagfire

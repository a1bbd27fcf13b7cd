#pragma once
// Play and stop of one particle system (a unit's freezing and shield looks).

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform {
class ParticleSystem;
}

class ParticleObj : public platform::Component {
public:
    ParticleObj() = default;
    ParticleObj(const ParticleObj& o) : Component(o) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<ParticleObj>(*this); }

    void Play(bool withChildren);
    void Stop(bool withChildren);
    bool isPlaying() const;

    /// The system on this object (or below it), found on first use; none when there is none.
    platform::ParticleSystem* System() const;

private:
    mutable platform::Ref<platform::ParticleSystem> m_System;
};

} // namespace bagfire

#pragma once
// The battle camera's shake, driven each frame by the run service. Nothing in the game
// sets a duration, so the rig's offset stays at zero; the damage hooks do nothing.

#include <memory>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform {
class VirtualCamera;
}

class ScreenShark : public platform::Component {
public:
    platform::Ref<platform::VirtualCamera> cameraOffset;
    float m_CameraShakeIntensity = 0;
    float m_CameraShakeDuration = 0;
    platform::Vector2 m_Offset;

    /// `dt`: the frame's game time in seconds.
    void OnUpdate(float dt);
    void OnPlayerTookDamage(int, float, bool, int) {}
    void OnUnitTookDamage(int, float, bool, int) {}
    void Shake(float, float) {}
    /// The offset the rig was last given.
    platform::Vector3 offset() const { return m_applied; }

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<ScreenShark>(*this); }

private:
    void Apply(platform::Vector3 o);
    platform::Vector3 m_applied;
};

} // namespace bagfire

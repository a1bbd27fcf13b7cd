/*
 * Shakes the camera by giving its rig a new random offset each frame until the duration runs out,
 * then holds the offset at zero.
 */
#include "framework/camera/ScreenShark.h"

#include "platform/core/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/VirtualCamera.h"

namespace bagfire {

using namespace platform;

void ScreenShark::Apply(Vector3 o) {
    m_applied = o;
    if (VirtualCamera* rig = cameraOffset.get()) rig->SetCameraOffset(o);
}

void ScreenShark::OnUpdate(float dt) {
    if (m_CameraShakeDuration <= 0) {
        m_CameraShakeIntensity = 0;
        m_CameraShakeDuration = 0;
        Apply({0, 0, 0});
        return;
    }
    // While game time is stopped, the last offset and the remaining duration stay as they are.
    if (Time::timeScale() <= 0) return;
    m_CameraShakeDuration -= dt;
    m_Offset = {Random::Range(0.0f, 1.0f), Random::Range(0.0f, 1.0f)};
    Apply({m_CameraShakeIntensity * m_Offset.x, m_CameraShakeIntensity * m_Offset.y, 0});
}

} // namespace bagfire

#pragma once
// A virtual camera rig: it decides where the real camera looks (follow a target,
// stay inside a confining shape, an offset and a shake on top), and the camera's
// CameraBrain copies the pose and lens of the live rig with the highest priority
// every LateUpdate.

#include <memory>
#include <utility>

#include "platform/engine/GameObject.h"

namespace bagfire::platform {

class Camera;
class Collider2D;

class VirtualCamera final : public Component {
public:
    VirtualCamera() = default;
    VirtualCamera(const VirtualCamera& o);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<VirtualCamera>(*this); }

    /// The rig keeps the target at the centre of the view (plus followOffset).
    Transform* follow() const { return m_follow.get(); }
    void SetFollow(Transform* target) { m_follow = target; }
    Vector2 followOffset() const { return m_followOffset; }
    void SetFollowOffset(Vector2 o) { m_followOffset = o; }
    /// Seconds to close most of the gap to the target; 0 snaps.
    float damping() const { return m_damping; }
    void SetDamping(float seconds) { m_damping = seconds < 0 ? 0 : seconds; }

    /// The lens: half the view height in world units.
    float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size);
    int priority() const { return m_priority; }
    void SetPriority(int p) { m_priority = p; }

    /// Keeps the whole view inside the bounds of `shape` (a collider, e.g. the
    /// arena's camera bounds); a view larger than the shape is centred on it.
    void SetConfiner(Collider2D* shape);
    /// Same with a fixed world rectangle.
    void SetConfinerBounds(const Rect& bounds);
    void ClearConfiner();

    /// Added after confinement (the offset extension that shakes are written into).
    Vector3 cameraOffset() const { return m_cameraOffset; }
    void SetCameraOffset(Vector3 o) { m_cameraOffset = o; }
    /// A random jitter of up to `intensity` units for `duration` seconds of game time.
    void Shake(float intensity, float duration);

    /// Where the camera stands this frame (after follow, confine, offset, shake).
    Vector3 state() const { return m_state; }
    /// Works out this frame's pose for a camera of `aspect` (brains call it).
    void UpdateState(float deltaTime, float aspect);

    /// The live rig with the highest priority (the latest enabled among equals).
    static VirtualCamera* Active();

    /// For the template files; the follow target and confiner are set by code.
    template <class V>
    void Fields(V& v) {
        v("orthographicSize", m_orthographicSize);
        v("priority", m_priority);
        v("damping", m_damping);
        std::pair<float, float> o{m_followOffset.x, m_followOffset.y};
        v("followOffset", o);
        m_followOffset = {o.first, o.second};
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Transform> m_follow;
    Vector2 m_followOffset;
    float m_damping = 0;
    float m_orthographicSize = 360;
    int m_priority = 10;
    Ref<Collider2D> m_confinerShape;
    bool m_hasConfinerRect = false;
    Rect m_confinerRect;
    Vector3 m_cameraOffset;
    float m_shakeIntensity = 0, m_shakeTime = 0;
    Vector2 m_shake;
    Vector3 m_state;
    bool m_hasState = false;
    uint64_t m_order = 0;
};

/// Put on the object of a Camera: it follows the active virtual camera.
class CameraBrain final : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CameraBrain>(); }
    /// Applies the active rig now (LateUpdate does it every frame).
    void ManualUpdate(float deltaTime);

protected:
    void LateUpdate() override;
};

} // namespace bagfire::platform

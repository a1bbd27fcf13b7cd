/*
 * Moves the camera by way of rigs: enabled ones enter a shared list, and on each update the brain
 * picks the one with the highest priority, advances it and copies its size and position to the
 * camera on its own object. Advancing a rig follows the target with damping, keeps the view inside
 * the confiner, then adds offset and shake. The brain leaves the other rigs as they are.
 */
#include "platform/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"

namespace bagfire::platform {
namespace {
// Holds plain pointers it does not own: OnEnable adds a rig and OnDisable must take it out again.
// A reset empties the list but lets `next` run on.
struct Registry {
    std::vector<VirtualCamera*> live;
    uint64_t next = 1;
};
Registry& Reg() {
    static Registry* r = [] {
        RegisterReset("VirtualCamera", [] { Reg().live.clear(); });
        return new Registry();
    }();
    return *r;
}

float ClampAxis(float v, float half, float lo, float hi) {
    // An area narrower than the view is centred: 0 to 10 with half 6 gives 5. Otherwise the view
    // stops at the edge: with half 3, a value of 9 becomes 7.
    if (hi - lo <= 2 * half) return (lo + hi) * 0.5f;
    return Mathf::Clamp(v, lo + half, hi - half);
}
} // namespace

// Only settings are copied. Eased position, shake and enable order belong to the running rig, and
// a copy gets its own.
VirtualCamera::VirtualCamera(const VirtualCamera& o)
    : Component(o), m_follow(o.m_follow), m_followOffset(o.m_followOffset), m_damping(o.m_damping),
      m_orthographicSize(o.m_orthographicSize), m_priority(o.m_priority), m_confinerShape(o.m_confinerShape),
      m_hasConfinerRect(o.m_hasConfinerRect), m_confinerRect(o.m_confinerRect), m_cameraOffset(o.m_cameraOffset) {}

void VirtualCamera::SetOrthographicSize(float size) {
    // Written as a negation so that NaN is refused too.
    if (!(size > 0)) {
        Log::WarningF("VirtualCamera: orthographic size {} refused", size);
        return;
    }
    m_orthographicSize = size;
}

// Shape and rectangle replace each other, so at most one confiner is set.
void VirtualCamera::SetConfiner(Collider2D* shape) {
    m_confinerShape = shape;
    m_hasConfinerRect = false;
}
void VirtualCamera::SetConfinerBounds(const Rect& bounds) {
    m_confinerShape = nullptr;
    m_hasConfinerRect = true;
    m_confinerRect = bounds;
}
void VirtualCamera::ClearConfiner() {
    m_confinerShape = nullptr;
    m_hasConfinerRect = false;
}

// A new shake replaces the running one rather than adding to it.
void VirtualCamera::Shake(float intensity, float duration) {
    m_shakeIntensity = std::max(intensity, 0.0f);
    m_shakeTime = std::max(duration, 0.0f);
}

void VirtualCamera::UpdateState(float dt, float aspect) {
    Vector3 own = transform()->position();
    Vector2 target{own.x, own.y};
    if (Transform* f = m_follow.get()) {
        Vector3 p = f->position();
        target = Vector2{p.x, p.y} + m_followOffset;
    }
    Vector2 at = target;
    // Without an earlier state, as on the first update after enabling, the rig jumps straight to
    // its target.
    if (m_hasState && m_damping > 0 && dt > 0) {
        // Exponential approach: about 95 % of the gap is closed after `damping` seconds.
        float t = 1.0f - std::exp(-3.0f * dt / m_damping);
        // Last update's shake and the offset are taken off first; otherwise they would be eased as
        // part of the position and added again below.
        at = Vector2{m_state.x, m_state.y} - Vector2{m_cameraOffset.x + m_shake.x, m_cameraOffset.y + m_shake.y};
        at = at + (target - at) * t;
    }
    Rect bounds;
    bool confine = false;
    if (Collider2D* c = m_confinerShape.get()) {
        bounds = c->bounds();
        // A collider with empty bounds does not confine, as it would pin the view to a single
        // point.
        confine = bounds.width > 0 || bounds.height > 0;
    } else if (m_hasConfinerRect) {
        bounds = m_confinerRect;
        confine = true;
    }
    if (confine) {
        float hh = m_orthographicSize, hw = hh * aspect;
        at.x = ClampAxis(at.x, hw, bounds.xMin(), bounds.xMax());
        at.y = ClampAxis(at.y, hh, bounds.yMin(), bounds.yMax());
    }
    // The rig's own object stands where the camera looks, without offset and shake.
    transform()->SetPosition({at.x, at.y, own.z});
    // Cleared only now, because the easing above still needed the old value; once the time runs
    // out it stays zero.
    m_shake = {};
    if (m_shakeTime > 0 && dt > 0) {
        m_shakeTime -= dt;
        m_shake = {Random::Range(-m_shakeIntensity, m_shakeIntensity), Random::Range(-m_shakeIntensity, m_shakeIntensity)};
    }
    m_state = {at.x + m_cameraOffset.x + m_shake.x, at.y + m_cameraOffset.y + m_shake.y, own.z + m_cameraOffset.z};
    m_hasState = true;
}

void VirtualCamera::OnEnable() {
    // The growing number breaks ties: among rigs of equal priority, Active picks the one enabled
    // last.
    m_order = Reg().next++;
    m_hasState = false;
    Reg().live.push_back(this);
}
void VirtualCamera::OnDisable() {
    auto& v = Reg().live;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

VirtualCamera* VirtualCamera::Active() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : Reg().live)
        if (!best || v->m_priority > best->m_priority || (v->m_priority == best->m_priority && v->m_order > best->m_order))
            best = v;
    return best;
}

void CameraBrain::ManualUpdate(float dt) {
    auto* cam = GetComponent<Camera>();
    VirtualCamera* rig = VirtualCamera::Active();
    if (!cam || !rig) return;
    rig->UpdateState(dt, cam->aspect());
    cam->SetOrthographicSize(rig->orthographicSize());
    Vector3 s = rig->state();
    // The camera keeps its own z; only x and y come from the rig.
    transform()->SetPosition({s.x, s.y, transform()->position().z});
}

void CameraBrain::LateUpdate() { ManualUpdate(Time::deltaTime()); }

} // namespace bagfire::platform

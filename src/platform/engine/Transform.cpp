/*
 * Computes world poses by walking the parent links, and works world values back into local ones
 * when they are set. Only local values are stored, so moving a parent touches none of its
 * children. At each level a point is scaled, then rotated, then moved; angles add up and scales
 * multiply per axis. Changes advance the stamps and revision counters that observers compare, and
 * SetParent also keeps child lists, scene roots and active state in step.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/engine/World.h"

namespace bagfire::platform {
namespace {
float Normalize(float deg) {
    if (deg >= 0.0f && deg < 360.0f) return deg;  // nearly always: no division needed
    // fmod keeps the sign: 725 gives 5, while -90 stays -90 and becomes 270 below.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which lies outside the half-open
    // range.
    if (r >= 360.0f) r = 0.0f;
    return r;
}
// Positive angles turn counterclockwise: (1, 0) by 90 degrees becomes (0, 1). z is left alone.
Vector3 RotateZ(Vector3 v, float deg) {
    if (deg == 0.0f) return v;
    float rad = deg * Mathf::Deg2Rad;
    float c = std::cos(rad), s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
Vector3 Mul(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// An axis scaled to zero has no inverse; 0 is returned in place of infinity or NaN.
float SafeDiv(float a, float b) { return b != 0.0f ? a / b : 0.0f; }
Vector3 Div(Vector3 a, Vector3 b) { return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)}; }
} // namespace

float Transform::localRotation() const { return Normalize(m_localRotation); }

// Sums the raw angles and normalises once: 350 under 20 gives 370, read as 10.
float Transform::ChainRotation() const {
    float r = 0;
    for (const Transform* t = this; t; t = t->m_parent) r += t->m_localRotation;
    return Normalize(r);
}

void Transform::SetRotation(float worldDegrees) {
    float parentRot = 0;
    for (const Transform* t = m_parent; t; t = t->m_parent) parentRot += t->m_localRotation;
    // Stored without normalising: world 10 under a parent at 350 stores -340, which
    // localRotation() reports as 20.
    m_localRotation = worldDegrees - parentRot;
    Touch();
}

// Rotations are ignored, so with uneven scales above a turned child this is a per-axis product,
// not an exact world scale.
Vector3 Transform::lossyScale() const {
    Vector3 s{1, 1, 1};
    for (const Transform* t = this; t; t = t->m_parent) s = Mul(s, t->m_localScale);
    return s;
}

// With scale 2, rotation 90 and position (5, 0), the point (1, 0) goes to (2, 0), then (0, 2),
// then (5, 2).
Vector3 Transform::TransformPoint(Vector3 p) const {
    for (const Transform* t = this; t; t = t->m_parent)
        p = t->m_localPosition + RotateZ(Mul(t->m_localScale, p), t->m_localRotation);
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // The parents' inverse first, from the root down; no list of them (every placement
    // of a child goes through here, many times a frame).
    if (m_parent) p = m_parent->InverseTransformPoint(p);
    // Undoes the steps of TransformPoint in reverse order: move, turn, scale. (5, 2) in the
    // example there comes back to (1, 0).
    return Div(RotateZ(p - m_localPosition, -m_localRotation), m_localScale);
}

Vector3 Transform::TransformDirection(Vector3 d) const { return RotateZ(d, rotation()); }
Vector3 Transform::InverseTransformDirection(Vector3 d) const { return RotateZ(d, -rotation()); }

Vector3 Transform::TransformVector(Vector3 v) const {
    for (const Transform* t = this; t; t = t->m_parent) v = RotateZ(Mul(t->m_localScale, v), t->m_localRotation);
    return v;
}

Vector3 Transform::ParentedPosition() const { return m_parent->TransformPoint(m_localPosition); }

void Transform::SetPosition(Vector3 worldPosition) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(worldPosition) : worldPosition;
    Touch();
}

Vector3 Transform::right() const { return TransformDirection({1, 0, 0}); }
Vector3 Transform::up() const { return TransformDirection({0, 1, 0}); }

void Transform::Translate(Vector3 delta, Space relativeTo) {
    // The delta is turned but not scaled, so one unit along Self x is one world unit whatever the
    // object's scale.
    if (relativeTo == Space::Self) delta = TransformDirection(delta);
    SetPosition(position() + delta);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself; SetParent relies on this to refuse parenting an object
// to itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::ErrorF("GetChild({}) on '{}' with {} children", index, name(), childCount());
        return nullptr;
    }
    return m_children[static_cast<size_t>(index)];
}

// Empty parts are skipped, so "a//b" equals "a/b", and an empty path gives null. Each part takes
// the first living child of that name without backtracking: if two children are called "a", "a/b"
// looks under the first only.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->m_children)
            if (!c->gameObject()->IsDestroyed() && c->gameObject()->name() == part) {
                next = c;
                break;
            }
        cur = next;
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    GameObject* go = gameObject();
    if (parent && parent->IsChildOf(this)) {
        Log::ErrorF("Cannot parent '{}' under its own descendant '{}'", name(), parent->name());
        return;
    }
    if (go->m_dying || (parent && parent->gameObject()->m_dying)) return;
    auto& w = detail::W();
    // World values must be read before the links change, as they are composed through the old
    // parent.
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();
    ++s_scaleRevision;  // the world scale below here may change either way
    ++s_hierarchyRevision;
    Touch();
    // Copied after Touch so that both stamps carry the same clock value.
    m_scaleStamp = m_stamp;

    if (m_parent) {
        std::erase(m_parent->m_children, this);
    } else if (auto* s = w.SceneOf(go)) {
        std::erase(s->roots, go);
    }
    m_parent = parent;
    if (parent) {
        parent->m_children.push_back(this);
        if (parent->gameObject()->m_sceneHandle != go->m_sceneHandle)
            w.SetSceneRecursive(go, parent->gameObject()->m_sceneHandle);
    } else if (auto* s = w.SceneOf(go)) {
        s->roots.push_back(go);
    } else {
        // An object that belongs to no scene joins the active one, along with its whole subtree.
        detail::SceneData* active = w.ActiveSceneData(true);
        active->roots.push_back(go);
        w.SetSceneRecursive(go, active->handle);
    }
    // Solved against the new parent, so m_parent must already be set. A world scale of 2 under a
    // parent scale of 4 becomes 0.5 locally.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3{1, 1, 1};
        m_localScale = Div(worldScale, parentScale);
        Touch();
        m_scaleStamp = m_stamp;
    }
    // Comes last so that links, lists and pose are final when the active state is worked out. A
    // root counts as having an active parent.
    w.UpdateActiveInHierarchy(go, parent ? parent->gameObject()->activeInHierarchy() : true);
}

void Transform::DetachChildren() {
    // Iterates over a copy because SetParent erases each child from m_children.
    auto kids = m_children;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* sib = m_parent ? &m_parent->m_children : nullptr;
    if (sib) {
        auto it = std::find(sib->begin(), sib->end(), this);
        return it == sib->end() ? 0 : static_cast<int>(it - sib->begin());
    }
    if (auto* s = detail::W().SceneOf(gameObject())) {
        auto it = std::find(s->roots.begin(), s->roots.end(), gameObject());
        return it == s->roots.end() ? 0 : static_cast<int>(it - s->roots.begin());
    }
    return 0;
}

namespace {
template <class T>
void MoveTo(std::vector<T>& v, T item, int index) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it == v.end()) return;
    v.erase(it);
    // Clamped after the erase, so the index is the final place: moving A to 1 in [A, B, C] gives
    // [B, A, C], and a huge index lands at the end.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, item);
}
} // namespace

// Sibling order does not affect the pose, so the transform is not stamped.
void Transform::SetSiblingIndex(int index) {
    ++s_hierarchyRevision;
    if (m_parent) MoveTo(m_parent->m_children, this, index);
    else if (auto* s = detail::W().SceneOf(gameObject())) MoveTo(s->roots, gameObject(), index);
}

} // namespace bagfire::platform

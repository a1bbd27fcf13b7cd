#pragma once
// Position, rotation (degrees about z) and scale of a game object, relative to its
// parent. World values are composed through the parents on demand.

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace bagfire::platform {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 p) {
        m_localPosition = p;
        Touch();
    }
    /// Inline for roots: the per-frame systems ask thousands of them.
    Vector3 position() const { return m_parent ? ParentedPosition() : m_localPosition; }
    void SetPosition(Vector3 worldPosition);

    /// Rotation about z in degrees, normalised to [0, 360).
    float localRotation() const;
    void SetLocalRotation(float degrees) {
        m_localRotation = degrees;
        Touch();
    }
    float rotation() const {
        if (!m_parent && m_localRotation >= 0.0f && m_localRotation < 360.0f) return m_localRotation;
        return ChainRotation();
    }
    void SetRotation(float worldDegrees);
    Vector3 localEulerAngles() const { return {0, 0, localRotation()}; }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(e.z); }
    Vector3 eulerAngles() const { return {0, 0, rotation()}; }
    void SetEulerAngles(Vector3 e) { SetRotation(e.z); }

    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s) {
        m_localScale = s;
        ++s_scaleRevision;
        Touch();
        m_scaleStamp = m_stamp;
    }
    /// Product of the scales up the hierarchy.
    Vector3 lossyScale() const;
    /// Bumped whenever any transform's scale or parent changes: a system mirroring
    /// world scales can tell a frame in which none changed without visiting each.
    static uint64_t ScaleRevision() { return s_scaleRevision; }

    /// Every change of a transform's local position, rotation, scale or parent
    /// stamps it with the next value of one clock. A system mirroring world poses
    /// keeps the clock's value from when it last looked and asks whether the
    /// transform or a parent (up to `stopAt`, not included) changed since: the
    /// world pose below can only have changed if one of them did.
    static uint64_t Clock() { return s_clock; }
    bool ChangedSince(uint64_t clock, const Transform* stopAt = nullptr) const {
        for (const Transform* t = this; t && t != stopAt; t = t->m_parent)
            if (t->m_stamp > clock) return true;
        return false;
    }
    /// Whether the world scale may have changed since `clock`: the scale or parent
    /// of this transform or of one above it changed (moves and turns do not count).
    bool ScaleChangedSince(uint64_t clock) const {
        for (const Transform* t = this; t; t = t->m_parent)
            if (t->m_scaleStamp > clock) return true;
        return false;
    }

    /// The local x and y axes in world space.
    Vector3 right() const;
    Vector3 up() const;

    Transform* parent() const { return m_parent; }
    /// Re-parents (null makes it a root of its scene). With worldPositionStays the
    /// world position, rotation and scale are kept; otherwise the local ones.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;

    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_children; }
    auto begin() const { return m_children.begin(); }
    auto end() const { return m_children.end(); }
    /// Child by name, or by a path of names below this one ("a/b/c").
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    /// Bumped whenever any transform changes parent or place among its siblings: a
    /// cache of a hierarchy's shape (draw order, parent chains) is current while the
    /// value it was built at still is.
    static uint64_t HierarchyRevision() { return s_hierarchyRevision; }

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    /// Directions are rotated only.
    Vector3 TransformDirection(Vector3 localDirection) const;
    Vector3 InverseTransformDirection(Vector3 worldDirection) const;
    /// Vectors are rotated and scaled.
    Vector3 TransformVector(Vector3 localVector) const;

    void Translate(Vector3 delta, Space relativeTo = Space::Self);
    void Rotate(float degreesZ) { SetLocalRotation(m_localRotation + degreesZ); }

private:
    friend class GameObject;
    friend struct detail::World;

    void Touch() { m_stamp = ++s_clock; }
    Vector3 ParentedPosition() const;
    float ChainRotation() const;

    static inline uint64_t s_clock = 0;
    uint64_t m_stamp = ++s_clock;  // next to the pose: a sync reads both
    uint64_t m_scaleStamp = m_stamp;  // the last change of scale or parent
    Vector3 m_localPosition{};
    float m_localRotation = 0;
    Vector3 m_localScale{1, 1, 1};
    Transform* m_parent = nullptr;
    static inline uint64_t s_scaleRevision = 0;
    static inline uint64_t s_hierarchyRevision = 0;
    std::vector<Transform*> m_children;
};

} // namespace bagfire::platform

#pragma once
// Collider components. A collider takes part in physics while it is enabled on an
// active object: attached to the nearest live Rigidbody2D on its object or above,
// otherwise as a static collider. Its layer is its object's layer. Sizes, offsets
// and the trigger flag may change at any time.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/serial/Fields.h"

namespace bagfire::platform {

class Collider2D;
class Rigidbody2D;

/// Components that want trigger reports implement this next to Component. Reports
/// come after each fixed step, and at once when a touching collider is disabled
/// or destroyed (its exit); `other` is always a live collider during the call.
class ITriggerListener2D {
public:
    virtual ~ITriggerListener2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D* other) { (void)other; }
};

/// Separation of two colliders. `distance` is negative (the penetration depth)
/// when they overlap; pointA = pointB + normal × distance.
struct ColliderDistance2D {
    bool isValid = false;
    bool isOverlapped = false;
    float distance = 0;
    Vector2 pointA, pointB, normal;
};

/// How a collider's own points map into its body's frame.
struct ColliderFrame {
    const Transform* transform = nullptr;  // the collider's transform
    Vector2 bodyOrigin;                    // world position of the body
    float bodyAngle = 0;                   // degrees
    Vector2 ToBody(Vector2 localPoint) const;
    /// Factor applied to radii: the larger of the two lossy scale components.
    float RadiusScale() const;
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    Vector2 offset() const { return m_offset; }
    void SetOffset(Vector2 offset);

    /// The body this collider moves with (null for a static collider).
    Rigidbody2D* attachedRigidbody() const;
    /// True while the collider is in the physics world.
    bool isInWorld() const;
    /// World-space bounds; an empty rect while not in the world.
    Rect bounds() const;
    bool OverlapPoint(Vector2 point) const;
    /// Separation from `other`, measured at their current transforms.
    ColliderDistance2D Distance(const Collider2D* other) const;
    /// True when an enter has been reported with `other` and its exit has not.
    bool IsTouching(const Collider2D* other) const;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D& other);
    /// Fields of every collider, for the template files: "isTrigger", "offset" ([x, y]).
    template <class V>
    void BaseFields(V& v) {
        v("isTrigger", m_isTrigger);
        std::pair<float, float> o{m_offset.x, m_offset.y};
        v("offset", o);
        m_offset = {o.first, o.second};
    }
    void OnEnable() override;
    void OnDisable() override;

    /// The collider's shape in its body's frame, written over `out` (whose room is
    /// reused, so a collider going in and out of the world allocates nothing).
    virtual void BuildGeometry(const ColliderFrame& frame, ShapeGeometry& out) const = 0;
    /// Setters of derived colliders call this so the world sees the change at once.
    void GeometryChanged();

private:
    friend class Physics2D;
    friend class Rigidbody2D;

    bool m_isTrigger = false;
    Vector2 m_offset;

    // Physics-side state, owned by Physics2D.
    uint32_t m_slot = 0, m_generation = 0, m_epoch = 0;
    ShapeHandle m_shape;
    BodyHandle m_ownBody;  // static body of a collider without a rigidbody
    Ref<Rigidbody2D> m_rigidbody;
    int m_layer = 0;
    // Last synced pose signature: position, rotation and scale relative to the body.
    Vector2 m_syncPos;
    Vector3 m_syncScale;
    float m_syncRot = 0;
    // Pose last given to the static body of a collider without a rigidbody.
    Vector2 m_bodyPos;
    float m_bodyRot = 0;
};

class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() = default;
    float radius() const { return m_radius; }
    void SetRadius(float radius);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CircleCollider2D>(*this); }
    CircleCollider2D(const CircleCollider2D& o) : Collider2D(o), m_radius(o.m_radius) {}
    template <class V>
    void Fields(V& v) {
        BaseFields(v);
        v("radius", m_radius);
    }

protected:
    void BuildGeometry(const ColliderFrame& frame, ShapeGeometry& out) const override;

private:
    float m_radius = 0.5f;
};

class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() = default;
    Vector2 size() const { return m_size; }
    void SetSize(Vector2 size);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<BoxCollider2D>(*this); }
    BoxCollider2D(const BoxCollider2D& o) : Collider2D(o), m_size(o.m_size) {}
    template <class V>
    void Fields(V& v) {
        BaseFields(v);
        std::pair<float, float> sz{m_size.x, m_size.y};
        v("size", sz);
        m_size = {sz.first, sz.second};
    }

protected:
    void BuildGeometry(const ColliderFrame& frame, ShapeGeometry& out) const override;

private:
    Vector2 m_size{1, 1};
};

/// One closed outline in the object's local space (offset added), concave allowed.
class PolygonCollider2D final : public Collider2D {
public:
    PolygonCollider2D();
    const std::vector<Vector2>& points() const { return m_points; }
    void SetPoints(std::vector<Vector2> points);
    int pathCount() const { return 1; }
    std::vector<Vector2> GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> points);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<PolygonCollider2D>(*this); }
    PolygonCollider2D(const PolygonCollider2D& o) : Collider2D(o), m_points(o.m_points) {}
    /// "points": [[x, y], ...] in the object's local space.
    template <class V>
    void Fields(V& v) {
        BaseFields(v);
        std::vector<std::pair<float, float>> pts;
        for (Vector2 p : m_points) pts.push_back({p.x, p.y});
        v("points", pts);
        m_points.clear();
        for (auto& p : pts) m_points.push_back({p.first, p.second});
    }

protected:
    void BuildGeometry(const ColliderFrame& frame, ShapeGeometry& out) const override;

private:
    std::vector<Vector2> m_points;
};

} // namespace bagfire::platform

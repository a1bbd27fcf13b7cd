/*
 * Connects collider components to the physics world. Enabling registers a collider with Physics2D
 * and disabling unregisters it; in between, setters store the new value and push it to the world,
 * while an unregistered collider just keeps it. The shape comes from BuildGeometry, which each
 * kind implements by mapping its own points through a ColliderFrame into the frame of its body.
 */
#include "platform/physics/Collider2D.h"

#include <cmath>

#include "platform/physics/Physics2D.h"
#include "platform/physics/ShapeMath.h"

namespace bagfire::platform {

Vector2 ColliderFrame::ToBody(Vector2 localPoint) const {
    Vector3 w = transform->TransformPoint(Vector3(localPoint));
    // Only the body's position and rotation are undone, so the object's scale stays in the result.
    // With the body at (2, 0) turned by 180 degrees, the world point (2, 1) becomes (0, 1) and
    // then (0, -1).
    return shapemath::Rotate(Vector2{w.x, w.y} - bodyOrigin, -bodyAngle);
}

float ColliderFrame::RadiusScale() const {
    Vector3 s = transform->lossyScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

// Copies the settings only. The slot, shape and body handles keep their defaults, so a clone does
// not share the original's place in the world.
Collider2D::Collider2D(const Collider2D& other) : Component(other), m_isTrigger(other.m_isTrigger), m_offset(other.m_offset) {}

Collider2D::~Collider2D() { Physics2D::Forget(this); }

void Collider2D::OnEnable() { Physics2D::Register(this); }
void Collider2D::OnDisable() { Physics2D::Unregister(this); }

void Collider2D::SetIsTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    // m_shape is used only while registered; otherwise the stored flag is all that changes.
    if (Physics2D::IsRegistered(this)) Physics2D::World().SetShapeTrigger(m_shape, trigger);
}

void Collider2D::SetOffset(Vector2 offset) {
    m_offset = offset;
    GeometryChanged();
}

void Collider2D::GeometryChanged() {
    if (Physics2D::IsRegistered(this)) Physics2D::SyncCollider(this, true);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return Physics2D::IsRegistered(this) ? m_rigidbody.get() : nullptr;
}

bool Collider2D::isInWorld() const {
    return Physics2D::IsRegistered(this) && Physics2D::World().GetShapeBounds(m_shape).width > 0;
}

Rect Collider2D::bounds() const {
    if (!Physics2D::IsRegistered(this)) return {};
    // The sync comes before the query so that the shape is brought up to date first. It takes a
    // non-const collider, hence the cast.
    Physics2D::SyncCollider(const_cast<Collider2D*>(this), false);
    return Physics2D::World().GetShapeBounds(m_shape);
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!Physics2D::IsRegistered(this)) return false;
    Physics2D::SyncCollider(const_cast<Collider2D*>(this), false);
    return Physics2D::World().ShapeOverlapsPoint(m_shape, point);
}

ColliderDistance2D Collider2D::Distance(const Collider2D* other) const { return Physics2D::Distance(this, other); }

bool Collider2D::IsTouching(const Collider2D* other) const { return Physics2D::Touching(this, other); }

void CircleCollider2D::SetRadius(float radius) {
    m_radius = radius;
    GeometryChanged();
}

void CircleCollider2D::BuildGeometry(const ColliderFrame& f, ShapeGeometry& out) const {
    out.kind = ShapeKind::Circle;
    out.center = f.ToBody(offset());
    // A circle stays a circle under uneven scale: radius 0.5 at scale (2, -3) gives 1.5.
    out.radius = std::fabs(m_radius) * f.RadiusScale();
    // The caller reuses the geometry, so points left from an earlier shape must go.
    out.points.clear();
}

void BoxCollider2D::SetSize(Vector2 size) {
    m_size = size;
    GeometryChanged();
}

void BoxCollider2D::BuildGeometry(const ColliderFrame& f, ShapeGeometry& out) const {
    Vector2 h = m_size * 0.5f, o = offset();
    out.kind = ShapeKind::Polygon;
    out.center = {};
    out.radius = 0.5f;
    out.points.clear();
    // Each corner is mapped by itself, which carries rotation and uneven scale into the polygon.
    // Size (2, 1) gives corners at 1 and 0.5 either side of the offset.
    for (Vector2 corner : {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}})
        out.points.push_back(f.ToBody(o + corner));
}

// The engine's default polygon is a pentagon of about a unit across.
PolygonCollider2D::PolygonCollider2D()
    : m_points{{0, 0.5f}, {-0.4755f, 0.1545f}, {-0.2939f, -0.4045f}, {0.2939f, -0.4045f}, {0.4755f, 0.1545f}} {}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    m_points = std::move(points);
    GeometryChanged();
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const { return index == 0 ? m_points : std::vector<Vector2>{}; }

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    // Path 0 is the only one; any other index is ignored, as GetPath returns an empty list for it.
    if (index != 0) return;
    SetPoints(std::move(points));
}

void PolygonCollider2D::BuildGeometry(const ColliderFrame& f, ShapeGeometry& out) const {
    out.kind = ShapeKind::Polygon;
    out.center = {};
    out.radius = 0.5f;
    out.points.clear();
    // The offset is added before mapping, so it turns and scales with the object.
    for (Vector2 p : m_points) out.points.push_back(f.ToBody(p + offset()));
}

} // namespace bagfire::platform

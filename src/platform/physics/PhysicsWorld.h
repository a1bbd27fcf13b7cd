#pragma once
// A 2D physics world: bodies carrying shapes, trigger contact reports and
// spatial queries. Units are the game's world units and degrees; the backend's
// own scale and types stay in the .cpp files.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace bagfire::platform {

/// Static bodies never move by themselves; kinematic ones move by their velocity
/// and are not pushed; dynamic ones are moved and pushed by the simulation.
enum class BodyType { Static, Kinematic, Dynamic };

/// Generational handles: a handle to a destroyed body or shape stays invalid even
/// when its slot is reused.
struct BodyHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 = none
    explicit operator bool() const { return generation != 0; }
    bool operator==(const BodyHandle&) const = default;
};

struct ShapeHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const ShapeHandle&) const = default;
    bool operator<(const ShapeHandle& o) const {
        return index != o.index ? index < o.index : generation < o.generation;
    }
};

enum class ShapeKind { Circle, Polygon };

/// Geometry in the body's local frame. Polygons may be concave (they are split
/// into convex pieces); points are a simple outline in either winding.
struct ShapeGeometry {
    ShapeKind kind = ShapeKind::Circle;
    Vector2 center;               // circle centre
    float radius = 0.5f;          // circle radius
    std::vector<Vector2> points;  // polygon outline

    static ShapeGeometry Circle(Vector2 center, float radius);
    /// A box of `size` centred at `center`, turned by `angleDeg`.
    static ShapeGeometry Box(Vector2 center, Vector2 size, float angleDeg = 0.0f);
    static ShapeGeometry Polygon(std::vector<Vector2> points);
};

struct ShapeDef {
    ShapeGeometry geometry;
    bool isTrigger = false;
    bool enabled = true;
    int layer = 0;
    uint64_t userData = 0;
};

/// A trigger pair that started or stopped touching. Handles may refer to shapes
/// destroyed since; `userDataA/B` are the values the shapes carried.
struct TriggerEvent {
    ShapeHandle a, b;
    uint64_t userDataA = 0, userDataB = 0;
    bool began = false;
};

/// A shape found by a query, with the value it carries.
struct ShapeHit {
    ShapeHandle shape;
    uint64_t userData = 0;
};

struct RayHit {
    ShapeHandle shape;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;
};

/// Separation of two shapes. `distance` is negative (the penetration depth) when
/// they overlap; `normal` points from A towards B; the points lie on each surface.
struct ShapeDistance {
    bool isValid = false;
    bool isOverlapped = false;
    float distance = 0;
    Vector2 pointA, pointB, normal;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(Vector2 gravity);
    Vector2 GetGravity() const;

    BodyHandle CreateBody(BodyType type, Vector2 position = {}, float angleDeg = 0.0f, uint64_t userData = 0);
    /// Destroys the body and its shapes; their touching trigger pairs report their end.
    void DestroyBody(BodyHandle body);
    bool IsValid(BodyHandle body) const;
    void SetBodyType(BodyHandle body, BodyType type);
    BodyType GetBodyType(BodyHandle body) const;
    /// Teleports the body (no sweep); contacts update at the next step.
    void SetTransform(BodyHandle body, Vector2 position, float angleDeg);
    Vector2 GetPosition(BodyHandle body) const;
    float GetAngle(BodyHandle body) const;
    void SetVelocity(BodyHandle body, Vector2 velocity);
    Vector2 GetVelocity(BodyHandle body) const;
    void SetAngularVelocity(BodyHandle body, float degPerSecond);
    float GetAngularVelocity(BodyHandle body) const;
    void SetFixedRotation(BodyHandle body, bool fixed);
    void SetGravityScale(BodyHandle body, float scale);
    void SetLinearDamping(BodyHandle body, float damping);
    void SetMass(BodyHandle body, float mass);
    /// A body that is not simulated keeps its shapes out of contacts and queries.
    void SetBodySimulated(BodyHandle body, bool simulated);
    /// A continuous trigger circle also touches what it passed over between two steps
    /// (a fast shot never flies through a body); discrete bodies meet only where they stand.
    void SetContinuous(BodyHandle body, bool continuous);
    uint64_t GetBodyUserData(BodyHandle body) const;
    int BodyCount() const;

    ShapeHandle CreateShape(BodyHandle body, const ShapeDef& def);
    void DestroyShape(ShapeHandle shape);
    bool IsValid(ShapeHandle shape) const;
    /// Replaces the geometry. Pairs that keep touching report nothing.
    void SetGeometry(ShapeHandle shape, const ShapeGeometry& geometry);
    /// A disabled shape leaves every contact (its touching pairs report their end)
    /// and every query until enabled again.
    void SetShapeEnabled(ShapeHandle shape, bool enabled);
    void SetShapeLayer(ShapeHandle shape, int layer);
    void SetShapeTrigger(ShapeHandle shape, bool isTrigger);
    const ShapeDef* GetShapeDef(ShapeHandle shape) const;
    BodyHandle GetShapeBody(ShapeHandle shape) const;
    /// World-space bounding box of an enabled shape (empty rect otherwise).
    Rect GetShapeBounds(ShapeHandle shape) const;
    int ShapeCount() const;

    /// Advances the simulation by `dt` seconds.
    void Step(float dt);
    /// Bodies whose pose the last Step changed (by their velocity or by collisions),
    /// for mirroring poses back to their owners. Valid until the next Step.
    const std::vector<BodyHandle>& MovedBodies() const;
    /// Trigger pairs that began or ended touching since the last call. Ends come
    /// first, then begins, each in the creation order of their shapes. A pair whose
    /// shape was disabled, destroyed or re-shaped and touched again before the call
    /// reports nothing.
    std::vector<TriggerEvent> TakeTriggerEvents();
    /// The same into `out` (cleared first), for callers that keep a buffer.
    void TakeTriggerEvents(std::vector<TriggerEvent>& out);
    /// Pairs currently reported as touching that involve `shape`.
    std::vector<ShapeHandle> GetTouching(ShapeHandle shape) const;

    /// Queries see enabled shapes whose layer is in `layerMask`, triggers included.
    /// Results of the *All forms are ordered by creation (oldest shape first).
    ShapeHandle OverlapPoint(Vector2 point, int32_t layerMask) const;
    std::vector<ShapeHandle> OverlapPointAll(Vector2 point, int32_t layerMask) const;
    ShapeHandle OverlapCircle(Vector2 center, float radius, int32_t layerMask) const;
    std::vector<ShapeHandle> OverlapCircleAll(Vector2 center, float radius, int32_t layerMask) const;
    ShapeHandle OverlapBox(Vector2 center, Vector2 size, float angleDeg, int32_t layerMask) const;
    std::vector<ShapeHandle> OverlapBoxAll(Vector2 center, Vector2 size, float angleDeg, int32_t layerMask) const;
    /// Appends to `out` (cleared first); returns the count. For callers that keep a buffer.
    int OverlapCircleNonAlloc(Vector2 center, float radius, int32_t layerMask, std::vector<ShapeHandle>& out) const;
    /// The same with each shape's user data, for callers that map shapes back to their owners.
    int OverlapCircleNonAlloc(Vector2 center, float radius, int32_t layerMask, std::vector<ShapeHit>& out) const;
    /// First shape along the ray within `maxDistance`; a ray starting inside a shape
    /// hits it at distance 0 with the normal facing back along the ray.
    std::optional<RayHit> Raycast(Vector2 origin, Vector2 direction, float maxDistance, int32_t layerMask) const;
    /// Every shape along the ray, nearest first (one hit per shape).
    std::vector<RayHit> RaycastAll(Vector2 origin, Vector2 direction, float maxDistance, int32_t layerMask) const;
    /// Separation of two enabled shapes, whatever their layers.
    ShapeDistance Distance(ShapeHandle a, ShapeHandle b) const;
    bool ShapeOverlapsPoint(ShapeHandle shape, Vector2 point) const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace bagfire::platform

#pragma once
// The scene's physics: one world shared by every collider and rigidbody, stepped
// after each fixed update, with the engine's static queries. Queries see the
// world as of the last step or SyncTransforms call (as the engine does when it
// does not sync transforms automatically); Distance and Collider2D::OverlapPoint
// bring their own colliders up to date first.

#include <cstdint>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/Rigidbody2D.h"

namespace bagfire::platform {

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point, normal;
    float distance = 0;
    float fraction = 0;
    Rigidbody2D* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
    Transform* transform() const { return collider ? collider->transform() : nullptr; }
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    /// Every layer but "Ignore Raycast".
    static constexpr int32_t DefaultRaycastLayers = ~(1 << 2);
    static constexpr int32_t AllLayers = -1;
    static constexpr float Infinity = 1.0e30f;

    static Collider2D* OverlapPoint(Vector2 point, int32_t layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int32_t layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vector2 point, float radius, int32_t layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int32_t layerMask = DefaultRaycastLayers);
    /// Fills `results` (cleared first) and returns the count; keeps its capacity between calls.
    static int OverlapCircleNonAlloc(Vector2 point, float radius, std::vector<Collider2D*>& results,
                                     int32_t layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, int32_t layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  int32_t layerMask = DefaultRaycastLayers);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                int32_t layerMask = DefaultRaycastLayers);
    /// Every collider along the ray, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                                int32_t layerMask = DefaultRaycastLayers);
    static ColliderDistance2D Distance(const Collider2D* a, const Collider2D* b);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) {
        CollisionMatrix::IgnoreLayerCollision(layerA, layerB, ignore);
    }
    static bool GetIgnoreLayerCollision(int layerA, int layerB) { return CollisionMatrix::GetIgnoreLayerCollision(layerA, layerB); }

    /// Zero by default: the arena is seen from above.
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
    /// Whether queries report trigger colliders (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// Pushes every transform change made since the last step into the world.
    static void SyncTransforms();
    /// One step: sync transforms, simulate `dt` seconds, write poses back, report
    /// triggers. The engine calls it after every fixed update.
    static void Simulate(float dt);

    /// Names the physics components for template files ("Rigidbody2D",
    /// "CircleCollider2D", "BoxCollider2D", "PolygonCollider2D"). Run at start-up
    /// and after each reset (resets forget component types).
    static void RegisterComponentTypes();

    /// The world itself (tests and tools).
    static PhysicsWorld& World();

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    static void Register(Collider2D* c);
    static void Unregister(Collider2D* c);
    /// Drops a collider without any report (its object is being freed).
    static void Forget(Collider2D* c);
    static void ForgetBody(Rigidbody2D* rb);
    static bool Touching(const Collider2D* a, const Collider2D* b);
    static bool IsRegistered(const Collider2D* c);
    static void OnBodyLive(Rigidbody2D* rb);
    /// Teleports a live body to a new position or rotation (the other part stays
    /// as last exchanged with its transform).
    static void PlaceBody(Rigidbody2D* rb, const Vector2* position, const float* rotation);
    static void OnBodyDead(Rigidbody2D* rb);
    static void SyncCollider(Collider2D* c, bool force);
    static Collider2D* FromShape(ShapeHandle shape);
    /// The collider a shape's user data names, or null once it is gone.
    static Collider2D* FromUserData(uint64_t userData);
    /// The colliders of query hits that queries report (see queriesHitTriggers), into `out`.
    static int CollidersOf(const std::vector<ShapeHit>& hits, std::vector<Collider2D*>& out);
    static uint32_t Epoch();
};

} // namespace bagfire::platform

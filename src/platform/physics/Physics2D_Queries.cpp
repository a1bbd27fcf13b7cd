// The static queries of Physics2D, answered by the shared world.
#include "platform/physics/Physics2D.h"

namespace bagfire::platform {
namespace {

// A null collider means the hit shape no longer has an owner, so it is dropped together with
// triggers when queriesHitTriggers is off.
bool Keep(Collider2D* c) { return c && (Physics2D::queriesHitTriggers() || !c->isTrigger()); }

// The lookup comes in as a pointer because FromShape is private: this free function cannot name
// it, but the member functions that call it can. Order is kept, and the result may be shorter than
// the input.
std::vector<Collider2D*> ToColliders(const std::vector<ShapeHandle>& shapes, Collider2D* (*from)(ShapeHandle)) {
    std::vector<Collider2D*> out;
    out.reserve(shapes.size());
    for (ShapeHandle h : shapes)
        if (Collider2D* c = from(h); Keep(c)) out.push_back(c);
    return out;
}

} // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int32_t layerMask) {
    return ToColliders(World().OverlapPointAll(point, layerMask), &Physics2D::FromShape);
}
// Takes the first entry of the filtered list rather than the world's first hit, which could be a
// trigger that queries must not report.
Collider2D* Physics2D::OverlapPoint(Vector2 point, int32_t layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int32_t layerMask) {
    std::vector<Collider2D*> out;
    OverlapCircleNonAlloc(point, radius, out, layerMask);
    return out;
}
Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int32_t layerMask) {
    // Keeps its capacity between calls on the same thread. It is not cleared here, so stale
    // entries stay out only because OverlapCircleNonAlloc starts its results afresh.
    thread_local std::vector<Collider2D*> scratch;
    OverlapCircleNonAlloc(point, radius, scratch, layerMask);
    return scratch.empty() ? nullptr : scratch.front();
}
int Physics2D::OverlapCircleNonAlloc(Vector2 point, float radius, std::vector<Collider2D*>& results, int32_t layerMask) {
    thread_local std::vector<ShapeHit> hits;
    World().OverlapCircleNonAlloc(point, radius, layerMask, hits);
    return CollidersOf(hits, results);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int32_t layerMask) {
    return ToColliders(World().OverlapBoxAll(point, size, angle, layerMask), &Physics2D::FromShape);
}
Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int32_t layerMask) {
    auto all = OverlapBoxAll(point, size, angle, layerMask);
    return all.empty() ? nullptr : all.front();
}

// A trigger left out by Keep does not stop the ray: colliders behind it are still listed, in the
// order the world gave them.
std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int32_t layerMask) {
    std::vector<RaycastHit2D> out;
    for (const RayHit& h : World().RaycastAll(origin, direction, distance, layerMask)) {
        Collider2D* c = FromShape(h.shape);
        if (!Keep(c)) continue;
        out.push_back({c, h.point, h.normal, h.distance, h.fraction});
    }
    return out;
}
// Runs the full cast and takes the front, so the answer is the first hit that passes the filter; a
// miss gives a hit that tests false.
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask) {
    auto all = RaycastAll(origin, direction, distance, layerMask);
    return all.empty() ? RaycastHit2D{} : all.front();
}

ColliderDistance2D Physics2D::Distance(const Collider2D* a, const Collider2D* b) {
    // Both must have a shape in the world to measure; otherwise the caller gets a default result.
    if (!IsRegistered(a) || !IsRegistered(b)) return {};
    // Measured where the colliders stand now, not where the last step left them.
    SyncCollider(const_cast<Collider2D*>(a), false);
    SyncCollider(const_cast<Collider2D*>(b), false);
    ShapeDistance d = World().Distance(a->m_shape, b->m_shape);
    return {d.isValid, d.isOverlapped, d.distance, d.pointA, d.pointB, d.normal};
}

} // namespace bagfire::platform

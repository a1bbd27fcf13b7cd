// Spatial queries of PhysicsWorld: overlaps, rays and distances.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/ShapeMath.h"

namespace bagfire::platform {
namespace {

constexpr float MAX_RAY_DISTANCE = 1.0e6f;  // world units; stands in for an endless ray

using Impl = PhysicsWorld::Impl;

// Grid visitor that runs the exact test on each proxy it is handed and appends matches to `out`.
// The caller sets it up in one of three ways: `circle` with `center` and `radius`, `query` with
// `queryXf`, or only `point`. A null `query` is what selects the point test, so QueryPoint must
// leave it unset.
struct Collector {
    const Impl& w;
    int32_t mask;
    const b2Shape* query = nullptr;
    b2Transform queryXf;
    b2Vec2 point{0, 0};
    // A circle query, for the tests that need only a piece's exact box.
    bool circle = false;
    b2Vec2 center{0, 0};
    float radius = 0;
    std::vector<FoundShape>* out;
    Collector(const Impl& world, int32_t m, std::vector<FoundShape>* o) : w(world), mask(m), out(o) { queryXf.SetIdentity(); }

    bool operator()(int32_t proxy, const Aabb& b) {
        // The grid has already checked the layer and the exact box `b`.
        const ProxyInfo& info = w.proxyInfo[static_cast<size_t>(proxy)];
        bool hit;
        // A hinted piece is fully described by its box, so a circle query is settled here without
        // the body's transform. Pieces without a hint need the general test below, which is why
        // QueryShape fills in `query` for circles too.
        if (circle && info.hint != BoxHint::None) {
            if (info.hint == BoxHint::Circle) {
                // Half the box width is the piece's radius. A box from x = 2 to 6 has radius 2 and
                // centre x = 4, so a query circle of radius 1 hits while the centres are at most 3
                // apart. Comparing squares saves the root, and touching counts as a hit.
                float r = (b.ux - b.lx) * 0.5f + radius;
                b2Vec2 c{(b.lx + b.ux) * 0.5f, (b.ly + b.uy) * 0.5f};
                hit = b2DistanceSquared(c, center) <= r * r;
            } else {
                // Gap between the centre and the box on each axis, zero while the centre lies
                // within the box's span. For a box from x = 0 to 4, a centre at x = 7 gives 3 and
                // one at x = 2 gives 0.
                float dx = std::max(std::max(b.lx - center.x, center.x - b.ux), 0.0f);
                float dy = std::max(std::max(b.ly - center.y, center.y - b.uy), 0.0f);
                hit = dx * dx + dy * dy <= radius * radius;
            }
        } else {
            const b2Transform& xf = w.xforms[info.body];
            hit = query ? PiecesOverlap(query, queryXf, info.geom, xf) : info.geom->TestPoint(xf, point);
        }
        // A shape made of several pieces is pushed once per matching piece; SortUnique folds the
        // repeats.
        if (hit) out->push_back({info.serial, info.userData, info.shape, info.generation});
        return true;
    }
};

// Unique shapes, oldest first. A query finds a handful: an insertion sort is
// cheaper than the general one there.
void SortUnique(std::vector<FoundShape>& v) {
    if (v.size() < 2) return;
    if (v.size() <= 8) {
        for (size_t i = 1; i < v.size(); ++i)
            for (size_t j = i; j > 0 && v[j] < v[j - 1]; --j) std::swap(v[j], v[j - 1]);
    } else {
        std::sort(v.begin(), v.end());
    }
    // std::unique only drops equal neighbours, so the sort above has to come first.
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Replaces `out` with the shapes that overlap `q` placed by `xf`. The grid narrows the candidates
// by box and layer, then the collector decides on the exact geometry.
void QueryShape(const Impl& w, const b2Shape& q, const b2Transform& xf, int32_t mask, std::vector<FoundShape>& out) {
    out.clear();
    Collector c(w, mask, &out);
    c.query = &q;
    c.queryXf = xf;
    if (q.GetType() == b2Shape::e_circle) {
        c.circle = true;
        // `m_p` is local to the query shape, while the collector compares `center` with world
        // boxes, so it has to go through `xf`.
        c.center = b2Mul(xf, static_cast<const b2CircleShape&>(q).m_p);
        c.radius = q.m_radius;
    }
    Aabb box;
    if (c.circle) {
        box = {c.center.x - c.radius, c.center.y - c.radius, c.center.x + c.radius, c.center.y + c.radius};
    } else {
        b2AABB b;
        q.ComputeAABB(&b, xf, 0);
        box = ToAabb(b);
    }
    // The cast keeps the bits of the mask: -1 becomes all 32 layers.
    w.grid.Query(box, c, static_cast<uint32_t>(mask));
    SortUnique(out);
}

// Same path as QueryShape for a single point. With neither `circle` nor `query` set, the collector
// falls through to TestPoint.
void QueryPoint(const Impl& w, Vector2 p, int32_t mask, std::vector<FoundShape>& out) {
    out.clear();
    Collector c(w, mask, &out);
    c.point = ToB2(p);
    b2AABB box;
    // The margin only gives the grid a box with some extent. The exact test still uses the point
    // itself, so it adds no hits of its own.
    box.lowerBound = c.point - b2Vec2(1e-5f, 1e-5f);
    box.upperBound = c.point + b2Vec2(1e-5f, 1e-5f);
    w.grid.Query(ToAabb(box), c, static_cast<uint32_t>(mask));
    SortUnique(out);
}

ShapeHandle HandleOf(const FoundShape& f) { return {f.shape, f.generation}; }

// A negative radius counts as zero. The collector squares the radius, so the sign would otherwise
// be lost and -2 would reach as far as 2.
b2CircleShape CircleQuery(Vector2 center, float radius) {
    b2CircleShape c;
    c.m_p = ToB2(center);
    c.m_radius = std::max(radius, 0.0f) * TO_B2;
    return c;
}

// Builds the box directly in world space, centre and angle included, so callers pair it with an
// identity transform. `size` holds full lengths of either sign: (-4, 2) gives half extents 2 and 1
// before scaling. The floor keeps a zero size from collapsing the polygon.
b2PolygonShape BoxQuery(Vector2 center, Vector2 size, float angleDeg) {
    b2PolygonShape p;
    float hx = std::max(std::fabs(size.x) * 0.5f, 0.001f) * TO_B2;
    float hy = std::max(std::fabs(size.y) * 0.5f, 0.001f) * TO_B2;
    p.SetAsBox(hx, hy, ToB2(center), angleDeg * Mathf::Deg2Rad);
    // Box2D polygons carry a thin skin by default, which also widens ComputeAABB. Zero makes the
    // query end at its real edges.
    p.m_radius = 0.0f;
    return p;
}

std::vector<ShapeHandle> Handles(const std::vector<FoundShape>& v) {
    std::vector<ShapeHandle> out;
    out.reserve(v.size());
    for (const FoundShape& f : v) out.push_back(HandleOf(f));
    return out;
}

// Collects a hit for each piece the segment enters. It returns the full fraction after a hit as
// well, so the ray is not shortened and shapes behind the nearest one are found too.
struct RayCollector {
    const Impl& w;
    int32_t mask;
    struct Hit { uint32_t shape; float fraction; b2Vec2 point, normal; };
    std::vector<Hit> hits;
    RayCollector(const Impl& world, int32_t m) : w(world), mask(m) {}
    float RayCastCallback(const b2RayCastInput& input, int32_t proxy) {
        const ProxyInfo& info = w.proxyInfo[static_cast<size_t>(proxy)];
        const ShapeRecord& s = w.shapes[info.shape];
        // The segment walk is given no mask, so the layer has to be checked here, before the
        // costlier ray test.
        if (!w.Visible(s, mask)) return input.maxFraction;
        b2RayCastOutput out;
        if (info.geom->RayCast(&out, input, w.XfOf(s), 0)) {
            // The fraction runs from 0 at p1 to 1 at p2: 0.25 weighs p1 by 0.75 and p2 by 0.25.
            b2Vec2 point = (1.0f - out.fraction) * input.p1 + out.fraction * input.p2;
            hits.push_back({info.shape, out.fraction, point, out.normal});
        }
        return input.maxFraction;
    }
};

// Per-piece world outlines of a polygon shape, as the backend holds them.
std::vector<std::vector<Vector2>> Pieces(const Impl& w, const ShapeRecord& s) {
    std::vector<std::vector<Vector2>> out;
    const b2Transform& xf = w.XfOf(s);
    for (const Piece& piece : s.pieces) {
        // The cast holds only for polygon shapes; Distance comes here after both circle cases have
        // returned.
        auto* p = static_cast<const b2PolygonShape*>(piece.geom());
        std::vector<Vector2> pts;
        for (int i = 0; i < p->m_count; ++i) pts.push_back(FromB2(b2Mul(xf, p->m_vertices[i])));
        out.push_back(std::move(pts));
    }
    return out;
}

// Polygon A against circle B, measured on the whole outline so that concave
// outlines give the distance to their real edge, not to an inner seam.
ShapeDistance PolygonCircle(const std::vector<Vector2>& outline, Vector2 c, float r) {
    ShapeDistance d;
    d.isValid = true;
    // Whether the centre is inside decides the sign. With radius 1, a centre 3 outside the edge
    // gives distance 2, and one 0.5 inside gives -1.5.
    bool inside = shapemath::PointInPolygon(outline, c);
    Vector2 q = shapemath::ClosestPointOnOutline(outline, c);
    float t = (c - q).magnitude();
    // The normal points from the circle towards the polygon, so it flips when the centre is
    // inside. On the edge itself there is no direction to normalise and up is used.
    Vector2 n = t > 1e-6f ? (inside ? (c - q) / t : (q - c) / t) : Vector2{0, 1};
    d.distance = (inside ? -t : t) - r;
    d.isOverlapped = d.distance < 0;
    d.normal = n;
    d.pointA = q;
    d.pointB = c + n * r;
    return d;
}

float Radius(const ShapeRecord& s) { return std::max(s.def.geometry.radius, 0.001f); }

// Exchanges the roles of A and B. The distance is symmetric, but the normal must turn round to
// keep pointing from B towards A.
ShapeDistance Swap(ShapeDistance d) {
    std::swap(d.pointA, d.pointB);
    d.normal = -d.normal;
    return d;
}

} // namespace

// The list is sorted oldest first, so where shapes overlap the oldest one wins; an empty handle
// means no hit.
ShapeHandle PhysicsWorld::OverlapPoint(Vector2 point, int32_t mask) const {
    std::vector<FoundShape> v;
    QueryPoint(*m_impl, point, mask, v);
    return v.empty() ? ShapeHandle{} : HandleOf(v.front());
}

std::vector<ShapeHandle> PhysicsWorld::OverlapPointAll(Vector2 point, int32_t mask) const {
    std::vector<FoundShape> v;
    QueryPoint(*m_impl, point, mask, v);
    return Handles(v);
}

ShapeHandle PhysicsWorld::OverlapCircle(Vector2 center, float radius, int32_t mask) const {
    std::vector<FoundShape> v;
    b2Transform id;
    id.SetIdentity();
    QueryShape(*m_impl, CircleQuery(center, radius), id, mask, v);
    return v.empty() ? ShapeHandle{} : HandleOf(v.front());
}

std::vector<ShapeHandle> PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, int32_t mask) const {
    std::vector<ShapeHandle> out;
    OverlapCircleNonAlloc(center, radius, mask, out);
    return out;
}

int PhysicsWorld::OverlapCircleNonAlloc(Vector2 center, float radius, int32_t mask, std::vector<ShapeHandle>& out) const {
    // Keeps its capacity between calls on the same thread, so repeated queries need not allocate
    // it again. QueryShape clears it, so no earlier hits leak in.
    thread_local std::vector<FoundShape> v;
    b2Transform id;
    id.SetIdentity();
    QueryShape(*m_impl, CircleQuery(center, radius), id, mask, v);
    out.clear();
    for (const FoundShape& f : v) out.push_back(HandleOf(f));
    return static_cast<int>(out.size());
}

int PhysicsWorld::OverlapCircleNonAlloc(Vector2 center, float radius, int32_t mask, std::vector<ShapeHit>& out) const {
    thread_local std::vector<FoundShape> v;
    b2Transform id;
    id.SetIdentity();
    QueryShape(*m_impl, CircleQuery(center, radius), id, mask, v);
    out.clear();
    for (const FoundShape& f : v) out.push_back({HandleOf(f), f.userData});
    return static_cast<int>(out.size());
}

ShapeHandle PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, float angleDeg, int32_t mask) const {
    auto all = OverlapBoxAll(center, size, angleDeg, mask);
    return all.empty() ? ShapeHandle{} : all.front();
}

std::vector<ShapeHandle> PhysicsWorld::OverlapBoxAll(Vector2 center, Vector2 size, float angleDeg, int32_t mask) const {
    std::vector<FoundShape> v;
    b2Transform id;
    id.SetIdentity();
    QueryShape(*m_impl, BoxQuery(center, size, angleDeg), id, mask, v);
    return Handles(v);
}

// RaycastAll puts shapes around the origin first and the others by distance, so the front entry is
// the nearest hit.
std::optional<RayHit> PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float maxDistance, int32_t mask) const {
    auto hits = RaycastAll(origin, direction, maxDistance, mask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RayHit> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float maxDistance, int32_t mask) const {
    const Impl& w = *m_impl;
    std::vector<RayHit> out;
    Vector2 dir = direction.normalized();
    // NaN fails every comparison and would slip past both limits, hence the explicit check. The
    // cap also turns infinity into a finite end point.
    if (std::isnan(maxDistance) || maxDistance > MAX_RAY_DISTANCE) maxDistance = MAX_RAY_DISTANCE;
    if (maxDistance < 0) maxDistance = 0;

    // Shapes around the origin are hit at once, as the engine's rays do.
    std::vector<FoundShape> inside;
    // Box2D reports no hit for a ray that starts inside a convex piece, so these shapes come from
    // a point query. They get distance 0 and a normal facing back along the ray.
    QueryPoint(w, origin, mask, inside);
    for (const FoundShape& f : inside) out.push_back({HandleOf(f), origin, -dir, 0.0f, 0.0f});
    if (dir == Vector2{} || maxDistance <= 0) return out;

    RayCollector rc(w, mask);
    b2RayCastInput input;
    input.p1 = ToB2(origin);
    input.p2 = ToB2(origin + dir * maxDistance);
    input.maxFraction = 1.0f;
    w.grid.Segment(input.p1.x, input.p1.y, input.p2.x, input.p2.y, [&](int32_t id) { rc.RayCastCallback(input, id); });
    // One hit per shape: the nearest of its pieces.
    std::sort(rc.hits.begin(), rc.hits.end(), [&](auto& a, auto& b) {
        // Equal fractions are ordered by serial, so the result does not depend on the order in
        // which the grid is walked.
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return w.shapes[a.shape].serial < w.shapes[b.shape].serial;
    });
    for (auto& h : rc.hits) {
        bool seen = false;
        // The hits are sorted, so the first one of a shape is its nearest. Shapes already listed
        // for the origin are skipped as well and keep their distance of 0.
        for (auto& o : out) seen |= o.shape.index == h.shape;
        if (seen) continue;
        // The fraction applies to the capped length in world units: 0.25 of a ray of 10 gives 2.5,
        // with no backend scaling.
        out.push_back({w.HandleOf(h.shape), FromB2(h.point), {h.normal.x, h.normal.y}, h.fraction * maxDistance, h.fraction});
    }
    return out;
}

// Signed gap between two shapes, negative when they overlap. The normal points from B towards A,
// and apart from the fallback normals pointA - pointB equals normal times distance. Unknown
// handles and shapes outside the world or without pieces give a default result.
ShapeDistance PhysicsWorld::Distance(ShapeHandle ha, ShapeHandle hb) const {
    const Impl& w = *m_impl;
    const ShapeRecord* a = w.Shape(ha);
    const ShapeRecord* b = w.Shape(hb);
    if (!a || !b || !a->inWorld || !b->inWorld || a->pieces.empty() || b->pieces.empty()) return {};
    bool circleA = a->def.geometry.kind == ShapeKind::Circle, circleB = b->def.geometry.kind == ShapeKind::Circle;

    if (circleA && circleB) {
        Vector2 ca = w.WorldCenter(*a), cb = w.WorldCenter(*b);
        float ra = Radius(*a), rb = Radius(*b);
        float d = (ca - cb).magnitude();
        ShapeDistance out;
        out.isValid = true;
        // Centres at x = 5 and 0 with radii 2 and 1 give normal (1, 0), distance 2 and points at x
        // = 3 and x = 1. Coinciding centres have no direction, so up is used.
        out.normal = d > 1e-6f ? (ca - cb) / d : Vector2{0, 1};
        out.distance = d - ra - rb;
        out.isOverlapped = out.distance < 0;
        out.pointA = ca - out.normal * ra;
        out.pointB = cb + out.normal * rb;
        return out;
    }
    if (!circleA && circleB) return PolygonCircle(w.WorldOutline(*a), w.WorldCenter(*b), Radius(*b));
    if (circleA && !circleB) return Swap(PolygonCircle(w.WorldOutline(*b), w.WorldCenter(*a), Radius(*a)));

    // Two polygons: the backend's closest points while apart, else the deepest
    // penetration among the overlapping convex pieces.
    ShapeDistance out;
    out.isValid = true;
    float best = std::numeric_limits<float>::max();
    for (const Piece& pa : a->pieces)
        for (const Piece& pb : b->pieces) {
            b2DistanceInput in;
            in.proxyA.Set(pa.geom(), 0);
            in.proxyB.Set(pb.geom(), 0);
            in.transformA = w.XfOf(*a);
            in.transformB = w.XfOf(*b);
            in.useRadii = true;
            b2SimplexCache cache;
            // b2Distance reads the cache as a starting guess; a count of zero tells it there is
            // none.
            cache.count = 0;
            b2DistanceOutput o;
            b2Distance(&o, &cache, &in);
            if (o.distance < best) {
                best = o.distance;
                out.pointA = FromB2(o.pointA);
                out.pointB = FromB2(o.pointB);
            }
        }
    // Box2D's distance stops at zero for overlapping shapes, so it can't give a depth. Anything
    // this close goes on to the penetration search below. `best` is still in backend units here.
    if (best * FROM_B2 > 1e-4f) {
        out.distance = best * FROM_B2;
        out.normal = (out.pointA - out.pointB).normalized();
        return out;
    }
    auto piecesA = Pieces(w, *a), piecesB = Pieces(w, *b);
    float deepest = 0;
    for (auto& pa : piecesA)
        for (auto& pb : piecesB) {
            auto pen = shapemath::ConvexPenetration(pa, pb);
            // Separated pieces come back with a depth of zero or less, and starting at 0 filters
            // them out. Depths of -0.3 and 0.2 leave 0.2, reported as distance -0.2.
            if (pen.depth > deepest) {
                deepest = pen.depth;
                out.normal = pen.axis;
                out.pointB = pen.pointB;
                out.pointA = pen.pointB - pen.axis * pen.depth;
            }
        }
    out.distance = -deepest;
    out.isOverlapped = deepest > 0;
    // The shapes touch without depth: the points from the closest-point search stay, and the
    // normal falls back to up.
    if (!out.isOverlapped) out.normal = Vector2{0, 1};
    return out;
}

// Tests the pieces of one shape directly, without the grid and without a layer mask.
bool PhysicsWorld::ShapeOverlapsPoint(ShapeHandle h, Vector2 point) const {
    const ShapeRecord* s = m_impl->Shape(h);
    if (!s) return false;
    if (!s || !s->inWorld) return false;
    b2Vec2 p = ToB2(point);
    for (const Piece& piece : s->pieces)
        if (piece.geom()->TestPoint(m_impl->XfOf(*s), p)) return true;
    return false;
}

} // namespace bagfire::platform

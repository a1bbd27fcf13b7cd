// Trigger pairs of PhysicsWorld: the step's pair search over the picture of
// exact boxes, the shape tests that decide touching, and the reports.
#include <algorithm>

#include "platform/physics/CollisionLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace bagfire::platform {
namespace {

// The yes/no half of the backend's circle tests, without building a manifold:
// the same regions and comparisons, so the answers match.
bool CirclesOverlap(const b2CircleShape* a, const b2Transform& xfA, const b2CircleShape* b, const b2Transform& xfB) {
    b2Vec2 pA = b2Mul(xfA, a->m_p), pB = b2Mul(xfB, b->m_p);
    float r = a->m_radius + b->m_radius;
    return b2DistanceSquared(pA, pB) <= r * r;
}

bool PolygonOverlapsCircle(const b2PolygonShape* poly, const b2Transform& xfA, const b2CircleShape* circle,
                           const b2Transform& xfB) {
    b2Vec2 c = b2Mul(xfB, circle->m_p);
    b2Vec2 cLocal = b2MulT(xfA, c);
    float radius = poly->m_radius + circle->m_radius;
    int32 normalIndex = 0;
    float separation = -b2_maxFloat;
    int32 count = poly->m_count;
    const b2Vec2* v = poly->m_vertices;
    const b2Vec2* n = poly->m_normals;
    for (int32 i = 0; i < count; ++i) {
        float s = b2Dot(n[i], cLocal - v[i]);
        if (s > radius) return false;
        if (s > separation) {
            separation = s;
            normalIndex = i;
        }
    }
    if (separation < b2_epsilon) return true;  // centre inside
    b2Vec2 v1 = v[normalIndex], v2 = v[normalIndex + 1 < count ? normalIndex + 1 : 0];
    float u1 = b2Dot(cLocal - v1, v2 - v1);
    float u2 = b2Dot(cLocal - v2, v1 - v2);
    if (u1 <= 0.0f) return b2DistanceSquared(cLocal, v1) <= radius * radius;
    if (u2 <= 0.0f) return b2DistanceSquared(cLocal, v2) <= radius * radius;
    b2Vec2 faceCenter = 0.5f * (v1 + v2);
    return b2Dot(cLocal - faceCenter, n[normalIndex]) <= radius;
}

} // namespace

Aabb PieceBox(const b2Shape* geom, const b2Transform& xf) {
    if (geom->GetType() == b2Shape::e_circle) {
        auto* c = static_cast<const b2CircleShape*>(geom);
        b2Vec2 p = b2Mul(xf, c->m_p);
        return {p.x - c->m_radius, p.y - c->m_radius, p.x + c->m_radius, p.y + c->m_radius};
    }
    auto* poly = static_cast<const b2PolygonShape*>(geom);
    b2Vec2 lo = b2Mul(xf, poly->m_vertices[0]), hi = lo;
    for (int32 i = 1; i < poly->m_count; ++i) {
        b2Vec2 v = b2Mul(xf, poly->m_vertices[i]);
        lo = b2Min(lo, v);
        hi = b2Max(hi, v);
    }
    float r = poly->m_radius;
    return {lo.x - r, lo.y - r, hi.x + r, hi.y + r};
}

BoxHint HintOf(const Piece& p, const b2Transform& xf) {
    if (p.isCircle) return BoxHint::Circle;
    return p.axisRect && xf.q.s == 0 && xf.q.c == 1 ? BoxHint::Rect : BoxHint::None;
}

bool PiecesOverlap(const b2Shape* a, const b2Transform& xfA, const b2Shape* b, const b2Transform& xfB) {
    bool circleA = a->GetType() == b2Shape::e_circle, circleB = b->GetType() == b2Shape::e_circle;
    if (circleA && circleB)
        return CirclesOverlap(static_cast<const b2CircleShape*>(a), xfA, static_cast<const b2CircleShape*>(b), xfB);
    if (!circleA && circleB)
        return PolygonOverlapsCircle(static_cast<const b2PolygonShape*>(a), xfA, static_cast<const b2CircleShape*>(b), xfB);
    if (circleA && !circleB)
        return PolygonOverlapsCircle(static_cast<const b2PolygonShape*>(b), xfB, static_cast<const b2CircleShape*>(a), xfA);
    b2Manifold m;
    m.pointCount = 0;
    b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(a), xfA, static_cast<const b2PolygonShape*>(b), xfB);
    return m.pointCount > 0;
}

void PhysicsWorld::Impl::ReadMatrix() {
    matrixRevision = CollisionMatrix::Revision();
    for (int i = 0; i < LayerMask::LAYER_COUNT; ++i)
        meets[i] = static_cast<uint32_t>(CollisionMatrix::GetLayerCollisionMask(i));
}

void PhysicsWorld::Impl::FindPairs() {
    ++stepCount;
    grid.ForEachPair(meets, [this](int32_t ia, const Aabb& ba, int32_t ib, const Aabb& bb) {
        const ProxyInfo& a = proxyInfo[static_cast<size_t>(ia)];
        const ProxyInfo& b = proxyInfo[static_cast<size_t>(ib)];
        // Pieces of one body never meet (nor of one shape); solid pairs only
        // collide, and two static bodies never meet.
        if (a.body == b.body || !(a.trigger | b.trigger) || (a.staticBody & b.staticBody)) return;
        bool touching;
        if (a.hint == BoxHint::Circle && b.hint == BoxHint::Circle) {
            // A circle's exact box is its square: centre and radius come from it.
            float r = (ba.ux - ba.lx + bb.ux - bb.lx) * 0.5f;
            float dx = (ba.lx + ba.ux - bb.lx - bb.ux) * 0.5f, dy = (ba.ly + ba.uy - bb.ly - bb.uy) * 0.5f;
            touching = dx * dx + dy * dy <= r * r;
        } else if (a.hint == BoxHint::Rect && b.hint == BoxHint::Rect) {
            touching = true;  // the boxes are the outlines, and they overlap
        } else {
            touching = PiecesOverlap(a.geom, xforms[a.body], b.geom, xforms[b.body]);
        }
        if (touching) Touch(ia, ib);
    });
    SweepPairs();
    MergeFound();
}

namespace {

// The packed key of a pair whose serials both fit 32 bits: ordering it orders the pairs.
uint64_t Packed(const FoundPair& f) { return f.key.a << 32 | f.key.b; }

/// Sorts the found pairs by key. A crowd finds thousands of pairs a step: a radix
/// sort on the packed serials reads them a few times in order, where a comparison
/// sort would mispredict on every other compare. Bytes all pairs share are skipped.
void SortFound(std::vector<FoundPair>& v, std::vector<FoundPair>& scratch) {
    auto byKey = [](const FoundPair& x, const FoundPair& y) { return x.key < y.key; };
    uint64_t widest = 0;
    for (const FoundPair& f : v) widest |= f.key.b;  // b is the larger serial
    if (v.size() < 64 || widest >> 32) {
        std::sort(v.begin(), v.end(), byKey);
        return;
    }
    constexpr int BYTES = 8;
    uint32_t counts[BYTES][256] = {};
    for (const FoundPair& f : v) {
        uint64_t k = Packed(f);
        for (int d = 0; d < BYTES; ++d) ++counts[d][(k >> (8 * d)) & 0xff];
    }
    scratch.resize(v.size());
    const uint64_t first = Packed(v.front());
    for (int d = 0; d < BYTES; ++d) {
        uint32_t* c = counts[d];
        if (c[(first >> (8 * d)) & 0xff] == v.size()) continue;  // one value: the order stands
        uint32_t sum = 0;
        for (int i = 0; i < 256; ++i) {
            uint32_t n = c[i];
            c[i] = sum;
            sum += n;
        }
        for (const FoundPair& f : v) scratch[c[(Packed(f) >> (8 * d)) & 0xff]++] = f;
        v.swap(scratch);
    }
}

} // namespace

void PhysicsWorld::Impl::MergeFound() {
    SortFound(found, foundScratch);
    // Both lists in key order: one walk gives the pairs that stay, begin and end.
    // What was not found again has stopped touching; pairs with nothing left to
    // report are dropped.
    merged.clear();
    size_t i = 0, j = 0;
    const size_t oldCount = pairs.size(), foundCount = found.size();
    while (i < oldCount || j < foundCount) {
        if (j == foundCount || (i < oldCount && pairs[i].key < found[j].key)) {
            PairState& p = pairs[i++];
            p.touching = false;
            if (p.reported) merged.push_back(p);
            continue;
        }
        const FoundPair& f = found[j];
        const ProxyInfo& a = proxyInfo[static_cast<size_t>(f.proxyA)];
        const ProxyInfo& b = proxyInfo[static_cast<size_t>(f.proxyB)];
        if (i < oldCount && pairs[i].key == f.key) {
            merged.push_back(pairs[i++]);
        } else {
            PairState n;
            n.key = f.key;
            n.a = {a.shape, a.generation};
            n.b = {b.shape, b.generation};
            n.userA = a.userData;
            n.userB = b.userData;
            merged.push_back(n);
        }
        PairState& p = merged.back();
        p.touching = true;
        p.epochA = a.epoch;
        p.epochB = b.epoch;
        // Shapes of several pieces (and shots found on their way as well) find a pair more than once.
        while (j < foundCount && found[j].key == f.key) ++j;
    }
    pairs.swap(merged);
    found.clear();
}

namespace {
// Longer moves are teleports (a body placed somewhere else), not flights.
constexpr float MAX_SWEEP = 1.5f;  // metres
} // namespace

void PhysicsWorld::Impl::NoteSweep(uint32_t bodyIndex, BodyRecord& b) {
    const uint32_t next = stepCount + 1;
    if (!b.continuous || b.sweepStep == next || b.noSweepStep == next || !proxyInfo[static_cast<size_t>(b.soleProxy)].trigger) return;
    const Aabb& was = grid.Box(b.soleProxy);
    b.sweepFrom = {(was.lx + was.ux) * 0.5f, (was.ly + was.uy) * 0.5f};
    b.sweepStep = next;
    sweeps.push_back(bodyIndex);
}

void PhysicsWorld::Impl::SweepPairs() {
    for (uint32_t bi : sweeps) {
        const BodyRecord& b = bodies[bi];
        if (!b.alive || b.sweepStep != stepCount || b.noSweepStep == stepCount || !b.soleCircle ||
            b.soleProxy == SpatialGrid::NONE)
            continue;
        const ProxyInfo& a = proxyInfo[static_cast<size_t>(b.soleProxy)];
        const uint32_t tag = grid.Tag(b.soleProxy);
        if (!a.trigger || tag == 0) continue;
        const b2Vec2 from = b.sweepFrom, to = b2Mul(b.xf, b.soleCenter);
        const float r = b.soleRadius;
        const b2Vec2 d = to - from;
        const float len2 = d.LengthSquared();
        // A move shorter than the radius leaves no gap the end test cannot see.
        if (len2 <= r * r || len2 > MAX_SWEEP * MAX_SWEEP) continue;
        const Aabb path{std::min(from.x, to.x) - r, std::min(from.y, to.y) - r, std::max(from.x, to.x) + r,
                        std::max(from.y, to.y) + r};
        const int32_t self = b.soleProxy;
        grid.Query(
            path,
            [&](int32_t id, const Aabb& box) {
                if (id == self) return true;
                const ProxyInfo& o = proxyInfo[static_cast<size_t>(id)];
                if (o.body == a.body || (a.staticBody & o.staticBody) || o.hint != BoxHint::Circle) return true;
                const float ro = (box.ux - box.lx) * 0.5f;
                const b2Vec2 c{(box.lx + box.ux) * 0.5f, (box.ly + box.uy) * 0.5f};
                const float t = std::clamp(b2Dot(c - from, d) / len2, 0.0f, 1.0f);
                const float reach = r + ro;
                // What it touched where it set out from was measured at the last step:
                // a pair that has ended there ends, whatever lies on the way.
                if (b2DistanceSquared(from, c) > reach * reach && b2DistanceSquared(from + t * d, c) <= reach * reach)
                    Touch(self, id);
                return true;
            },
            meets[__builtin_ctz(tag)]);
    }
    sweeps.clear();
}

void PhysicsWorld::Impl::Touch(int32_t x, int32_t y) {
    const uint64_t sx = proxyInfo[static_cast<size_t>(x)].serial, sy = proxyInfo[static_cast<size_t>(y)].serial;
    if (sx < sy) found.push_back({{sx, sy}, x, y});
    else found.push_back({{sy, sx}, y, x});
}

bool PhysicsWorld::Impl::StillThere(const PairState& p) const {
    const ShapeRecord* a = Shape(p.a);
    const ShapeRecord* b = Shape(p.b);
    return a && b && a->inWorld && b->inWorld && a->worldEpoch == p.epochA && b->worldEpoch == p.epochB;
}

std::vector<TriggerEvent> PhysicsWorld::TakeTriggerEvents() {
    std::vector<TriggerEvent> out;
    TakeTriggerEvents(out);
    return out;
}

void PhysicsWorld::TakeTriggerEvents(std::vector<TriggerEvent>& out) {
    Impl& w = *m_impl;
    out.clear();
    w.begins.clear();
    // The list is in key order, that is in creation order of the shapes: ends and
    // begins come out in that order as they are met. Pairs with nothing left to
    // report are dropped, the rest closed up in order.
    size_t kept = 0;
    for (size_t i = 0; i < w.pairs.size(); ++i) {
        PairState& p = w.pairs[i];
        // A shape that left the world since the step has ended its pairs.
        if (p.touching && !w.StillThere(p)) p.touching = false;
        if (p.touching != p.reported) {
            p.reported = p.touching;
            (p.touching ? w.begins : out).push_back({p.a, p.b, p.userA, p.userB, p.touching});
        }
        if (!p.touching && !p.reported) continue;
        if (kept != i) w.pairs[kept] = p;
        ++kept;
    }
    w.pairs.resize(kept);
    out.insert(out.end(), w.begins.begin(), w.begins.end());
}

std::vector<ShapeHandle> PhysicsWorld::GetTouching(ShapeHandle h) const {
    const Impl& w = *m_impl;
    if (!w.Shape(h)) return {};
    std::vector<std::pair<uint64_t, ShapeHandle>> found;
    for (const PairState& p : w.pairs) {
        if (!p.reported || !(p.a == h || p.b == h) || !w.StillThere(p)) continue;
        ShapeHandle other = p.a == h ? p.b : p.a;
        found.push_back({w.shapes[other.index].serial, other});
    }
    std::sort(found.begin(), found.end(), [](auto& x, auto& y) { return x.first < y.first; });
    std::vector<ShapeHandle> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

} // namespace bagfire::platform

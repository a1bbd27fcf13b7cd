#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/ShapeMath.h"

namespace bagfire::platform {
namespace {

constexpr float WELD = 0.05f;         // world units; closer outline points are merged
constexpr float MIN_RADIUS = 0.001f;  // world units

b2BodyType BackendType(BodyType t) {
    switch (t) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: return b2_dynamicBody;
    }
    return b2_staticBody;
}

uint32_t Bump(uint32_t generation) { return generation + 1 == 0 ? 1 : generation + 1; }

} // namespace

ShapeGeometry ShapeGeometry::Circle(Vector2 center, float radius) {
    ShapeGeometry g;
    g.kind = ShapeKind::Circle;
    g.center = center;
    g.radius = radius;
    return g;
}

ShapeGeometry ShapeGeometry::Box(Vector2 center, Vector2 size, float angleDeg) {
    ShapeGeometry g;
    g.kind = ShapeKind::Polygon;
    Vector2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    for (Vector2 c : {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}})
        g.points.push_back(center + shapemath::Rotate(c, angleDeg));
    g.center = center;
    return g;
}

ShapeGeometry ShapeGeometry::Polygon(std::vector<Vector2> points) {
    ShapeGeometry g;
    g.kind = ShapeKind::Polygon;
    g.points = std::move(points);
    return g;
}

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
    if (p.geom->GetType() == b2Shape::e_circle) return BoxHint::Circle;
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

void PairIndex::Erase(const PairKey& k) {
    if (m_slots.empty()) return;
    size_t mask = m_slots.size() - 1;
    size_t i = Hash(k) & mask;
    while (!(m_slots[i].key == k)) {
        if (m_slots[i].key.a == 0) return;
        i = (i + 1) & mask;
    }
    // Pull later members of the run back over the hole, so no lookup stops early.
    for (size_t j = (i + 1) & mask; m_slots[j].key.a != 0; j = (j + 1) & mask) {
        size_t home = Hash(m_slots[j].key) & mask;
        bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (between) continue;
        m_slots[i] = m_slots[j];
        i = j;
    }
    m_slots[i] = Slot{};
    --m_count;
}

void PairIndex::Grow() {
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    m_count = 0;
    for (const Slot& s : old)
        if (s.key.a != 0) FindOrAdd(s.key, [&] { return s.value; });
}

PhysicsWorld::Impl::Impl() {
    world.SetContactFilter(this);
    world.SetAllowSleeping(false);
    matrixRevision = CollisionMatrix::Revision();
}

BodyRecord* PhysicsWorld::Impl::Body(BodyHandle h) {
    if (!h || h.index >= bodies.size()) return nullptr;
    auto& b = bodies[h.index];
    return b.alive && b.generation == h.generation ? &b : nullptr;
}
const BodyRecord* PhysicsWorld::Impl::Body(BodyHandle h) const { return const_cast<Impl*>(this)->Body(h); }
ShapeRecord* PhysicsWorld::Impl::Shape(ShapeHandle h) {
    if (!h || h.index >= shapes.size()) return nullptr;
    auto& s = shapes[h.index];
    return s.alive && s.generation == h.generation ? &s : nullptr;
}
const ShapeRecord* PhysicsWorld::Impl::Shape(ShapeHandle h) const { return const_cast<Impl*>(this)->Shape(h); }

bool PhysicsWorld::Impl::ShouldBeInWorld(const ShapeRecord& s) const {
    return s.alive && s.def.enabled && bodies[s.body].simulated;
}

void PhysicsWorld::Impl::BuildPieces(ShapeRecord& s, uint32_t index) {
    s.pieces.clear();
    const ShapeGeometry& g = s.def.geometry;
    if (g.kind == ShapeKind::Circle) {
        auto c = std::make_unique<b2CircleShape>();
        c->m_p = ToB2(g.center);
        c->m_radius = std::max(g.radius, MIN_RADIUS) * TO_B2;
        s.pieces.push_back({index, s.body, std::move(c)});
        return;
    }
    auto convex = shapemath::ConvexPieces(g.points, b2_maxPolygonVertices, WELD);
    if (convex.empty()) Log::WarningF("PhysicsWorld: polygon of {} points has no area", g.points.size());
    for (auto& piece : convex) {
        b2Vec2 v[b2_maxPolygonVertices];
        int n = static_cast<int>(piece.size());
        for (int i = 0; i < n; ++i) v[i] = ToB2(piece[static_cast<size_t>(i)]);
        auto p = std::make_unique<b2PolygonShape>();
        p->Set(v, n);
        p->m_radius = 0.0f;  // exact outlines; solid fixtures get the backend's skin back
        bool rect = p->m_count == 4;
        for (int32 i = 0; rect && i < 4; ++i) rect = p->m_normals[i].x == 0 || p->m_normals[i].y == 0;
        s.pieces.push_back({index, s.body, std::move(p)});
        s.pieces.back().axisRect = rect;
    }
}

void PhysicsWorld::Impl::AddToWorld(uint32_t index) {
    ShapeRecord& s = shapes[index];
    if (s.inWorld || !ShouldBeInWorld(s)) return;
    BodyRecord& b = bodies[s.body];
    BuildPieces(s, index);
    s.inWorld = true;
    for (Piece& p : s.pieces) {
        p.proxy = grid.Create(PieceBox(p.geom.get(), b.xf), &p);
        grid.SetTag(p.proxy, 1u << s.def.layer);
        if (proxyInfo.size() <= static_cast<size_t>(p.proxy)) proxyInfo.resize(static_cast<size_t>(p.proxy) + 1);
        proxyInfo[static_cast<size_t>(p.proxy)] = {p.geom.get(), s.serial, index, s.generation, s.body, HintOf(p, b.xf), s.def.userData};
        moveBuffer.push_back(p.proxy);
    }
    if (!s.def.isTrigger) {
        ++b.solidShapes;
        RefreshBackendBody(s.body);
        for (Piece& p : s.pieces) {
            b2FixtureDef fd;
            fd.density = 1.0f;
            fd.friction = 0.0f;
            fd.userData.pointer = index;
            std::unique_ptr<b2Shape> skin;
            if (p.geom->GetType() == b2Shape::e_polygon) {
                auto poly = std::make_unique<b2PolygonShape>(*static_cast<b2PolygonShape*>(p.geom.get()));
                poly->m_radius = b2_polygonRadius;
                skin = std::move(poly);
            }
            fd.shape = skin ? skin.get() : p.geom.get();
            p.fixture = b.body->CreateFixture(&fd);
            backendChanged = true;
        }
        ApplyMass(b);
    }
}

void PhysicsWorld::Impl::RemoveFromWorld(uint32_t index, bool keepPairs) {
    ShapeRecord& s = shapes[index];
    if (!s.inWorld) return;
    BodyRecord& b = bodies[s.body];
    for (Piece& p : s.pieces) {
        if (p.proxy != SpatialGrid::NONE) grid.Destroy(p.proxy);
        // A proxy id may come back for another shape; drop it from the buffer.
        moveBuffer.erase(std::remove(moveBuffer.begin(), moveBuffer.end(), p.proxy), moveBuffer.end());
        p.proxy = SpatialGrid::NONE;
        if (p.fixture && b.body) {
            b.body->DestroyFixture(p.fixture);
            backendChanged = true;
        }
        p.fixture = nullptr;
    }
    s.pieces.clear();
    s.inWorld = false;
    if (!s.def.isTrigger) {
        --b.solidShapes;
        RefreshBackendBody(s.body);
        ApplyMass(b);
    }
    if (!keepPairs) RemovePairsOf(index);
}

void PhysicsWorld::Impl::RemovePairsOf(uint32_t index) {
    ShapeRecord& s = shapes[index];
    for (uint32_t pi : s.pairs) {
        PairState& p = pairs[pi];
        uint32_t other = p.a.index == index && p.a.generation == s.generation ? p.b.index : p.a.index;
        auto& list = shapes[other].pairs;
        list.erase(std::remove(list.begin(), list.end(), pi), list.end());
        p.owned = false;
        if (p.touching) {
            p.touching = false;
            MarkDirty(pi);
        } else if (!p.reported && !p.dirty) {
            FreePair(pi);
        }
    }
    s.pairs.clear();
}

// A body carries a backend body while it has solid shapes to collide with.
void PhysicsWorld::Impl::RefreshBackendBody(uint32_t bodyIndex) {
    BodyRecord& b = bodies[bodyIndex];
    bool wanted = b.alive && b.solidShapes > 0;
    if (wanted && !b.body) {
        b2BodyDef bd;
        bd.type = BackendType(b.type);
        bd.position = b.position;
        bd.angle = b.angle;
        bd.linearVelocity = b.velocity;
        bd.angularVelocity = b.angularVelocity;
        bd.fixedRotation = b.fixedRotation;
        bd.gravityScale = b.gravityScale;
        bd.linearDamping = b.damping;
        bd.allowSleep = false;
        bd.userData.pointer = bodyIndex;
        b.body = world.CreateBody(&bd);
        if (b.type != BodyType::Static) ++backendMovers;
    } else if (!wanted && b.body) {
        world.DestroyBody(b.body);
        b.body = nullptr;
        if (b.type != BodyType::Static) --backendMovers;
    }
}

void PhysicsWorld::Impl::ApplyMass(BodyRecord& b) {
    if (!b.body || b.type != BodyType::Dynamic) return;
    b2MassData md;
    b.body->ResetMassData();
    b.body->GetMassData(&md);
    float scale = md.mass > 0 ? b.mass / md.mass : 1.0f;
    md.mass = b.mass;
    md.I *= scale;
    b.body->SetMassData(&md);
}

void PhysicsWorld::Impl::SetPose(BodyRecord& b, b2Vec2 position, float angle) {
    b.position = position;
    if (angle != b.angle) b.xf.q.Set(angle);  // sine and cosine only when it turns
    b.angle = angle;
    b.xf.p = position;
    xforms[static_cast<size_t>(&b - bodies.data())] = b.xf;
    b.moved = true;
}

void PhysicsWorld::Impl::SyncProxies(uint32_t bodyIndex) {
    BodyRecord& b = bodies[bodyIndex];
    b2Vec2 displacement = b.position - b.proxyPosition;
    b.proxyPosition = b.position;
    for (uint32_t si : b.shapes) {
        ShapeRecord& s = shapes[si];
        if (!s.inWorld) continue;
        for (Piece& p : s.pieces) {
            if (grid.Move(p.proxy, PieceBox(p.geom.get(), b.xf), displacement.x, displacement.y)) moveBuffer.push_back(p.proxy);
            if (p.axisRect) proxyInfo[static_cast<size_t>(p.proxy)].hint = HintOf(p, b.xf);
        }
    }
}

bool PhysicsWorld::Impl::Eligible(const ShapeRecord& a, const ShapeRecord& b) const {
    if (!a.inWorld || !b.inWorld || a.body == b.body) return false;
    if (!a.def.isTrigger && !b.def.isTrigger) return false;  // solid pairs only collide
    if (bodies[a.body].type == BodyType::Static && bodies[b.body].type == BodyType::Static) return false;
    return CollisionMatrix::CanCollide(a.def.layer, b.def.layer);
}

bool PhysicsWorld::Impl::FatOverlap(const PairState& p) const {
    if (p.proxyA != SpatialGrid::NONE && p.proxyB != SpatialGrid::NONE) return grid.Fat(p.proxyA).Overlaps(grid.Fat(p.proxyB));
    const ShapeRecord& a = shapes[p.a.index];
    const ShapeRecord& b = shapes[p.b.index];
    for (const Piece& pa : a.pieces)
        for (const Piece& pb : b.pieces)
            if (grid.Fat(pa.proxy).Overlaps(grid.Fat(pb.proxy))) return true;
    return false;
}

bool PhysicsWorld::Impl::Touching(const PairState& p) const {
    if (p.proxyA != SpatialGrid::NONE && p.proxyB != SpatialGrid::NONE)
        return PiecesOverlap(proxyInfo[static_cast<size_t>(p.proxyA)].geom, xforms[p.bodyA],
                             proxyInfo[static_cast<size_t>(p.proxyB)].geom, xforms[p.bodyB]);
    const ShapeRecord& a = shapes[p.a.index];
    const ShapeRecord& b = shapes[p.b.index];
    const b2Transform& xa = XfOf(a);
    const b2Transform& xb = XfOf(b);
    for (const Piece& pa : a.pieces)
        for (const Piece& pb : b.pieces)
            if (PiecesOverlap(pa.geom.get(), xa, pb.geom.get(), xb)) return true;
    return false;
}

void PhysicsWorld::Impl::AddPair(uint32_t ia, uint32_t ib) {
    ShapeRecord& a = shapes[ia];
    ShapeRecord& b = shapes[ib];
    if (b.serial < a.serial) return AddPair(ib, ia);
    PairKey key{a.serial, b.serial};
    uint32_t pi = pairIndex.FindOrAdd(key, [&] {
        uint32_t slot;
        if (!freePairs.empty()) {
            slot = freePairs.back();
            freePairs.pop_back();
        } else {
            slot = static_cast<uint32_t>(pairs.size());
            pairs.emplace_back();
        }
        PairState& n = pairs[slot];
        n = PairState{};
        n.key = key;
        n.a = HandleOf(ia);
        n.b = HandleOf(ib);
        n.bodyA = a.body;
        n.bodyB = b.body;
        n.userA = a.def.userData;
        n.userB = b.def.userData;
        n.used = true;
        return slot;
    });
    PairState& p = pairs[pi];
    p.recheck = true;
    CachePieces(p);  // the shapes may have been added back with new pieces
    if (!p.owned) {
        p.owned = true;
        a.pairs.push_back(pi);
        b.pairs.push_back(pi);
    }
}

void PhysicsWorld::Impl::CachePieces(PairState& p) {
    const ShapeRecord& a = shapes[p.a.index];
    const ShapeRecord& b = shapes[p.b.index];
    p.proxyA = a.pieces.size() == 1 ? a.pieces[0].proxy : SpatialGrid::NONE;
    p.proxyB = b.pieces.size() == 1 ? b.pieces[0].proxy : SpatialGrid::NONE;
}

void PhysicsWorld::Impl::PiecesRebuilt(uint32_t index) {
    for (uint32_t pi : shapes[index].pairs) {
        pairs[pi].recheck = true;
        CachePieces(pairs[pi]);
    }
}

void PhysicsWorld::Impl::MarkDirty(uint32_t pi) {
    PairState& p = pairs[pi];
    if (p.dirty) return;
    p.dirty = true;
    dirtyPairs.push_back(pi);
}

void PhysicsWorld::Impl::FreePair(uint32_t pi) {
    PairState& p = pairs[pi];
    pairIndex.Erase(p.key);
    p.used = false;
    freePairs.push_back(pi);
}

void PhysicsWorld::Impl::DropFromShapes(uint32_t pi) {
    PairState& p = pairs[pi];
    for (uint32_t si : {p.a.index, p.b.index}) {
        auto& list = shapes[si].pairs;
        list.erase(std::remove(list.begin(), list.end(), pi), list.end());
    }
    p.owned = false;
}

void PhysicsWorld::Impl::FindNewPairs() {
    struct Finder {
        Impl* w;
        uint32_t self;
        bool operator()(int32_t proxy) {
            uint32_t other = w->proxyInfo[static_cast<size_t>(proxy)].shape;
            if (other == self) return true;
            if (w->Eligible(w->shapes[self], w->shapes[other])) w->AddPair(self, other);
            return true;
        }
    };
    // The two buffers trade places, so neither is reallocated once grown.
    std::vector<int32_t>& moved = movedScratch;
    moved.clear();
    moved.swap(moveBuffer);
    for (int32_t proxy : moved) {
        uint32_t self = proxyInfo[static_cast<size_t>(proxy)].shape;
        // Only layers this one meets: the grid skips the rest on their tag.
        auto meets = static_cast<uint32_t>(CollisionMatrix::GetLayerCollisionMask(shapes[self].def.layer));
        grid.Query(grid.Fat(proxy), Finder{this, self}, meets);
    }
}

void PhysicsWorld::Impl::UpdatePairs() {
    for (uint32_t pi = 0; pi < pairs.size(); ++pi) {
        PairState& p = pairs[pi];
        // Pairs no longer owned are left over from a removal, waiting for their
        // report. Owned pairs always join two live shapes.
        if (!p.used || !p.owned) continue;
        if (!p.recheck && !bodies[p.bodyA].moved && !bodies[p.bodyB].moved) continue;
        // Whether the pair may meet at all changes only with what sets `recheck`
        // (layers, the matrix, body kinds, trigger flags).
        bool eligible = !p.recheck || Eligible(shapes[p.a.index], shapes[p.b.index]);
        p.recheck = false;
        if (!eligible || !FatOverlap(p)) {
            DropFromShapes(pi);
            if (p.touching) {
                // Kept until its end is reported; it no longer belongs to the shapes.
                p.touching = false;
                MarkDirty(pi);
            } else if (!p.reported && !p.dirty) {
                FreePair(pi);
            }
            continue;
        }
        bool touching = Touching(p);
        if (touching != p.touching) {
            p.touching = touching;
            MarkDirty(pi);
        }
    }
}

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const ShapeRecord& a = shapes[static_cast<uint32_t>(fa->GetUserData().pointer)];
    const ShapeRecord& b = shapes[static_cast<uint32_t>(fb->GetUserData().pointer)];
    return CollisionMatrix::CanCollide(a.def.layer, b.def.layer);
}

std::vector<Vector2> PhysicsWorld::Impl::WorldOutline(const ShapeRecord& s) const {
    const b2Transform& xf = XfOf(s);
    std::vector<Vector2> out;
    out.reserve(s.def.geometry.points.size());
    for (auto& p : s.def.geometry.points) out.push_back(FromB2(b2Mul(xf, ToB2(p))));
    return out;
}

Vector2 PhysicsWorld::Impl::WorldCenter(const ShapeRecord& s) const {
    return FromB2(b2Mul(XfOf(s), ToB2(s.def.geometry.center)));
}

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vector2 g) {
    m_impl->gravity = ToB2(g);
    m_impl->world.SetGravity(ToB2(g));
}
Vector2 PhysicsWorld::GetGravity() const { return FromB2(m_impl->gravity); }

BodyHandle PhysicsWorld::CreateBody(BodyType type, Vector2 position, float angleDeg, uint64_t userData) {
    Impl& w = *m_impl;
    uint32_t index;
    if (!w.freeBodies.empty()) {
        index = w.freeBodies.back();
        w.freeBodies.pop_back();
    } else {
        index = static_cast<uint32_t>(w.bodies.size());
        w.bodies.emplace_back();
        w.xforms.emplace_back();
    }
    BodyRecord& b = w.bodies[index];
    uint32_t generation = Bump(b.generation);
    b = BodyRecord{};
    b.generation = generation;
    b.type = type;
    b.userData = userData;
    b.alive = true;
    b.xf.SetIdentity();  // matches the record's angle of 0
    w.SetPose(b, ToB2(position), angleDeg * Mathf::Deg2Rad);
    b.proxyPosition = b.position;
    ++w.liveBodies;
    return {index, generation};
}

void PhysicsWorld::DestroyBody(BodyHandle h) {
    Impl& w = *m_impl;
    BodyRecord* b = w.Body(h);
    if (!b) return;
    for (uint32_t si : std::vector<uint32_t>(b->shapes)) DestroyShape(w.HandleOf(si));
    b = &w.bodies[h.index];
    b->solidShapes = 0;
    w.RefreshBackendBody(h.index);
    b->alive = false;
    --w.liveBodies;
    w.freeBodies.push_back(h.index);
}

bool PhysicsWorld::IsValid(BodyHandle h) const { return m_impl->Body(h) != nullptr; }

void PhysicsWorld::SetBodyType(BodyHandle h, BodyType type) {
    Impl& w = *m_impl;
    BodyRecord* b = w.Body(h);
    if (!b || b->type == type) return;
    if (b->body) {
        if (b->type != BodyType::Static) --w.backendMovers;
        if (type != BodyType::Static) ++w.backendMovers;
        b->body->SetType(BackendType(type));
    }
    b->type = type;
    if (type == BodyType::Static) {
        b->velocity = {0, 0};
        b->angularVelocity = 0;
    }
    w.ApplyMass(*b);
    for (uint32_t si : b->shapes)
        for (uint32_t pi : w.shapes[si].pairs) w.pairs[pi].recheck = true;
    for (uint32_t si : b->shapes)
        for (Piece& p : w.shapes[si].pieces) w.moveBuffer.push_back(p.proxy);
}

BodyType PhysicsWorld::GetBodyType(BodyHandle h) const {
    const BodyRecord* b = m_impl->Body(h);
    return b ? b->type : BodyType::Static;
}

void PhysicsWorld::SetTransform(BodyHandle h, Vector2 position, float angleDeg) {
    Impl& w = *m_impl;
    BodyRecord* b = w.Body(h);
    if (!b) return;
    b2Vec2 p = ToB2(position);
    float a = angleDeg * Mathf::Deg2Rad;
    if (p == b->position && a == b->angle) return;
    w.SetPose(*b, p, a);
    if (b->body) b->body->SetTransform(p, a);
    w.SyncProxies(h.index);  // queries see the new place at once
}

Vector2 PhysicsWorld::GetPosition(BodyHandle h) const {
    const BodyRecord* b = m_impl->Body(h);
    return b ? FromB2(b->position) : Vector2{};
}
float PhysicsWorld::GetAngle(BodyHandle h) const {
    const BodyRecord* b = m_impl->Body(h);
    return b ? b->angle * Mathf::Rad2Deg : 0.0f;
}
void PhysicsWorld::SetVelocity(BodyHandle h, Vector2 v) {
    BodyRecord* b = m_impl->Body(h);
    if (!b || b->type == BodyType::Static) return;
    b->velocity = ToB2(v);
    if (b->body) b->body->SetLinearVelocity(b->velocity);
}
Vector2 PhysicsWorld::GetVelocity(BodyHandle h) const {
    const BodyRecord* b = m_impl->Body(h);
    return b ? FromB2(b->velocity) : Vector2{};
}
void PhysicsWorld::SetAngularVelocity(BodyHandle h, float degPerSecond) {
    BodyRecord* b = m_impl->Body(h);
    if (!b || b->type == BodyType::Static) return;
    b->angularVelocity = degPerSecond * Mathf::Deg2Rad;
    if (b->body) b->body->SetAngularVelocity(b->angularVelocity);
}
float PhysicsWorld::GetAngularVelocity(BodyHandle h) const {
    const BodyRecord* b = m_impl->Body(h);
    return b ? b->angularVelocity * Mathf::Rad2Deg : 0.0f;
}
void PhysicsWorld::SetFixedRotation(BodyHandle h, bool fixed) {
    BodyRecord* b = m_impl->Body(h);
    if (!b) return;
    b->fixedRotation = fixed;
    if (fixed) b->angularVelocity = 0;
    if (b->body) {
        b->body->SetFixedRotation(fixed);
        m_impl->ApplyMass(*b);
    }
}
void PhysicsWorld::SetGravityScale(BodyHandle h, float scale) {
    BodyRecord* b = m_impl->Body(h);
    if (!b) return;
    b->gravityScale = scale;
    if (b->body) b->body->SetGravityScale(scale);
}
void PhysicsWorld::SetLinearDamping(BodyHandle h, float damping) {
    BodyRecord* b = m_impl->Body(h);
    if (!b) return;
    b->damping = std::max(damping, 0.0f);
    if (b->body) b->body->SetLinearDamping(b->damping);
}
void PhysicsWorld::SetMass(BodyHandle h, float mass) {
    if (BodyRecord* b = m_impl->Body(h)) {
        b->mass = mass > 0 ? mass : 1.0f;
        m_impl->ApplyMass(*b);
    }
}
void PhysicsWorld::SetBodySimulated(BodyHandle h, bool simulated) {
    Impl& w = *m_impl;
    BodyRecord* b = w.Body(h);
    if (!b || b->simulated == simulated) return;
    b->simulated = simulated;
    for (uint32_t si : std::vector<uint32_t>(b->shapes)) {
        if (simulated) w.AddToWorld(si);
        else w.RemoveFromWorld(si, false);
    }
}
uint64_t PhysicsWorld::GetBodyUserData(BodyHandle h) const {
    const BodyRecord* b = m_impl->Body(h);
    return b ? b->userData : 0;
}
int PhysicsWorld::BodyCount() const { return m_impl->liveBodies; }

ShapeHandle PhysicsWorld::CreateShape(BodyHandle bh, const ShapeDef& def) {
    Impl& w = *m_impl;
    if (!w.Body(bh)) {
        Log::Warning("PhysicsWorld: shape added to a body that does not exist");
        return {};
    }
    uint32_t index;
    if (!w.freeShapes.empty()) {
        index = w.freeShapes.back();
        w.freeShapes.pop_back();
    } else {
        index = static_cast<uint32_t>(w.shapes.size());
        w.shapes.emplace_back();
    }
    ShapeRecord& s = w.shapes[index];
    uint32_t generation = Bump(s.generation);
    s = ShapeRecord{};
    s.generation = generation;
    s.body = bh.index;
    s.serial = w.nextSerial++;
    s.def = def;
    if (s.def.layer < 0 || s.def.layer >= LayerMask::LAYER_COUNT) {
        Log::WarningF("PhysicsWorld: layer {} is out of range, using Default", def.layer);
        s.def.layer = 0;
    }
    s.alive = true;
    w.bodies[bh.index].shapes.push_back(index);
    ++w.liveShapes;
    w.AddToWorld(index);
    return {index, generation};
}

void PhysicsWorld::DestroyShape(ShapeHandle h) {
    Impl& w = *m_impl;
    ShapeRecord* s = w.Shape(h);
    if (!s) return;
    w.RemoveFromWorld(h.index, false);
    s = &w.shapes[h.index];
    auto& list = w.bodies[s->body].shapes;
    list.erase(std::remove(list.begin(), list.end(), h.index), list.end());
    s->alive = false;
    --w.liveShapes;
    w.freeShapes.push_back(h.index);
}

bool PhysicsWorld::IsValid(ShapeHandle h) const { return m_impl->Shape(h) != nullptr; }

void PhysicsWorld::SetGeometry(ShapeHandle h, const ShapeGeometry& g) {
    Impl& w = *m_impl;
    ShapeRecord* s = w.Shape(h);
    if (!s) return;
    // Rebuilt in place; its pairs are measured again at the next step, so a pair
    // that keeps touching reports nothing.
    w.RemoveFromWorld(h.index, true);
    w.shapes[h.index].def.geometry = g;
    w.AddToWorld(h.index);
    w.PiecesRebuilt(h.index);
}

void PhysicsWorld::SetShapeEnabled(ShapeHandle h, bool enabled) {
    Impl& w = *m_impl;
    ShapeRecord* s = w.Shape(h);
    if (!s || s->def.enabled == enabled) return;
    s->def.enabled = enabled;
    if (enabled) w.AddToWorld(h.index);
    else w.RemoveFromWorld(h.index, false);
}

void PhysicsWorld::SetShapeLayer(ShapeHandle h, int layer) {
    Impl& w = *m_impl;
    ShapeRecord* s = w.Shape(h);
    if (!s || s->def.layer == layer) return;
    if (layer < 0 || layer >= LayerMask::LAYER_COUNT) {
        Log::WarningF("PhysicsWorld: layer {} is out of range", layer);
        return;
    }
    s->def.layer = layer;
    for (Piece& p : s->pieces) {
        if (p.fixture) p.fixture->Refilter();
        w.grid.SetTag(p.proxy, 1u << layer);
        w.moveBuffer.push_back(p.proxy);
    }
    for (uint32_t pi : s->pairs) w.pairs[pi].recheck = true;
}

void PhysicsWorld::SetShapeTrigger(ShapeHandle h, bool isTrigger) {
    Impl& w = *m_impl;
    ShapeRecord* s = w.Shape(h);
    if (!s || s->def.isTrigger == isTrigger) return;
    w.RemoveFromWorld(h.index, true);
    w.shapes[h.index].def.isTrigger = isTrigger;
    w.AddToWorld(h.index);
    w.PiecesRebuilt(h.index);
}

const ShapeDef* PhysicsWorld::GetShapeDef(ShapeHandle h) const {
    const ShapeRecord* s = m_impl->Shape(h);
    return s ? &s->def : nullptr;
}

BodyHandle PhysicsWorld::GetShapeBody(ShapeHandle h) const {
    const ShapeRecord* s = m_impl->Shape(h);
    return s ? BodyHandle{s->body, m_impl->bodies[s->body].generation} : BodyHandle{};
}

Rect PhysicsWorld::GetShapeBounds(ShapeHandle h) const {
    const ShapeRecord* s = m_impl->Shape(h);
    if (!s || !s->inWorld || s->pieces.empty()) return {};
    b2AABB total;
    bool first = true;
    for (const Piece& p : s->pieces) {
        b2AABB box;
        p.geom->ComputeAABB(&box, m_impl->XfOf(*s), 0);
        if (first) total = box;
        else total.Combine(box);
        first = false;
    }
    Vector2 lo = FromB2(total.lowerBound), hi = FromB2(total.upperBound);
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

int PhysicsWorld::ShapeCount() const { return m_impl->liveShapes; }

void PhysicsWorld::Step(float dt) {
    Impl& w = *m_impl;
    if (w.matrixRevision != CollisionMatrix::Revision()) {
        w.matrixRevision = CollisionMatrix::Revision();
        for (PairState& p : w.pairs) p.recheck = true;
        for (auto& s : w.shapes)
            if (s.inWorld)
                for (Piece& p : s.pieces) {
                    if (p.fixture) p.fixture->Refilter();
                    w.moveBuffer.push_back(p.proxy);
                }
    }
    if (dt > 0) {
        if (w.backendMovers > 0 || w.backendChanged) w.world.Step(dt, 8, 3);
        w.backendChanged = false;
        for (uint32_t i = 0; i < w.bodies.size(); ++i) {
            BodyRecord& b = w.bodies[i];
            if (!b.alive || b.type == BodyType::Static || !b.simulated) continue;
            if (b.body) {
                b.velocity = b.body->GetLinearVelocity();
                b.angularVelocity = b.body->GetAngularVelocity();
                b2Vec2 p = b.body->GetPosition();
                float a = b.body->GetAngle();
                if (p != b.position || a != b.angle) w.SetPose(b, p, a);
            } else {
                if (b.type == BodyType::Dynamic) {
                    b.velocity += dt * b.gravityScale * w.gravity;
                    b.velocity *= 1.0f / (1.0f + dt * b.damping);
                }
                if (b.velocity.x == 0 && b.velocity.y == 0 && b.angularVelocity == 0) continue;
                w.SetPose(b, b.position + dt * b.velocity, b.fixedRotation ? b.angle : b.angle + dt * b.angularVelocity);
            }
            if (b.moved) w.SyncProxies(i);
        }
    }
    w.FindNewPairs();
    w.UpdatePairs();
    for (auto& b : w.bodies) b.moved = false;
}

std::vector<TriggerEvent> PhysicsWorld::TakeTriggerEvents() {
    Impl& w = *m_impl;
    struct Pending {
        uint64_t sa, sb;
        TriggerEvent e;
    };
    std::vector<Pending> ends, begins;
    for (uint32_t pi : w.dirtyPairs) {
        PairState& p = w.pairs[pi];
        p.dirty = false;
        if (p.touching != p.reported) {
            p.reported = p.touching;
            (p.touching ? begins : ends).push_back({p.key.a, p.key.b, {p.a, p.b, p.userA, p.userB, p.touching}});
        }
        if (!p.touching && !p.reported && !p.owned) w.FreePair(pi);
    }
    w.dirtyPairs.clear();
    auto bySerial = [](const Pending& x, const Pending& y) { return x.sa != y.sa ? x.sa < y.sa : x.sb < y.sb; };
    std::sort(ends.begin(), ends.end(), bySerial);
    std::sort(begins.begin(), begins.end(), bySerial);
    std::vector<TriggerEvent> out;
    out.reserve(ends.size() + begins.size());
    for (auto& e : ends) out.push_back(e.e);
    for (auto& e : begins) out.push_back(e.e);
    return out;
}

std::vector<ShapeHandle> PhysicsWorld::GetTouching(ShapeHandle h) const {
    const ShapeRecord* s = m_impl->Shape(h);
    if (!s) return {};
    std::vector<std::pair<uint64_t, ShapeHandle>> found;
    for (uint32_t pi : s->pairs) {
        const PairState& p = m_impl->pairs[pi];
        if (!p.reported) continue;
        ShapeHandle other = p.a == h ? p.b : p.a;
        if (m_impl->Shape(other)) found.push_back({m_impl->shapes[other.index].serial, other});
    }
    std::sort(found.begin(), found.end(), [](auto& x, auto& y) { return x.first < y.first; });
    std::vector<ShapeHandle> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

} // namespace bagfire::platform

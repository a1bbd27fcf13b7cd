/*
 * Keeps bodies and shapes as pooled records reached through generation-checked handles, and
 * mirrors only part of them into Box2D. Each shape in the world is cut into convex pieces with
 * proxies in a spatial grid; solid shapes also get Box2D fixtures, and a body has a Box2D body
 * only while it has solid shapes. Step lets Box2D move those bodies, integrates the others itself,
 * updates their proxies and then searches for pairs. Setters write the record first and the Box2D
 * body second, since the record must be enough to build that body again later.
 */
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

// The return after the switch is reached only by a value outside the enumerators, which is treated
// as static.
b2BodyType BackendType(BodyType t) {
    switch (t) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: return b2_dynamicBody;
    }
    return b2_staticBody;
}

// Steps past 0 on overflow: 4294967295 becomes 1, so no slot in use ever carries generation 0.
uint32_t Bump(uint32_t generation) { return generation + 1 == 0 ? 1 : generation + 1; }

} // namespace

ShapeGeometry ShapeGeometry::Circle(Vector2 center, float radius) {
    ShapeGeometry g;
    g.kind = ShapeKind::Circle;
    g.center = center;
    g.radius = radius;
    return g;
}

// The sign of the size is ignored. Corners are turned about the box's own center and not the body
// origin: size (2, 1) starts from the corners (-1, -0.5), (1, -0.5), (1, 0.5), (-1, 0.5), which
// are then rotated and shifted by center.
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

// The world asks this object which fixtures may collide. Sleeping is off, so Box2D never leaves a
// resting body out of its simulation.
PhysicsWorld::Impl::Impl() {
    world.SetContactFilter(this);
    world.SetAllowSleeping(false);
    ReadMatrix();
}

// Returns null for an empty handle, an index out of range, a freed slot, or a slot reused since
// the handle was made. The pointer goes into a vector, so creating another body can invalidate it.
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

// All three switches must be on: the shape exists, it is enabled, and its body is simulated.
// AddToWorld tests this itself, so callers may flip one switch and call it without looking at the
// others.
bool PhysicsWorld::Impl::ShouldBeInWorld(const ShapeRecord& s) const {
    return s.alive && s.def.enabled && bodies[s.body].simulated;
}

void PhysicsWorld::Impl::BuildPieces(ShapeRecord& s, uint32_t index) {
    // Pieces are filled in place (the vector keeps its room between uses), so a
    // pooled collider going in and out of the world allocates nothing.
    s.pieces.clear();
    const ShapeGeometry& g = s.def.geometry;
    auto next = [&]() -> Piece& {
        s.pieces.emplace_back();
        Piece& p = s.pieces.back();
        p.shape = index;
        p.body = s.body;
        return p;
    };
    if (g.kind == ShapeKind::Circle) {
        Piece& p = next();
        p.isCircle = true;
        p.circle.m_p = ToB2(g.center);
        // A zero or negative radius becomes 0.001 world units before scaling, so a circle always
        // has some area.
        p.circle.m_radius = std::max(g.radius, MIN_RADIUS) * TO_B2;
        return;
    }
    auto addPolygon = [&](const Vector2* pts, int n, bool reversed) {
        // The buffer is fixed, so n must not exceed b2_maxPolygonVertices; both ways into this
        // lambda pass that limit to shapemath.
        b2Vec2 v[b2_maxPolygonVertices];
        for (int i = 0; i < n; ++i) v[i] = ToB2(pts[reversed ? n - 1 - i : i]);
        Piece& p = next();
        p.isCircle = false;
        p.polygon.Set(v, n);
        p.polygon.m_radius = 0.0f;  // exact outlines; solid fixtures get the backend's skin back
        // A piece counts as an axis rectangle when it has four sides and each normal has a
        // component of exactly zero. A box turned by 45 degrees in body space fails this. Only
        // pieces that pass have their proxy hint refreshed when the body moves.
        bool rect = p.polygon.m_count == 4;
        for (int32 i = 0; rect && i < 4; ++i) rect = p.polygon.m_normals[i].x == 0 || p.polygon.m_normals[i].y == 0;
        p.axisRect = rect;
    };
    // Boxes and other small convex outlines (nearly every collider) need no splitting.
    if (int winding = shapemath::CleanConvexWinding(g.points, b2_maxPolygonVertices, WELD)) {
        // A negative winding has the points read back to front, so the outline reaches Box2D in
        // the opposite order.
        addPolygon(g.points.data(), static_cast<int>(g.points.size()), winding < 0);
        return;
    }
    auto convex = shapemath::ConvexPieces(g.points, b2_maxPolygonVertices, WELD);
    // Such a shape still counts as in the world but has no pieces, so code that walks or measures
    // pieces must accept an empty list.
    if (convex.empty()) Log::WarningF("PhysicsWorld: polygon of {} points has no area", g.points.size());
    for (auto& piece : convex) addPolygon(piece.data(), static_cast<int>(piece.size()), false);
}

// Does nothing when the shape is already in the world or should not be, so repeated calls are
// harmless. Record flags must be set before the call, because they are read here.
void PhysicsWorld::Impl::AddToWorld(uint32_t index) {
    ShapeRecord& s = shapes[index];
    if (s.inWorld || !ShouldBeInWorld(s)) return;
    BodyRecord& b = bodies[s.body];
    // All pieces are built before the first proxy is made: proxyInfo stores pointers to their
    // geometry, and a later growth of the vector would leave those pointers dangling.
    BuildPieces(s, index);
    s.inWorld = true;
    for (Piece& p : s.pieces) {
        // The grid tag is the layer as a single bit, so layer 3 gives 8; this is why layers are
        // checked before they get here.
        p.proxy = grid.Create(PieceBox(p.geom(), b.xf), 1u << s.def.layer);
        if (proxyInfo.size() <= static_cast<size_t>(p.proxy)) proxyInfo.resize(static_cast<size_t>(p.proxy) + 1);
        proxyInfo[static_cast<size_t>(p.proxy)] = {p.geom(),         s.serial,        index,
                                                   s.generation,     s.body,          HintOf(p, b.xf),
                                                   s.def.isTrigger,  b.type == BodyType::Static, s.def.userData,
                                                   s.worldEpoch};
    }
    // Triggers stop at the grid and get no fixture, so Box2D never pushes anything away from them.
    if (!s.def.isTrigger) {
        ++b.solidShapes;
        // The count goes up first because RefreshBackendBody reads it; the call then guarantees a
        // Box2D body for CreateFixture below.
        RefreshBackendBody(s.body);
        for (Piece& p : s.pieces) {
            b2FixtureDef fd;
            // The density only gives Box2D a mass to distribute over the fixtures; ApplyMass then
            // scales the total to the body's own mass.
            fd.density = 1.0f;
            fd.friction = 0.0f;
            // ShouldCollide uses this index to get back to the shape record.
            fd.userData.pointer = index;
            b2PolygonShape skin;  // the backend copies the shape into its fixture
            if (!p.isCircle) {
                skin = p.polygon;
                skin.m_radius = b2_polygonRadius;
            }
            fd.shape = p.isCircle ? static_cast<const b2Shape*>(&p.circle) : &skin;
            p.fixture = b.body->CreateFixture(&fd);
            // Makes the next step run Box2D even if no body with a fixture can move.
            backendChanged = true;
        }
        ApplyMass(b);
    }
    FindSolePiece(b);
}

// Undoes AddToWorld and leaves the record itself alive. The isTrigger flag must still hold the
// value the shape was added with, or solidShapes would go out of balance.
void PhysicsWorld::Impl::RemoveFromWorld(uint32_t index, bool keepPairs) {
    ShapeRecord& s = shapes[index];
    if (!s.inWorld) return;
    BodyRecord& b = bodies[s.body];
    for (Piece& p : s.pieces) {
        if (p.proxy != SpatialGrid::NONE) grid.Destroy(p.proxy);
        p.proxy = SpatialGrid::NONE;
        if (p.fixture && b.body) {
            b.body->DestroyFixture(p.fixture);
            backendChanged = true;
        }
        p.fixture = nullptr;
    }
    s.pieces.clear();
    s.inWorld = false;
    // Fixtures are gone by now, so the Box2D body may be destroyed here. If other solid shapes
    // keep it, its mass is set again, because Box2D recomputes it whenever a fixture is removed.
    if (!s.def.isTrigger) {
        --b.solidShapes;
        RefreshBackendBody(s.body);
        ApplyMass(b);
    }
    // The epoch is copied into proxyInfo when the shape is added again, which sets a real exit and
    // return apart from a rebuild in place.
    if (!keepPairs) ++s.worldEpoch;
    // Must come after the pieces are cleared, since solePiece may have pointed at one of them.
    FindSolePiece(b);
}

// A body carries a backend body while it has solid shapes to collide with.
void PhysicsWorld::Impl::RefreshBackendBody(uint32_t bodyIndex) {
    // Position, velocity and settings all come from the record, so a body that loses its last
    // solid shape and later gains one carries on from its current state.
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
        // A kinematic body at rest is not listed while it has no Box2D body; from now on its pose
        // has to be read back.
        MayMove(bodyIndex);
    } else if (!wanted && b.body) {
        world.DestroyBody(b.body);
        b.body = nullptr;
        if (b.type != BodyType::Static) --backendMovers;
    }
}

// Box2D derives mass from density whenever fixtures, type or fixed rotation change, so this runs
// after each of those. Inertia scales with mass: fixtures weighing 4 on a body of mass 2 give a
// scale of 0.5 and half the inertia. Other body types have no mass to set.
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

// Needs a record that lies inside bodies, because its index is found by pointer difference. The
// rotation is skipped when the angle is unchanged, so xf.q must always match b.angle. Proxies and
// the Box2D body are left to the caller.
void PhysicsWorld::Impl::SetPose(BodyRecord& b, b2Vec2 position, float angle) {
    b.position = position;
    if (angle != b.angle) b.xf.q.Set(angle);  // sine and cosine only when it turns
    b.angle = angle;
    b.xf.p = position;
    xforms[static_cast<size_t>(&b - bodies.data())] = b.xf;
}

// Call after SetPose, as boxes are computed from b.xf. A body with one piece takes a short path; a
// circle's box needs no shape call: center (3, 2) and radius 0.5 give (2.5, 1.5) to (3.5, 2.5).
void PhysicsWorld::Impl::SyncProxies(uint32_t bodyIndex) {
    BodyRecord& b = bodies[bodyIndex];
    if (b.soleProxy != SpatialGrid::NONE) {
        if (b.soleCircle) {
            b2Vec2 c = b2Mul(b.xf, b.soleCenter);
            float r = b.soleRadius;
            NoteSweep(bodyIndex, b);  // before the move: the grid still has the old place
            grid.Move(b.soleProxy, {c.x - r, c.y - r, c.x + r, c.y + r});
            return;
        }
        grid.Move(b.soleProxy, PieceBox(b.solePiece->geom(), b.xf));
        if (b.solePiece->axisRect) proxyInfo[static_cast<size_t>(b.soleProxy)].hint = HintOf(*b.solePiece, b.xf);
        return;
    }
    for (uint32_t si : b.shapes) {
        ShapeRecord& s = shapes[si];
        if (!s.inWorld) continue;
        for (Piece& p : s.pieces) {
            grid.Move(p.proxy, PieceBox(p.geom(), b.xf));
            if (p.axisRect) proxyInfo[static_cast<size_t>(p.proxy)].hint = HintOf(p, b.xf);
        }
    }
}

// A body with a Box2D body counts as moving even at rest, because a contact may push it and its
// pose must be read back. A dynamic one without it may gain speed from gravity. A kinematic one
// without it needs a velocity of its own.
bool PhysicsWorld::Impl::Moves(const BodyRecord& b) const {
    if (!b.alive || b.type == BodyType::Static || !b.simulated) return false;
    return b.body || b.type == BodyType::Dynamic || b.velocity.x != 0 || b.velocity.y != 0 || b.angularVelocity != 0;
}

// The flag keeps an index in the list at most once, so any setter may call this freely. Only Step
// takes entries out.
void PhysicsWorld::Impl::MayMove(uint32_t bodyIndex) {
    BodyRecord& b = bodies[bodyIndex];
    if (b.listedMover || !Moves(b)) return;
    b.listedMover = true;
    movers.push_back(bodyIndex);
}

// Caches the proxy and circle data of a body that has exactly one piece in the world, for
// SyncProxies. With none or several, soleProxy stays NONE. It must run whenever pieces are added
// or removed, as the cached pointer goes into a shape's piece list.
void PhysicsWorld::Impl::FindSolePiece(BodyRecord& b) {
    // A body whose pieces came or went (a pooled shot taken out again) starts from
    // where it is put, not from where it last flew.
    b.noSweepStep = stepCount + 1;
    b.soleProxy = SpatialGrid::NONE;
    b.solePiece = nullptr;
    for (uint32_t si : b.shapes) {
        const ShapeRecord& s = shapes[si];
        if (!s.inWorld || s.pieces.empty()) continue;
        if (b.solePiece || s.pieces.size() > 1) {
            b.solePiece = nullptr;  // more than one: the general walk
            return;
        }
        b.solePiece = &s.pieces[0];
    }
    if (!b.solePiece) return;
    b.soleProxy = b.solePiece->proxy;
    b.soleCircle = b.solePiece->isCircle;
    b.soleCenter = b.solePiece->circle.m_p;
    b.soleRadius = b.solePiece->circle.m_radius;
}

// Box2D calls this for fixture pairs, so it decides only about solid shapes. Existing contacts are
// not asked about again until Refilter is called on a fixture.
bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const ShapeRecord& a = shapes[static_cast<uint32_t>(fa->GetUserData().pointer)];
    const ShapeRecord& b = shapes[static_cast<uint32_t>(fb->GetUserData().pointer)];
    return CollisionMatrix::CanCollide(a.def.layer, b.def.layer);
}

// Gives the outline as it was defined, not the cleaned or split pieces.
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

// Stored twice because Step applies it itself to dynamic bodies that have no Box2D body.
void PhysicsWorld::SetGravity(Vector2 g) {
    m_impl->gravity = ToB2(g);
    m_impl->world.SetGravity(ToB2(g));
}
Vector2 PhysicsWorld::GetGravity() const { return FromB2(m_impl->gravity); }

// Reuses a freed slot when there is one. No Box2D body is made here; that waits for the first
// solid shape.
BodyHandle PhysicsWorld::CreateBody(BodyType type, Vector2 position, float angleDeg, uint64_t userData) {
    Impl& w = *m_impl;
    bool fresh;
    uint32_t index = TakeIndex(w.freeBodies, w.bodies.size(), fresh);
    if (fresh) {
        w.bodies.emplace_back();
        w.bodies.back().shapes.reserve(4);  // a record reused by bodies of other kinds never grows
        // Runs parallel to bodies, since SetPose writes to the same index in both.
        w.xforms.emplace_back();
    }
    BodyRecord& b = w.bodies[index];
    // Reset field by field: the shape list keeps its room for the next user of the slot.
    std::vector<uint32_t> shapes = std::move(b.shapes);
    shapes.clear();
    uint32_t generation = Bump(b.generation);
    bool listed = b.listedMover;  // the index may still wait in the list of movers
    b = BodyRecord{};
    // If this were reset to false while the index still waits in movers, MayMove would list it
    // twice and the body would be integrated twice in a step.
    b.listedMover = listed;
    b.shapes = std::move(shapes);
    b.generation = generation;
    b.type = type;
    b.userData = userData;
    b.alive = true;
    b.xf.SetIdentity();  // matches the record's angle of 0
    w.SetPose(b, ToB2(position), angleDeg * Mathf::Deg2Rad);
    ++w.liveBodies;
    w.MayMove(index);
    return {index, generation};
}

// Shapes go first, while their body record is still alive. An entry left in movers is not searched
// for; Step drops it once Moves returns false.
void PhysicsWorld::DestroyBody(BodyHandle h) {
    Impl& w = *m_impl;
    BodyRecord* b = w.Body(h);
    if (!b) return;
    while (!w.bodies[h.index].shapes.empty()) DestroyShape(w.HandleOf(w.bodies[h.index].shapes.back()));
    b = &w.bodies[h.index];
    b->solidShapes = 0;
    w.RefreshBackendBody(h.index);
    b->alive = false;
    --w.liveBodies;
    w.freeBodies.push_back(h.index);
}

bool PhysicsWorld::IsValid(BodyHandle h) const { return m_impl->Body(h) != nullptr; }

// backendMovers counts the non-static Box2D bodies, so it changes only when there is one: static
// to dynamic adds one, dynamic to kinematic takes one off and puts it back.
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
        // The record must be cleared as well, or the old speed would return when the type changes
        // back.
        b->velocity = {0, 0};
        b->angularVelocity = 0;
    }
    w.MayMove(h.index);
    w.ApplyMass(*b);
    // The pair search reads whether a body is static from its proxies.
    for (uint32_t si : b->shapes)
        for (Piece& p : w.shapes[si].pieces) w.proxyInfo[static_cast<size_t>(p.proxy)].staticBody = type == BodyType::Static;
}

BodyType PhysicsWorld::GetBodyType(BodyHandle h) const {
    const BodyRecord* b = m_impl->Body(h);
    return b ? b->type : BodyType::Static;
}

// A teleport: velocity is kept and the body is not added to MovedBodies. Box2D must get the same
// pose, or the next step would read the old one back.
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
// Ignored for static bodies. While a Box2D body exists, Step overwrites the record with its
// velocity, so both have to be set.
void PhysicsWorld::SetVelocity(BodyHandle h, Vector2 v) {
    BodyRecord* b = m_impl->Body(h);
    if (!b || b->type == BodyType::Static) return;
    b->velocity = ToB2(v);
    if (b->body) b->body->SetLinearVelocity(b->velocity);
    m_impl->MayMove(h.index);
}
Vector2 PhysicsWorld::GetVelocity(BodyHandle h) const {
    const BodyRecord* b = m_impl->Body(h);
    return b ? FromB2(b->velocity) : Vector2{};
}
// The record keeps the spin even when rotation is fixed; Step then leaves the angle alone for
// bodies it integrates itself.
void PhysicsWorld::SetAngularVelocity(BodyHandle h, float degPerSecond) {
    BodyRecord* b = m_impl->Body(h);
    if (!b || b->type == BodyType::Static) return;
    b->angularVelocity = degPerSecond * Mathf::Deg2Rad;
    if (b->body) b->body->SetAngularVelocity(b->angularVelocity);
    m_impl->MayMove(h.index);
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
        // Changing fixed rotation makes Box2D recompute the mass from density.
        m_impl->ApplyMass(*b);
    }
}
// Only the record is changed; Box2D is not told.
void PhysicsWorld::SetContinuous(BodyHandle h, bool continuous) {
    if (BodyRecord* b = m_impl->Body(h)) b->continuous = continuous;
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
    // A negative value could make the divisor in Step zero: with dt 0.02 and damping -50, 1 + dt *
    // damping is 0.
    b->damping = std::max(damping, 0.0f);
    if (b->body) b->body->SetLinearDamping(b->damping);
}
void PhysicsWorld::SetMass(BodyHandle h, float mass) {
    if (BodyRecord* b = m_impl->Body(h)) {
        // Zero, negative and NaN masses become 1. The value is kept without a Box2D body and
        // applied once a solid shape is added.
        b->mass = mass > 0 ? mass : 1.0f;
        m_impl->ApplyMass(*b);
    }
}
void PhysicsWorld::SetBodySimulated(BodyHandle h, bool simulated) {
    Impl& w = *m_impl;
    BodyRecord* b = w.Body(h);
    if (!b || b->simulated == simulated) return;
    // Set before the loop because AddToWorld checks it. Shapes that are disabled themselves stay
    // out when the body comes back.
    b->simulated = simulated;
    w.MayMove(h.index);
    for (size_t i = 0; i < b->shapes.size(); ++i) {
        uint32_t si = w.bodies[h.index].shapes[i];
        if (simulated) w.AddToWorld(si);
        else w.RemoveFromWorld(si, false);
    }
}
uint64_t PhysicsWorld::GetBodyUserData(BodyHandle h) const {
    const BodyRecord* b = m_impl->Body(h);
    return b ? b->userData : 0;
}
int PhysicsWorld::BodyCount() const { return m_impl->liveBodies; }

// The shape joins the world at once if it is enabled and its body simulated; otherwise it waits as
// a record only. An empty handle is returned when the body is gone.
ShapeHandle PhysicsWorld::CreateShape(BodyHandle bh, const ShapeDef& def) {
    Impl& w = *m_impl;
    if (!w.Body(bh)) {
        Log::Warning("PhysicsWorld: shape added to a body that does not exist");
        return {};
    }
    bool fresh;
    uint32_t index = TakeIndex(w.freeShapes, w.shapes.size(), fresh);
    if (fresh) w.shapes.emplace_back();
    ShapeRecord& s = w.shapes[index];
    // Field by field, so the pieces and the outline keep their room.
    s.generation = Bump(s.generation);
    uint32_t generation = s.generation;
    s.body = bh.index;
    // A fresh serial sets this shape apart from an earlier one in the same slot.
    s.serial = w.nextSerial++;
    s.inWorld = false;
    s.pieces.clear();
    s.def.geometry.kind = def.geometry.kind;
    s.def.geometry.center = def.geometry.center;
    s.def.geometry.radius = def.geometry.radius;
    s.def.geometry.points.assign(def.geometry.points.begin(), def.geometry.points.end());
    s.def.isTrigger = def.isTrigger;
    s.def.enabled = def.enabled;
    s.def.layer = def.layer;
    s.def.userData = def.userData;
    // Has to happen before AddToWorld, which shifts 1 by the layer.
    if (s.def.layer < 0 || s.def.layer >= LayerMask::LAYER_COUNT) {
        Log::WarningF("PhysicsWorld: layer {} is out of range, using Default", def.layer);
        s.def.layer = 0;
    }
    // AddToWorld ignores the shape unless this is set first.
    s.alive = true;
    w.bodies[bh.index].shapes.push_back(index);
    ++w.liveShapes;
    w.AddToWorld(index);
    return {index, generation};
}

// Leaves the world before it leaves the body's list, so solidShapes and the cached sole piece are
// right for what remains. Old handles fail from here on through alive, and after the slot is
// reused through the generation.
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
}

void PhysicsWorld::SetShapeEnabled(ShapeHandle h, bool enabled) {
    Impl& w = *m_impl;
    ShapeRecord* s = w.Shape(h);
    if (!s || s->def.enabled == enabled) return;
    // The flag comes first because AddToWorld reads it. On a body that is not simulated, enabling
    // takes effect only once simulation is switched on.
    s->def.enabled = enabled;
    if (enabled) w.AddToWorld(h.index);
    else w.RemoveFromWorld(h.index, false);
}

// Changes the layer in place, without rebuilding pieces. An invalid layer is refused and the old
// one kept, unlike in CreateShape, where there is no old one and 0 is used.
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
        // Makes Box2D ask ShouldCollide again for contacts it already has.
        if (p.fixture) p.fixture->Refilter();
        w.grid.SetTag(p.proxy, 1u << layer);
    }
}

void PhysicsWorld::SetShapeTrigger(ShapeHandle h, bool isTrigger) {
    Impl& w = *m_impl;
    ShapeRecord* s = w.Shape(h);
    if (!s || s->def.isTrigger == isTrigger) return;
    // Taken out under the old flag and put back under the new one, because both calls use it to
    // decide about fixtures and solidShapes. The epoch is kept, as in SetGeometry.
    w.RemoveFromWorld(h.index, true);
    w.shapes[h.index].def.isTrigger = isTrigger;
    w.AddToWorld(h.index);
}

// The pointer goes into the shape pool, so a later CreateShape can invalidate it.
const ShapeDef* PhysicsWorld::GetShapeDef(ShapeHandle h) const {
    const ShapeRecord* s = m_impl->Shape(h);
    return s ? &s->def : nullptr;
}

// The body's current generation is the right one, since DestroyBody destroys the shapes first and
// no shape outlives its body.
BodyHandle PhysicsWorld::GetShapeBody(ShapeHandle h) const {
    const ShapeRecord* s = m_impl->Shape(h);
    return s ? BodyHandle{s->body, m_impl->bodies[s->body].generation} : BodyHandle{};
}

// Combines the boxes of all pieces at the body's present pose. Piece polygons have a radius of 0,
// so Box2D's skin does not widen the result. A shape outside the world gives an empty Rect.
Rect PhysicsWorld::GetShapeBounds(ShapeHandle h) const {
    const ShapeRecord* s = m_impl->Shape(h);
    if (!s || !s->inWorld || s->pieces.empty()) return {};
    b2AABB total;
    bool first = true;
    for (const Piece& p : s->pieces) {
        b2AABB box;
        p.geom()->ComputeAABB(&box, m_impl->XfOf(*s), 0);
        if (first) total = box;
        else total.Combine(box);
        first = false;
    }
    Vector2 lo = FromB2(total.lowerBound), hi = FromB2(total.upperBound);
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

int PhysicsWorld::ShapeCount() const { return m_impl->liveShapes; }

// With dt of 0 or less nothing moves and MovedBodies is empty, but pairs are still searched, so
// changes made since the last step are noticed.
void PhysicsWorld::Step(float dt) {
    Impl& w = *m_impl;
    // Contacts made under the old matrix stay until their fixtures are filtered again.
    if (w.matrixRevision != CollisionMatrix::Revision()) {
        w.ReadMatrix();
        for (auto& s : w.shapes)
            if (s.inWorld)
                for (Piece& p : s.pieces)
                    if (p.fixture) p.fixture->Refilter();
    }
    w.movedBodies.clear();
    if (dt > 0) {
        // Skipped when no Box2D body can move and no fixture has come or gone.
        if (w.backendMovers > 0 || w.backendChanged) w.world.Step(dt, 8, 3);
        w.backendChanged = false;
        // k advances only past entries that stay: a dropped one is replaced by the last, which
        // must then be looked at in the same position.
        for (size_t k = 0; k < w.movers.size();) {
            uint32_t i = w.movers[k];
            BodyRecord& b = w.bodies[i];
            if (!w.Moves(b)) {
                // Stopped, gone or static now: out of the list until something sets it moving.
                b.listedMover = false;
                w.movers[k] = w.movers.back();
                w.movers.pop_back();
                continue;
            }
            ++k;
            if (b.body) {
                b.velocity = b.body->GetLinearVelocity();
                b.angularVelocity = b.body->GetAngularVelocity();
                b2Vec2 p = b.body->GetPosition();
                float a = b.body->GetAngle();
                // A body that did not move costs no grid update and is not reported as moved.
                if (p == b.position && a == b.angle) continue;
                w.SetPose(b, p, a);
            } else {
                if (b.type == BodyType::Dynamic) {
                    // Velocity is updated before position. Damping divides, so it can never
                    // reverse the motion: dt 0.02 and damping 5 give a factor of 1 / 1.1, about
                    // 0.91.
                    b.velocity += dt * b.gravityScale * w.gravity;
                    b.velocity *= 1.0f / (1.0f + dt * b.damping);
                }
                if (b.velocity.x == 0 && b.velocity.y == 0 && b.angularVelocity == 0) continue;
                w.SetPose(b, b.position + dt * b.velocity, b.fixedRotation ? b.angle : b.angle + dt * b.angularVelocity);
            }
            w.SyncProxies(i);
            w.movedBodies.push_back({i, b.generation});
        }
        // By record, whatever order they started moving in: the order their poses
        // go back to their owners in does not drift from step to step.
        std::sort(w.movedBodies.begin(), w.movedBodies.end(),
                  [](const BodyHandle& x, const BodyHandle& y) { return x.index < y.index; });
    }
    // Runs last so that pairs are judged by the poses of this step.
    w.FindPairs();
}

// Sorted by body index and valid until the next Step, which clears it. Bodies placed by
// SetTransform alone are not in it.
const std::vector<BodyHandle>& PhysicsWorld::MovedBodies() const { return m_impl->movedBodies; }

} // namespace bagfire::platform

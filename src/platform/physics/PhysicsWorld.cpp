#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/ShapeMath.h"

namespace bagfire::platform {
namespace {

constexpr float KINEMATIC_MASS = 1.0e6f;
constexpr float KINEMATIC_INERTIA = 1.0e8f;
constexpr float WELD = 0.05f;         // world units; closer outline points are merged
constexpr float MIN_RADIUS = 0.001f;  // world units

uint64_t Pack(ShapeHandle h) { return (static_cast<uint64_t>(h.index) << 32) | h.generation; }

// Box2D only makes contacts when one side is dynamic. Kinematic bodies are run as
// very heavy dynamic bodies so that kinematic triggers still meet static and other
// kinematic colliders; PreSolve keeps them from being stopped by solid ones.
b2BodyType BackendType(BodyType t) {
    return t == BodyType::Static ? b2_staticBody : b2_dynamicBody;
}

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

PhysicsWorld::Impl::Impl() {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetAllowSleeping(false);
    matrixRevision = CollisionMatrix::Revision();
}

BodyRecord* PhysicsWorld::Impl::Body(BodyHandle h) {
    if (!h || h.index >= bodies.size()) return nullptr;
    auto& b = bodies[h.index];
    return b.alive && b.generation == h.generation ? &b : nullptr;
}
const BodyRecord* PhysicsWorld::Impl::Body(BodyHandle h) const {
    return const_cast<Impl*>(this)->Body(h);
}
ShapeRecord* PhysicsWorld::Impl::Shape(ShapeHandle h) {
    if (!h || h.index >= shapes.size()) return nullptr;
    auto& s = shapes[h.index];
    return s.alive && s.generation == h.generation ? &s : nullptr;
}
const ShapeRecord* PhysicsWorld::Impl::Shape(ShapeHandle h) const {
    return const_cast<Impl*>(this)->Shape(h);
}

void PhysicsWorld::Impl::DestroyFixtures(ShapeRecord& s) {
    b2Body* body = bodies[s.body].body;
    bool any = !s.fixtures.empty();
    for (b2Fixture* f : s.fixtures) body->DestroyFixture(f);  // touching contacts end here
    s.fixtures.clear();
    if (any) ApplyMass(bodies[s.body]);  // the backend resets the mass on every removal
}

void PhysicsWorld::Impl::BuildFixtures(uint32_t index) {
    ShapeRecord& s = shapes[index];
    BodyRecord& b = bodies[s.body];
    if (!s.def.enabled) return;
    b2FixtureDef fd;
    fd.isSensor = s.def.isTrigger;
    fd.density = s.def.isTrigger ? 0.0f : 1.0f;
    fd.friction = 0.0f;
    fd.userData.pointer = index;
    const ShapeGeometry& g = s.def.geometry;
    if (g.kind == ShapeKind::Circle) {
        b2CircleShape c;
        c.m_p = ToB2(g.center);
        c.m_radius = std::max(g.radius, MIN_RADIUS) * TO_B2;
        fd.shape = &c;
        s.fixtures.push_back(b.body->CreateFixture(&fd));
    } else {
        auto pieces = shapemath::ConvexPieces(g.points, b2_maxPolygonVertices, WELD);
        if (pieces.empty()) Log::WarningF("PhysicsWorld: polygon of {} points has no area", g.points.size());
        for (auto& piece : pieces) {
            b2Vec2 v[b2_maxPolygonVertices];
            int n = static_cast<int>(piece.size());
            for (int i = 0; i < n; ++i) v[i] = ToB2(piece[static_cast<size_t>(i)]);
            b2PolygonShape p;
            p.Set(v, n);
            // Triggers test exact outlines; solid shapes keep the backend's skin.
            if (s.def.isTrigger) p.m_radius = 0.0f;
            fd.shape = &p;
            s.fixtures.push_back(b.body->CreateFixture(&fd));
        }
    }
    ApplyMass(b);
}

void PhysicsWorld::Impl::ApplyMass(BodyRecord& b) {
    if (b.type == BodyType::Static) return;
    b2MassData md;
    b.body->ResetMassData();
    b.body->GetMassData(&md);
    if (b.type == BodyType::Kinematic) {
        md.mass = KINEMATIC_MASS;
        md.I = KINEMATIC_INERTIA;
    } else {
        float scale = md.mass > 0 ? b.mass / md.mass : 1.0f;
        md.mass = b.mass;
        md.I *= scale;
    }
    b.body->SetMassData(&md);
}

void PhysicsWorld::Impl::RefilterAll() {
    for (auto& s : shapes)
        if (s.alive)
            for (b2Fixture* f : s.fixtures) f->Refilter();
}

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const ShapeRecord& a = shapes[ShapeIndexOf(fa)];
    const ShapeRecord& b = shapes[ShapeIndexOf(fb)];
    if (bodies[a.body].type == BodyType::Static && bodies[b.body].type == BodyType::Static) return false;
    return CollisionMatrix::CanCollide(a.def.layer, b.def.layer);
}

void PhysicsWorld::Impl::PreSolve(b2Contact* c, const b2Manifold*) {
    BodyType ta = bodies[shapes[ShapeIndexOf(c->GetFixtureA())].body].type;
    BodyType tb = bodies[shapes[ShapeIndexOf(c->GetFixtureB())].body].type;
    // A kinematic body pushes dynamic ones but walls and other kinematics do not stop it.
    bool kinA = ta == BodyType::Kinematic, kinB = tb == BodyType::Kinematic;
    if ((kinA && tb != BodyType::Dynamic) || (kinB && ta != BodyType::Dynamic)) c->SetEnabled(false);
}

void PhysicsWorld::Impl::Touch(b2Contact* c, int delta) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) return;
    ShapeHandle ha = HandleOf(ShapeIndexOf(fa)), hb = HandleOf(ShapeIndexOf(fb));
    if (ha == hb) return;
    if (hb < ha) std::swap(ha, hb);
    PairKey key{Pack(ha), Pack(hb)};
    auto [it, inserted] = pairs.try_emplace(key);
    PairState& p = it->second;
    if (inserted) {
        p.a = ha;
        p.b = hb;
        p.userA = shapes[ha.index].def.userData;
        p.userB = shapes[hb.index].def.userData;
    }
    p.count += delta;
    if (!p.dirty) {
        p.dirty = true;
        dirtyPairs.push_back(key);
    }
}

std::vector<Vector2> PhysicsWorld::Impl::WorldOutline(const ShapeRecord& s) const {
    const b2Transform& xf = bodies[s.body].body->GetTransform();
    std::vector<Vector2> out;
    out.reserve(s.def.geometry.points.size());
    for (auto& p : s.def.geometry.points) out.push_back(FromB2(b2Mul(xf, ToB2(p))));
    return out;
}

Vector2 PhysicsWorld::Impl::WorldCenter(const ShapeRecord& s) const {
    return FromB2(b2Mul(bodies[s.body].body->GetTransform(), ToB2(s.def.geometry.center)));
}

bool PhysicsWorld::Impl::Visible(const ShapeRecord& s, int32_t mask) const {
    return s.alive && !s.fixtures.empty() && ((static_cast<uint32_t>(mask) >> s.def.layer) & 1u);
}

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() {
    // Box2D calls back into the listener while the world tears down.
    m_impl->world.SetContactListener(nullptr);
}

void PhysicsWorld::SetGravity(Vector2 g) { m_impl->world.SetGravity(ToB2(g)); }
Vector2 PhysicsWorld::GetGravity() const { return FromB2(m_impl->world.GetGravity()); }

BodyHandle PhysicsWorld::CreateBody(BodyType type, Vector2 position, float angleDeg, uint64_t userData) {
    Impl& w = *m_impl;
    uint32_t index;
    if (!w.freeBodies.empty()) {
        index = w.freeBodies.back();
        w.freeBodies.pop_back();
    } else {
        index = static_cast<uint32_t>(w.bodies.size());
        w.bodies.emplace_back();
    }
    BodyRecord& b = w.bodies[index];
    b2BodyDef bd;
    bd.type = BackendType(type);
    bd.position = ToB2(position);
    bd.angle = angleDeg * Mathf::Deg2Rad;
    bd.allowSleep = false;
    bd.gravityScale = type == BodyType::Kinematic ? 0.0f : 1.0f;
    bd.userData.pointer = index;
    b.body = w.world.CreateBody(&bd);
    b.generation = b.generation + 1 == 0 ? 1 : b.generation + 1;
    b.type = type;
    b.userData = userData;
    b.mass = 1.0f;
    b.shapes.clear();
    b.alive = true;
    ++w.liveBodies;
    w.ApplyMass(b);
    return {index, b.generation};
}

void PhysicsWorld::DestroyBody(BodyHandle h) {
    Impl& w = *m_impl;
    BodyRecord* b = w.Body(h);
    if (!b) return;
    for (uint32_t si : std::vector<uint32_t>(b->shapes)) DestroyShape(w.HandleOf(si));
    w.world.DestroyBody(b->body);
    b->body = nullptr;
    b->alive = false;
    --w.liveBodies;
    w.freeBodies.push_back(h.index);
}

bool PhysicsWorld::IsValid(BodyHandle h) const { return m_impl->Body(h) != nullptr; }

void PhysicsWorld::SetBodyType(BodyHandle h, BodyType type) {
    BodyRecord* b = m_impl->Body(h);
    if (!b || b->type == type) return;
    b->type = type;
    b->body->SetType(BackendType(type));
    b->body->SetGravityScale(type == BodyType::Kinematic ? 0.0f : 1.0f);
    m_impl->ApplyMass(*b);
    for (b2Fixture* f = b->body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

BodyType PhysicsWorld::GetBodyType(BodyHandle h) const {
    const BodyRecord* b = m_impl->Body(h);
    return b ? b->type : BodyType::Static;
}

void PhysicsWorld::SetTransform(BodyHandle h, Vector2 position, float angleDeg) {
    if (BodyRecord* b = m_impl->Body(h)) b->body->SetTransform(ToB2(position), angleDeg * Mathf::Deg2Rad);
}
Vector2 PhysicsWorld::GetPosition(BodyHandle h) const {
    const BodyRecord* b = m_impl->Body(h);
    return b ? FromB2(b->body->GetPosition()) : Vector2{};
}
float PhysicsWorld::GetAngle(BodyHandle h) const {
    const BodyRecord* b = m_impl->Body(h);
    return b ? b->body->GetAngle() * Mathf::Rad2Deg : 0.0f;
}
void PhysicsWorld::SetVelocity(BodyHandle h, Vector2 v) {
    BodyRecord* b = m_impl->Body(h);
    if (b && b->type != BodyType::Static) b->body->SetLinearVelocity(ToB2(v));
}
Vector2 PhysicsWorld::GetVelocity(BodyHandle h) const {
    const BodyRecord* b = m_impl->Body(h);
    return b ? FromB2(b->body->GetLinearVelocity()) : Vector2{};
}
void PhysicsWorld::SetAngularVelocity(BodyHandle h, float degPerSecond) {
    BodyRecord* b = m_impl->Body(h);
    if (b && b->type != BodyType::Static) b->body->SetAngularVelocity(degPerSecond * Mathf::Deg2Rad);
}
float PhysicsWorld::GetAngularVelocity(BodyHandle h) const {
    const BodyRecord* b = m_impl->Body(h);
    return b ? b->body->GetAngularVelocity() * Mathf::Rad2Deg : 0.0f;
}
void PhysicsWorld::SetFixedRotation(BodyHandle h, bool fixed) {
    if (BodyRecord* b = m_impl->Body(h)) {
        b->body->SetFixedRotation(fixed);
        m_impl->ApplyMass(*b);
    }
}
void PhysicsWorld::SetGravityScale(BodyHandle h, float scale) {
    BodyRecord* b = m_impl->Body(h);
    if (b && b->type == BodyType::Dynamic) b->body->SetGravityScale(scale);
}
void PhysicsWorld::SetLinearDamping(BodyHandle h, float damping) {
    if (BodyRecord* b = m_impl->Body(h)) b->body->SetLinearDamping(damping);
}
void PhysicsWorld::SetMass(BodyHandle h, float mass) {
    if (BodyRecord* b = m_impl->Body(h)) {
        b->mass = mass > 0 ? mass : 1.0f;
        m_impl->ApplyMass(*b);
    }
}
void PhysicsWorld::SetBodySimulated(BodyHandle h, bool simulated) {
    if (BodyRecord* b = m_impl->Body(h)) b->body->SetEnabled(simulated);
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
    if (def.layer < 0 || def.layer >= LayerMask::LAYER_COUNT) {
        Log::WarningF("PhysicsWorld: layer {} is out of range, using Default", def.layer);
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
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    s.body = bh.index;
    s.serial = w.nextSerial++;
    s.def = def;
    if (s.def.layer < 0 || s.def.layer >= LayerMask::LAYER_COUNT) s.def.layer = 0;
    s.fixtures.clear();
    s.alive = true;
    w.bodies[bh.index].shapes.push_back(index);
    ++w.liveShapes;
    w.BuildFixtures(index);
    return {index, s.generation};
}

void PhysicsWorld::DestroyShape(ShapeHandle h) {
    Impl& w = *m_impl;
    ShapeRecord* s = w.Shape(h);
    if (!s) return;
    w.DestroyFixtures(*s);
    auto& list = w.bodies[s->body].shapes;
    list.erase(std::remove(list.begin(), list.end(), h.index), list.end());
    s->alive = false;
    --w.liveShapes;
    w.freeShapes.push_back(h.index);
}

bool PhysicsWorld::IsValid(ShapeHandle h) const { return m_impl->Shape(h) != nullptr; }

void PhysicsWorld::SetGeometry(ShapeHandle h, const ShapeGeometry& g) {
    ShapeRecord* s = m_impl->Shape(h);
    if (!s) return;
    // The backend cannot reshape a fixture: rebuild it. The pair counts dip to zero
    // and come back at the next step, which the event diff treats as no change.
    m_impl->DestroyFixtures(*s);
    s->def.geometry = g;
    m_impl->BuildFixtures(h.index);
}

void PhysicsWorld::SetShapeEnabled(ShapeHandle h, bool enabled) {
    ShapeRecord* s = m_impl->Shape(h);
    if (!s || s->def.enabled == enabled) return;
    s->def.enabled = enabled;
    if (enabled) m_impl->BuildFixtures(h.index);
    else m_impl->DestroyFixtures(*s);
}

void PhysicsWorld::SetShapeLayer(ShapeHandle h, int layer) {
    ShapeRecord* s = m_impl->Shape(h);
    if (!s || s->def.layer == layer) return;
    if (layer < 0 || layer >= LayerMask::LAYER_COUNT) {
        Log::WarningF("PhysicsWorld: layer {} is out of range", layer);
        return;
    }
    s->def.layer = layer;
    for (b2Fixture* f : s->fixtures) f->Refilter();
}

void PhysicsWorld::SetShapeTrigger(ShapeHandle h, bool isTrigger) {
    ShapeRecord* s = m_impl->Shape(h);
    if (!s || s->def.isTrigger == isTrigger) return;
    m_impl->DestroyFixtures(*s);
    s->def.isTrigger = isTrigger;
    m_impl->BuildFixtures(h.index);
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
    if (!s || s->fixtures.empty()) return {};
    b2AABB total;
    bool first = true;
    const b2Transform& xf = m_impl->bodies[s->body].body->GetTransform();
    for (const b2Fixture* f : s->fixtures) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, xf, 0);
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
        w.RefilterAll();
    }
    if (dt <= 0) return;
    w.world.Step(dt, 8, 3);
    // The backend updates contacts before it moves the bodies; a second pass with
    // no time makes the trigger states match where the bodies ended up.
    w.world.Step(0.0f, 8, 3);
}

std::vector<TriggerEvent> PhysicsWorld::TakeTriggerEvents() {
    Impl& w = *m_impl;
    std::vector<TriggerEvent> ends, begins;
    for (const PairKey& key : w.dirtyPairs) {
        auto it = w.pairs.find(key);
        if (it == w.pairs.end()) continue;
        PairState& p = it->second;
        p.dirty = false;
        bool touching = p.count > 0;
        if (touching != p.reported) {
            p.reported = touching;
            (touching ? begins : ends).push_back({p.a, p.b, p.userA, p.userB, touching});
        }
        if (!touching) w.pairs.erase(it);
    }
    w.dirtyPairs.clear();
    ends.insert(ends.end(), begins.begin(), begins.end());
    return ends;
}

std::vector<ShapeHandle> PhysicsWorld::GetTouching(ShapeHandle h) const {
    std::vector<std::pair<uint64_t, ShapeHandle>> found;
    for (auto& [key, p] : m_impl->pairs) {
        if (!p.reported) continue;
        if (p.a == h && m_impl->Shape(p.b)) found.push_back({m_impl->shapes[p.b.index].serial, p.b});
        else if (p.b == h && m_impl->Shape(p.a)) found.push_back({m_impl->shapes[p.a.index].serial, p.a});
    }
    std::sort(found.begin(), found.end(), [](auto& x, auto& y) { return x.first < y.first; });
    std::vector<ShapeHandle> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

} // namespace bagfire::platform

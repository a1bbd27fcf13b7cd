#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/engine/Time.h"
#include "platform/physics/ShapeMath.h"

namespace bagfire::platform {
namespace {

struct Slot {
    Collider2D* collider = nullptr;
    uint32_t generation = 0;
    // Enters reported and not yet exited, per side: `heard` are the colliders this
    // one got an enter for; `heardBy` those that got an enter for this one.
    std::vector<uint32_t> heard, heardBy;
    // On its live body's own object: the body's pose carries it, so only a scale
    // or layer change can ask anything more of it.
    bool onBody = false;
};

struct State {
    PhysicsWorld world;
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Rigidbody2D*> movingScratch;
    bool queriesHitTriggers = true;
    Vector2 gravity;
    // Scale and layer revisions at the last sync (see SyncTransforms).
    uint64_t scaleRevision = ~0ull, layerRevision = ~0ull;
};

State* g_state = nullptr;
uint32_t g_epoch = 1;
bool g_bodiesSynced = false;

State& S() {
    if (!g_state) {
        g_state = new State();
        // Hooks outlive resets; the first world made installs the step for good.
        static Subscription* step = new Subscription(
            Engine::AddHook(EnginePhase::AfterFixedUpdate, [] { Physics2D::Simulate(Time::fixedDeltaTime()); }));
        (void)step;
        RegisterReset("Physics2D", [] {
            // Components still holding handles into the old world see a new epoch and let go.
            delete g_state;
            g_state = nullptr;
            ++g_epoch;
        });
    }
    return *g_state;
}

uint64_t Pack(uint32_t slot, uint32_t generation) { return (static_cast<uint64_t>(generation) << 32) | slot; }

Collider2D* FromUser(uint64_t user) {
    State& s = S();
    uint32_t slot = static_cast<uint32_t>(user & 0xffffffffu), gen = static_cast<uint32_t>(user >> 32);
    if (slot >= s.slots.size() || s.slots[slot].generation != gen) return nullptr;
    return s.slots[slot].collider;
}

bool Registered(const Collider2D* c, uint32_t slot, uint32_t generation, uint32_t epoch) {
    if (!c || epoch != g_epoch || !g_state) return false;
    return slot < g_state->slots.size() && g_state->slots[slot].generation == generation &&
           g_state->slots[slot].collider == c;
}

bool Hears(uint32_t a, uint32_t b) {
    auto& h = S().slots[a].heard;
    return std::find(h.begin(), h.end(), b) != h.end();
}
void Link(uint32_t a, uint32_t b) {
    S().slots[a].heard.push_back(b);
    S().slots[b].heardBy.push_back(a);
}
void Unlink(uint32_t a, uint32_t b) {
    auto& h = S().slots[a].heard;
    h.erase(std::remove(h.begin(), h.end(), b), h.end());
    auto& hb = S().slots[b].heardBy;
    hb.erase(std::remove(hb.begin(), hb.end(), a), hb.end());
}

BodyType ToBodyType(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Dynamic: return BodyType::Dynamic;
    case RigidbodyType2D::Kinematic: return BodyType::Kinematic;
    case RigidbodyType2D::Static: return BodyType::Static;
    }
    return BodyType::Dynamic;
}

// Reports to every listener on `self`'s object, which must be alive and active.
// `other` is re-checked before each call: a callback may destroy it outright.
void Deliver(Collider2D* self, Collider2D* other, bool enter) {
    GameObject* go = self->gameObject();
    if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return;
    Ref<Collider2D> otherRef(other), selfRef(self);
    std::vector<Ref<Component>> targets;
    for (int i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (dynamic_cast<ITriggerListener2D*>(c)) targets.emplace_back(c);
    }
    for (auto& t : targets) {
        Component* c = t.get();
        if (!c || !otherRef || !selfRef) continue;
        auto* l = dynamic_cast<ITriggerListener2D*>(c);
        if (enter) l->OnTriggerEnter2D(otherRef.get());
        else l->OnTriggerExit2D(otherRef.get());
    }
}

Rigidbody2D* NearestLiveBody(const Collider2D* c) {
    for (Transform* t = c->transform(); t; t = t->parent()) {
        // A body being disabled is no longer active-and-enabled, so it is passed over.
        auto* rb = t->gameObject()->GetComponent<Rigidbody2D>();
        if (rb && rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

ColliderFrame FrameOf(const Collider2D* c, const Rigidbody2D* rb) {
    ColliderFrame f;
    f.transform = c->transform();
    const Transform* body = rb ? rb->transform() : c->transform();
    Vector3 p = body->position();
    f.bodyOrigin = {p.x, p.y};
    f.bodyAngle = body->rotation();
    return f;
}

} // namespace

uint32_t Physics2D::Epoch() { return g_epoch; }

void Physics2D::RegisterComponentTypes() {
    ComponentTypes::Register<Rigidbody2D>("Rigidbody2D");
    ComponentTypes::Register<CircleCollider2D>("CircleCollider2D");
    ComponentTypes::Register<BoxCollider2D>("BoxCollider2D");
    ComponentTypes::Register<PolygonCollider2D>("PolygonCollider2D");
}

PhysicsWorld& Physics2D::World() { return S().world; }

Vector2 Physics2D::gravity() { return S().gravity; }
void Physics2D::SetGravity(Vector2 g) {
    S().gravity = g;
    S().world.SetGravity(g);
}
bool Physics2D::queriesHitTriggers() { return S().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { S().queriesHitTriggers = hit; }

Collider2D* Physics2D::FromShape(ShapeHandle shape) {
    const ShapeDef* def = S().world.GetShapeDef(shape);
    return def ? FromUser(def->userData) : nullptr;
}

Collider2D* Physics2D::FromUserData(uint64_t userData) { return FromUser(userData); }

void Physics2D::Register(Collider2D* c) {
    State& s = S();
    if (!c->isActiveAndEnabled()) return;
    if (Registered(c, c->m_slot, c->m_generation, c->m_epoch)) return;
    uint32_t slot;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(s.slots.size());
        s.slots.emplace_back();
    }
    Slot& sl = s.slots[slot];
    sl.generation = sl.generation + 1 == 0 ? 1 : sl.generation + 1;
    sl.collider = c;
    sl.heard.clear();
    sl.heardBy.clear();
    c->m_slot = slot;
    c->m_generation = sl.generation;
    c->m_epoch = g_epoch;

    Rigidbody2D* rb = NearestLiveBody(c);
    if (rb && !(rb->m_live && rb->m_epoch == g_epoch)) OnBodyLive(rb);
    BodyHandle body;
    if (rb && rb->m_live) {
        body = rb->m_body;
        c->m_rigidbody = rb;
        c->m_ownBody = {};
    } else {
        Vector3 p = c->transform()->position();
        c->m_bodyPos = {p.x, p.y};
        c->m_bodyRot = c->transform()->rotation();
        c->m_ownBody = s.world.CreateBody(BodyType::Static, c->m_bodyPos, c->m_bodyRot);
        c->m_rigidbody = nullptr;
        body = c->m_ownBody;
    }
    ShapeDef def;
    def.geometry = c->BuildGeometry(FrameOf(c, c->m_rigidbody.get()));
    def.isTrigger = c->m_isTrigger;
    c->m_layer = c->gameObject()->layer();
    def.layer = c->m_layer;
    def.userData = Pack(slot, sl.generation);
    c->m_shape = s.world.CreateShape(body, def);
    // The pose signature the geometry was built for.
    ColliderFrame f = FrameOf(c, c->m_rigidbody.get());
    Vector3 wp = c->transform()->position();
    c->m_syncPos = shapemath::Rotate(Vector2{wp.x, wp.y} - f.bodyOrigin, -f.bodyAngle);
    c->m_syncRot = c->transform()->rotation() - f.bodyAngle;
    c->m_syncScale = c->transform()->lossyScale();
    s.slots[slot].onBody = c->m_rigidbody.get() && c->m_rigidbody->transform() == c->transform();
}

void Physics2D::Unregister(Collider2D* c) {
    if (!Registered(c, c->m_slot, c->m_generation, c->m_epoch)) return;
    State& s = S();
    uint32_t slot = c->m_slot;
    // Exits first, while both sides still exist: to every collider that heard an
    // enter from this one, then to this one for each enter it heard.
    Ref<Collider2D> selfRef(c);
    while (!s.slots[slot].heardBy.empty()) {
        uint32_t other = s.slots[slot].heardBy.back();
        Unlink(other, slot);
        Deliver(s.slots[other].collider, c, false);
        if (!selfRef || !Registered(c, c->m_slot, c->m_generation, c->m_epoch)) return;  // gone meanwhile
    }
    while (!s.slots[slot].heard.empty()) {
        uint32_t other = s.slots[slot].heard.back();
        Unlink(slot, other);
        Deliver(c, s.slots[other].collider, false);
        if (!selfRef || !Registered(c, c->m_slot, c->m_generation, c->m_epoch)) return;
    }
    s.world.DestroyShape(c->m_shape);
    if (c->m_ownBody) s.world.DestroyBody(c->m_ownBody);
    c->m_shape = {};
    c->m_ownBody = {};
    c->m_rigidbody = nullptr;
    c->m_epoch = 0;
    Slot& sl = s.slots[slot];
    sl.collider = nullptr;
    sl.generation = sl.generation + 1 == 0 ? 1 : sl.generation + 1;
    s.freeSlots.push_back(slot);
}

void Physics2D::Forget(Collider2D* c) {
    if (!Registered(c, c->m_slot, c->m_generation, c->m_epoch)) return;
    State& s = S();
    uint32_t slot = c->m_slot;
    for (uint32_t other : std::vector<uint32_t>(s.slots[slot].heard)) Unlink(slot, other);
    for (uint32_t other : std::vector<uint32_t>(s.slots[slot].heardBy)) Unlink(other, slot);
    s.world.DestroyShape(c->m_shape);
    if (c->m_ownBody) s.world.DestroyBody(c->m_ownBody);
    c->m_epoch = 0;
    Slot& sl = s.slots[slot];
    sl.collider = nullptr;
    sl.generation = sl.generation + 1 == 0 ? 1 : sl.generation + 1;
    s.freeSlots.push_back(slot);
}

void Physics2D::ForgetBody(Rigidbody2D* rb) {
    if (!rb->m_live || rb->m_epoch != g_epoch || !g_state) return;
    State& s = S();
    s.bodies.erase(std::remove(s.bodies.begin(), s.bodies.end(), rb), s.bodies.end());
    // Its colliders' shapes go with the body; their handles simply stop resolving.
    s.world.DestroyBody(rb->m_body);
    rb->m_live = false;
}

bool Physics2D::IsRegistered(const Collider2D* c) {
    return c && Registered(c, c->m_slot, c->m_generation, c->m_epoch);
}

bool Physics2D::Touching(const Collider2D* a, const Collider2D* b) {
    if (!IsRegistered(a) || !IsRegistered(b)) return false;
    return Hears(a->m_slot, b->m_slot);
}

void Physics2D::OnBodyLive(Rigidbody2D* rb) {
    State& s = S();
    if (rb->m_live && rb->m_epoch == g_epoch) return;
    Transform* t = rb->transform();
    Vector3 p = t->position();
    rb->m_syncPos = {p.x, p.y};
    rb->m_syncRot = t->rotation();
    rb->m_body = s.world.CreateBody(ToBodyType(rb->m_type), rb->m_syncPos, rb->m_syncRot);
    rb->m_live = true;
    rb->m_epoch = g_epoch;
    s.world.SetVelocity(rb->m_body, rb->m_velocity);
    s.world.SetAngularVelocity(rb->m_body, rb->m_angularVelocity);
    s.world.SetGravityScale(rb->m_body, rb->m_gravityScale);
    s.world.SetMass(rb->m_body, rb->m_mass);
    s.world.SetLinearDamping(rb->m_body, rb->m_drag);
    s.world.SetFixedRotation(rb->m_body, rb->m_freezeRotation);
    s.world.SetBodySimulated(rb->m_body, rb->m_simulated);
    s.bodies.push_back(rb);
    // Colliders below that were static or on an outer body now move with this one.
    for (Collider2D* c : rb->GetComponentsInChildren<Collider2D>())
        if (Registered(c, c->m_slot, c->m_generation, c->m_epoch) && NearestLiveBody(c) == rb &&
            c->m_rigidbody.get() != rb) {
            Unregister(c);
            Register(c);
        }
}

void Physics2D::OnBodyDead(Rigidbody2D* rb) {
    if (!rb->m_live || rb->m_epoch != g_epoch) {
        rb->m_live = false;
        return;
    }
    State& s = S();
    rb->m_velocity = s.world.GetVelocity(rb->m_body);
    rb->m_angularVelocity = s.world.GetAngularVelocity(rb->m_body);
    rb->m_live = false;
    s.bodies.erase(std::remove(s.bodies.begin(), s.bodies.end(), rb), s.bodies.end());
    std::vector<Collider2D*> attached;
    for (auto& sl : s.slots)
        if (sl.collider && sl.collider->m_rigidbody.get() == rb) attached.push_back(sl.collider);
    for (Collider2D* c : attached) {
        Unregister(c);
        Register(c);  // as a static collider, or on an outer body (inactive ones stay out)
    }
    s.world.DestroyBody(rb->m_body);
    rb->m_body = {};
}

namespace {
void SyncBody(PhysicsWorld& world, Rigidbody2D* rb, Vector2& syncPos, float& syncRot, BodyHandle body) {
    Transform* t = rb->transform();
    Vector3 p = t->position();
    Vector2 p2{p.x, p.y};
    float r = t->rotation();
    if (p2 != syncPos || r != syncRot) {
        syncPos = p2;
        syncRot = r;
        world.SetTransform(body, p2, r);
    }
}
} // namespace

void Physics2D::SyncCollider(Collider2D* c, bool force) {
    State& s = S();
    if (!Registered(c, c->m_slot, c->m_generation, c->m_epoch)) return;
    Rigidbody2D* body = c->m_rigidbody.get();
    if (body && body->Live() && !g_bodiesSynced) SyncBody(s.world, body, body->m_syncPos, body->m_syncRot, body->m_body);
    int layer = c->gameObject()->layer();
    if (layer != c->m_layer) {
        c->m_layer = layer;
        s.world.SetShapeLayer(c->m_shape, layer);
    }
    Transform* t = c->transform();
    if (body && body->transform() == t) {
        // On the body's own object the shape only changes with the scale.
        Vector3 scale = t->lossyScale();
        if (force || !(scale == c->m_syncScale)) {
            c->m_syncScale = scale;
            s.world.SetGeometry(c->m_shape, c->BuildGeometry(FrameOf(c, body)));
        }
        return;
    }
    Vector3 wp = t->position();
    float wr = t->rotation();
    if (c->m_ownBody) {
        Vector2 p{wp.x, wp.y};
        if (p != c->m_bodyPos || wr != c->m_bodyRot) {
            c->m_bodyPos = p;
            c->m_bodyRot = wr;
            s.world.SetTransform(c->m_ownBody, p, wr);
        }
    }
    ColliderFrame f = FrameOf(c, c->m_rigidbody.get());
    Vector2 rel = shapemath::Rotate(Vector2{wp.x, wp.y} - f.bodyOrigin, -f.bodyAngle);
    float relRot = wr - f.bodyAngle;
    Vector3 scale = t->lossyScale();
    if (force || rel != c->m_syncPos || relRot != c->m_syncRot || !(scale == c->m_syncScale)) {
        c->m_syncPos = rel;
        c->m_syncRot = relRot;
        c->m_syncScale = scale;
        s.world.SetGeometry(c->m_shape, c->BuildGeometry(f));
    }
}

void Physics2D::SyncTransforms() {
    State& s = S();
    for (Rigidbody2D* rb : s.bodies) SyncBody(s.world, rb, rb->m_syncPos, rb->m_syncRot, rb->m_body);
    g_bodiesSynced = true;  // the colliders need not look at their bodies again
    // In a step where no scale, parent or layer changed anywhere, colliders on
    // their body's own object have nothing to catch up with.
    bool unchanged = s.scaleRevision == Transform::ScaleRevision() && s.layerRevision == GameObject::LayerRevision();
    s.scaleRevision = Transform::ScaleRevision();
    s.layerRevision = GameObject::LayerRevision();
    for (size_t i = 0; i < s.slots.size(); ++i) {
        const Slot& sl = s.slots[i];
        if (sl.collider && !(unchanged && sl.onBody)) SyncCollider(sl.collider, false);
    }
    g_bodiesSynced = false;
}

void Physics2D::Simulate(float dt) {
    State& s = S();
    SyncTransforms();
    s.world.Step(dt);
    // A copy: moving a transform may add or drop bodies. Kept between steps so the
    // copy allocates nothing once grown.
    std::vector<Rigidbody2D*>& moving = s.movingScratch;
    moving.assign(s.bodies.begin(), s.bodies.end());
    for (Rigidbody2D* rb : moving) {
        if (rb->m_type == RigidbodyType2D::Static) continue;
        Vector2 p = s.world.GetPosition(rb->m_body);
        float r = s.world.GetAngle(rb->m_body);
        if (p == rb->m_syncPos && r == rb->m_syncRot) continue;
        Transform* t = rb->transform();
        t->SetPosition({p.x, p.y, t->position().z});
        if (r != rb->m_syncRot) t->SetRotation(r);
        Vector3 np = t->position();
        rb->m_syncPos = {np.x, np.y};
        rb->m_syncRot = t->rotation();
        if (rb->m_syncPos != p || rb->m_syncRot != r) s.world.SetTransform(rb->m_body, rb->m_syncPos, rb->m_syncRot);
    }

    for (const TriggerEvent& e : s.world.TakeTriggerEvents()) {
        Collider2D* a = FromUser(e.userDataA);
        Collider2D* b = FromUser(e.userDataB);
        if (!a || !b) continue;  // a side left the world; its exit was reported then
        uint32_t sa = a->m_slot, sb = b->m_slot;
        Ref<Collider2D> ra(a), rbRef(b);
        auto bothLive = [&] {
            return ra && rbRef && Registered(a, sa, e.userDataA >> 32, g_epoch) && Registered(b, sb, e.userDataB >> 32, g_epoch);
        };
        if (e.began) {
            if (Hears(sa, sb) || Hears(sb, sa)) continue;
            Link(sa, sb);
            Deliver(a, b, true);
            // The first callback may have ended the contact (disabled or destroyed a side);
            // then the second side never hears of it.
            if (bothLive() && Hears(sa, sb)) {
                Link(sb, sa);
                Deliver(b, a, true);
            }
        } else {
            if (Hears(sa, sb)) {
                Unlink(sa, sb);
                Deliver(a, b, false);
            }
            if (bothLive() && Hears(sb, sa)) {
                Unlink(sb, sa);
                Deliver(b, a, false);
            }
        }
    }
}

} // namespace bagfire::platform

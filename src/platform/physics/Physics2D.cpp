#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/engine/Time.h"
#include "platform/physics/FlatIndex.h"
#include "platform/physics/HeardLinks.h"
#include "platform/physics/ShapeMath.h"

namespace bagfire::platform {
namespace {

constexpr uint32_t NO_BODY = ~0u;

// One registered collider. What the per-step sync reads is kept apart in
// `SyncEntry`, packed by slot, so that looking at thousands of colliders that
// did not move reads one short record each.
struct Listener {
    Component* component;
    ITriggerListener2D* listener;
};

struct Slot {
    static constexpr uint32_t INLINE_LISTENERS = 2;
    uint32_t body = NO_BODY;  // its live body's slot, when it has one
    uint32_t inBody = 0;      // its place in that body's list
    // The trigger listeners on its object, as of `listenersRevision` of the
    // object's components (revisions are never reused, so a slot taken over by
    // another collider finds its cache out of date). Nearly every object has one
    // or two: those are kept in place, so a report reads no other memory.
    uint64_t listenersRevision = 0;
    uint32_t listenerCount = 0;
    Listener inlineListeners[INLINE_LISTENERS] = {};
    std::vector<Listener> moreListeners;  // all of them, when there are more
    const Listener* listeners() const {
        return listenerCount <= INLINE_LISTENERS ? inlineListeners : moreListeners.data();
    }
};

struct SyncEntry {
    const Transform* transform = nullptr;  // the collider's
    // Its object and the layer its shape has: when some object's layer changed,
    // each collider compares its own here instead of being synced whole.
    const GameObject* gameObject = nullptr;
    int layer = 0;
    // Its pose in its body's frame changes only with the transforms below the body
    // (all of them, to the root, for a collider on a static body of its own).
    const Transform* stopAt = nullptr;
    uint64_t clock = 0;  // Transform::Clock() at its last sync
    bool live = false;
    // On its live body's own object: the body's pose carries it, so only a scale
    // or layer change can ask anything more of it.
    bool onBody = false;
};

// A live body. The pose last exchanged with its transform is kept here rather
// than on the component, so the per-step sync reads this record and the
// transform and nothing else.
struct BodySlot {
    Rigidbody2D* rb = nullptr;
    Transform* transform = nullptr;
    uint64_t clock = 0;  // Transform::Clock() when it last looked at its transform
    BodyHandle body;
    Vector2 syncPos;
    float syncRot = 0;
    uint32_t generation = 0;
    std::vector<uint32_t> colliders;  // slots of the colliders attached to it
};

// Who holds a slot, packed apart from the rest: every query hit and report looks
// its collider up here.
struct Owner {
    Collider2D* collider = nullptr;
    uint32_t generation = 0;
};

struct State {
    PhysicsWorld world;
    std::vector<Slot> slots;
    std::vector<Owner> owners;  // by slot
    std::vector<SyncEntry> syncs;  // by slot
    std::vector<uint32_t> freeSlots;
    // Enters reported and not yet exited: (a, b) when slot a got an enter for b.
    HeardLinks heard;
    std::vector<BodySlot> bodies;
    std::vector<uint32_t> freeBodies;
    std::vector<TriggerEvent> events;       // kept between steps, so taking them allocates nothing
    std::vector<Collider2D*> moveScratch;   // colliders changing body
    ShapeDef def;                           // geometry scratch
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

uint32_t Bump(uint32_t generation) { return generation + 1 == 0 ? 1 : generation + 1; }
uint64_t Pack(uint32_t slot, uint32_t generation) { return (static_cast<uint64_t>(generation) << 32) | slot; }

Collider2D* FromUser(const State& s, uint64_t user) {
    uint32_t slot = static_cast<uint32_t>(user & 0xffffffffu), gen = static_cast<uint32_t>(user >> 32);
    if (slot >= s.owners.size() || s.owners[slot].generation != gen) return nullptr;
    return s.owners[slot].collider;
}
Collider2D* FromUser(uint64_t user) { return FromUser(S(), user); }

bool Registered(const Collider2D* c, uint32_t slot, uint32_t generation, uint32_t epoch) {
    if (!c || epoch != g_epoch || !g_state) return false;
    return slot < g_state->owners.size() && g_state->owners[slot].generation == generation &&
           g_state->owners[slot].collider == c;
}

bool Hears(uint32_t a, uint32_t b) { return S().heard.Hears(a, b); }
bool Link(uint32_t a, uint32_t b) { return S().heard.Link(a, b); }
bool Unlink(uint32_t a, uint32_t b) { return S().heard.Unlink(a, b); }

using Life = std::shared_ptr<detail::LifeToken>;

BodyType ToBodyType(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Dynamic: return BodyType::Dynamic;
    case RigidbodyType2D::Kinematic: return BodyType::Kinematic;
    case RigidbodyType2D::Static: return BodyType::Static;
    }
    return BodyType::Dynamic;
}

bool StillOn(const GameObject* go, const Component* c) {
    for (int i = 0; i < go->componentCount(); ++i)
        if (go->GetComponentAt(i) == c) return true;
    return false;
}

// Reports to every listener on the object of `self` (in slot `slot`), which must
// be alive and active. The listeners are those present when the report starts;
// before each call both colliders are checked through their life tokens (which
// the caller holds), since a callback may destroy either outright, and so is the
// listener when the object's components changed.
void Deliver(uint32_t slot, Collider2D* self, Collider2D* other, bool enter, const detail::LifeToken& selfLife,
             const detail::LifeToken& otherLife) {
    GameObject* go = self->gameObject();
    if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return;
    Slot& sl = S().slots[slot];
    uint64_t revision = go->componentRevision();
    if (sl.listenersRevision != revision) {
        // In place while they fit; all of them in the slot's own list once they do not.
        uint32_t n = 0;
        sl.moreListeners.clear();
        for (int i = 0; i < go->componentCount(); ++i) {
            Component* c = go->GetComponentAt(i);
            auto* l = dynamic_cast<ITriggerListener2D*>(c);
            if (!l) continue;
            if (n < Slot::INLINE_LISTENERS) sl.inlineListeners[n] = {c, l};
            else if (n == Slot::INLINE_LISTENERS)
                sl.moreListeners.assign(sl.inlineListeners, sl.inlineListeners + Slot::INLINE_LISTENERS);
            if (n >= Slot::INLINE_LISTENERS) sl.moreListeners.push_back({c, l});
            ++n;
        }
        sl.listenerCount = n;
        sl.listenersRevision = revision;
    }
    const size_t count = sl.listenerCount;
    if (!count) return;
    // A copy on the stack: callbacks may register colliders and so move the slots.
    // Left uninitialised: only the entries copied in are read.
    constexpr size_t INLINE = 8;
    Listener inlineTargets[INLINE];
    std::vector<Listener> manyTargets;
    const Listener* targets = inlineTargets;
    if (count > INLINE) {
        manyTargets = sl.moreListeners;
        targets = manyTargets.data();
    } else {
        std::copy_n(sl.listeners(), count, inlineTargets);
    }
    for (size_t i = 0; i < count; ++i) {
        if (!selfLife.alive || !otherLife.alive) return;
        if (go->componentRevision() != revision && !StillOn(go, targets[i].component)) continue;
        if (enter) targets[i].listener->OnTriggerEnter2D(other);
        else targets[i].listener->OnTriggerExit2D(other);
    }
}

// The physics components are final classes, so an exact type check finds them:
// far cheaper than a dynamic_cast on paths that walk every component of an
// object each time a pooled object comes into use.
Rigidbody2D* AsBody(Component* c) { return typeid(*c) == typeid(Rigidbody2D) ? static_cast<Rigidbody2D*>(c) : nullptr; }
Collider2D* AsCollider(Component* c) {
    const std::type_info& t = typeid(*c);
    if (t == typeid(CircleCollider2D)) return static_cast<CircleCollider2D*>(c);
    if (t == typeid(BoxCollider2D)) return static_cast<BoxCollider2D*>(c);
    if (t == typeid(PolygonCollider2D)) return static_cast<PolygonCollider2D*>(c);
    return nullptr;
}

Rigidbody2D* NearestLiveBody(const Collider2D* c) {
    for (Transform* t = c->transform(); t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        // A body being disabled is no longer active-and-enabled, so it is passed over.
        for (int i = 0; i < go->componentCount(); ++i)
            if (Rigidbody2D* rb = AsBody(go->GetComponentAt(i))) {
                if (rb->isActiveAndEnabled()) return rb;
                break;  // the first body on an object decides, as GetComponent would
            }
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

// Takes the collider out of its body's list.
void DetachFromBody(uint32_t slot) {
    State& s = S();
    Slot& sl = s.slots[slot];
    if (sl.body == NO_BODY) return;
    auto& list = s.bodies[sl.body].colliders;
    uint32_t moved = list.back();
    list[sl.inBody] = moved;
    s.slots[moved].inBody = sl.inBody;
    list.pop_back();
    sl.body = NO_BODY;
}

// Frees a collider's slot once its shape has left the world.
void ReleaseSlot(uint32_t slot) {
    State& s = S();
    DetachFromBody(slot);
    Owner& o = s.owners[slot];
    o = {nullptr, Bump(o.generation)};
    s.syncs[slot].live = false;
    s.freeSlots.push_back(slot);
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

int Physics2D::CollidersOf(const std::vector<ShapeHit>& hits, std::vector<Collider2D*>& out) {
    const State& s = S();
    out.clear();
    for (const ShapeHit& h : hits)
        if (Collider2D* c = FromUser(s, h.userData); c && (s.queriesHitTriggers || !c->isTrigger())) out.push_back(c);
    return static_cast<int>(out.size());
}

void Physics2D::Register(Collider2D* c) {
    State& s = S();
    if (!c->isActiveAndEnabled()) return;
    if (Registered(c, c->m_slot, c->m_generation, c->m_epoch)) return;
    bool fresh;
    uint32_t slot = TakeIndex(s.freeSlots, s.slots.size(), fresh);
    if (fresh) {
        s.slots.emplace_back();
        s.syncs.emplace_back();
        s.owners.emplace_back();
    }
    Owner& owner = s.owners[slot];
    owner = {c, Bump(owner.generation)};
    s.heard.Clear(slot);
    s.slots[slot].body = NO_BODY;
    c->m_slot = slot;
    c->m_generation = owner.generation;
    c->m_epoch = g_epoch;

    Rigidbody2D* rb = NearestLiveBody(c);
    if (rb && !(rb->m_live && rb->m_epoch == g_epoch)) OnBodyLive(rb);
    BodyHandle body;
    if (rb && rb->m_live) {
        body = rb->m_body;
        c->m_rigidbody = rb;
        c->m_ownBody = {};
        Slot& attached = s.slots[slot];
        attached.body = rb->m_slot;
        auto& list = s.bodies[rb->m_slot].colliders;
        attached.inBody = static_cast<uint32_t>(list.size());
        list.push_back(slot);
    } else {
        Vector3 p = c->transform()->position();
        c->m_bodyPos = {p.x, p.y};
        c->m_bodyRot = c->transform()->rotation();
        c->m_ownBody = s.world.CreateBody(BodyType::Static, c->m_bodyPos, c->m_bodyRot);
        c->m_rigidbody = nullptr;
        body = c->m_ownBody;
    }
    ShapeDef& def = s.def;
    c->BuildGeometry(FrameOf(c, c->m_rigidbody.get()), def.geometry);
    def.isTrigger = c->m_isTrigger;
    c->m_layer = c->gameObject()->layer();
    def.layer = c->m_layer;
    def.userData = Pack(slot, c->m_generation);
    c->m_shape = s.world.CreateShape(body, def);
    // The pose signature the geometry was built for.
    ColliderFrame f = FrameOf(c, c->m_rigidbody.get());
    Vector3 wp = c->transform()->position();
    c->m_syncPos = shapemath::Rotate(Vector2{wp.x, wp.y} - f.bodyOrigin, -f.bodyAngle);
    c->m_syncRot = c->transform()->rotation() - f.bodyAngle;
    c->m_syncScale = c->transform()->lossyScale();
    SyncEntry& e = s.syncs[slot];
    e.transform = c->transform();
    e.gameObject = c->gameObject();
    e.layer = c->m_layer;
    e.stopAt = c->m_rigidbody.get() ? c->m_rigidbody->transform() : nullptr;
    e.clock = Transform::Clock();
    e.live = true;
    e.onBody = e.stopAt == e.transform;
}

void Physics2D::Unregister(Collider2D* c) {
    if (!Registered(c, c->m_slot, c->m_generation, c->m_epoch)) return;
    State& s = S();
    uint32_t slot = c->m_slot;
    // Exits first, while both sides still exist: to every collider that heard an
    // enter from this one, then to this one for each enter it heard.
    const Life selfLife = c->lifeToken();
    for (uint32_t other = s.heard.LastHeardBy(slot); other != HeardLinks::NONE; other = S().heard.LastHeardBy(slot)) {
        Collider2D* o = S().owners[other].collider;
        const Life otherLife = o->lifeToken();
        Unlink(other, slot);
        Deliver(other, o, c, false, *otherLife, *selfLife);
        if (!selfLife->alive || !Registered(c, c->m_slot, c->m_generation, c->m_epoch)) return;  // gone meanwhile
    }
    for (uint32_t other = S().heard.LastHeard(slot); other != HeardLinks::NONE; other = S().heard.LastHeard(slot)) {
        Collider2D* o = S().owners[other].collider;
        const Life otherLife = o->lifeToken();
        Unlink(slot, other);
        Deliver(slot, c, o, false, *selfLife, *otherLife);
        if (!selfLife->alive || !Registered(c, c->m_slot, c->m_generation, c->m_epoch)) return;
    }
    s.world.DestroyShape(c->m_shape);
    if (c->m_ownBody) s.world.DestroyBody(c->m_ownBody);
    c->m_shape = {};
    c->m_ownBody = {};
    c->m_rigidbody = nullptr;
    c->m_epoch = 0;
    ReleaseSlot(slot);
}

void Physics2D::Forget(Collider2D* c) {
    if (!Registered(c, c->m_slot, c->m_generation, c->m_epoch)) return;
    State& s = S();
    uint32_t slot = c->m_slot;
    s.heard.Clear(slot);
    s.world.DestroyShape(c->m_shape);
    if (c->m_ownBody) s.world.DestroyBody(c->m_ownBody);
    c->m_epoch = 0;
    ReleaseSlot(slot);
}

void Physics2D::ForgetBody(Rigidbody2D* rb) {
    if (!rb->m_live || rb->m_epoch != g_epoch || !g_state) return;
    State& s = S();
    BodySlot& bs = s.bodies[rb->m_slot];
    // Its colliders' shapes go with the body; their handles simply stop resolving.
    for (uint32_t slot : bs.colliders) {
        s.slots[slot].body = NO_BODY;
        s.syncs[slot].stopAt = nullptr;
        s.syncs[slot].onBody = false;
    }
    bs.colliders.clear();
    bs.rb = nullptr;
    bs.generation = Bump(bs.generation);
    s.freeBodies.push_back(rb->m_slot);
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

namespace {
// Colliders on the body's object or below it, on active objects, into `out`.
void CollidersBelow(const Transform* t, std::vector<Collider2D*>& out) {
    const GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    for (int i = 0; i < go->componentCount(); ++i)
        if (Collider2D* c = AsCollider(go->GetComponentAt(i))) out.push_back(c);
    for (const Transform* child : t->children()) CollidersBelow(child, out);
}
} // namespace

void Physics2D::OnBodyLive(Rigidbody2D* rb) {
    State& s = S();
    if (rb->m_live && rb->m_epoch == g_epoch) return;
    Transform* t = rb->transform();
    Vector3 p = t->position();
    bool fresh;
    uint32_t slot = TakeIndex(s.freeBodies, s.bodies.size(), fresh);
    if (fresh) {
        // Room for a unit's few colliders from the start: a slot taken by one body
        // and then another never grows its list while the battle runs.
        s.bodies.emplace_back();
        s.bodies.back().colliders.reserve(4);
    }
    BodySlot& bs = s.bodies[slot];
    bs.rb = rb;
    bs.generation = Bump(bs.generation);
    bs.transform = t;
    bs.clock = Transform::Clock();
    bs.syncPos = {p.x, p.y};
    bs.syncRot = t->rotation();
    bs.colliders.clear();
    rb->m_slot = slot;
    rb->m_body = s.world.CreateBody(ToBodyType(rb->m_type), bs.syncPos, bs.syncRot, Pack(slot, bs.generation));
    bs.body = rb->m_body;
    rb->m_live = true;
    rb->m_epoch = g_epoch;
    s.world.SetVelocity(rb->m_body, rb->m_velocity);
    s.world.SetAngularVelocity(rb->m_body, rb->m_angularVelocity);
    s.world.SetGravityScale(rb->m_body, rb->m_gravityScale);
    s.world.SetMass(rb->m_body, rb->m_mass);
    s.world.SetLinearDamping(rb->m_body, rb->m_drag);
    s.world.SetFixedRotation(rb->m_body, rb->m_freezeRotation);
    s.world.SetBodySimulated(rb->m_body, rb->m_simulated);
    s.world.SetContinuous(rb->m_body, rb->m_continuous);
    // Colliders below that were static or on an outer body now move with this one.
    // The scratch list is taken while in use: a callback below may come back here.
    std::vector<Collider2D*> below = std::move(s.moveScratch);
    below.clear();
    CollidersBelow(t, below);
    for (Collider2D* c : below)
        if (Registered(c, c->m_slot, c->m_generation, c->m_epoch) && NearestLiveBody(c) == rb &&
            c->m_rigidbody.get() != rb) {
            Unregister(c);
            Register(c);
        }
    below.clear();
    S().moveScratch = std::move(below);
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
    uint32_t bodySlot = rb->m_slot;
    std::vector<Collider2D*> attached = std::move(s.moveScratch);
    attached.clear();
    for (uint32_t slot : s.bodies[bodySlot].colliders) attached.push_back(s.owners[slot].collider);
    for (Collider2D* c : attached) {
        Unregister(c);
        Register(c);  // as a static collider, or on an outer body (inactive ones stay out)
    }
    attached.clear();
    State& after = S();
    after.moveScratch = std::move(attached);
    BodySlot& bs = after.bodies[bodySlot];
    for (uint32_t slot : bs.colliders) after.slots[slot].body = NO_BODY;  // registered anew meanwhile
    bs.colliders.clear();
    bs.rb = nullptr;
    bs.generation = Bump(bs.generation);
    after.freeBodies.push_back(bodySlot);
    after.world.DestroyBody(rb->m_body);
    rb->m_body = {};
}

namespace {
void SyncBody(PhysicsWorld& world, BodySlot& bs) {
    Vector3 p = bs.transform->position();
    Vector2 p2{p.x, p.y};
    float r = bs.transform->rotation();
    if (p2 == bs.syncPos && r == bs.syncRot) return;
    bs.syncPos = p2;
    bs.syncRot = r;
    world.SetTransform(bs.body, p2, r);
}
} // namespace

void Physics2D::PlaceBody(Rigidbody2D* rb, const Vector2* position, const float* rotation) {
    State& s = S();
    BodySlot& bs = s.bodies[rb->m_slot];
    if (position) bs.syncPos = *position;
    if (rotation) bs.syncRot = *rotation;
    s.world.SetTransform(bs.body, bs.syncPos, bs.syncRot);
}

void Physics2D::SyncCollider(Collider2D* c, bool force) {
    State& s = S();
    if (!Registered(c, c->m_slot, c->m_generation, c->m_epoch)) return;
    Rigidbody2D* body = c->m_rigidbody.get();
    if (body && body->Live() && !g_bodiesSynced) SyncBody(s.world, s.bodies[body->m_slot]);
    int layer = c->gameObject()->layer();
    if (layer != c->m_layer) {
        c->m_layer = layer;
        s.syncs[c->m_slot].layer = layer;
        s.world.SetShapeLayer(c->m_shape, layer);
    }
    Transform* t = c->transform();
    if (body && body->transform() == t) {
        // On the body's own object the shape only changes with the scale.
        Vector3 scale = t->lossyScale();
        if (force || !(scale == c->m_syncScale)) {
            c->m_syncScale = scale;
            c->BuildGeometry(FrameOf(c, body), s.def.geometry);
            s.world.SetGeometry(c->m_shape, s.def.geometry);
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
        c->BuildGeometry(f, s.def.geometry);
        s.world.SetGeometry(c->m_shape, s.def.geometry);
    }
}

void Physics2D::SyncTransforms() {
    State& s = S();
    uint64_t now = Transform::Clock();
    // Transforms lie all over memory and nearly every one is read: the ones a few
    // entries ahead are asked for early, so the walk is not one wait per body.
    constexpr size_t AHEAD = 8;
    auto ahead = [](const void* object, size_t size) {
        for (size_t at = 0; at < size; at += 64) __builtin_prefetch(static_cast<const char*>(object) + at);
    };
    // Only bodies whose transform (or a parent) changed since they last looked.
    for (size_t i = 0; i < s.bodies.size(); ++i) {
        if (i + AHEAD < s.bodies.size() && s.bodies[i + AHEAD].rb) ahead(s.bodies[i + AHEAD].transform, sizeof(Transform));
        BodySlot& bs = s.bodies[i];
        if (!bs.rb || !bs.transform->ChangedSince(bs.clock)) continue;
        bs.clock = now;
        SyncBody(s.world, bs);
    }
    g_bodiesSynced = true;  // the colliders need not look at their bodies again
    // A collider's shape in its body's frame changes with the transforms between
    // it and its body (never for a collider on its body's own object) and with
    // the world scale, which changes only with a scale or parent of a transform on
    // its way to the root: in a step where none changed anywhere, that walk is
    // skipped. A layer change is stamped on no transform: in a step where some
    // object's layer was set, each collider compares its object's layer.
    const bool scalesSame = s.scaleRevision == Transform::ScaleRevision();
    const bool layersSame = s.layerRevision == GameObject::LayerRevision();
    s.scaleRevision = Transform::ScaleRevision();
    s.layerRevision = GameObject::LayerRevision();
    for (size_t i = 0; i < s.syncs.size(); ++i) {
        if (i + AHEAD < s.syncs.size() && s.syncs[i + AHEAD].live) {
            const SyncEntry& next = s.syncs[i + AHEAD];
            if (!next.onBody || !scalesSame) ahead(next.transform, sizeof(Transform));
            if (!layersSame) ahead(next.gameObject, sizeof(GameObject));
        }
        SyncEntry& e = s.syncs[i];
        if (!e.live) continue;
        if ((layersSame || e.gameObject->layer() == e.layer) &&
            !(!e.onBody && e.transform->ChangedSince(e.clock, e.stopAt)) &&
            (scalesSame || !e.transform->ScaleChangedSince(e.clock)))
            continue;
        e.clock = now;
        SyncCollider(s.owners[i].collider, false);
    }
    g_bodiesSynced = false;
}

void Physics2D::Simulate(float dt) {
    State& s = S();
    SyncTransforms();
    s.world.Step(dt);
    // Poses the step changed go back to their transforms. Moving a transform runs
    // no game code, so the world's list stays as it is meanwhile.
    for (BodyHandle h : s.world.MovedBodies()) {
        uint64_t user = s.world.GetBodyUserData(h);
        uint32_t slot = static_cast<uint32_t>(user & 0xffffffffu);
        if (slot >= s.bodies.size() || s.bodies[slot].generation != static_cast<uint32_t>(user >> 32)) continue;
        BodySlot& bs = s.bodies[slot];
        Rigidbody2D* rb = bs.rb;
        if (!rb || rb->m_type == RigidbodyType2D::Static) continue;
        Vector2 p = s.world.GetPosition(bs.body);
        float r = s.world.GetAngle(bs.body);
        if (p == bs.syncPos && r == bs.syncRot) continue;
        Transform* t = bs.transform;
        t->SetPosition({p.x, p.y, t->position().z});
        if (r != bs.syncRot) t->SetRotation(r);
        Vector3 np = t->position();
        bs.syncPos = {np.x, np.y};
        bs.syncRot = t->rotation();
        if (bs.syncPos != p || bs.syncRot != r) s.world.SetTransform(bs.body, bs.syncPos, bs.syncRot);
        bs.clock = Transform::Clock();  // its own write is not a change to take over
    }

    // The reports are taken into a kept buffer; held aside while delivered, in
    // case a callback steps the physics itself.
    std::vector<TriggerEvent> events = std::move(s.events);
    s.world.TakeTriggerEvents(events);
    // Reports name colliders all over memory: the owners of the reports a little
    // ahead, and then their colliders, are asked for early so each report finds
    // them at hand. (Only a hint: a callback may change the tables meanwhile.)
    constexpr size_t OWNERS_AHEAD = 8, COLLIDERS_AHEAD = 4;
    auto slotOf = [](uint64_t user) { return static_cast<uint32_t>(user & 0xffffffffu); };
    auto ownerAhead = [&](uint64_t user) {
        const State& now = S();
        if (slotOf(user) < now.owners.size()) __builtin_prefetch(&now.owners[slotOf(user)]);
    };
    auto colliderAhead = [&](uint64_t user) {
        const State& now = S();
        if (slotOf(user) >= now.owners.size()) return;
        if (const Collider2D* c = now.owners[slotOf(user)].collider) {
            __builtin_prefetch(c);
            __builtin_prefetch(reinterpret_cast<const char*>(c) + 64);
        }
    };
    for (size_t k = 0; k < events.size(); ++k) {
        if (k + OWNERS_AHEAD < events.size()) {
            ownerAhead(events[k + OWNERS_AHEAD].userDataA);
            ownerAhead(events[k + OWNERS_AHEAD].userDataB);
        }
        if (k + COLLIDERS_AHEAD < events.size()) {
            colliderAhead(events[k + COLLIDERS_AHEAD].userDataA);
            colliderAhead(events[k + COLLIDERS_AHEAD].userDataB);
        }
        const TriggerEvent& e = events[k];
        Collider2D* a = FromUser(e.userDataA);
        Collider2D* b = FromUser(e.userDataB);
        if (!a || !b) continue;  // a side left the world; its exit was reported then
        // A collider found by its user data holds that slot.
        const uint32_t sa = slotOf(e.userDataA), sb = slotOf(e.userDataB);
        // Each side's token is held for the whole report: a callback may destroy either.
        const Life la = a->lifeToken(), lb = b->lifeToken();
        auto bothLive = [&] {
            return la->alive && lb->alive && Registered(a, sa, e.userDataA >> 32, g_epoch) &&
                   Registered(b, sb, e.userDataB >> 32, g_epoch);
        };
        if (e.began) {
            if (Hears(sb, sa) || !Link(sa, sb)) continue;  // heard already, either way
            Deliver(sa, a, b, true, *la, *lb);
            // The first callback may have ended the contact (disabled or destroyed a side);
            // then the second side never hears of it.
            if (bothLive() && Hears(sa, sb)) {
                Link(sb, sa);
                Deliver(sb, b, a, true, *lb, *la);
            }
        } else {
            if (Unlink(sa, sb)) Deliver(sa, a, b, false, *la, *lb);
            if (bothLive() && Unlink(sb, sa)) Deliver(sb, b, a, false, *lb, *la);
        }
    }
    events.clear();
    S().events = std::move(events);
}

} // namespace bagfire::platform

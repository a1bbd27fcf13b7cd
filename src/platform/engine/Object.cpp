/*
 * Gives engine objects their identity and life token, queues or performs their destruction, and
 * finds components by type. A queued destruction goes into the world's pending list with the
 * token, so the destruction pass can tell whether the object is still there. The ordered searches
 * all follow one order: loaded scenes first, then the scene that survives loads, parents before
 * children. The search for a first match works from the per-type census and compares positions,
 * and falls back to walking the hierarchy when that would cost more or a path is too deep.
 */
#include "platform/engine/Object.h"

#include "platform/core/Log.h"
#include "platform/engine/World.h"

namespace bagfire::platform {

// The life token is made with the object: a pooled object taken into use for the
// first time then allocates nothing.
Object::Object() : m_instanceId(detail::W().nextInstanceId++), m_life(std::make_shared<detail::LifeToken>()) {}
Object::Object(std::string name)
    : m_name(std::move(name)), m_instanceId(detail::W().nextInstanceId++), m_life(std::make_shared<detail::LifeToken>()) {}

Object::~Object() {
    // Refs hold the same token, so this turns them null at once, while the token itself lives on
    // for as long as one of them keeps it. As the base destructor it runs after the derived ones;
    // until then a Ref still yields the object.
    if (m_life) m_life->alive = false;
    detail::FreedWatch::NoteFreed(this);
}

const std::shared_ptr<detail::LifeToken>& Object::NewLifeToken() const {
    if (!m_life) m_life = std::make_shared<detail::LifeToken>();
    return m_life;
}

void Object::Destroy(Object* obj, float delaySeconds) {
    if (!obj) return;
    auto& w = detail::W();
    if (auto* c = dynamic_cast<Component*>(obj); c && c->gameObject() && c == c->gameObject()->transform()) {
        Log::Error("Destroying a Transform is not allowed; destroy its game object instead");
        return;
    }
    // An immediate request marks the object, and repeats are dropped here. A delayed one leaves
    // the mark unset, so IsDestroyed stays false while it waits and several may be queued; once
    // one has freed the object, the dead token makes the pass skip the others. With world time 10
    // and a delay of 2, the entry falls due at 12.
    if (delaySeconds <= 0.0f) {
        if (obj->m_destroyRequested) return;
        obj->m_destroyRequested = true;
    }
    w.pendingDestroy.push_back({obj, obj->lifeToken(), w.time + (delaySeconds > 0.0f ? delaySeconds : 0.0f)});
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj) return;
    auto& w = detail::W();
    if (auto* go = dynamic_cast<GameObject*>(obj)) w.DestroyObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(obj)) w.DestroyComponentNow(c);
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (!obj) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (!go || go->m_dying) return;
    if (go->transform()->parent()) {
        Log::WarningF("DontDestroyOnLoad only works for root game objects ('{}' has a parent)", go->name());
        return;
    }
    auto& w = detail::W();
    if (!w.dontDestroyScene) {
        w.dontDestroyScene = std::make_unique<detail::SceneData>();
        w.dontDestroyScene->handle = w.nextSceneHandle++;
        w.dontDestroyScene->name = "DontDestroyOnLoad";
    }
    if (go->m_sceneHandle == w.dontDestroyScene->handle) return;
    // The old scene is found through the object's handle, so this has to happen before
    // SetSceneRecursive overwrites it.
    if (auto* s = w.SceneOf(go)) std::erase(s->roots, go);
    w.dontDestroyScene->roots.push_back(go);
    w.SetSceneRecursive(go, w.dontDestroyScene->handle);
}

std::vector<Component*> Object::AllComponents(bool includeInactive) {
    std::vector<Component*> out;
    auto& w = detail::W();
    // A lambda cannot name itself, so it is passed in as `self` for the recursion. Returning on an
    // inactive or dying object skips its whole subtree too.
    auto visit = [&](auto& self, GameObject* go) -> void {
        if (go->m_dying || (!includeInactive && !go->m_activeInHierarchy)) return;
        for (auto& c : go->m_components)
            if (!c->m_dying) out.push_back(c.get());
        for (Transform* t : go->transform()->children()) self(self, t->gameObject());
    };
    for (auto& s : w.scenes)
        for (GameObject* g : s->roots) visit(visit, g);
    if (w.dontDestroyScene)
        for (GameObject* g : w.dontDestroyScene->roots) visit(visit, g);
    return out;
}

namespace {
// Which of two items of `list` comes first (both are in it).
template <class List, class Item>
bool ComesFirst(const List& list, const Item* a, const Item* b) {
    for (const auto* x : list) {
        if (x == a) return true;
        if (x == b) return false;
    }
    return false;
}

} // namespace

namespace detail {

// Works out where the ordered walk would meet `c`, or answers No when the walk would not reach it.
// `out` is complete only when the answer is Yes.
Located World::Locate(Component* c, bool includeInactive, SearchPlace& out) {
    if (c->m_dying) return Located::No;
    GameObject* go = c->m_gameObject;
    if (!go) return Located::No;
    GameObject* up[SearchPlace::MAX_DEPTH];
    int n = 0;
    for (GameObject* g = go; g;) {
        if (g->m_dying || (!includeInactive && !g->m_activeInHierarchy)) return Located::No;
        // The path arrays have a fixed size, so a deeper object is reported rather than cut short;
        // FirstComponent then switches to the walk.
        if (n == SearchPlace::MAX_DEPTH) return Located::TooDeep;
        up[n++] = g;
        Transform* parent = g->transform()->parent();
        g = parent ? parent->gameObject() : nullptr;
    }
    auto& w = W();
    const int handle = up[n - 1]->m_sceneHandle;
    out.rank = -1;
    for (size_t i = 0; i < w.scenes.size(); ++i)
        if (w.scenes[i]->handle == handle) {
            out.rank = static_cast<int>(i);
            out.scene = w.scenes[i].get();
            break;
        }
    if (out.rank < 0 && w.dontDestroyScene && w.dontDestroyScene->handle == handle) {
        // Ranks after every loaded scene: with three scenes holding ranks 0 to 2, this one gets 3,
        // just as the walk visits it last.
        out.rank = static_cast<int>(w.scenes.size());
        out.scene = w.dontDestroyScene.get();
    }
    if (out.rank < 0) return Located::No;
    out.component = c;
    out.depth = n;
    // `up` was filled from the object to its root; reversed, two paths can be compared from the
    // root down. Child, parent, root becomes root, parent, child.
    for (int i = 0; i < n; ++i) out.path[i] = up[n - 1 - i];
    return Located::Yes;
}

// Decides which place the walk meets first: by scene rank, then at the first step where the paths
// part. For root-A and root-B they part at index 1, so the order of A and B among the root's
// children decides.
bool World::Precedes(const SearchPlace& a, const SearchPlace& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    int i = 0;
    while (i < a.depth && i < b.depth && a.path[i] == b.path[i]) ++i;
    if (i == a.depth && i == b.depth) {
        // One object: its components in order.
        for (auto& c : a.path[i - 1]->m_components) {
            if (c.get() == a.component) return true;
            if (c.get() == b.component) return false;
        }
        return false;
    }
    // An object's components come before those of the objects below it.
    if (i == a.depth) return true;
    if (i == b.depth) return false;
    // Different roots of one scene have no common parent, so the scene's root list gives their
    // order.
    if (i == 0) return ComesFirst(a.scene->roots, a.path[0], b.path[0]);
    return ComesFirst(a.path[i - 1]->transform()->children(), a.path[i]->transform(), b.path[i]->transform());
}

} // namespace detail

Component* Object::FirstComponent(bool includeInactive, const detail::CastMemo& memo, bool (*match)(Component*)) {
    // The census holds each type's components: only those of the types that cast are
    // looked at. With many of them the walk, which stops at the first, is cheaper.
    constexpr int MAX_CANDIDATES = 16;
    using detail::TypeCensus;
    detail::SearchPlace places[2];
    int best = -1;
    int candidates = 0;
    const size_t types = TypeCensus::TypeCount();
    for (size_t t = 0; t < types; ++t) {
        const std::vector<Component*>& members = TypeCensus::MembersAt(t);
        if (members.empty()) continue;
        std::ptrdiff_t offset = 0;
        const bool known = memo.Find(TypeCensus::TypeAt(t), offset);
        if (known && offset == detail::CastMemo::NONE) continue;
        bool casts = known;
        for (size_t i = 0; i < members.size(); ++i) {
            // One slot keeps the best place so far and the other takes the next candidate. A
            // better candidate wins by switching `best` to its slot, which avoids copying a path.
            detail::SearchPlace& here = places[best == 0 ? 1 : 0];
            const detail::Located at = detail::World::Locate(members[i], includeInactive, here);
            if (at == detail::Located::TooDeep) return FirstComponentByWalk(includeInactive, match);
            if (at == detail::Located::No) continue;
            // Only a component the walk would reach is asked (it is whole, not being torn down).
            if (!casts && !(casts = match(members[i]))) break;
            // Counts reachable matches across all types; the seventeenth gives up on comparing and
            // walks instead.
            if (++candidates > MAX_CANDIDATES) return FirstComponentByWalk(includeInactive, match);
            if (best < 0 || detail::World::Precedes(here, places[best])) best = &here == &places[0] ? 0 : 1;
        }
    }
    return best < 0 ? nullptr : places[best].component;
}

Component* Object::FirstComponentByWalk(bool includeInactive, bool (*match)(Component*)) {
    auto& w = detail::W();
    auto visit = [&](auto& self, GameObject* go) -> Component* {
        if (go->m_dying || (!includeInactive && !go->m_activeInHierarchy)) return nullptr;
        for (auto& c : go->m_components)
            if (!c->m_dying && match(c.get())) return c.get();
        for (Transform* t : go->transform()->children())
            if (Component* found = self(self, t->gameObject())) return found;
        return nullptr;
    };
    for (auto& s : w.scenes)
        for (GameObject* g : s->roots)
            if (Component* found = visit(visit, g)) return found;
    if (w.dontDestroyScene)
        for (GameObject* g : w.dontDestroyScene->roots)
            if (Component* found = visit(visit, g)) return found;
    return nullptr;
}

} // namespace bagfire::platform

// Going live and dead, destruction, and the per-frame callback passes.
#include <algorithm>
#include <exception>
#include <utility>

#include "platform/core/Log.h"
#include "platform/engine/World.h"

namespace bagfire::platform::detail {

namespace {
// A callback that throws is logged and the frame goes on, as the engine does; the
// exception never leaves the engine.
template <class F>
void Guarded(const char* what, const Component* c, const FreedWatch& alive, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::ErrorF("{} of '{}' threw: {}", what, alive ? c->name() : std::string("(destroyed)"), e.what());
    } catch (...) {
        Log::ErrorF("{} of '{}' threw", what, alive ? c->name() : std::string("(destroyed)"));
    }
}

template <class F>
void Guarded(const char* what, const Component* c, F&& f) {
    FreedWatch alive(c);
    Guarded(what, c, alive, std::forward<F>(f));
}

// The per-frame calls skip the Ref: only the failure path needs to know whether c survived.
template <class F>
void GuardedHot(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::ErrorF("{} threw: {}", what, e.what());
    } catch (...) {
        Log::ErrorF("{} threw", what);
    }
}
} // namespace

void World::MakeLive(Component* c) {
    GameObject* go = c->m_gameObject;
    if (!go || c->m_dying || !go->m_activeInHierarchy) return;
    if (buildDepth > 0) {
        buildQueue.emplace_back(c);
        return;
    }
    FreedWatch self(c);
    if (!c->m_awoken) {
        c->m_awoken = true;
        Guarded("Awake", c, self, [c] { c->Awake(); });
        // Awake may have deactivated or destroyed its own object.
        if (!self || c->m_dying || !go->m_activeInHierarchy) return;
    }
    if (!c->m_enabled || c->m_live) return;
    c->m_live = true;
    if (!c->m_started) lists[LIST_START].Add(c);
    if (!(c->m_noCallbacks & Component::NO_FIXED)) lists[LIST_FIXED].Add(c);
    if (!(c->m_noCallbacks & Component::NO_UPDATE)) lists[LIST_UPDATE].Add(c);
    if (!(c->m_noCallbacks & Component::NO_LATE)) lists[LIST_LATE].Add(c);
    Guarded("OnEnable", c, self, [c] { c->OnEnable(); });
}

void World::MakeDead(Component* c) {
    if (!c->m_live) return;
    c->m_live = false;
    for (auto& l : lists) l.Remove(c);
    Guarded("OnDisable", c, [c] { c->OnDisable(); });
}

void World::UpdateActiveInHierarchy(GameObject* go, bool parentActive) {
    bool active = parentActive && go->m_activeSelf;
    if (active == go->m_activeInHierarchy) return;
    go->m_activeInHierarchy = active;
    FreedWatch self(go);
    // Index loops: callbacks may add components; each one is visited at most once.
    for (size_t i = 0; i < go->m_components.size(); ++i) {
        Component* c = go->m_components[i].get();
        if (active) {
            MakeLive(c);
        } else {
            MakeDead(c);
            StopTasksOf(c);
        }
        if (!self) return;
        if (go->m_activeInHierarchy != active) return;  // a callback flipped it back; that call finished the job
    }
    if (go->m_transform->m_children.empty()) return;
    if (activationDepth == activationScratch.size())
        activationScratch.push_back(std::make_unique<std::vector<SeenObject>>());
    std::vector<SeenObject>& children = *activationScratch[activationDepth];
    children.clear();
    for (Transform* t : go->m_transform->m_children)
        children.push_back({t->m_gameObject, t->m_gameObject->GetInstanceID(), t->m_gameObject->m_worldIndex});
    const uint64_t freedBefore = FreedWatch::FreedCount();
    ++activationDepth;
    for (const SeenObject& child : children) {
        if (!self) break;
        // A callback below may have destroyed a later child at once (rare): then look it up.
        if (FreedWatch::FreedCount() != freedBefore && !StillExists(child)) continue;
        UpdateActiveInHierarchy(child.object, go->m_activeInHierarchy);
    }
    --activationDepth;
    children.clear();
}

bool World::StillExists(const SeenObject& seen) const {
    // Compared by address before any read: the object may be gone, and a new one may
    // live at its address (the instance id tells them apart).
    auto same = [&seen](const std::unique_ptr<GameObject>& o) {
        return o && o.get() == seen.object && o->GetInstanceID() == seen.instanceId;
    };
    const auto at = static_cast<size_t>(seen.worldIndex);
    if (seen.worldIndex >= 0 && at < objects.size() && same(objects[at])) return true;
    for (const auto& o : objects)
        if (same(o)) return true;
    return false;
}

namespace {
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* t : go->transform()->children()) CollectSubtree(t->gameObject(), out);
}
} // namespace

void World::DestroyObjectNow(GameObject* go) {
    if (go->m_dying) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    std::vector<Ref<GameObject>> refs;
    refs.reserve(subtree.size());
    for (GameObject* g : subtree) {
        g->m_dying = true;
        g->m_destroyRequested = true;
        refs.emplace_back(g);
    }
    for (auto& r : refs) {
        if (!r) continue;
        for (size_t i = 0; i < r->m_components.size(); ++i) {
            Component* c = r->m_components[i].get();
            MakeDead(c);
            StopTasksOf(c);
            if (!r) break;
        }
    }
    for (auto& r : refs) {
        if (!r) continue;
        for (size_t i = 0; i < r->m_components.size(); ++i) {
            Component* c = r->m_components[i].get();
            c->m_destroyRequested = true;
            if (c->m_awoken && !c->m_dying) {
                c->m_dying = true;
                Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
            }
            c->m_dying = true;
            StopTasksOf(c);  // a task started from OnDisable or OnDestroy
            for (auto& l : lists) l.Remove(c);
            if (!r) break;
        }
    }
    if (!refs[0]) return;
    // Detach the top from its parent or scene.
    Transform* t = go->m_transform;
    if (t->m_parent) {
        auto& sib = t->m_parent->m_children;
        sib.erase(std::remove(sib.begin(), sib.end(), t), sib.end());
        t->m_parent = nullptr;
        t->Touch();
        t->m_scaleStamp = t->m_stamp;
    } else if (SceneData* s = SceneOf(go)) {
        s->roots.erase(std::remove(s->roots.begin(), s->roots.end(), go), s->roots.end());
    }
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        GameObject* g = it->get();
        if (!g) continue;
        int idx = g->m_worldIndex;
        if (idx < 0 || idx >= static_cast<int>(objects.size()) || objects[static_cast<size_t>(idx)].get() != g) continue;
        std::unique_ptr<GameObject> owned = std::move(objects[static_cast<size_t>(idx)]);
        if (static_cast<size_t>(idx) != objects.size() - 1) {
            objects[static_cast<size_t>(idx)] = std::move(objects.back());
            objects[static_cast<size_t>(idx)]->m_worldIndex = idx;
        }
        objects.pop_back();
        owned.reset();
    }
}

void World::DestroyComponentNow(Component* c) {
    if (c->m_dying) return;
    GameObject* go = c->m_gameObject;
    if (go && c == go->m_transform) {
        Log::Error("Destroying a Transform is not allowed; destroy its game object instead");
        return;
    }
    Ref<Component> self(c);
    c->m_destroyRequested = true;
    MakeDead(c);
    StopTasksOf(c);
    if (!self) return;
    c->m_dying = true;
    if (c->m_awoken) Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
    if (!self) return;
    StopTasksOf(c);
    for (auto& l : lists) l.Remove(c);
    if (!go) return;
    auto& comps = go->m_components;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == c) {
            std::unique_ptr<Component> owned = std::move(*it);
            comps.erase(it);
            go->ComponentsChanged();
            owned.reset();
            break;
        }
}

void World::RunDestructionPass() {
    // Destroy calls made by OnDestroy callbacks are served in the same pass. The lists
    // of due and later ones are kept between frames: a frame that destroys allocates nothing.
    for (int round = 0; round < 64 && !pendingDestroy.empty(); ++round) {
        destroyDue.clear();
        destroyLater.clear();
        for (auto& p : pendingDestroy) {
            if (!p.token || !p.token->alive) continue;
            (p.atTime <= time + 1e-9 ? destroyDue : destroyLater).push_back(std::move(p));
        }
        pendingDestroy.swap(destroyLater);
        destroyLater.clear();
        if (destroyDue.empty()) break;
        // Destroying calls back into game code, which may ask for more destruction
        // (into pendingDestroy, for the next round): the due list is not touched meanwhile.
        std::vector<PendingDestroy> due = std::move(destroyDue);
        for (auto& p : due) {
            if (!p.token->alive) continue;
            if (auto* go = dynamic_cast<GameObject*>(p.obj)) DestroyObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(p.obj)) DestroyComponentNow(c);
        }
        due.clear();
        destroyDue = std::move(due);
    }
}

void World::DestroyEverything() {
    // Several rounds: OnDestroy callbacks may create objects while the world empties.
    for (int round = 0; round < 8; ++round) {
        std::vector<Ref<GameObject>> roots;
        for (auto& s : scenes)
            for (GameObject* g : s->roots) roots.emplace_back(g);
        if (dontDestroyScene)
            for (GameObject* g : dontDestroyScene->roots) roots.emplace_back(g);
        for (auto& o : objects)
            if (!o->m_transform->m_parent) roots.emplace_back(o.get());
        if (roots.empty()) break;
        for (auto& r : roots)
            if (r) DestroyObjectNow(r.get());
    }
    for (auto& r : tasks)
        if (!r->dead && !r->running) FinishTask(r.get());
    pendingDestroy.clear();
    buildQueue.clear();
}

void World::EndBuild() {
    if (--buildDepth > 0) return;
    buildDepth = 0;
    while (!buildQueue.empty()) {
        auto queue = std::move(buildQueue);
        buildQueue.clear();
        for (auto& c : queue)
            if (c) MakeLive(c.get());
    }
}

void World::RunStartPass() {
    auto& list = lists[LIST_START];
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list.at(i);
        if (!c) continue;
        list.Remove(c);
        c->m_started = true;
        for (int kind = LIST_FIXED; kind <= LIST_LATE; ++kind) lists[kind].MarkStarted(c);
        Guarded("Start", c, [c] { c->Start(); });
    }
    list.Compact();
}

namespace {
// The components of a list lie all over the heap and each call starts with a miss on
// its object; asking for the objects a few entries ahead hides most of that wait.
constexpr size_t PREFETCH_AHEAD = 6;

template <class Call>
void RunEntries(DispatchList& list, const char* what, Call call) {
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        // Re-read each time: a callback may add (and so move) entries.
        const DispatchList::Entry* items = list.data();
        if (i + PREFETCH_AHEAD < n) {
            const char* ahead = reinterpret_cast<const char*>(items[i + PREFETCH_AHEAD].component);
            __builtin_prefetch(ahead);
        }
        const DispatchList::Entry e = items[i];
        if (!e.component || !e.ready) continue;
        Component* c = e.component;
        // A type without the callback takes itself off the list in the base version.
        GuardedHot(what, [c, &call] { call(c); });
    }
    list.CompactIfSparse();
}
} // namespace

void World::RunList(int kind) {
    if (kind == LIST_FIXED) RunEntries(lists[kind], "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
    else if (kind == LIST_UPDATE) RunEntries(lists[kind], "Update", [](Component* c) { c->Update(); });
    else RunEntries(lists[kind], "LateUpdate", [](Component* c) { c->LateUpdate(); });
}

} // namespace bagfire::platform::detail

// Going live and dead, destruction, and the per-frame callback passes.
#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/engine/World.h"

namespace bagfire::platform::detail {

namespace {
// A callback that throws is logged and the frame goes on, as the engine does; the
// exception never leaves the engine.
template <class F>
void Guarded(const char* what, const Component* c, F&& f) {
    Ref<const Component> alive(c);
    try {
        f();
    } catch (const std::exception& e) {
        Log::ErrorF("{} of '{}' threw: {}", what, alive ? alive->name() : std::string("(destroyed)"), e.what());
    } catch (...) {
        Log::ErrorF("{} of '{}' threw", what, alive ? alive->name() : std::string("(destroyed)"));
    }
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
    Ref<Component> self(c);
    if (!c->m_awoken) {
        c->m_awoken = true;
        Guarded("Awake", c, [c] { c->Awake(); });
        // Awake may have deactivated or destroyed its own object.
        if (!self || c->m_dying || !go->m_activeInHierarchy) return;
    }
    if (!c->m_enabled || c->m_live) return;
    c->m_live = true;
    if (!c->m_started) lists[LIST_START].Add(c);
    if (!(c->m_noCallbacks & Component::NO_FIXED)) lists[LIST_FIXED].Add(c);
    if (!(c->m_noCallbacks & Component::NO_UPDATE)) lists[LIST_UPDATE].Add(c);
    if (!(c->m_noCallbacks & Component::NO_LATE)) lists[LIST_LATE].Add(c);
    Guarded("OnEnable", c, [c] { c->OnEnable(); });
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
    Ref<GameObject> self(go);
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
        activationScratch.push_back(std::make_unique<std::vector<Ref<GameObject>>>());
    std::vector<Ref<GameObject>>& children = *activationScratch[activationDepth];
    children.clear();
    for (Transform* t : go->m_transform->m_children) children.emplace_back(t->m_gameObject);
    ++activationDepth;
    for (auto& child : children)
        if (child && self) UpdateActiveInHierarchy(child.get(), go->m_activeInHierarchy);
    --activationDepth;
    children.clear();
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
    // Destroy calls made by OnDestroy callbacks are served in the same pass.
    for (int round = 0; round < 64 && !pendingDestroy.empty(); ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : pendingDestroy) {
            if (!p.token || !p.token->alive) continue;
            (p.atTime <= time + 1e-9 ? due : later).push_back(std::move(p));
        }
        pendingDestroy = std::move(later);
        if (due.empty()) break;
        for (auto& p : due) {
            if (!p.token->alive) continue;
            if (auto* go = dynamic_cast<GameObject*>(p.obj)) DestroyObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(p.obj)) DestroyComponentNow(c);
        }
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
        Guarded("Start", c, [c] { c->Start(); });
    }
    list.Compact();
}

void World::RunList(int kind) {
    auto& list = lists[kind];
    uint8_t flag = kind == LIST_FIXED ? Component::NO_FIXED
                 : kind == LIST_UPDATE ? Component::NO_UPDATE
                                       : Component::NO_LATE;
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list.at(i);
        if (!c || !c->m_started) continue;
        if (kind == LIST_FIXED) GuardedHot("FixedUpdate", [c] { c->FixedUpdate(); });
        else if (kind == LIST_UPDATE) GuardedHot("Update", [c] { c->Update(); });
        else GuardedHot("LateUpdate", [c] { c->LateUpdate(); });
        // The callback may have destroyed its component outright; its slot is cleared then.
        if (list.at(i) == c && (c->m_noCallbacks & flag)) list.Remove(c);
    }
    list.Compact();
}

} // namespace bagfire::platform::detail

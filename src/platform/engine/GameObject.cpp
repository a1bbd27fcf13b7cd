/*
 * Builds game objects, attaches components to them and finds objects by name, path or tag. Create
 * hands ownership to the world's object list and links the new object under a parent or among the
 * active scene's roots, and the searches start from the roots. Both AddComponent forms end in
 * AttachComponent, which registers the component and makes it live when the object is active. The
 * pointers returned here do not own what they point to.
 */
#include "platform/engine/GameObject.h"

#include "platform/core/Log.h"
#include "platform/engine/World.h"

namespace bagfire::platform {

// The Transform does not pass through AttachComponent, so its back pointers, census entry and
// started flags are set by hand. It is pushed first, which keeps it at index 0 of m_components.
GameObject::GameObject(std::string name) : Object(std::move(name)) {
    auto t = std::unique_ptr<Transform>(new Transform());
    t->m_gameObject = this;
    t->m_transform = t.get();
    // The transform has no callbacks and counts as started and awake from the start.
    t->m_awoken = true;
    t->m_started = true;
    t->m_noCallbacks = Component::NO_UPDATE | Component::NO_FIXED | Component::NO_LATE;
    m_transform = t.get();
    t->m_censusType = &typeid(Transform);
    detail::TypeCensus::Count(t.get());
    m_components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

// The cast selects the Transform* overload. A bare nullptr would pick the nullptr_t overload in
// the header, which calls this one again without end.
GameObject* GameObject::Create(std::string name) { return Create(std::move(name), static_cast<Transform*>(nullptr)); }

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Create(std::move(name), parent ? parent->transform() : nullptr);
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto& w = detail::W();
    if (parent && parent->m_gameObject->m_dying) {
        Log::WarningF("'{}' created under '{}', which is being destroyed: made a root instead", name,
                      parent->name());
        parent = nullptr;
    }
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    // Taken before the push, so it equals the object's own index in w.objects: the fourth object
    // gets 3.
    go->m_worldIndex = static_cast<int>(w.objects.size());
    w.objects.push_back(std::move(owned));
    if (parent) {
        go->m_transform->m_parent = parent;
        parent->m_children.push_back(go->m_transform);
        go->m_sceneHandle = parent->m_gameObject->m_sceneHandle;
        // Under an inactive parent the child still has m_activeSelf true; only its state in the
        // hierarchy is inherited.
        go->m_activeInHierarchy = parent->m_gameObject->m_activeInHierarchy;
    } else {
        detail::SceneData* s = w.ActiveSceneData(true);
        s->roots.push_back(go);
        go->m_sceneHandle = s->handle;
    }
    return go;
}

namespace {
GameObject* FindActive(GameObject* go, std::string_view name) {
    if (!go->activeInHierarchy() || go->IsDestroyed()) return nullptr;
    if (go->name() == name) return go;
    for (Transform* t : go->transform()->children())
        if (auto* found = FindActive(t->gameObject(), name)) return found;
    return nullptr;
}

// The searches only read, so the roots are walked in place (no copy per search).
template <class Fn>
void ForEachRoot(Fn&& fn) {
    // fn returns true to stop the walk. It must not add or remove roots or scenes, since that
    // could invalidate the iterators.
    auto& w = detail::W();
    for (auto& s : w.scenes)
        for (GameObject* g : s->roots)
            if (fn(g)) return;
    if (w.dontDestroyScene)
        for (GameObject* g : w.dontDestroyScene->roots)
            if (fn(g)) return;
}

GameObject* FirstWithTag(GameObject* go, std::string_view tag) {
    if (!go->activeInHierarchy() || go->IsDestroyed()) return nullptr;
    if (go->CompareTag(tag)) return go;
    for (Transform* t : go->transform()->children())
        if (GameObject* found = FirstWithTag(t->gameObject(), tag)) return found;
    return nullptr;
}

void CollectWithTag(GameObject* go, std::string_view tag, std::vector<GameObject*>& out) {
    if (!go->activeInHierarchy() || go->IsDestroyed()) return;
    if (go->CompareTag(tag)) out.push_back(go);
    for (Transform* t : go->transform()->children()) CollectWithTag(t->gameObject(), tag, out);
}
} // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    GameObject* result = nullptr;
    auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        ForEachRoot([&](GameObject* g) { return (result = FindActive(g, nameOrPath)) != nullptr; });
        return result;
    }
    // A path is anchored at a root, unlike a bare name, which matches at any depth. "/a/b/c" loses
    // its leading slash and splits into root "a" and rest "b/c"; "/a" leaves an empty rest, so the
    // root itself is the result.
    std::string_view path = nameOrPath;
    if (path.front() == '/') path.remove_prefix(1);
    slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    ForEachRoot([&](GameObject* g) {
        if (g->name() != rootName || !g->activeInHierarchy() || g->IsDestroyed()) return false;
        Transform* t = rest.empty() ? g->transform() : g->transform()->Find(rest);
        // A miss leaves result null and the walk goes on, as another root can have the same name.
        if (t && t->gameObject()->activeInHierarchy()) result = t->gameObject();
        return result != nullptr;
    });
    return result;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* result = nullptr;
    ForEachRoot([&](GameObject* g) { return (result = FirstWithTag(g, tag)) != nullptr; });
    return result;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    ForEachRoot([&](GameObject* g) {
        CollectWithTag(g, tag, out);
        return false;
    });
    return out;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (dynamic_cast<Transform*>(component.get())) {
        Log::Error("A game object has exactly one Transform; AddComponent of another one ignored");
        return nullptr;
    }
    Component* raw = component.get();
    return AttachComponent(std::move(component)) ? raw : nullptr;
}

bool GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->m_gameObject = this;
    c->m_transform = m_transform;
    if (!c->m_censusType) {
        // typeid of the dereferenced pointer gives the concrete type, even when the component came
        // in as a Component*.
        c->m_censusType = &typeid(*c);
        detail::TypeCensus::Count(c);
    }
    m_components.push_back(std::move(component));
    // Has to come before MakeLive: it drops the remembered lookups, so a GetComponent call made
    // from Awake cannot return a stale null for this component's type.
    ComponentsChanged();
    if (m_dying) {
        Log::WarningF("Component added to '{}' while it is being destroyed", name());
        return true;
    }
    if (!m_activeInHierarchy) return true;
    // Awake may destroy the component (or its object) at once, as a duplicate singleton does.
    detail::FreedWatch self(c);
    detail::W().MakeLive(c);
    return self.alive();
}

GameObject* GameObject::parentObject() const {
    Transform* p = m_transform->parent();
    return p ? p->gameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    if (m_dying) return;
    GameObject* parent = parentObject();
    // The parent's state is passed along because m_activeSelf alone does not decide: an object
    // switched on under an inactive parent stays inactive in the hierarchy.
    detail::W().UpdateActiveInHierarchy(this, parent ? parent->m_activeInHierarchy : true);
}

bool GameObject::SendMessage(std::string_view method, const std::string& text) {
    bool handled = false;
    Ref<GameObject> self(this);
    // Indexed, with the size read again each turn, because a handler may add components and
    // reallocate the vector.
    for (size_t i = 0; i < m_components.size() && self; ++i) {
        try {
            // ReceiveMessage stands left of the || so that it is called even after an earlier
            // component has handled the message.
            handled = m_components[i]->ReceiveMessage(method, text) || handled;
        } catch (const std::exception& e) {
            // A receiver that throws still counts as one, so the warning below is not logged for
            // it.
            handled = true;
            Log::ErrorF("Message {} threw: {}", method, e.what());
        }
    }
    if (!handled) Log::WarningF("SendMessage {} on '{}' has no receiver", method, self ? name() : "?");
    return handled;
}

} // namespace bagfire::platform

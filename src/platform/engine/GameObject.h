#pragma once
// A named node of a scene: active flag, layer, tag, a transform and components.
// The engine owns every game object; code keeps them across frames through Ref.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace bagfire::platform {

class GameObject final : public Object {
public:
    ~GameObject() override;

    /// A new active game object in the active scene, or under `parent` (local
    /// position zero relative to it).
    static GameObject* Create(std::string name = "GameObject");
    static GameObject* Create(std::string name, Transform* parent);
    static GameObject* Create(std::string name, GameObject* parent);
    static GameObject* Create(std::string name, std::nullptr_t) { return Create(std::move(name)); }

    /// First active game object with this name, or with this path from a root ("a/b").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    /// Adds a component built from `args`. Awake and OnEnable run before it returns
    /// when the object is active (after the whole object is built, inside a
    /// template or scene builder). Null when its Awake destroyed it at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        static_assert(!std::is_same_v<T, Transform>, "every game object already has its Transform");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        return AttachComponent(std::move(c)) ? raw : nullptr;
    }
    /// Adds an already built component (clones, factories).
    Component* AddComponent(std::unique_ptr<Component> component);

    /// The first component that is a T. The answer is remembered (for a few types at a
    /// time) until a component is added or removed: the hit tests ask the same object
    /// for the same type again and again.
    template <class T>
    T* GetComponent() const {
        const void* key = &detail::g_castMemo<std::remove_cv_t<T>>;
        LookupSlot& slot = m_lookups[LookupIndex(key)];
        if (slot.key == key) return static_cast<T*>(const_cast<void*>(slot.found));
        T* found = nullptr;
        for (auto& c : m_components)
            if ((found = ComponentCast<T>(c.get()))) break;
        slot = {key, found};
        return found;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    /// Searches this object, then its children depth first (inactive ones only when asked).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : m_transform->children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    /// Searches this object, then its parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* go = this; go; go = go->parentObject())
            if (includeInactive || go->m_activeInHierarchy)
                if (auto* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    int componentCount() const { return static_cast<int>(m_components.size()); }
    Component* GetComponentAt(int index) const {
        return static_cast<size_t>(index) < m_components.size() ? m_components[static_cast<size_t>(index)].get()
                                                                 : nullptr;
    }
    /// Changes whenever a component is added to or removed from this object, to a
    /// value no other object has had: a cache of its components is current while
    /// the value it was built at still is.
    uint64_t componentRevision() const { return m_componentRevision; }

    /// Activates or deactivates; components below get OnEnable/OnDisable as their
    /// active-in-hierarchy state changes, and deactivation stops their tasks.
    void SetActive(bool active);
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }

    int layer() const { return m_layer; }
    void SetLayer(int layer) {
        m_layer = layer;
        ++s_layerRevision;
    }
    /// Bumped whenever any object's layer is set (see Transform::ScaleRevision).
    static uint64_t LayerRevision() { return s_layerRevision; }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    Transform* transform() const { return m_transform; }
    Scene scene() const { return Scene(m_sceneHandle); }
    /// Name of the template this object was built from ("" when none).
    const std::string& templateName() const { return m_templateName; }

    /// Calls the handlers registered for `method` on this object's components now.
    /// Returns false (with a warning) when none handled it.
    bool SendMessage(std::string_view method, const std::string& text = {});

private:
    friend class Object;
    friend class Component;
    friend class Transform;
    friend class Templates;
    friend struct detail::World;

    explicit GameObject(std::string name);
    /// False when the component did not survive its own Awake.
    bool AttachComponent(std::unique_ptr<Component> component);
    GameObject* parentObject() const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (Transform* child : m_transform->children())
            child->gameObject()->CollectInChildren(out, includeInactive);
    }

    void ComponentsChanged() {
        m_componentRevision = ++s_componentClock;
        for (LookupSlot& slot : m_lookups) slot = {};
    }
    struct LookupSlot {
        const void* key = nullptr;  // the target type's cast memo
        const void* found = nullptr;
    };
    static constexpr size_t LOOKUP_SLOTS = 4;
    static size_t LookupIndex(const void* key) {
        // The memos are small statics side by side: their address bits above the size spread them.
        return (reinterpret_cast<std::uintptr_t>(key) >> 4) & (LOOKUP_SLOTS - 1);
    }

    std::vector<std::unique_ptr<Component>> m_components;  // [0] is the Transform
    mutable LookupSlot m_lookups[LOOKUP_SLOTS];
    static inline uint64_t s_componentClock = 0;
    uint64_t m_componentRevision = ++s_componentClock;
    Transform* m_transform = nullptr;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_dying = false;
    int m_layer = 0;
    static inline uint64_t s_layerRevision = 0;
    std::string m_tag = "Untagged";
    int m_sceneHandle = 0;
    int m_worldIndex = -1;
    std::string m_templateName;
};

template <class T>
T* Component::GetComponent() const { return m_gameObject ? m_gameObject->GetComponent<T>() : nullptr; }
template <class T>
std::vector<T*> Component::GetComponents() const {
    return m_gameObject ? m_gameObject->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject ? m_gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return m_gameObject ? m_gameObject->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_gameObject ? m_gameObject->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

template <class T>
    requires std::is_base_of_v<Component, T>
T* Object::Instantiate(const T* original, Transform* parent) {
    if (!original || !original->gameObject()) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

} // namespace bagfire::platform

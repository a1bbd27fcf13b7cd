#pragma once
// Base of everything the engine owns (game objects and their components): a
// name, an instance id, deferred destruction and the lookups by type.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/ComponentCast.h"
#include "platform/engine/Ref.h"

namespace bagfire::platform {

class GameObject;
class Transform;
class Component;
namespace detail {
struct World;
class DispatchList;
struct TaskRecord;
} // namespace detail

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const { return m_name; }
    virtual void SetName(std::string name) { m_name = std::move(name); }
    int GetInstanceID() const { return m_instanceId; }

    /// True from the moment destruction has been asked for (it completes at the end of the frame).
    bool IsDestroyed() const { return m_destroyRequested; }

    /// Destroys a game object (with its children) or a component at the end of the
    /// current frame, or once `delaySeconds` of scaled time have passed. Null is ignored.
    static void Destroy(Object* obj, float delaySeconds = 0.0f);
    template <class T>
    static void Destroy(const Ref<T>& obj, float delaySeconds = 0.0f) { Destroy(static_cast<Object*>(obj.get()), delaySeconds); }
    /// Destroys at once, running OnDisable/OnDestroy now. Not for use on an object
    /// whose callback is running; prefer Destroy.
    static void DestroyImmediate(Object* obj);
    /// Moves a root game object (or a component's game object) into the scene that
    /// survives single scene loads.
    static void DontDestroyOnLoad(Object* obj);

    /// First component of type T on an active game object, in scene and hierarchy order.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    /// A new game object built from a registered template (see Templates.h); null when unknown.
    static GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
    static GameObject* Instantiate(std::string_view templateName, Vector3 position, float rotationZ,
                                   Transform* parent = nullptr);
    /// A copy of `original`: rebuilt from its template when it came from one, else
    /// by cloning each component that supports Clone().
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    static GameObject* Instantiate(const GameObject* original, Vector3 position, float rotationZ,
                                   Transform* parent = nullptr);
    /// Clones the game object of `original` and returns the matching component of the copy.
    template <class T>
        requires std::is_base_of_v<Component, T>
    static T* Instantiate(const T* original, Transform* parent = nullptr);

    /// The life token shared with every Ref to this object.
    const std::shared_ptr<detail::LifeToken>& lifeToken() const { return m_life ? m_life : NewLifeToken(); }

protected:
    Object();
    explicit Object(std::string name);

private:
    friend class GameObject;
    friend class Component;
    friend struct detail::World;
    static std::vector<Component*> AllComponents(bool includeInactive);
    /// The first live component, in scene and hierarchy order, that `match` takes (it
    /// casts to the target of `memo`); no list is built.
    static Component* FirstComponent(bool includeInactive, const detail::CastMemo& memo, bool (*match)(Component*));
    /// The same by walking every object in order.
    static Component* FirstComponentByWalk(bool includeInactive, bool (*match)(Component*));
    const std::shared_ptr<detail::LifeToken>& NewLifeToken() const;

    std::string m_name;
    int m_instanceId = 0;
    bool m_destroyRequested = false;
    mutable std::shared_ptr<detail::LifeToken> m_life;
};

template <class T>
void Ref<T>::Assign(T* target) {
    if (!target) {
        Reset();
        return;
    }
    m_ptr = target;
    m_token = static_cast<const Object*>(target)->lifeToken();
}

template <class T>
Ref<T>::Ref(T* target, const Object* owner) {
    if (target && owner) {
        m_ptr = target;
        m_token = owner->lifeToken();
    }
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    if (!detail::MayExist<std::remove_cv_t<T>>()) return nullptr;
    return ComponentCast<T>(FirstComponent(includeInactive, detail::g_castMemo<std::remove_cv_t<T>>,
                                           [](Component* c) { return ComponentCast<T>(c) != nullptr; }));
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    if (!detail::MayExist<std::remove_cv_t<T>>()) return out;
    for (Component* c : AllComponents(includeInactive))
        if (auto* t = ComponentCast<T>(c)) out.push_back(t);
    return out;
}

} // namespace bagfire::platform

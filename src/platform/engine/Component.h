#pragma once
// Behaviour attached to a game object. The engine calls the lifecycle methods in
// this order: Awake and OnEnable when the component becomes live (added to an
// active object, or its object activated), Start before the first frame update it
// receives, then FixedUpdate / Update / LateUpdate every frame while enabled and
// active, OnDisable when it stops being live and OnDestroy when it is destroyed.

#include <cstdint>
#include <functional>
#include <typeinfo>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Object.h"

namespace bagfire::platform {

class Task;
class TaskHandle;
class Scene;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return m_gameObject; }
    /// Its object's transform, kept here as well: the hot loops ask for it a lot.
    Transform* transform() const { return m_transform; }
    /// A component carries its game object's name.
    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return m_enabled; }
    /// Enabling or disabling runs OnEnable/OnDisable when the object is active. It
    /// does not stop running tasks (deactivating the object does).
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    /// Starts a resumable task owned by this component. It runs at once up to its
    /// first wait and stops when the component is destroyed or its object
    /// deactivated. Returns an empty handle (with a warning) when the object is inactive.
    TaskHandle StartTask(Task task);
    /// Starts a task from a callable returning Task (a lambda, captures allowed: the
    /// callable is kept alive until the task ends). Defined in Task.h.
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Task> && std::is_invocable_v<F&>)
    TaskHandle StartTask(F fn);
    void StopTask(const TaskHandle& handle);
    void StopAllTasks();
    /// Number of this component's tasks still running.
    int runningTaskCount() const { return m_taskCount; }

    /// Registers a handler for messages named `method` sent to this object by
    /// name (SendMessage). A later registration with the same name replaces it.
    void RegisterMessageHandler(std::string method, std::function<void(const std::string&)> handler);
    /// True when this component handled the message.
    bool ReceiveMessage(std::string_view method, const std::string& text);

    /// A fresh copy for Instantiate of a non-template object; null when the type
    /// cannot be cloned. Overrides usually `return std::make_unique<Self>(*this);`.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

protected:
    /// Copies only what a clone keeps (the enabled flag); engine state starts fresh.
    Component(const Component& other);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions tell the engine the derived type has no such callback, so
    // it stops calling them: overrides must not call Component::Update() and co.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Object;
    friend class GameObject;
    friend class Transform;
    friend struct detail::World;
    friend class detail::DispatchList;
    friend struct detail::TaskRecord;
    friend class detail::TypeCensus;

    enum : uint8_t { NO_UPDATE = 1, NO_FIXED = 2, NO_LATE = 4 };

    GameObject* m_gameObject = nullptr;
    Transform* m_transform = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;   // Awake has run
    bool m_live = false;     // OnEnable ran and OnDisable has not
    bool m_started = false;  // Start has run
    bool m_dying = false;    // OnDisable/OnDestroy are being delivered
    uint8_t m_noCallbacks = 0;
    int m_slots[4] = {-1, -1, -1, -1};  // places in the engine's dispatch lists
    int m_taskCount = 0;
    // The type this component was counted as while on its game object (see TypeCensus).
    const std::type_info* m_censusType = nullptr;
    int m_censusSlot = -1;  // place among the census's components of that type
    std::unique_ptr<std::vector<std::pair<std::string, std::function<void(const std::string&)>>>> m_messages;
};

} // namespace bagfire::platform

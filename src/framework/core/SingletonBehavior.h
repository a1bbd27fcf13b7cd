#pragma once
// Singleton base of a component that survives scene loads and makes itself on first use:
// Instance() creates an object named after T with a T on it when there is none. The
// first T created claims the instance; a later copy destroys its object at the end of
// the frame.

#include "framework/core/SingletonTypeName.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bagfire {

template <class T>
class SingletonBehavior : public platform::Component {
public:
    static T* Instance() { return GetInstance(); }
    static T* GetInstance() {
        auto& slot = Slot();
        if (!slot || slot->IsDestroyed()) {
            platform::GameObject* go = platform::GameObject::Create(SingletonTypeName<T>());
            slot = go->template AddComponent<T>();
        }
        return slot.get();
    }
    /// The instance when there is one; never creates.
    static T* Existing() { return Slot().get(); }

protected:
    /// Runs when the component is created; a subclass overriding Awake calls it first.
    void ClaimInstance() {
        T* self = static_cast<T*>(this);
        auto& slot = Slot();
        if (slot && !slot->IsDestroyed() && slot.get() != self) {
            platform::Object::Destroy(gameObject());
            return;
        }
        slot = self;
        platform::Object::DontDestroyOnLoad(gameObject());
    }
    void Awake() override { ClaimInstance(); }

private:
    static platform::Ref<T>& Slot() {
        static platform::Ref<T> instance;
        static const bool registered = [] {
            platform::RegisterReset(("SingletonBehavior<" + DemangledTypeName(typeid(T)) + ">").c_str(),
                                    [] { Slot().Reset(); });
            return true;
        }();
        (void)registered;
        return instance;
    }
};

} // namespace bagfire

#pragma once
// Singleton base of a component placed in a scene: the first one created is the
// instance; a later copy destroys its whole object at once. Instance() never looks one up or
// creates one.

#include "framework/core/SingletonTypeName.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bagfire {

template <class T>
class SingletonComponent : public platform::Component {
public:
    /// The instance, or null.
    static T* Instance() { return Slot().get(); }

protected:
    /// A subclass overriding Awake or OnDestroy calls these first.
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (Slot() && Slot().get() != self) {
            // Gone at once, before anything of the frame can reach the copy (AddComponent then
            // answers null); its destroy step leaves the first one in place.
            platform::Object::DestroyImmediate(gameObject());
            return;
        }
        Slot() = self;
    }
    void OnDestroy() override { ReleaseInstance(); }

    /// Clears the instance when it is this component.
    void ReleaseInstance() {
        if (Slot().get() == static_cast<T*>(this)) Slot().Reset();
    }

private:
    static platform::Ref<T>& Slot() {
        static platform::Ref<T> instance;
        static const bool registered = [] {
            platform::RegisterReset(("SingletonComponent<" + DemangledTypeName(typeid(T)) + ">").c_str(),
                                    [] { Slot().Reset(); });
            return true;
        }();
        (void)registered;
        return instance;
    }
};

} // namespace bagfire

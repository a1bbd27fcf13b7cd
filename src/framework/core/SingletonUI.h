#pragma once
// Singleton base of a screen placed in a scene: Instance() returns the cached one, or
// looks up the first active T in the loaded scenes (null when there is none; the next
// access looks again).

#include "framework/core/SingletonTypeName.h"
#include "platform/core/Reset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace bagfire {

template <class T>
class SingletonUI : public platform::Component {
public:
    static T* Instance() {
        auto& slot = Slot();
        if (!slot || slot->IsDestroyed()) slot = platform::Object::FindObjectOfType<T>();
        return slot.get();
    }

private:
    static platform::Ref<T>& Slot() {
        static platform::Ref<T> instance;
        static const bool registered = [] {
            platform::RegisterReset(("SingletonUI<" + DemangledTypeName(typeid(T)) + ">").c_str(),
                                    [] { Slot().Reset(); });
            return true;
        }();
        (void)registered;
        return instance;
    }
};

} // namespace bagfire

#pragma once
// Singleton base of a plain object: constructed with its parameterless constructor on
// first use and kept for the rest of the process (until the global reset).

#include <memory>
#include <string>

#include "framework/core/SingletonTypeName.h"
#include "platform/core/Reset.h"

namespace bagfire {

template <class T>
class Singleton {
public:
    static T& Instance() {
        auto& slot = Slot();
        if (!slot) slot = std::make_unique<T>();
        return *slot;
    }
    static bool HasInstance() { return Slot() != nullptr; }

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> _instance;
        static const bool registered = [] {
            platform::RegisterReset(("Singleton<" + DemangledTypeName(typeid(T)) + ">").c_str(),
                                    [] { Slot().reset(); });
            return true;
        }();
        (void)registered;
        return _instance;
    }
};

} // namespace bagfire

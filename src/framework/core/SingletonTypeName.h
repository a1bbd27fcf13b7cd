#pragma once
// The name a singleton base uses for its type: T::TypeName when the type declares one
// (records and content assets do), else the class name without namespaces.

#include <string>
#include <typeinfo>

#include "framework/events/TypeName.h"

namespace bagfire {

template <class T>
std::string SingletonTypeName() {
    if constexpr (requires { T::TypeName; }) {
        return std::string(T::TypeName);
    } else {
        std::string name = DemangledTypeName(typeid(T));
        auto colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }
}

} // namespace bagfire

#pragma once
// Readable type names for messages about misused listeners.

#include <any>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace bagfire {

/// Demangled name of a type as the compiler spells it.
std::string DemangledTypeName(const std::type_info& type);

/// The name a listener's argument type goes by in messages: the lobby's boxed value is
/// "object", the common value types have their short names.
template <class T>
std::string ArgumentTypeName() {
    if constexpr (std::is_same_v<T, std::any>) return "object";
    else if constexpr (std::is_same_v<T, int>) return "int";
    else if constexpr (std::is_same_v<T, int64_t>) return "long";
    else if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, double>) return "double";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else return DemangledTypeName(typeid(T));
}

/// "EventCallBack<object>", "EventCallBack<int>", ...
template <class T>
std::string CallbackTypeName() {
    return "EventCallBack<" + ArgumentTypeName<T>() + ">";
}

} // namespace bagfire

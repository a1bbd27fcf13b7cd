#pragma once
// What the field visitors know about the types a record may hold. A record lists
// its fields once:
//
//     struct GiftData {
//         static constexpr const char* TypeName = "GiftData";   // XML element / root name
//         int ID = 0;
//         std::string Key;
//         template <class V> void Fields(V& v) { v("ID", ID); v("Key", Key); }
//     };
//
// and every visitor (JSON reader and writer, XML reader and writer, and any other
// a module writes) walks that list. Field kinds every visitor understands:
//   integers (any width), bool, float, double, std::string, enums, records,
//   std::vector<T>, std::optional<T>, std::unique_ptr<T> / std::shared_ptr<T>
//   (a null member), std::map<std::string, T>, std::pair / std::tuple, AssetRef.
// Enums are stored as integers unless the enum registers its names through an
// ADL function `SerialEnumNames(E)` returning an array of EnumName<E>:
//
//     enum class Rarity { Common, Rare };
//     constexpr auto SerialEnumNames(Rarity) {
//         return std::array{EnumName<Rarity>{Rarity::Common, "Common"},
//                           EnumName<Rarity>{Rarity::Rare, "Rare"}};
//     }
//
// with names registered, writers write the name and readers take either form.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bagfire::platform {

/// A reference from one asset to another, stored as the referenced asset's key
/// (a string). Resolving it is the loader's business; an empty key means "none".
struct AssetRef {
    std::string Key;
    bool IsSet() const { return !Key.empty(); }
    bool operator==(const AssetRef&) const = default;
};

template <class E>
struct EnumName {
    E value;
    const char* name;
};

namespace serial_detail {

struct AnyVisitor {};

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class T> struct IsPointer : std::false_type {};
template <class T> struct IsPointer<std::unique_ptr<T>> : std::true_type {};
template <class T> struct IsPointer<std::shared_ptr<T>> : std::true_type {};

template <class T> struct IsStringMap : std::false_type {};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T, class H, class E, class A>
struct IsStringMap<std::unordered_map<std::string, T, H, E, A>> : std::true_type {};

template <class T> struct IsTuple : std::false_type {};
template <class... T> struct IsTuple<std::tuple<T...>> : std::true_type {};
template <class A, class B> struct IsTuple<std::pair<A, B>> : std::true_type {};

} // namespace serial_detail

/// A type that lists its fields with `template <class V> void Fields(V&)`.
template <class T>
concept SerialRecord = std::is_class_v<T> && requires(T& t, serial_detail::AnyVisitor& v) { t.Fields(v); };

template <class T>
concept SerialInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <class T>
concept SerialFloat = std::is_floating_point_v<T>;

template <class T>
concept SerialEnum = std::is_enum_v<T>;

template <class T>
concept SerialVector = serial_detail::IsVector<T>::value;

template <class T>
concept SerialOptional = serial_detail::IsOptional<T>::value;

template <class T>
concept SerialPointer = serial_detail::IsPointer<T>::value;

template <class T>
concept SerialStringMap = serial_detail::IsStringMap<T>::value;

template <class T>
concept SerialTuple = serial_detail::IsTuple<T>::value;

template <class E>
concept NamedEnum = SerialEnum<E> && requires(E e) { SerialEnumNames(e); };

/// The name registered for an enum value, or nullptr when it has none.
template <SerialEnum E>
const char* EnumToName(E value) {
    if constexpr (NamedEnum<E>) {
        for (const auto& entry : SerialEnumNames(E{}))
            if (entry.value == value) return entry.name;
    }
    return nullptr;
}

/// Finds the enum value registered under `name`; false when there is none.
template <SerialEnum E>
bool EnumFromName(std::string_view name, E& out) {
    if constexpr (NamedEnum<E>) {
        for (const auto& entry : SerialEnumNames(E{}))
            if (name == entry.name) {
                out = entry.value;
                return true;
            }
    }
    return false;
}

/// Name of a record type in XML documents (root and list elements).
template <SerialRecord T>
constexpr const char* RecordTypeName() {
    static_assert(requires { T::TypeName; },
                  "records written as XML need `static constexpr const char* TypeName = \"...\";`");
    return T::TypeName;
}

} // namespace bagfire::platform

#pragma once
// The component lookups by type (GetComponent<T>, FindObjectOfType<T>, the UI's walks)
// are dynamic casts, thousands a frame. A dynamic cast compares type names one base
// at a time, and ours all begin alike ("bagfire::platform::..."), so it is slow. Its
// answer depends only on the object's most derived type, though: whether that type
// has T as a base, and where in it T sits. ComponentCast<T> works that out once per
// most derived type and remembers it, so later casts are a lookup by the type's
// address and an add.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace bagfire::platform {

class Component;

namespace detail {

/// What a dynamic cast to one target type gave, by most derived type: the target's
/// offset from the start of the whole object, or NONE when the cast fails. Grows as
/// new types show up and is never freed (casts may run while statics are torn down).
/// Two type_info objects for one type (possible across shared libraries) only cost
/// a second entry, never a wrong answer.
class CastMemo {
public:
    static constexpr std::ptrdiff_t NONE = PTRDIFF_MIN;

    /// False when `type` has not been seen yet.
    bool Find(const std::type_info* type, std::ptrdiff_t& offset) const {
        if (!m_slots) return false;
        for (uint32_t i = Hash(type) & m_mask;; i = (i + 1) & m_mask) {
            const Slot& s = m_slots[i];
            if (s.type == type) {
                offset = s.offset;
                return true;
            }
            if (!s.type) return false;
        }
    }
    void Add(const std::type_info* type, std::ptrdiff_t offset);

private:
    struct Slot {
        const std::type_info* type;
        std::ptrdiff_t offset;
    };
    static uint32_t Hash(const std::type_info* type) {
        const auto bits = reinterpret_cast<std::uintptr_t>(type);
        return static_cast<uint32_t>((bits >> 3) * 0x9E3779B97F4A7C15ull >> 32);
    }

    Slot* m_slots = nullptr;
    uint32_t m_mask = 0;
    uint32_t m_count = 0;
};

static_assert(std::is_trivially_destructible_v<CastMemo>, "casts may run after static destruction began");

template <class T>
inline CastMemo g_castMemo{};

/// The components attached to game objects, by most derived type: a search for a type
/// nothing is (a screen that is not open) ends without a walk, and a search for a rare
/// type looks only at its own few components.
class TypeCensus {
public:
    /// A component joins (its census type is set) or leaves its game object.
    static void Count(Component* c);
    static void Uncount(Component* c);
    /// Bumped whenever a type gets its first component or loses its last one.
    static uint64_t Revision() { return s_revision; }
    /// False only when no counted type casts to the target of `memo`, as far as the
    /// memo has seen them; `sure` tells whether every counted type was in the memo.
    static bool AnyMayCast(const CastMemo& memo, bool& sure);
    /// The types seen so far (a type keeps its place once seen) and their components,
    /// in no particular order.
    static size_t TypeCount();
    static const std::type_info* TypeAt(size_t index);
    static const std::vector<Component*>& MembersAt(size_t index);

private:
    static inline uint64_t s_revision = 1;
};

/// A type's last answer of TypeCensus::AnyMayCast, while the census has not changed.
struct PresenceMemo {
    uint64_t revision = 0;
    bool any = true;
};
template <class T>
inline PresenceMemo g_presence{};

/// False when no component anywhere can be a T (then searching for one is pointless).
template <class T>
bool MayExist() {
    PresenceMemo& p = g_presence<T>;
    if (p.revision == TypeCensus::Revision()) return p.any;
    bool sure = false;
    const bool any = TypeCensus::AnyMayCast(g_castMemo<T>, sure);
    if (sure) p = {TypeCensus::Revision(), any};
    return any;
}

} // namespace detail

/// dynamic_cast<T*>(c) for a component (C is Component, possibly const), remembered by
/// c's most derived type. Null for null. Usable where Component is only declared: it
/// is looked at when a lookup is instantiated.
template <class T, class C>
T* ComponentCast(C* c) {
    using Target = std::remove_cv_t<T>;
    using From = std::remove_cv_t<C>;
    if constexpr (std::is_base_of_v<Target, From>) {
        return const_cast<From*>(c);
    } else {
        if (!c) return nullptr;
        From* from = const_cast<From*>(c);
        const std::type_info* type = &typeid(*from);
        detail::CastMemo& memo = detail::g_castMemo<Target>;
        char* whole = static_cast<char*>(dynamic_cast<void*>(from));
        std::ptrdiff_t offset;
        if (!memo.Find(type, offset)) {
            Target* t = dynamic_cast<Target*>(from);
            offset = t ? reinterpret_cast<char*>(t) - whole : detail::CastMemo::NONE;
            memo.Add(type, offset);
            return t;
        }
        return offset == detail::CastMemo::NONE ? nullptr : reinterpret_cast<Target*>(whole + offset);
    }
}

} // namespace bagfire::platform

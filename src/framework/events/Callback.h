#pragma once
// Callbacks with identity, for the lobby message bus and the battle event hub.
//
// Listeners add a callback and later remove "the same" callback, built anew from the
// same object and method, so two callbacks compare equal when they call the same
// method on the same object (or the same free function). A callback bound to an
// object also carries a weak token of that object's lifetime: once the object is
// gone the callback is never called again, so a listener that forgets to remove
// itself cannot be called after its death.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace bagfire {

/// Gives an object a lifetime token that callbacks bound to it can watch. Derive from it
/// (or keep one as a member and bind with it as the owner). Copies get a token of their own.
class ListenerLifetime {
public:
    ListenerLifetime() : m_token(std::make_shared<char>(0)) {}
    ListenerLifetime(const ListenerLifetime&) : ListenerLifetime() {}
    ListenerLifetime& operator=(const ListenerLifetime&) { return *this; }
    ~ListenerLifetime() = default;

    std::weak_ptr<const void> LifetimeToken() const { return m_token; }

private:
    std::shared_ptr<char> m_token;
};

namespace detail {
// Member function pointers of any class fit into this on the Itanium ABI (two words).
using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

template <class M>
MethodKey KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey), "member function pointer too large to key");
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
}
} // namespace detail

/// One callable with an identity. Empty when default-constructed.
template <class... Args>
class Callback {
public:
    using Function = std::function<void(Args...)>;

    Callback() = default;

    /// A free function (or a capture-less lambda converted to one).
    Callback(void (*fn)(Args...)) : m_fn(fn), m_free(fn) {}  // NOLINT: implicit on purpose

    /// A method of an object that carries a lifetime token (derives from ListenerLifetime).
    template <class C, class M>
        requires std::is_base_of_v<ListenerLifetime, C>
    Callback(C* object, M method)
        : m_fn([object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); }),
          m_target(static_cast<const void*>(object)),
          m_method(detail::KeyOf(method)),
          m_alive([life = object->LifetimeToken()] { return !life.expired(); }) {}

    /// A method of an engine object (a component): called only while the object exists.
    template <class C, class M>
        requires(std::is_base_of_v<platform::Object, C> && !std::is_base_of_v<ListenerLifetime, C>)
    Callback(C* object, M method)
        : m_fn([object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); }),
          m_target(static_cast<const void*>(object)),
          m_method(detail::KeyOf(method)),
          m_alive([ref = platform::Ref<C>(object)] { return ref.alive(); }) {}

    /// A function owned by an engine object, told apart from its other functions by `tag`.
    static Callback Owned(const platform::Object& owner, std::string_view tag, Function fn) {
        Callback c;
        c.m_fn = std::move(fn);
        c.m_target = &owner;
        c.m_tag = std::string(tag);
        c.m_alive = [ref = platform::Ref<const platform::Object>(&owner)] { return ref.alive(); };
        return c;
    }

    /// A function owned by `owner` and told apart from the owner's other functions by `tag`.
    /// Two callbacks with the same owner and tag are equal, whatever their function.
    static Callback Owned(const ListenerLifetime& owner, std::string_view tag, Function fn) {
        Callback c;
        c.m_fn = std::move(fn);
        c.m_target = &owner;
        c.m_tag = std::string(tag);
        c.m_alive = [life = owner.LifetimeToken()] { return !life.expired(); };
        return c;
    }

    /// A function with no owner to watch; equal only to copies of itself.
    static Callback Unowned(Function fn) {
        Callback c;
        c.m_fn = std::move(fn);
        c.m_identity = std::make_shared<char>(0);
        return c;
    }

    explicit operator bool() const { return static_cast<bool>(m_fn); }

    /// False once the object the callback is bound to has been destroyed.
    bool Alive() const { return m_fn && (!m_alive || m_alive()); }

    /// Calls the function when the callback is alive; a dead callback does nothing.
    void operator()(Args... args) const {
        if (Alive()) m_fn(std::forward<Args>(args)...);
    }

    bool operator==(const Callback& o) const {
        if (m_identity || o.m_identity) return m_identity == o.m_identity;
        if (m_free || o.m_free) return m_free == o.m_free;
        return m_target != nullptr && m_target == o.m_target && m_method == o.m_method && m_tag == o.m_tag;
    }

private:
    Function m_fn;
    void (*m_free)(Args...) = nullptr;
    const void* m_target = nullptr;
    detail::MethodKey m_method{};
    std::string m_tag;
    std::shared_ptr<char> m_identity;
    std::function<bool()> m_alive;  // null: nothing to watch
};

/// The lobby's listener type: a callback with one argument of type T.
template <class T>
using EventCallBack = Callback<T>;

/// Removes a listener when it goes out of scope (the engine's scoped registration).
using Subscription = platform::Subscription;

} // namespace bagfire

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
          m_life(object->LifetimeToken()),
          m_tracked(true) {}

    /// A function owned by `owner` and told apart from the owner's other functions by `tag`.
    /// Two callbacks with the same owner and tag are equal, whatever their function.
    static Callback Owned(const ListenerLifetime& owner, std::string_view tag, Function fn) {
        Callback c;
        c.m_fn = std::move(fn);
        c.m_target = &owner;
        c.m_tag = std::string(tag);
        c.m_life = owner.LifetimeToken();
        c.m_tracked = true;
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
    bool Alive() const { return m_fn && (!m_tracked || !m_life.expired()); }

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
    std::weak_ptr<const void> m_life;
    bool m_tracked = false;
};

/// The lobby's listener type: a callback with one argument of type T.
template <class T>
using EventCallBack = Callback<T>;

/// Removes a listener when it goes out of scope. Move-only; an empty one does nothing.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> remove) : m_remove(std::move(remove)) {}
    Subscription(Subscription&& o) noexcept : m_remove(std::exchange(o.m_remove, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            m_remove = std::exchange(o.m_remove, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    /// Removes the listener now.
    void Reset() {
        if (auto fn = std::exchange(m_remove, nullptr)) fn();
    }
    /// Keeps the listener for good (it still stops with its owner's lifetime token).
    void Release() { m_remove = nullptr; }
    explicit operator bool() const { return static_cast<bool>(m_remove); }

private:
    std::function<void()> m_remove;
};

} // namespace bagfire

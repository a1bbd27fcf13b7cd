#pragma once
// Weak handle to an engine object. It reads as null once the target has been
// destroyed, so an object kept across frames never dangles silently.

#include <memory>

namespace bagfire::platform {

namespace detail {
/// Shared between an object and every Ref to it; cleared when the object dies.
struct LifeToken {
    bool alive = true;
};
} // namespace detail

class Object;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// Accepts any engine object (anything derived from Object).
    Ref(T* target) { Assign(target); }
    template <class U>
    Ref(const Ref<U>& other) : m_ptr(other.m_ptr), m_token(other.m_token) {}
    /// For interfaces that are not Objects themselves: `owner` decides the lifetime.
    Ref(T* target, const Object* owner);

    Ref& operator=(T* target) {
        Assign(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    /// The target, or nullptr once it has been destroyed.
    T* get() const { return (m_token && m_token->alive) ? m_ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void Reset() {
        m_ptr = nullptr;
        m_token.reset();
    }

    template <class U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    /// Reinterprets the handle as a Ref to a derived type (nullptr when the target is not a U).
    template <class U>
    Ref<U> As() const {
        Ref<U> r;
        if (auto* p = dynamic_cast<U*>(get())) {
            r.m_ptr = p;
            r.m_token = m_token;
        }
        return r;
    }

private:
    template <class U>
    friend class Ref;
    void Assign(T* target);

    T* m_ptr = nullptr;
    std::shared_ptr<detail::LifeToken> m_token;
};

} // namespace bagfire::platform

#pragma once
// Callbacks and callback lists of the battle's bodies: death listeners, on-dead
// actions, damage and health reports, hit box outcomes.
//
// They are made and called in the hot path (a projectile ties itself to its shooter's
// death every shot), so a callback is a plain function with a few bytes it reads (the
// bound object, a lambda's captures) plus a weak handle of its owner: binding a method
// or a lambda that captures no more than two pointers never allocates and costs one
// indirect call, with no std::function in between. A callback whose owner has been
// destroyed is never called
// (it is dropped from its list at the next call). Two callbacks are equal when they
// name the same method on the same object, or carry the same owner and tag, so a
// listener can remove "the same" callback it added without keeping it.

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "combat/units/CombatTypes.h"
#include "framework/events/Callback.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace bagfire {

template <class... Args>
class CombatCallback {
public:
    using Function = std::function<void(Args...)>;

    CombatCallback() = default;

    /// A method of an engine object (a component) or of an object deriving from
    /// ListenerLifetime: `CombatCallback<Unit*>::Bind<&Turret::OnTargetDied>(this)`.
    /// Called only while the object exists.
    template <auto Method, class C>
    static CombatCallback Bind(C* object) {
        CombatCallback c;
        if (!object) return c;
        c.m_call.template Store<C*>(object, [](void* s, Args... args) {
            C* o = *static_cast<C**>(s);
            (o->*Method)(std::forward<Args>(args)...);
        });
        c.m_target = static_cast<const void*>(object);
        c.m_key = reinterpret_cast<uintptr_t>(&KeyOf<Method>);
        c.Watch(object);
        return c;
    }

    /// A function owned by `owner`, told apart from the owner's other functions by `tag`
    /// (any number the owner picks). Called only while the owner exists.
    template <class Owner, class F>
    static CombatCallback Owned(const Owner& owner, uintptr_t tag, F&& fn) {
        CombatCallback c;
        c.m_call.Set(std::forward<F>(fn));
        if (!c.m_call) return c;
        c.m_target = static_cast<const void*>(&owner);
        c.m_key = tag;
        c.Watch(&owner);
        return c;
    }

    /// A function with no owner to watch (tests, static services); equal only to its copies.
    template <class F>
    static CombatCallback Unowned(F&& fn) {
        CombatCallback c;
        c.m_call.Set(std::forward<F>(fn));
        c.m_key = NextUnownedKey();
        return c;
    }

    explicit operator bool() const { return static_cast<bool>(m_call); }

    /// False once the owner is gone (and for an empty callback).
    bool Alive() const {
        if (!m_call) return false;
        switch (m_watch) {
            case WatchKind::Object: return m_object.alive();
            case WatchKind::Life: return !m_life.expired();
            default: return true;
        }
    }

    void operator()(Args... args) const {
        if (Alive()) m_call.Invoke(std::forward<Args>(args)...);
    }

    bool operator==(const CombatCallback& o) const {
        return m_key == o.m_key && m_target == o.m_target && static_cast<bool>(m_call) == static_cast<bool>(o.m_call);
    }

private:
    template <class... A>
    friend class CombatCallbackList;

    enum class WatchKind : uint8_t { None, Object, Life };

    /// What a callback calls: a plain function and a few bytes it reads (the bound
    /// object, a lambda's captures), so a call is one indirect jump and a copy is a
    /// copy of bytes. A callable too big for the bytes, or one that cannot be copied
    /// as bytes, is kept in a shared function instead.
    class Call {
    public:
        using Invoker = void (*)(void* storage, Args... args);

        explicit operator bool() const { return m_invoke != nullptr; }

        template <class T>
        void Store(T value, Invoker invoke) {
            static_assert(FitsInline<T>());
            ::new (static_cast<void*>(m_storage)) T(value);
            m_invoke = invoke;
        }

        template <class F>
        void Set(F&& fn) {
            using D = std::decay_t<F>;
            if constexpr (std::is_same_v<D, Function> || std::is_pointer_v<D>) {
                // An empty std::function or a null function pointer makes an empty callback.
                if (!fn) return;
            }
            if constexpr (FitsInline<D>()) {
                Store<D>(std::forward<F>(fn),
                         [](void* s, Args... args) { (*static_cast<D*>(s))(std::forward<Args>(args)...); });
            } else {
                m_heavy = std::make_shared<Function>(std::forward<F>(fn));
                m_invoke = &CallHeavy;  // marks the callback as set; Invoke calls m_heavy
            }
        }

        void Invoke(Args... args) const {
            if (m_heavy) (*m_heavy)(std::forward<Args>(args)...);
            else m_invoke(m_storage, std::forward<Args>(args)...);
        }

    private:
        static constexpr size_t kBytes = 2 * sizeof(void*);

        template <class T>
        static constexpr bool FitsInline() {
            return sizeof(T) <= kBytes && alignof(T) <= alignof(void*) && std::is_trivially_copyable_v<T> &&
                   std::is_trivially_destructible_v<T>;
        }
        static void CallHeavy(void*, Args...) {}

        Invoker m_invoke = nullptr;
        alignas(void*) mutable unsigned char m_storage[kBytes] = {};
        std::shared_ptr<Function> m_heavy;
    };

    template <auto Method>
    static void KeyOf() {}

    /// One count for every unowned function of this signature, whatever its type: two
    /// of them are never equal.
    static uintptr_t NextUnownedKey() {
        static uintptr_t s_next = 0;
        return ++s_next;
    }

    template <class C>
    void Watch(const C* owner) {
        if constexpr (std::is_base_of_v<ListenerLifetime, C>) {
            m_life = owner->LifetimeToken();
            m_watch = WatchKind::Life;
        } else if constexpr (std::is_base_of_v<platform::Object, C>) {
            m_object = static_cast<const platform::Object*>(owner);
            m_watch = WatchKind::Object;
        } else {
            static_assert(std::is_base_of_v<platform::Object, C> || std::is_base_of_v<ListenerLifetime, C>,
                          "a combat callback's owner must be an engine object or derive from ListenerLifetime");
        }
    }

    Call m_call;
    platform::Ref<const platform::Object> m_object;
    std::weak_ptr<const void> m_life;
    const void* m_target = nullptr;
    uintptr_t m_key = 0;
    WatchKind m_watch = WatchKind::None;
};

/// An ordered list of callbacks. Calling it walks the entries present when the call
/// starts; entries added meanwhile wait for the next call and entries removed meanwhile
/// are skipped, so a callback may add or remove listeners (itself included) freely.
/// Nothing is allocated once the list has grown to its working size.
template <class... Args>
class CombatCallbackList {
public:
    using Callback = CombatCallback<Args...>;

    void Add(Callback cb, ListenerScope scope = ListenerScope::AllLives) {
        if (!cb) return;
        m_entries.push_back({std::move(cb), scope, false});
    }
    /// Removes the most recently added entry equal to `cb`; false when there is none.
    bool Remove(const Callback& cb) {
        for (size_t i = m_entries.size(); i-- > 0;) {
            Entry& e = m_entries[i];
            if (!e.removed && e.cb == cb) {
                Drop(i);
                return true;
            }
        }
        return false;
    }
    /// Drops the entries added with ListenerScope::ThisLife.
    void ClearLife() {
        for (size_t i = m_entries.size(); i-- > 0;)
            if (!m_entries[i].removed && m_entries[i].scope == ListenerScope::ThisLife) Drop(i);
    }
    void Clear() {
        for (size_t i = m_entries.size(); i-- > 0;)
            if (!m_entries[i].removed) Drop(i);
    }

    /// Entries whose owner still lives.
    int Count() const {
        int n = 0;
        for (const Entry& e : m_entries) n += (!e.removed && e.cb.Alive()) ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }
    bool Contains(const Callback& cb) const {
        for (const Entry& e : m_entries)
            if (!e.removed && e.cb == cb) return true;
        return false;
    }

    /// Calls every entry in the order they were added.
    void Invoke(Args... args) { Walk(false, args...); }
    /// Calls every entry, the last added first.
    void InvokeReverse(Args... args) { Walk(true, args...); }

private:
    struct Entry {
        Callback cb;
        ListenerScope scope;
        bool removed;
    };

    void Drop(size_t i) {
        if (m_depth > 0) {
            m_entries[i].removed = true;
            m_dirty = true;
        } else {
            m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    void Walk(bool reverse, Args... args) {
        const size_t n = m_entries.size();
        if (n == 0) return;
        ++m_depth;
        for (size_t k = 0; k < n; ++k) {
            const size_t i = reverse ? n - 1 - k : k;
            if (m_entries[i].removed) continue;
            if (!m_entries[i].cb.Alive()) {
                m_entries[i].removed = true;
                m_dirty = true;
                continue;
            }
            // A copy of what is called (a few bytes): the call may add entries and move the
            // vector's storage. The owner was checked just above.
            const typename Callback::Call call = m_entries[i].cb.m_call;
            call.Invoke(args...);
        }
        if (--m_depth == 0 && m_dirty) {
            std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
            m_dirty = false;
        }
    }

    std::vector<Entry> m_entries;
    int m_depth = 0;
    bool m_dirty = false;
};

} // namespace bagfire

#pragma once
// Multicast callbacks with scoped subscriptions: a Subscription unsubscribes when it
// dies, and outliving its Event is harmless.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bagfire::platform {

/// Owns one registration; unregisters on destruction or Reset(). Move-only.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : m_unsubscribe(std::move(unsubscribe)) {}
    Subscription(Subscription&& o) noexcept : m_unsubscribe(std::exchange(o.m_unsubscribe, {})) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            m_unsubscribe = std::exchange(o.m_unsubscribe, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto fn = std::exchange(m_unsubscribe, {})) fn();
    }
    /// Keeps the registration for good (the subscription no longer owns it).
    void Release() { m_unsubscribe = {}; }
    explicit operator bool() const { return static_cast<bool>(m_unsubscribe); }

private:
    std::function<void()> m_unsubscribe;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    [[nodiscard]] Subscription Subscribe(Handler fn) {
        auto slot = std::make_shared<Slot>();
        slot->fn = std::move(fn);
        m_state->slots.push_back(slot);
        std::weak_ptr<State> weakState = m_state;
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription([weakState, weakSlot] {
            auto state = weakState.lock();
            auto s = weakSlot.lock();
            if (!state || !s) return;
            s->removed = true;
            // While a call runs the list keeps its places; it is compacted at the call's end.
            if (state->dispatching > 0) {
                state->pendingErase = true;
                return;
            }
            auto& v = state->slots;
            for (auto it = v.begin(); it != v.end(); ++it)
                if (*it == s) {
                    v.erase(it);
                    break;
                }
        });
    }

    /// Calls every handler subscribed before the call; handlers removed meanwhile are skipped.
    /// Allocates nothing: the list is walked in place (a battle frame raises thousands of
    /// events), removals during the call are only marked and handlers added meanwhile
    /// wait for the next call.
    void Invoke(Args... args) const {
        if (m_state->slots.empty()) return;
        // Kept alive here: a handler may destroy the event itself.
        const std::shared_ptr<State> state = m_state;
        const size_t n = state->slots.size();
        ++state->dispatching;
        for (size_t i = 0; i < n && i < state->slots.size(); ++i) {
            const std::shared_ptr<Slot> s = state->slots[i];
            if (!s->removed) s->fn(args...);
        }
        if (--state->dispatching == 0 && state->pendingErase) {
            state->pendingErase = false;
            std::erase_if(state->slots, [](const std::shared_ptr<Slot>& s) { return s->removed; });
        }
    }

    void Clear() {
        for (auto& s : m_state->slots) s->removed = true;
        if (m_state->dispatching > 0) m_state->pendingErase = true;
        else m_state->slots.clear();
    }
    size_t count() const {
        size_t live = 0;
        for (const auto& s : m_state->slots) live += s->removed ? 0 : 1;
        return live;
    }

private:
    struct Slot {
        Handler fn;
        bool removed = false;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
        int dispatching = 0;        ///< calls under way (handlers may raise the event again)
        bool pendingErase = false;  ///< removed slots wait for the outermost call's end
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace bagfire::platform

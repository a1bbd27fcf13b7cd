#pragma once
// A multicast event: an ordered list of callbacks called synchronously. Raising takes
// the list as it stands when it starts, so handlers added or removed while it runs take
// effect from the next raise. Callbacks whose owner has died are skipped and dropped.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/events/Callback.h"

namespace bagfire {

template <class... Args>
class MulticastEvent {
public:
    using Handler = Callback<Args...>;

    MulticastEvent() : m_state(std::make_shared<State>()) {}
    MulticastEvent(const MulticastEvent&) = delete;
    MulticastEvent& operator=(const MulticastEvent&) = delete;

    void Add(const Handler& handler) { AddEntry(handler); }
    /// Removes the most recently added handler equal to `handler`; nothing when none is.
    void Remove(const Handler& handler) {
        auto& list = m_state->list;
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (*it->handler == handler) {
                list.erase(std::next(it).base());
                return;
            }
        }
    }
    MulticastEvent& operator+=(const Handler& handler) { Add(handler); return *this; }
    MulticastEvent& operator-=(const Handler& handler) { Remove(handler); return *this; }

    /// Adds a handler that is removed when the returned subscription goes out of scope.
    [[nodiscard]] Subscription Subscribe(const Handler& handler) {
        uint64_t serial = AddEntry(handler);
        std::weak_ptr<State> state = m_state;
        return Subscription([state, serial] {
            if (auto s = state.lock()) s->RemoveSerial(serial);
        });
    }

    /// Calls every live handler in the order they were added. A handler that throws stops
    /// the raise there and the exception reaches the raiser. Raising allocates nothing once
    /// the event has been raised at its working depth: the list as it stands is taken into a
    /// kept scratch list of shared handlers, one per nesting depth.
    void Invoke(Args... args) const {
        if (m_state->list.empty()) return;
        std::shared_ptr<State> state = m_state;  // a handler may destroy the event
        const size_t depth = state->depth;
        if (state->scratch.size() <= depth) state->scratch.push_back(std::make_unique<Snapshot>());
        Snapshot& snapshot = *state->scratch[depth];
        snapshot.clear();
        for (const auto& entry : state->list) snapshot.push_back(entry.handler);
        struct Depth {
            State& s;
            Snapshot& snap;
            ~Depth() {
                snap.clear();
                --s.depth;
            }
        } guard{*state, snapshot};
        ++state->depth;
        bool dead = false;
        for (const auto& handler : snapshot) {
            if (!handler->Alive()) {
                dead = true;
                continue;
            }
            (*handler)(args...);
        }
        if (dead) {
            auto& list = state->list;
            list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return !e.handler->Alive(); }),
                       list.end());
        }
    }

    bool Empty() const { return m_state->list.empty(); }
    int Count() const { return static_cast<int>(m_state->list.size()); }
    void Clear() { m_state->list.clear(); }

private:
    struct Entry {
        uint64_t serial;
        std::shared_ptr<const Handler> handler;
    };
    using Snapshot = std::vector<std::shared_ptr<const Handler>>;
    struct State {
        std::vector<Entry> list;
        uint64_t nextSerial = 0;
        /// One scratch list per nesting depth of raises (kept: their capacity is reused).
        std::vector<std::unique_ptr<Snapshot>> scratch;
        size_t depth = 0;
        void RemoveSerial(uint64_t serial) {
            list.erase(std::remove_if(list.begin(), list.end(), [serial](const Entry& e) { return e.serial == serial; }),
                       list.end());
        }
    };

    uint64_t AddEntry(const Handler& handler) {
        uint64_t serial = ++m_state->nextSerial;
        m_state->list.push_back({serial, std::make_shared<const Handler>(handler)});
        return serial;
    }

    std::shared_ptr<State> m_state;
};

} // namespace bagfire

#pragma once
// A first-in first-out queue of weak handles for the pools: contiguous, grown by
// doubling and never shrunk, so taking and returning objects allocates nothing once
// the queue has reached its working size. An entry whose object has been destroyed
// (its cache scene unloaded) reads as none when it is taken.

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"

namespace bagfire {

template <class T>
class PoolQueue {
public:
    bool Empty() const { return m_count == 0; }
    size_t Size() const { return m_count; }

    void Push(T* item) {
        if (m_count == m_items.size()) Grow();
        m_items[(m_head + m_count) % m_items.size()] = item;
        ++m_count;
    }
    /// The oldest entry, or none when empty. A destroyed object comes back as none too:
    /// the caller then makes a new one.
    T* Pop() {
        if (m_count == 0) return nullptr;
        platform::Ref<T>& slot = m_items[m_head];
        T* item = slot.get();
        slot.Reset();
        m_head = (m_head + 1) % m_items.size();
        --m_count;
        return item;
    }
    bool Contains(const T* item) const {
        for (size_t i = 0; i < m_count; ++i)
            if (m_items[(m_head + i) % m_items.size()].get() == item) return true;
        return false;
    }
    void Clear() {
        for (auto& r : m_items) r.Reset();
        m_head = m_count = 0;
    }

private:
    void Grow() {
        std::vector<platform::Ref<T>> bigger(m_items.empty() ? 8 : m_items.size() * 2);
        for (size_t i = 0; i < m_count; ++i) bigger[i] = std::move(m_items[(m_head + i) % m_items.size()]);
        m_items = std::move(bigger);
        m_head = 0;
    }

    std::vector<platform::Ref<T>> m_items;
    size_t m_head = 0;
    size_t m_count = 0;
};

} // namespace bagfire

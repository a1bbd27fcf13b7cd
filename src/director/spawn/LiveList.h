#pragma once
// A list of live battle objects in the order they were made, held by weak handle so
// that an object destroyed with its scene reads as gone instead of dangling. Removing
// during a pass leaves a hole (the pass keeps its positions); the list closes its holes
// when no pass is running. It is one contiguous vector that only grows.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/engine/Ref.h"

namespace bagfire {

template <class T>
class LiveList {
public:
    /// Entries still listed (holes left by removals during a pass not counted).
    int Count() const { return static_cast<int>(m_items.size()) - m_holes; }
    bool Empty() const { return Count() == 0; }
    /// Slots, holes included; `At` gives none for a hole or a destroyed object.
    size_t Slots() const { return m_items.size(); }
    T* At(size_t i) const { return m_items[i].get(); }

    void Add(T* item) { m_items.emplace_back(item); }
    /// Takes the entry off; false when it is not listed. During a pass it leaves a hole.
    bool Remove(const T* item) {
        for (size_t i = m_items.size(); i-- > 0;) {
            if (m_items[i].get() != item) continue;
            if (m_passes > 0) {
                m_items[i] = nullptr;
                ++m_holes;
            } else {
                m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return true;
        }
        return false;
    }
    bool Contains(const T* item) const {
        return std::any_of(m_items.begin(), m_items.end(), [item](const auto& r) { return r.get() == item; });
    }
    void Clear() {
        m_items.clear();
        m_holes = 0;
    }
    /// Drops holes and entries whose object is gone (not during a pass).
    void Compact() {
        if (m_passes > 0) return;
        std::erase_if(m_items, [](const platform::Ref<T>& r) { return !r; });
        m_holes = 0;
    }

    /// Calls `fn` on every entry listed when the pass begins (added ones wait for the next).
    template <class F>
    void ForEach(F&& fn) {
        ++m_passes;
        const size_t n = m_items.size();
        for (size_t i = 0; i < n; ++i)
            if (T* item = m_items[i].get()) fn(item);
        --m_passes;
        if (m_passes == 0 && m_holes > 0) Compact();
    }
    /// Every entry, the last first.
    template <class F>
    void ForEachReverse(F&& fn) {
        ++m_passes;
        for (size_t i = m_items.size(); i-- > 0;)
            if (T* item = m_items[i].get()) fn(item);
        --m_passes;
        if (m_passes == 0 && m_holes > 0) Compact();
    }

private:
    std::vector<platform::Ref<T>> m_items;
    int m_holes = 0;
    int m_passes = 0;
};

} // namespace bagfire

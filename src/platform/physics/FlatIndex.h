#pragma once
// Small helpers for the physics tables: an open-addressed index from a key to a
// 32-bit value, and taking an index from a free list.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bagfire::platform {

/// Key -> value with linear probing and backward-shift deletion, so a lookup
/// walks one short run of a flat array and nothing is allocated once grown.
/// A value-initialised Key marks an empty slot and is never stored; `Hash` is a
/// function object giving a well-mixed hash of a key.
template <class Key, class Hash>
class FlatIndex {
public:
    static constexpr uint32_t NONE = ~0u;

    /// The value stored for `k`, or `make()` stored under it when there was none.
    template <class Make>
    uint32_t FindOrAdd(const Key& k, Make&& make) {
        // Kept at most half full: most lookups end at their first slot.
        if ((m_count + 1) * 2 > m_slots.size()) Grow();
        size_t mask = m_slots.size() - 1;
        for (size_t i = Hash{}(k) & mask;; i = (i + 1) & mask) {
            Slot& s = m_slots[i];
            if (s.key == k) return s.value;
            if (s.key == Key{}) {
                s.key = k;
                s.value = make();
                ++m_count;
                return s.value;
            }
        }
    }
    /// The value stored for `k`, or NONE.
    uint32_t Find(const Key& k) const {
        const uint32_t* v = Locate(k);
        return v ? *v : NONE;
    }
    /// Points a stored key at another value.
    void Repoint(const Key& k, uint32_t value) {
        if (const uint32_t* v = Locate(k)) *const_cast<uint32_t*>(v) = value;
    }
    void Erase(const Key& k) {
        if (m_slots.empty()) return;
        size_t mask = m_slots.size() - 1;
        size_t i = Hash{}(k) & mask;
        while (!(m_slots[i].key == k)) {
            if (m_slots[i].key == Key{}) return;
            i = (i + 1) & mask;
        }
        // Pull later members of the run back over the hole, so no lookup stops early.
        for (size_t j = (i + 1) & mask; !(m_slots[j].key == Key{}); j = (j + 1) & mask) {
            size_t home = Hash{}(m_slots[j].key) & mask;
            bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (between) continue;
            m_slots[i] = m_slots[j];
            i = j;
        }
        m_slots[i] = Slot{};
        --m_count;
    }

private:
    struct Slot {
        Key key{};
        uint32_t value = NONE;
    };
    const uint32_t* Locate(const Key& k) const {
        if (m_slots.empty()) return nullptr;
        size_t mask = m_slots.size() - 1;
        for (size_t i = Hash{}(k) & mask;; i = (i + 1) & mask) {
            if (m_slots[i].key == k) return &m_slots[i].value;
            if (m_slots[i].key == Key{}) return nullptr;
        }
    }
    void Grow() {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        m_count = 0;
        for (const Slot& s : old)
            if (!(s.key == Key{})) FindOrAdd(s.key, [&] { return s.value; });
    }
    std::vector<Slot> m_slots;
    size_t m_count = 0;
};

/// An index from `freeList` when it holds one, else `count` (the next new one:
/// the caller makes room for it).
inline uint32_t TakeIndex(std::vector<uint32_t>& freeList, size_t count, bool& fresh) {
    fresh = freeList.empty();
    if (fresh) return static_cast<uint32_t>(count);
    uint32_t i = freeList.back();
    freeList.pop_back();
    return i;
}

} // namespace bagfire::platform

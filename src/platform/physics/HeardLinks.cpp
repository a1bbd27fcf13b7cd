#include "platform/physics/HeardLinks.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bagfire::platform {

uint32_t HeardLinks::IndexIn(const uint32_t* data, uint32_t size, uint32_t value) {
    // Newest first: a contact that ends soon after it began is found at once.
    // Crowded lists are read four entries to a compare.
    uint32_t i = size;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(value));
    for (; i >= 4; i -= 4) {
        __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i - 4));
        int hits = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(four, wanted)));
        if (hits) return i - 4 + static_cast<uint32_t>(31 - __builtin_clz(static_cast<unsigned>(hits)));
    }
#endif
    while (i-- > 0)
        if (data[i] == value) return i;
    return NONE;
}

bool HeardLinks::Hears(uint32_t a, uint32_t b) const {
    if (a >= m_heard.size() || b >= m_heard.size()) return false;
    const List& heard = m_heard[a];
    const List& heardBy = m_heardBy[b];
    if (heard.size <= heardBy.size) return IndexIn(Data(heard), heard.size, b) != NONE;
    return IndexIn(Data(heardBy), heardBy.size, a) != NONE;
}

void HeardLinks::Grow(uint32_t slot) {
    if (slot < m_heard.size()) return;
    m_heard.resize(static_cast<size_t>(slot) + 1);
    m_heardBy.resize(static_cast<size_t>(slot) + 1);
}

void HeardLinks::Append(List& l, uint32_t value) {
    if (l.spill == NO_SPILL && l.size == INLINE) {
        // Out of room in place: the whole list moves to an array of its own, one
        // left by a slot taken over since when there is one.
        constexpr size_t SPILL_ROOM = 64;
        if (m_freeSpills.empty()) {
            l.spill = static_cast<uint32_t>(m_spills.size());
            m_spills.emplace_back().reserve(SPILL_ROOM);
        } else {
            l.spill = m_freeSpills.back();
            m_freeSpills.pop_back();
        }
        m_spills[l.spill].assign(l.entries, l.entries + INLINE);
    }
    if (l.spill == NO_SPILL) l.entries[l.size] = value;
    else m_spills[l.spill].push_back(value);
    ++l.size;
}

void HeardLinks::RemoveAt(List& l, uint32_t i) {
    if (l.spill == NO_SPILL) {
        std::memmove(l.entries + i, l.entries + i + 1, (l.size - i - 1) * sizeof(uint32_t));
        --l.size;
        return;
    }
    // A list keeps its array (and its room) while its slot keeps its collider,
    // even when it empties: a weapon's range hears a crowd again and again.
    std::vector<uint32_t>& v = m_spills[l.spill];
    v.erase(v.begin() + i);
    --l.size;
}

bool HeardLinks::Remove(List& l, uint32_t value) {
    uint32_t i = IndexIn(Data(l), l.size, value);
    if (i == NONE) return false;
    RemoveAt(l, i);
    return true;
}

bool HeardLinks::Link(uint32_t a, uint32_t b) {
    if (Hears(a, b)) return false;
    Grow(a > b ? a : b);
    Append(m_heard[a], b);
    Append(m_heardBy[b], a);
    return true;
}

bool HeardLinks::Unlink(uint32_t a, uint32_t b) {
    if (a >= m_heard.size() || b >= m_heard.size()) return false;
    if (!Remove(m_heard[a], b)) return false;
    Remove(m_heardBy[b], a);
    return true;
}

uint32_t HeardLinks::Last(const std::vector<List>& lists, uint32_t slot) const {
    if (slot >= lists.size() || lists[slot].size == 0) return NONE;
    const List& l = lists[slot];
    return Data(l)[l.size - 1];
}

uint32_t HeardLinks::LastHeard(uint32_t a) const { return Last(m_heard, a); }

uint32_t HeardLinks::LastHeardBy(uint32_t b) const { return Last(m_heardBy, b); }

void HeardLinks::Clear(uint32_t slot) {
    if (slot >= m_heard.size()) return;
    for (uint32_t other = LastHeard(slot); other != NONE; other = LastHeard(slot)) Unlink(slot, other);
    for (uint32_t other = LastHeardBy(slot); other != NONE; other = LastHeardBy(slot)) Unlink(other, slot);
    // The slot changes hands: its arrays go to the next lists that spill.
    for (List* l : {&m_heard[slot], &m_heardBy[slot]})
        if (l->spill != NO_SPILL) {
            m_freeSpills.push_back(l->spill);
            l->spill = NO_SPILL;
        }
}

} // namespace bagfire::platform

#include "platform/engine/ComponentCast.h"

#include <vector>

#include "platform/engine/Component.h"

namespace bagfire::platform::detail {

void CastMemo::Add(const std::type_info* type, std::ptrdiff_t offset) {
    // Kept at most half full, so that a miss ends at an empty slot soon.
    if ((m_count + 1) * 2 > m_mask + 1 || !m_slots) {
        const uint32_t size = m_slots ? (m_mask + 1) * 2 : 32;
        Slot* grown = new Slot[size]();
        const uint32_t mask = size - 1;
        for (uint32_t i = 0; m_slots && i <= m_mask; ++i) {
            if (!m_slots[i].type) continue;
            uint32_t j = Hash(m_slots[i].type) & mask;
            while (grown[j].type) j = (j + 1) & mask;
            grown[j] = m_slots[i];
        }
        delete[] m_slots;
        m_slots = grown;
        m_mask = mask;
    }
    uint32_t i = Hash(type) & m_mask;
    while (m_slots[i].type && m_slots[i].type != type) i = (i + 1) & m_mask;
    if (!m_slots[i].type) ++m_count;
    m_slots[i] = {type, offset};
}

namespace {
struct CensusEntry {
    const std::type_info* type;
    std::vector<Component*> members;
};
// Never freed, like the memos: components may be freed while statics are torn down.
std::vector<CensusEntry>& Entries() {
    static auto* entries = new std::vector<CensusEntry>();
    return *entries;
}
// Where each type sits in Entries(), through a memo of its own.
CastMemo& Index() {
    static auto* index = new CastMemo();
    return *index;
}
CensusEntry& EntryOf(const std::type_info* type) {
    std::ptrdiff_t at;
    if (!Index().Find(type, at)) {
        at = static_cast<std::ptrdiff_t>(Entries().size());
        Entries().push_back({type, {}});
        Index().Add(type, at);
    }
    return Entries()[static_cast<size_t>(at)];
}
} // namespace

void TypeCensus::Count(Component* c) {
    CensusEntry& e = EntryOf(c->m_censusType);
    c->m_censusSlot = static_cast<int>(e.members.size());
    e.members.push_back(c);
    if (e.members.size() == 1) ++s_revision;
}

void TypeCensus::Uncount(Component* c) {
    CensusEntry& e = EntryOf(c->m_censusType);
    const int slot = c->m_censusSlot;
    if (slot < 0 || static_cast<size_t>(slot) >= e.members.size() || e.members[static_cast<size_t>(slot)] != c) return;
    // Order among a type's components does not matter (searches sort by place), so the last fills the gap.
    Component* last = e.members.back();
    e.members[static_cast<size_t>(slot)] = last;
    last->m_censusSlot = slot;
    e.members.pop_back();
    c->m_censusSlot = -1;
    if (e.members.empty()) ++s_revision;
}

bool TypeCensus::AnyMayCast(const CastMemo& memo, bool& sure) {
    sure = true;
    for (const CensusEntry& e : Entries()) {
        if (e.members.empty()) continue;
        std::ptrdiff_t offset;
        if (!memo.Find(e.type, offset)) {
            sure = false;  // not cast yet: the walk finds out (and teaches the memo)
            return true;
        }
        if (offset != CastMemo::NONE) return true;
    }
    return false;
}

size_t TypeCensus::TypeCount() { return Entries().size(); }
const std::type_info* TypeCensus::TypeAt(size_t index) { return Entries()[index].type; }
const std::vector<Component*>& TypeCensus::MembersAt(size_t index) { return Entries()[index].members; }

} // namespace bagfire::platform::detail

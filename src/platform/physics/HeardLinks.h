#pragma once
// Which colliders have heard an enter from which, for the trigger reports: a
// link (a, b) means slot a got an enter for slot b and has not had its exit.
//
// Each slot keeps two lists in order of linking: the slots it heard and the
// slots it was heard by. A list is one cache line holding its first entries in
// place; only a list that outgrows it (a weapon's range circle in a crowd)
// spills into an array of its own, kept with the slot. Asking reads the shorter of
// the two lists involved; adding appends to both, removing closes both up.
// Nothing else is touched, so a report costs the two lines of the colliders it
// names, where a table keyed by the pair cost a probe and a walk through linked
// nodes. A warm table allocates nothing: spilled arrays keep their room.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bagfire::platform {

class HeardLinks {
public:
    static constexpr uint32_t NONE = ~0u;

    bool Hears(uint32_t a, uint32_t b) const;
    /// Adds (a, b); nothing when it is there already. True when it was added.
    bool Link(uint32_t a, uint32_t b);
    /// Removes (a, b); nothing when it is not there. True when it was there.
    bool Unlink(uint32_t a, uint32_t b);
    /// The collider `a` heard most recently, or NONE.
    uint32_t LastHeard(uint32_t a) const;
    /// The collider that most recently heard `b`, or NONE.
    uint32_t LastHeardBy(uint32_t b) const;
    /// Drops every link of a slot, both ways.
    void Clear(uint32_t slot);

private:
    static constexpr uint32_t INLINE = 14;
    static constexpr uint32_t NO_SPILL = ~0u;
    /// Slots in order of linking, oldest first: in place while they fit, else
    /// all of them in `m_spills[spill]`.
    struct alignas(64) List {
        uint32_t size = 0;
        uint32_t spill = NO_SPILL;
        uint32_t entries[INLINE];
    };
    const uint32_t* Data(const List& l) const { return l.spill == NO_SPILL ? l.entries : m_spills[l.spill].data(); }
    uint32_t* Data(List& l) { return l.spill == NO_SPILL ? l.entries : m_spills[l.spill].data(); }
    static uint32_t IndexIn(const uint32_t* data, uint32_t size, uint32_t value);
    void Append(List& l, uint32_t value);
    void RemoveAt(List& l, uint32_t index);
    bool Remove(List& l, uint32_t value);
    uint32_t Last(const std::vector<List>& lists, uint32_t slot) const;
    void Grow(uint32_t slot);

    std::vector<List> m_heard, m_heardBy;  // by slot
    std::vector<std::vector<uint32_t>> m_spills;
    std::vector<uint32_t> m_freeSpills;  // arrays of slots that changed hands
};

} // namespace bagfire::platform

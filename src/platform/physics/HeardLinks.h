#pragma once
// Which colliders have heard an enter from which, for the trigger reports: a
// link (a, b) means slot a got an enter for slot b and has not had its exit.
//
// Links live in one pool, each threaded on two lists (the links a heard, the
// links b was heard by) and found by a table keyed by the pair, so asking,
// adding and removing cost the same whether a collider touches one other or
// hundreds (a weapon's range circle in a crowd), and a warm pool allocates
// nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics/FlatIndex.h"

namespace bagfire::platform {

class HeardLinks {
public:
    static constexpr uint32_t NONE = ~0u;

    bool Hears(uint32_t a, uint32_t b) const { return Find(a, b) != NONE; }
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
    struct Node {
        uint32_t a = 0, b = 0;
        uint32_t nextA = NONE, prevA = NONE;  // in the list of what a heard
        uint32_t nextB = NONE, prevB = NONE;  // in the list of who heard b
    };
    struct KeyHash {
        size_t operator()(uint64_t key) const {
            uint64_t h = key * 0x9E3779B97F4A7C15ull;
            return static_cast<size_t>(h ^ (h >> 31));
        }
    };
    // (a + 1) << 32 | b: never 0, the index's empty key.
    static uint64_t Key(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) + 1) << 32 | b; }
    uint32_t Find(uint32_t a, uint32_t b) const { return m_index.Find(Key(a, b)); }
    void Heads(uint32_t slot);

    std::vector<Node> m_nodes;
    std::vector<uint32_t> m_freeNodes;
    std::vector<uint32_t> m_heard, m_heardBy;  // list heads by slot
    FlatIndex<uint64_t, KeyHash> m_index;      // pair -> node
};

} // namespace bagfire::platform

#pragma once
// Broad phase of the physics world: the exact box of every piece, and a still
// picture of them (one `LooseGrid` per tag, that is per layer) that the step's
// pair search and the queries read. The battle is a crowd of small boxes nearly
// all of which move every step, so one pass that sorts them all by cell and then
// reads neighbouring cells in order beats keeping loose boxes up to date move by
// move. Keeping layers apart means neither ever reads a box it cannot meet (the
// player's shots, thick around the player, never look at each other).
//
// Between pictures the picture is kept true in place: a box that moves within
// its cell is rewritten where it stands, one that goes is blanked there, and
// only boxes that are new or changed cell are listed aside and checked one by
// one. Once that list grows past a few dozen the picture is drawn again whole.

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/physics/Aabb.h"
#include "platform/physics/FlatIndex.h"
#include "platform/physics/LooseGrid.h"

namespace bagfire::platform {

class SpatialGrid {
public:
    static constexpr int32_t NONE = -1;

    /// `cellSize` is the finest cell of the picture, about the width of the smaller boxes.
    explicit SpatialGrid(float cellSize);

    /// A new box; `tag` is one bit (a layer), or 0 for a box nothing meets.
    int32_t Create(const Aabb& box, uint32_t tag);
    void Destroy(int32_t id);
    void Move(int32_t id, const Aabb& box);
    void SetTag(int32_t id, uint32_t tag);
    const Aabb& Box(int32_t id) const { return m_boxes[static_cast<size_t>(id)]; }
    uint32_t Tag(int32_t id) const { return m_tags[static_cast<size_t>(id)]; }

    /// Calls f(idA, boxA, idB, boxB) once for every pair of live boxes that overlap
    /// and whose tags meet (`meets[i]`: the tags that tag bit i meets, symmetric).
    /// f must not change the grid.
    template <class F>
    void ForEachPair(const uint32_t (&meets)[32], F&& f);

    /// Calls f(id) (or f(id, box)) once for every live box that overlaps `box` and
    /// whose tag meets `tagMask`; f returns false to stop. Not re-entrant: f must
    /// neither query nor change the grid.
    template <class F>
    void Query(const Aabb& box, F&& f, uint32_t tagMask = ~0u) const;

    /// Calls f(id) for every live box the segment p1-p2 meets.
    template <class F>
    void Segment(float x1, float y1, float x2, float y2, F&& f) const;

private:
    template <class F>
    static bool Call(F& f, int32_t id, const Aabb& box) {
        if constexpr (std::is_invocable_v<F&, int32_t, const Aabb&>) return f(id, box);
        else return f(id);
    }
    void Changed(int32_t id);
    /// Takes the box out of the picture, if it is in it.
    void Blank(int32_t id);
    void Redraw() const;
    static constexpr int TAGS = 32;

    std::vector<Aabb> m_boxes;       // by id
    std::vector<uint32_t> m_tags;    // by id
    std::vector<uint8_t> m_alive;    // by id
    std::vector<uint32_t> m_free;

    // What changed since the picture was drawn: each such id once, in the list of
    // its tag (a query reads only the lists of the tags it asks for), marked by
    // its bit in `m_changedBits`. Boxes without a tag meet nothing: never listed.
    mutable std::vector<LooseGrid> m_pictures;               // by tag bit
    mutable std::vector<std::vector<LooseGrid::Item>> m_items;  // by tag bit, build scratch
    mutable uint32_t m_used = 0;                              // tag bits with boxes in the picture
    mutable std::vector<uint32_t> m_where;                    // by id: its place in its picture, or NOWHERE
    mutable std::vector<uint8_t> m_whereTag;                  // by id: the picture (tag bit) it is in
    mutable bool m_stale = true;
    mutable size_t m_blanked = 0;  // boxes blanked in the picture since it was drawn
    mutable std::vector<std::vector<int32_t>> m_changed;  // by tag bit
    mutable uint32_t m_changedTags = 0;                   // tag bits with a list
    mutable size_t m_changedCount = 0;
    mutable std::vector<uint64_t> m_changedBits;
    void Unlist(int32_t id, uint32_t tag);
    bool IsChanged(int32_t id) const {
        return (m_changedBits[static_cast<size_t>(id) >> 6] >> (static_cast<unsigned>(id) & 63u)) & 1u;
    }
};

template <class F>
void SpatialGrid::ForEachPair(const uint32_t (&meets)[32], F&& f) {
    if (m_stale) Redraw();
    auto pair = [&](const LooseGrid::Item& a, const LooseGrid::Item& b) { f(a.id, a.box, b.id, b.box); };
    for (uint32_t ua = m_used; ua; ua &= ua - 1) {
        int ta = __builtin_ctz(ua);
        const LooseGrid& ga = m_pictures[static_cast<size_t>(ta)];
        if (meets[ta] & (1u << ta)) ga.ForEachPair(meets, pair);
        // Each other layer it meets, once.
        for (uint32_t ub = m_used & meets[ta] & ~((2u << ta) - 1); ub; ub &= ub - 1) {
            LooseGrid::CrossPairs(ga, m_pictures[static_cast<size_t>(__builtin_ctz(ub))], pair);
        }
    }
    // The boxes listed aside: against the picture, then against each other.
    for (uint32_t ua = m_changedTags; ua; ua &= ua - 1) {
        int ta = __builtin_ctz(ua);
        const std::vector<int32_t>& la = m_changed[static_cast<size_t>(ta)];
        uint32_t wants = meets[ta];
        for (size_t i = 0; i < la.size(); ++i) {
            size_t a = static_cast<size_t>(la[i]);
            if (!m_alive[a]) continue;
            for (uint32_t u = m_used & wants; u; u &= u - 1)
                m_pictures[static_cast<size_t>(__builtin_ctz(u))].Query(m_boxes[a], ~0u, [&](int32_t id, const Aabb& b) {
                    f(static_cast<int32_t>(a), m_boxes[a], id, b);
                    return true;
                });
            // Later in its own list, then the lists of the tags after its own.
            for (uint32_t ub = m_changedTags & wants & ~((1u << ta) - 1); ub; ub &= ub - 1) {
                int tb = __builtin_ctz(ub);
                const std::vector<int32_t>& lb = m_changed[static_cast<size_t>(tb)];
                for (size_t j = tb == ta ? i + 1 : 0; j < lb.size(); ++j) {
                    size_t b = static_cast<size_t>(lb[j]);
                    if (m_alive[b] && m_boxes[b].Overlaps(m_boxes[a]))
                        f(static_cast<int32_t>(a), m_boxes[a], static_cast<int32_t>(b), m_boxes[b]);
                }
            }
        }
    }
}

template <class F>
void SpatialGrid::Query(const Aabb& box, F&& f, uint32_t tagMask) const {
    if (m_stale) Redraw();
    auto all = [&](int32_t id, const Aabb& b) { return Call(f, id, b); };
    for (uint32_t u = m_used & tagMask; u; u &= u - 1)
        if (!m_pictures[static_cast<size_t>(__builtin_ctz(u))].Query(box, ~0u, all)) return;
    for (uint32_t u = m_changedTags & tagMask; u; u &= u - 1)
        for (int32_t id : m_changed[static_cast<size_t>(__builtin_ctz(u))]) {
            size_t i = static_cast<size_t>(id);
            if (m_alive[i] && m_boxes[i].Overlaps(box) && !Call(f, id, m_boxes[i])) return;
        }
}

template <class F>
void SpatialGrid::Segment(float x1, float y1, float x2, float y2, F&& f) const {
    // Rays are rare in play: a plain slab test over every box is plenty.
    float dx = x2 - x1, dy = y2 - y1;
    for (size_t id = 0; id < m_boxes.size(); ++id) {
        if (!m_alive[id]) continue;
        const Aabb& b = m_boxes[id];
        float t0 = 0, t1 = 1;
        auto slab = [&](float o, float d, float lo, float hi) {
            if (d == 0) return o >= lo && o <= hi;
            float a = (lo - o) / d, c = (hi - o) / d;
            if (a > c) std::swap(a, c);
            t0 = a > t0 ? a : t0;
            t1 = c < t1 ? c : t1;
            return t0 <= t1;
        };
        if (slab(x1, dx, b.lx, b.ux) && slab(y1, dy, b.ly, b.uy)) f(static_cast<int32_t>(id));
    }
}

} // namespace bagfire::platform

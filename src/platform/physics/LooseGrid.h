#pragma once
// A still picture of exact boxes, rebuilt in one pass, for the physics step's
// pair search and the queries.
//
// Each box sits in exactly one cell, the one holding its lower-left corner, on a
// level whose cells are at least as wide as the box; a query widens its range by
// one cell down and left to catch boxes reaching in from there. Cells are laid
// out row by row in one array, so a query reads a few contiguous runs and never
// meets the same box twice. Boxes wider than the coarse level, or far out of
// range, are kept in a plain list.
//
// Two boxes of one level can only overlap when their cells are neighbours, so
// the pair search walks each cell against itself, the next cell of its row and
// the three cells of the row above: every pair is seen once, reading memory in
// order. Boxes of different levels meet through queries of the coarser one.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics/Aabb.h"

namespace bagfire::platform {

class LooseGrid {
public:
    struct Item {
        Aabb box;
        int32_t id;
        uint32_t tag;
    };

    /// `cellSize` bounds the finest cells: they shrink to the widest box that
    /// fits them, so that a crowd of small boxes gets cells of its own size.
    explicit LooseGrid(float cellSize);

    /// Where an item was put: its level in the top bits, its index below.
    static constexpr uint32_t NOWHERE = ~0u;

    /// Replaces the contents with `items`. With `where`, also writes where each
    /// item was put into `where[item.id]` (which must be large enough).
    void Build(const std::vector<Item>& items, std::vector<uint32_t>* where = nullptr);

    /// The item put at `where`, to change in place: its box, as long as
    /// `SamePlace` says it stays where it is, or its tag (0 takes it out of every
    /// query and pair, as if it were gone).
    Item& At(uint32_t where);
    /// Whether `box` belongs exactly where the item at `where` is (the same level
    /// and cell, or the plain list).
    bool SamePlace(uint32_t where, const Aabb& box) const;

    /// Calls f(id, itemBox) for each box that overlaps `box` and whose tag meets
    /// `tagMask`; f returns false to stop, and then so does Query (returning false).
    template <class F>
    bool Query(const Aabb& box, uint32_t tagMask, F&& f) const;

    /// Calls f(itemA, itemB) once for every pair of overlapping boxes whose tags
    /// meet: `meets[i]` holds the tags that tag bit i meets (kept symmetric), and
    /// every tag is a single bit. Boxes with tag 0 meet nothing.
    template <class F>
    void ForEachPair(const uint32_t (&meets)[32], F&& f) const;

    /// Calls f(item) for every box of the picture.
    template <class F>
    void ForEachItem(F&& f) const {
        for (const Level& l : m_levels)
            for (const Item& it : l.items)
                if (it.tag) f(it);
        for (const Item& it : m_large)
            if (it.tag) f(it);
    }

    size_t size() const { return m_count; }

private:
    struct Level {
        float cell = 0, inv = 0;
        int32_t ox = 0, oy = 0, w = 0, h = 0;
        std::vector<uint32_t> start;  // w * h + 1 offsets into items
        std::vector<Item> items;
        int32_t Cell(float v, int32_t origin) const;
    };
    static constexpr int LEVELS = 2;
    static constexpr float LEVEL_RATIO = 8.0f;
    static constexpr int WHERE_SHIFT = 30;
    // Where Build put an item: its level (LEVELS: the plain list) and cell.
    struct Place {
        int32_t cx, cy;
        int32_t level;
    };

    template <class F>
    static void PairsInLevel(const Level& l, const uint32_t (&meets)[32], F& f);
    static uint32_t Meets(const uint32_t (&meets)[32], uint32_t tag) {
        return tag ? meets[static_cast<unsigned>(__builtin_ctz(tag))] : 0u;
    }

    float m_cellSize;
    size_t m_count = 0;
    Level m_levels[LEVELS];
    std::vector<Item> m_large;
    std::vector<Place> m_places;  // build scratch, by input index
};

inline int32_t LooseGrid::Level::Cell(float v, int32_t origin) const {
    // Clamped (in the form compilers turn into min and max instructions) so that
    // huge query boxes stay in range, then floored by truncation and a step down
    // for negative fractions: cheaper than std::floor on this path.
    float c = v * inv;
    c = c > -1.0e9f ? c : -1.0e9f;
    c = c < 1.0e9f ? c : 1.0e9f;
    auto i = static_cast<int32_t>(c);
    return i - (c < static_cast<float>(i)) - origin;
}

template <class F>
bool LooseGrid::Query(const Aabb& box, uint32_t tagMask, F&& f) const {
    // Sifted without branching, as in the live grid: whether an entry passes is a
    // coin toss the predictor cannot learn.
    constexpr size_t BATCH = 64;
    const Item* passed[BATCH];
    auto scan = [&](const Item* it, const Item* end) {
        while (it != end) {
            const Item* stop = end - it > static_cast<ptrdiff_t>(BATCH) ? it + BATCH : end;
            size_t n = 0;
            for (; it != stop; ++it) {
                passed[n] = it;
                n += ((it->tag & tagMask) != 0) & it->box.OverlapsNoBranch(box);
            }
            for (size_t k = 0; k < n; ++k)
                if (!f(passed[k]->id, passed[k]->box)) return false;
        }
        return true;
    };
    for (const Level& l : m_levels) {
        if (l.items.empty()) continue;
        int32_t x0 = std::max(l.Cell(box.lx - l.cell, l.ox), 0), x1 = std::min(l.Cell(box.ux, l.ox), l.w - 1);
        int32_t y0 = std::max(l.Cell(box.ly - l.cell, l.oy), 0), y1 = std::min(l.Cell(box.uy, l.oy), l.h - 1);
        for (int32_t y = y0; y <= y1 && x0 <= x1; ++y) {
            size_t row = static_cast<size_t>(y) * static_cast<size_t>(l.w);
            const Item* base = l.items.data();
            if (!scan(base + l.start[row + static_cast<size_t>(x0)], base + l.start[row + static_cast<size_t>(x1) + 1]))
                return false;
        }
    }
    return scan(m_large.data(), m_large.data() + m_large.size());
}

template <class F>
void LooseGrid::PairsInLevel(const Level& l, const uint32_t (&meets)[32], F& f) {
    if (l.items.empty()) return;
    const Item* base = l.items.data();
    const uint32_t* start = l.start.data();
    const size_t w = static_cast<size_t>(l.w);
    constexpr size_t BATCH = 64;
    const Item* passed[BATCH];
    // One box against a contiguous run, sifted without branching as the queries are.
    auto scan = [&](const Item& a, uint32_t wants, const Item* it, const Item* end) {
        while (it != end) {
            const Item* stop = end - it > static_cast<ptrdiff_t>(BATCH) ? it + BATCH : end;
            size_t n = 0;
            for (; it != stop; ++it) {
                passed[n] = it;
                n += ((it->tag & wants) != 0) & it->box.OverlapsNoBranch(a.box);
            }
            for (size_t k = 0; k < n; ++k) f(a, *passed[k]);
        }
    };
    for (size_t y = 0; y < static_cast<size_t>(l.h); ++y) {
        const uint32_t* row = start + y * w;
        const uint32_t* above = y + 1 < static_cast<size_t>(l.h) ? row + w : nullptr;
        for (size_t x = 0; x < w; ++x) {
            uint32_t c0 = row[x], c1 = row[x + 1];
            if (c0 == c1) continue;
            // The rest of this cell and the next one in the row are one run.
            const Item* sameEnd = base + (x + 2 <= w ? row[x + 2] : c1);
            const Item* upBegin = above ? base + above[x > 0 ? x - 1 : 0] : nullptr;
            const Item* upEnd = above ? base + above[x + 2 <= w ? x + 2 : w] : nullptr;
            for (uint32_t i = c0; i < c1; ++i) {
                const Item& a = base[i];
                uint32_t wants = Meets(meets, a.tag);
                if (!wants) continue;
                scan(a, wants, base + i + 1, sameEnd);
                if (above) scan(a, wants, upBegin, upEnd);
            }
        }
    }
}

template <class F>
void LooseGrid::ForEachPair(const uint32_t (&meets)[32], F&& f) const {
    for (const Level& l : m_levels) PairsInLevel(l, meets, f);
    // A coarser box asks each finer level for what it overlaps.
    auto across = [&](const Item& a, int finerThan) {
        uint32_t wants = Meets(meets, a.tag);
        if (!wants) return;
        for (int i = 0; i < finerThan; ++i) {
            const Level& l = m_levels[i];
            if (l.items.empty()) continue;
            int32_t x0 = std::max(l.Cell(a.box.lx - l.cell, l.ox), 0), x1 = std::min(l.Cell(a.box.ux, l.ox), l.w - 1);
            int32_t y0 = std::max(l.Cell(a.box.ly - l.cell, l.oy), 0), y1 = std::min(l.Cell(a.box.uy, l.oy), l.h - 1);
            for (int32_t y = y0; y <= y1 && x0 <= x1; ++y) {
                size_t row = static_cast<size_t>(y) * static_cast<size_t>(l.w);
                const Item* it = l.items.data() + l.start[row + static_cast<size_t>(x0)];
                const Item* end = l.items.data() + l.start[row + static_cast<size_t>(x1) + 1];
                for (; it != end; ++it)
                    if ((it->tag & wants) && it->box.Overlaps(a.box)) f(a, *it);
            }
        }
    };
    for (int i = 1; i < LEVELS; ++i)
        for (const Item& a : m_levels[i].items) across(a, i);
    for (size_t i = 0; i < m_large.size(); ++i) {
        const Item& a = m_large[i];
        across(a, LEVELS);
        uint32_t wants = Meets(meets, a.tag);
        for (size_t j = i + 1; j < m_large.size(); ++j)
            if ((m_large[j].tag & wants) && m_large[j].box.Overlaps(a.box)) f(a, m_large[j]);
    }
}

} // namespace bagfire::platform

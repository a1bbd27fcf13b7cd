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
    /// item was put into `where[item.id]` (which must be large enough). The finest
    /// cells fit the widest box that fits the configured size; pictures meant to
    /// be read together pass the widest over all of them (see Widest), so that
    /// they are drawn on the same cells.
    void Build(const std::vector<Item>& items, std::vector<uint32_t>* where = nullptr, float widest = -1.0f);
    /// The widest box among `items` that fits the configured cell size.
    float Widest(const std::vector<Item>& items) const;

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

    /// Calls f(itemOfA, itemOfB) once for every overlapping pair of a box of `a`
    /// and a box of `b` (two pictures whose tags meet; blanked boxes left out).
    /// Levels drawn on the same cells are walked cell against neighbouring cell;
    /// the others ask each other box by box.
    template <class F>
    static void CrossPairs(const LooseGrid& a, const LooseGrid& b, F&& f);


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
    /// g(item) for each box of the run that overlaps `box` and meets `tagMask`;
    /// false from g stops it (and then it returns false).
    template <class G>
    static bool Sift(const Item* it, const Item* end, const Aabb& box, uint32_t tagMask, G& g);
    /// The same over the cells of one level that may hold boxes overlapping `box`.
    template <class G>
    static bool QueryLevel(const Level& l, const Aabb& box, uint32_t tagMask, G& g);
    template <class F>
    static void WalkCells(const Level& a, const Level& b, F& f);
    static uint32_t Meets(const uint32_t (&meets)[32], uint32_t tag) {
        return tag ? meets[static_cast<unsigned>(__builtin_ctz(tag))] : 0u;
    }

    float m_cellSize;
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

template <class G>
bool LooseGrid::Sift(const Item* it, const Item* end, const Aabb& box, uint32_t tagMask, G& g) {
    // Sifted without branching: whether an entry passes is a coin toss the
    // predictor cannot learn.
    constexpr size_t BATCH = 64;
    const Item* passed[BATCH];
    while (it != end) {
        const Item* stop = end - it > static_cast<ptrdiff_t>(BATCH) ? it + BATCH : end;
        size_t n = 0;
        for (; it != stop; ++it) {
            passed[n] = it;
            n += ((it->tag & tagMask) != 0) & it->box.OverlapsNoBranch(box);
        }
        for (size_t k = 0; k < n; ++k)
            if (!g(*passed[k])) return false;
    }
    return true;
}

template <class G>
bool LooseGrid::QueryLevel(const Level& l, const Aabb& box, uint32_t tagMask, G& g) {
    if (l.items.empty()) return true;
    int32_t x0 = std::max(l.Cell(box.lx - l.cell, l.ox), 0), x1 = std::min(l.Cell(box.ux, l.ox), l.w - 1);
    int32_t y0 = std::max(l.Cell(box.ly - l.cell, l.oy), 0), y1 = std::min(l.Cell(box.uy, l.oy), l.h - 1);
    if (x0 > x1) return true;
    const Item* base = l.items.data();
    for (int32_t y = y0; y <= y1; ++y) {
        size_t row = static_cast<size_t>(y) * static_cast<size_t>(l.w);
        if (!Sift(base + l.start[row + static_cast<size_t>(x0)], base + l.start[row + static_cast<size_t>(x1) + 1], box,
                  tagMask, g))
            return false;
    }
    return true;
}

template <class F>
bool LooseGrid::Query(const Aabb& box, uint32_t tagMask, F&& f) const {
    auto g = [&](const Item& it) { return f(it.id, it.box); };
    for (const Level& l : m_levels)
        if (!QueryLevel(l, box, tagMask, g)) return false;
    return Sift(m_large.data(), m_large.data() + m_large.size(), box, tagMask, g);
}

template <class F>
void LooseGrid::WalkCells(const Level& a, const Level& b, F& f) {
    // Both levels index the same lattice (equal cells, floored from 0): a cell
    // of `a` meets the 3 x 3 cells of `b` around the same place.
    const Item* baseA = a.items.data();
    const Item* baseB = b.items.data();
    for (int32_t y = 0; y < a.h; ++y) {
        const uint32_t* row = a.start.data() + static_cast<size_t>(y) * static_cast<size_t>(a.w);
        for (int32_t x = 0; x < a.w; ++x) {
            uint32_t c0 = row[x], c1 = row[x + 1];
            if (c0 == c1) continue;
            int32_t bx = x + a.ox - b.ox, by = y + a.oy - b.oy;
            int32_t x0 = std::max(bx - 1, 0), x1 = std::min(bx + 1, b.w - 1);
            if (x0 > x1) continue;
            for (int32_t yb = std::max(by - 1, 0); yb <= std::min(by + 1, b.h - 1); ++yb) {
                size_t rowB = static_cast<size_t>(yb) * static_cast<size_t>(b.w);
                const Item* runBegin = baseB + b.start[rowB + static_cast<size_t>(x0)];
                const Item* runEnd = baseB + b.start[rowB + static_cast<size_t>(x1) + 1];
                if (runBegin == runEnd) continue;
                for (uint32_t i = c0; i < c1; ++i) {
                    const Item& itemA = baseA[i];
                    if (!itemA.tag) continue;
                    auto g = [&](const Item& itemB) {
                        f(itemA, itemB);
                        return true;
                    };
                    Sift(runBegin, runEnd, itemA.box, ~0u, g);
                }
            }
        }
    }
}

template <class F>
void LooseGrid::CrossPairs(const LooseGrid& a, const LooseGrid& b, F&& f) {
    // Asks `level` about each box of `from`; `swapped` keeps f's order (a's box first).
    auto ask = [&](const std::vector<Item>& from, const Level& level, bool swapped) {
        for (const Item& x : from) {
            if (!x.tag) continue;
            auto g = [&](const Item& y) {
                if (swapped) f(y, x);
                else f(x, y);
                return true;
            };
            QueryLevel(level, x.box, ~0u, g);
        }
    };
    for (const Level& la : a.m_levels)
        for (const Level& lb : b.m_levels) {
            if (la.items.empty() || lb.items.empty()) continue;
            if (la.cell == lb.cell) WalkCells(la, lb, f);
            else if (la.items.size() <= lb.items.size()) ask(la.items, lb, false);
            else ask(lb.items, la, true);
        }
    for (const Level& lb : b.m_levels) ask(a.m_large, lb, false);
    for (const Level& la : a.m_levels) ask(b.m_large, la, true);
    for (const Item& x : a.m_large) {
        if (!x.tag) continue;
        auto g = [&](const Item& y) {
            f(x, y);
            return true;
        };
        Sift(b.m_large.data(), b.m_large.data() + b.m_large.size(), x.box, ~0u, g);
    }
}

template <class F>
void LooseGrid::PairsInLevel(const Level& l, const uint32_t (&meets)[32], F& f) {
    if (l.items.empty()) return;
    const Item* base = l.items.data();
    const uint32_t* start = l.start.data();
    const size_t w = static_cast<size_t>(l.w);
    for (size_t y = 0; y < static_cast<size_t>(l.h); ++y) {
        const uint32_t* row = start + y * w;
        const uint32_t* above = y + 1 < static_cast<size_t>(l.h) ? row + w : nullptr;
        for (size_t x = 0; x < w; ++x) {
            uint32_t c0 = row[x], c1 = row[x + 1];
            if (c0 == c1) continue;
            // The rest of this cell and the next one in the row are one run; the
            // three cells above are another.
            const Item* sameEnd = base + (x + 2 <= w ? row[x + 2] : c1);
            const Item* upBegin = above ? base + above[x > 0 ? x - 1 : 0] : nullptr;
            const Item* upEnd = above ? base + above[x + 2 <= w ? x + 2 : w] : nullptr;
            for (uint32_t i = c0; i < c1; ++i) {
                const Item& a = base[i];
                uint32_t wants = Meets(meets, a.tag);
                if (!wants) continue;
                auto g = [&](const Item& b) {
                    f(a, b);
                    return true;
                };
                Sift(base + i + 1, sameEnd, a.box, wants, g);
                if (above) Sift(upBegin, upEnd, a.box, wants, g);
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
        auto g = [&](const Item& b) {
            f(a, b);
            return true;
        };
        for (int i = 0; i < finerThan; ++i) QueryLevel(m_levels[i], a.box, wants, g);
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

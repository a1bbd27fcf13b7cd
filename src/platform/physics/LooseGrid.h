#pragma once
// A still picture of exact boxes for the physics queries, rebuilt in one pass.
//
// Each box sits in exactly one cell, the one holding its lower-left corner, on a
// level whose cells are at least as wide as the box; a query widens its range by
// one cell down and left to catch boxes reaching in from there. Cells are laid
// out row by row in one array, so a query reads a few contiguous runs and never
// meets the same box twice. Boxes wider than the coarse level, or far out of
// range, are kept in a plain list.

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

    explicit LooseGrid(float cellSize);

    /// Replaces the contents with `items` (taken; the vector comes back empty).
    void Build(std::vector<Item>& items);

    /// Calls f(id, itemBox) for each box that overlaps `box` and whose tag meets
    /// `tagMask`; f returns false to stop, and then so does Query (returning false).
    template <class F>
    bool Query(const Aabb& box, uint32_t tagMask, F&& f) const;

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
    void BuildLevel(Level& level, std::vector<Item>& members);

    float m_cellSize;
    Level m_levels[LEVELS];
    std::vector<Item> m_large;
    std::vector<Item> m_sorted[LEVELS];  // build scratch
    std::vector<uint32_t> m_fill;
};

inline int32_t LooseGrid::Level::Cell(float v, int32_t origin) const {
    float c = v * inv;
    c = c < 1.0e9f ? (c > -1.0e9f ? c : -1.0e9f) : 1.0e9f;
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

} // namespace bagfire::platform

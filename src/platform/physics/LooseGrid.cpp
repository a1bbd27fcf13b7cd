#include "platform/physics/LooseGrid.h"

#include <cmath>

namespace bagfire::platform {
namespace {

// A box joins a level only when it is a little narrower than the level's cells,
// so that rounding in the query's widened range can never leave it out.
constexpr float FIT = 1.0f - 1.0f / 64.0f;
// Boxes beyond this (backend units) stay in the plain list: the levels cover
// where things are, not the whole number line.
constexpr float FAR = 1.0e7f;
// More cells than this per box means the boxes are spread thin: coarser cells.
constexpr int64_t CELLS_PER_ITEM = 4;
constexpr int64_t MIN_CELLS = 4096;

bool Finite(const Aabb& b) {
    return std::fabs(b.lx) < FAR && std::fabs(b.ly) < FAR && std::fabs(b.ux) < FAR && std::fabs(b.uy) < FAR;
}

} // namespace

LooseGrid::LooseGrid(float cellSize) : m_cellSize(cellSize) {}

void LooseGrid::Build(std::vector<Item>& items) {
    for (auto& s : m_sorted) s.clear();
    m_large.clear();
    float fit[LEVELS];
    for (int i = 0; i < LEVELS; ++i) {
        m_levels[i].cell = m_cellSize * std::pow(LEVEL_RATIO, static_cast<float>(i));
        fit[i] = m_levels[i].cell * FIT;
    }
    for (const Item& it : items) {
        float extent = std::max(it.box.ux - it.box.lx, it.box.uy - it.box.ly);
        int level = 0;
        // Written so that a NaN extent fails every fit and goes to the list.
        while (level < LEVELS && !(extent <= fit[level])) ++level;
        if (level == LEVELS || !Finite(it.box)) m_large.push_back(it);
        else m_sorted[level].push_back(it);
    }
    m_count = items.size();
    items.clear();
    for (int i = 0; i < LEVELS; ++i) BuildLevel(m_levels[i], m_sorted[i]);
}

void LooseGrid::BuildLevel(Level& l, std::vector<Item>& members) {
    l.items.clear();
    l.start.clear();
    l.w = l.h = 0;
    if (members.empty()) return;
    for (;;) {
        l.inv = 1.0f / l.cell;
        int32_t x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
        for (const Item& it : members) {
            int32_t cx = l.Cell(it.box.lx, 0), cy = l.Cell(it.box.ly, 0);
            x0 = std::min(x0, cx);
            y0 = std::min(y0, cy);
            x1 = std::max(x1, cx);
            y1 = std::max(y1, cy);
        }
        int64_t w = static_cast<int64_t>(x1) - x0 + 1, h = static_cast<int64_t>(y1) - y0 + 1;
        if (w * h > CELLS_PER_ITEM * static_cast<int64_t>(members.size()) + MIN_CELLS) {
            l.cell *= 2;  // still wider than every member, so nothing is missed
            continue;
        }
        l.ox = x0;
        l.oy = y0;
        l.w = static_cast<int32_t>(w);
        l.h = static_cast<int32_t>(h);
        break;
    }
    // Counting sort by cell: counts, running offsets, then each item in place.
    size_t cells = static_cast<size_t>(l.w) * static_cast<size_t>(l.h);
    l.start.assign(cells + 1, 0);
    auto cellOf = [&](const Item& it) {
        return static_cast<size_t>(l.Cell(it.box.ly, l.oy)) * static_cast<size_t>(l.w) +
               static_cast<size_t>(l.Cell(it.box.lx, l.ox));
    };
    for (const Item& it : members) ++l.start[cellOf(it) + 1];
    for (size_t c = 0; c < cells; ++c) l.start[c + 1] += l.start[c];
    l.items.resize(members.size());
    std::vector<uint32_t>& fill = m_fill;
    fill.assign(l.start.begin(), l.start.end() - 1);
    for (const Item& it : members) l.items[fill[cellOf(it)]++] = it;
}

} // namespace bagfire::platform

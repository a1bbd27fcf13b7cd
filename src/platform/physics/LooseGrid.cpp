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

// For a box already known to fit a cell (so its far corner is near the near one).
bool Near(const Aabb& b) { return std::fabs(b.lx) < FAR && std::fabs(b.ly) < FAR; }

} // namespace

LooseGrid::LooseGrid(float cellSize) : m_cellSize(cellSize) {}

float LooseGrid::Widest(const std::vector<Item>& items) const {
    float widest = 0;
    for (const Item& it : items) {
        float extent = std::max(it.box.ux - it.box.lx, it.box.uy - it.box.ly);
        if (extent <= m_cellSize * FIT && extent > widest) widest = extent;
    }
    return widest;
}

void LooseGrid::Build(const std::vector<Item>& items, std::vector<uint32_t>* where, float widest) {
    m_large.clear();
    // The finest cells fit the widest box that fits the configured size: a crowd
    // of small boxes then meets few neighbours per cell.
    if (widest < 0) widest = Widest(items);
    float cell = std::max(widest / FIT * 1.0001f, m_cellSize / 64.0f);
    float fit[LEVELS];
    int32_t lo[LEVELS][2], hi[LEVELS][2];
    size_t counts[LEVELS] = {};
    for (int i = 0; i < LEVELS; ++i) {
        m_levels[i].cell = cell;
        m_levels[i].inv = 1.0f / cell;
        fit[i] = cell * FIT;
        cell *= LEVEL_RATIO;
        lo[i][0] = lo[i][1] = INT32_MAX;
        hi[i][0] = hi[i][1] = INT32_MIN;
    }
    // One pass places every box: its level and its cell there.
    m_places.resize(items.size());
    for (size_t k = 0; k < items.size(); ++k) {
        const Item& it = items[k];
        float extent = std::max(it.box.ux - it.box.lx, it.box.uy - it.box.ly);
        int level = 0;
        // Written so that a NaN extent fails every fit and goes to the list.
        while (level < LEVELS && !(extent <= fit[level])) ++level;
        if (level == LEVELS || !Near(it.box)) {
            m_places[k].level = LEVELS;
            if (where) (*where)[static_cast<size_t>(it.id)] = (uint32_t{LEVELS} << WHERE_SHIFT) | static_cast<uint32_t>(m_large.size());
            m_large.push_back(it);
            continue;
        }
        const Level& l = m_levels[level];
        Place& pl = m_places[k];
        pl.level = level;
        pl.cx = l.Cell(it.box.lx, 0);
        pl.cy = l.Cell(it.box.ly, 0);
        lo[level][0] = std::min(lo[level][0], pl.cx);
        lo[level][1] = std::min(lo[level][1], pl.cy);
        hi[level][0] = std::max(hi[level][0], pl.cx);
        hi[level][1] = std::max(hi[level][1], pl.cy);
        ++counts[level];
    }
    for (int i = 0; i < LEVELS; ++i) {
        Level& l = m_levels[i];
        l.w = l.h = 0;
        if (!counts[i]) {
            l.items.clear();
            l.start.clear();
            continue;
        }
        // Boxes spread thin: coarser cells, each still wider than every member,
        // so nothing is missed. Halving a floored cell index floors the half.
        int shift = 0;
        for (;;) {
            int64_t w = static_cast<int64_t>(hi[i][0] >> shift) - (lo[i][0] >> shift) + 1;
            int64_t h = static_cast<int64_t>(hi[i][1] >> shift) - (lo[i][1] >> shift) + 1;
            if (w * h <= CELLS_PER_ITEM * static_cast<int64_t>(counts[i]) + MIN_CELLS) {
                l.w = static_cast<int32_t>(w);
                l.h = static_cast<int32_t>(h);
                break;
            }
            ++shift;
        }
        l.cell = std::ldexp(l.cell, shift);
        l.inv = 1.0f / l.cell;
        l.ox = lo[i][0] >> shift;
        l.oy = lo[i][1] >> shift;
        // Counting sort by cell: each box's cell and its rank there, running
        // offsets, then each box straight to its place.
        size_t cells = static_cast<size_t>(l.w) * static_cast<size_t>(l.h);
        l.start.assign(cells + 1, 0);
        uint32_t* start = l.start.data();
        for (size_t k = 0; k < items.size(); ++k) {
            Place& pl = m_places[k];
            if (pl.level != i) continue;
            uint32_t key = static_cast<uint32_t>(((pl.cy >> shift) - l.oy) * l.w + ((pl.cx >> shift) - l.ox));
            pl.cx = static_cast<int32_t>(key);
            pl.cy = static_cast<int32_t>(start[key + 1]++);
        }
        for (size_t c = 0; c < cells; ++c) start[c + 1] += start[c];
        l.items.resize(counts[i]);
        Item* out = l.items.data();
        for (size_t k = 0; k < items.size(); ++k) {
            const Place& pl = m_places[k];
            if (pl.level != i) continue;
            uint32_t at = start[pl.cx] + static_cast<uint32_t>(pl.cy);
            out[at] = items[k];
            if (where) (*where)[static_cast<size_t>(items[k].id)] = (static_cast<uint32_t>(i) << WHERE_SHIFT) | at;
        }
    }
}

LooseGrid::Item& LooseGrid::At(uint32_t where) {
    uint32_t level = where >> WHERE_SHIFT, index = where & ((1u << WHERE_SHIFT) - 1);
    return level == LEVELS ? m_large[index] : m_levels[level].items[index];
}

bool LooseGrid::SamePlace(uint32_t where, const Aabb& box) const {
    uint32_t level = where >> WHERE_SHIFT, index = where & ((1u << WHERE_SHIFT) - 1);
    if (level == LEVELS) return true;  // the plain list is read whole: anything may stay there
    const Level& l = m_levels[level];
    const Aabb& old = l.items[index].box;
    float extent = std::max(box.ux - box.lx, box.uy - box.ly);
    // Written so that a NaN extent fails.
    return extent <= l.cell * FIT && Near(box) && l.Cell(box.lx, 0) == l.Cell(old.lx, 0) &&
           l.Cell(box.ly, 0) == l.Cell(old.ly, 0);
}

} // namespace bagfire::platform

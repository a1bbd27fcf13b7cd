#include "platform/physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace bagfire::platform {
namespace {

constexpr int64_t MAX_CELLS_PER_PROXY = 64;
constexpr float DISPLACEMENT_MULTIPLIER = 4.0f;  // look ahead a few steps of motion
// Changes the exact picture tolerates before it is built again: each costs every
// exact query one look, a rebuild costs a pass over all proxies.
constexpr size_t CHANGES_BEFORE_REBUILD = 16;
constexpr size_t PROXIES_PER_EXTRA_CHANGE = 256;

} // namespace

SpatialGrid::SpatialGrid(float cellSize, float margin)
    : m_cellSize(cellSize), m_invCell(1.0f / cellSize), m_margin(margin), m_exact(cellSize * 0.5f) {
    m_cells.resize(static_cast<size_t>(WRAP) * WRAP);
}

int32_t SpatialGrid::CellOf(float v) const {
    // Clamped first (NaN goes to the high end), then floored by truncation and a
    // step down for negative fractions: cheaper than std::floor on this path.
    float c = v * m_invCell;
    c = c < 1.0e9f ? (c > -1.0e9f ? c : -1.0e9f) : 1.0e9f;
    auto i = static_cast<int32_t>(c);
    return i - (c < static_cast<float>(i));
}

Aabb SpatialGrid::Fatten(const Aabb& t, float dx, float dy) const {
    Aabb f{t.lx - m_margin, t.ly - m_margin, t.ux + m_margin, t.uy + m_margin};
    float mx = dx * DISPLACEMENT_MULTIPLIER, my = dy * DISPLACEMENT_MULTIPLIER;
    (mx < 0 ? f.lx : f.ux) += mx;
    (my < 0 ? f.ly : f.uy) += my;
    return f;
}

void SpatialGrid::Insert(int32_t id) {
    Proxy& p = m_proxies[static_cast<size_t>(id)];
    p.cx0 = CellOf(p.fat.lx);
    p.cy0 = CellOf(p.fat.ly);
    p.cx1 = CellOf(p.fat.ux);
    p.cy1 = CellOf(p.fat.uy);
    p.large = static_cast<int64_t>(p.cx1 - p.cx0 + 1) * (p.cy1 - p.cy0 + 1) > MAX_CELLS_PER_PROXY;
    if (p.large) {
        m_large.push_back(id);
        return;
    }
    Entry e{id, p.tag, p.cx0, p.cy0, p.fat};
    for (int32_t cy = p.cy0; cy <= p.cy1; ++cy)
        for (int32_t cx = p.cx0; cx <= p.cx1; ++cx) m_cells[static_cast<size_t>(Bucket(cx, cy))].push_back(e);
}

void SpatialGrid::UpdateEntries(int32_t id) {
    Proxy& p = m_proxies[static_cast<size_t>(id)];
    if (p.large) return;
    for (int32_t cy = p.cy0; cy <= p.cy1; ++cy)
        for (int32_t cx = p.cx0; cx <= p.cx1; ++cx) {
            for (Entry& e : m_cells[static_cast<size_t>(Bucket(cx, cy))])
                if (e.id == id) {
                    e.tag = p.tag;
                    e.fat = p.fat;
                    break;
                }
        }
}

void SpatialGrid::Remove(int32_t id) {
    Proxy& p = m_proxies[static_cast<size_t>(id)];
    if (p.large) {
        auto it = std::find(m_large.begin(), m_large.end(), id);
        if (it != m_large.end()) {
            *it = m_large.back();
            m_large.pop_back();
        }
        return;
    }
    for (int32_t cy = p.cy0; cy <= p.cy1; ++cy)
        for (int32_t cx = p.cx0; cx <= p.cx1; ++cx) {
            auto& v = m_cells[static_cast<size_t>(Bucket(cx, cy))];
            for (size_t i = 0; i < v.size(); ++i)
                if (v[i].id == id) {
                    v[i] = v.back();
                    v.pop_back();
                    break;
                }
        }
}

int32_t SpatialGrid::Create(const Aabb& tight, void* userData) {
    int32_t id;
    if (!m_free.empty()) {
        id = m_free.back();
        m_free.pop_back();
    } else {
        id = static_cast<int32_t>(m_proxies.size());
        m_proxies.emplace_back();
        m_tight.emplace_back();
        m_changedAt.emplace_back(0);
    }
    Proxy& p = m_proxies[static_cast<size_t>(id)];
    p = Proxy{};
    p.fat = Fatten(tight, 0, 0);
    m_tight[static_cast<size_t>(id)] = tight;
    p.userData = userData;
    p.alive = true;
    Insert(id);
    Changed(id);
    return id;
}

void SpatialGrid::Destroy(int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= m_proxies.size() || !m_proxies[static_cast<size_t>(id)].alive) return;
    Remove(id);
    m_proxies[static_cast<size_t>(id)].alive = false;
    m_free.push_back(id);
    Changed(id);
}

bool SpatialGrid::Move(int32_t id, const Aabb& tight, float dx, float dy) {
    Proxy& p = m_proxies[static_cast<size_t>(id)];
    m_tight[static_cast<size_t>(id)] = tight;
    Changed(id);
    if (p.fat.Contains(tight)) {
        // Still inside; but a box left far too big by a fast move is shrunk again.
        Aabb huge = Fatten(tight, 0, 0);
        float grow = 4.0f * m_margin;
        huge = {huge.lx - grow, huge.ly - grow, huge.ux + grow, huge.uy + grow};
        if (huge.Contains(p.fat)) return false;
    }
    Aabb fat = Fatten(tight, dx, dy);
    int32_t cx0 = CellOf(fat.lx), cy0 = CellOf(fat.ly), cx1 = CellOf(fat.ux), cy1 = CellOf(fat.uy);
    if (!p.large && cx0 == p.cx0 && cy0 == p.cy0 && cx1 == p.cx1 && cy1 == p.cy1) {
        p.fat = fat;
        UpdateEntries(id);
        return true;
    }
    Remove(id);
    p.fat = fat;
    Insert(id);
    return true;
}

void SpatialGrid::Changed(int32_t id) {
    if (m_exactStale) return;  // the next exact query rebuilds anyway
    uint32_t& at = m_changedAt[static_cast<size_t>(id)];
    if (at == m_exactEpoch) return;
    at = m_exactEpoch;
    m_changed.push_back(id);
    if (m_changed.size() > CHANGES_BEFORE_REBUILD + m_proxies.size() / PROXIES_PER_EXTRA_CHANGE) m_exactStale = true;
}

void SpatialGrid::RebuildExact() const {
    m_exactItems.clear();
    for (size_t id = 0; id < m_proxies.size(); ++id) {
        const Proxy& p = m_proxies[id];
        if (p.alive) m_exactItems.push_back({m_tight[id], static_cast<int32_t>(id), p.tag});
    }
    m_exact.Build(m_exactItems);
    m_changed.clear();
    m_exactStale = false;
    // A new epoch turns every mark old at once; on wrap-around the marks are cleared.
    if (++m_exactEpoch == 0) {
        std::fill(m_changedAt.begin(), m_changedAt.end(), 0u);
        m_exactEpoch = 1;
    }
}

} // namespace bagfire::platform

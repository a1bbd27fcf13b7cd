#pragma once
// Broad phase of the physics world: a uniform grid of "fat" boxes (boxes grown
// by a margin so that small moves leave them in place), where trigger pairs are
// found. The battle is a crowd of similar-sized colliders, where a grid beats a
// tree by a wide margin; the few very large boxes (arena outlines, wide ranges)
// sit in a side list. Exact queries (overlaps of the game's own shapes) go to a
// second, still picture of the exact boxes instead (see Query).
//
// The grid wraps: cell (cx, cy) lives in bucket (cx mod W, cy mod W), so finding
// a cell is two masks instead of a hash lookup. Cells far apart may share a
// bucket; their entries fail the box test, and a proxy or query never spans W
// cells on an axis, so no bucket is seen twice for one proxy.

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/physics/Aabb.h"
#include "platform/physics/LooseGrid.h"

namespace bagfire::platform {

class SpatialGrid {
public:
    static constexpr int32_t NONE = -1;

    explicit SpatialGrid(float cellSize, float margin);

    int32_t Create(const Aabb& tight, void* userData);
    void Destroy(int32_t id);
    /// Moves a proxy to its new tight box. Returns true when its fat box had to be
    /// rebuilt (the proxy may have new neighbours), false when it still fits.
    bool Move(int32_t id, const Aabb& tight, float dx, float dy);
    const Aabb& Fat(int32_t id) const { return m_proxies[static_cast<size_t>(id)].fat; }
    const Aabb& Tight(int32_t id) const { return m_tight[static_cast<size_t>(id)]; }
    void* UserData(int32_t id) const { return m_proxies[static_cast<size_t>(id)].userData; }

    /// Tags let queries skip proxies (a layer bit) before touching anything else.
    void SetTag(int32_t id, uint32_t tag) {
        m_proxies[static_cast<size_t>(id)].tag = tag;
        UpdateEntries(id);
        Changed(id);
    }

    /// Calls f(id) once for every proxy whose fat box (or, with `tight`, whose
    /// exact box) overlaps `box` and whose tag meets `tagMask`; f returns false to
    /// stop. Not re-entrant: f must neither query nor change the grid.
    ///
    /// Exact queries read a still picture of the exact boxes (`LooseGrid`), built
    /// again at the first exact query after many proxies changed — after a step,
    /// nearly all of them — with the few changed since checked one by one. A
    /// callback taking (id, box) gets the box it was found by (fat or exact).
    template <class F>
    void Query(const Aabb& box, F&& f, uint32_t tagMask = ~0u, bool tight = false) const;

    /// Calls f(id) for every proxy whose fat box meets the segment p1-p2.
    template <class F>
    void Segment(float x1, float y1, float x2, float y2, F&& f) const;

private:
    struct Proxy {
        Aabb fat;
        uint32_t tag = ~0u;
        void* userData = nullptr;
        int32_t cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;  // covered cells, empty when large
        bool large = false;
        bool alive = false;
    };
    // What a query needs of a proxy, kept in each of its cells so that a query
    // walks contiguous memory. A proxy spanning several cells is reported only
    // from the first cell where it meets the query range. The exact box changes
    // every step a proxy moves, so it stays with the proxy: the fat box filters
    // first and only its survivors look the exact box up.
    struct Entry {
        int32_t id;
        uint32_t tag;
        int32_t cx0, cy0;
        Aabb fat;
    };
    void UpdateEntries(int32_t id);
    template <class F>
    void QueryExact(const Aabb& box, F& f, uint32_t tagMask) const;
    template <class F>
    static bool Call(F& f, int32_t id, const Aabb& box) {
        if constexpr (std::is_invocable_v<F&, int32_t, const Aabb&>) return f(id, box);
        else return f(id);
    }
    void Changed(int32_t id);
    void RebuildExact() const;

    static constexpr int32_t WRAP_BITS = 7;
    static constexpr int32_t WRAP = 1 << WRAP_BITS;  // more than a proxy's widest span
    static int32_t Bucket(int32_t cx, int32_t cy) { return (cx & (WRAP - 1)) | ((cy & (WRAP - 1)) << WRAP_BITS); }
    void Insert(int32_t id);
    void Remove(int32_t id);
    int32_t CellOf(float v) const;
    Aabb Fatten(const Aabb& tight, float dx, float dy) const;

    float m_cellSize, m_invCell, m_margin;
    std::vector<Proxy> m_proxies;
    std::vector<Aabb> m_tight;  // by id: rewritten every step a proxy moves, read by exact queries
    std::vector<int32_t> m_free;
    std::vector<int32_t> m_large;
    std::vector<std::vector<Entry>> m_cells;  // WRAP * WRAP buckets

    // The exact picture and what changed since it was taken: `m_changed` lists
    // each such id once, marked by `m_changedAt[id] == m_exactEpoch`.
    mutable LooseGrid m_exact;
    mutable std::vector<LooseGrid::Item> m_exactItems;
    mutable bool m_exactStale = true;
    mutable uint32_t m_exactEpoch = 1;
    mutable std::vector<int32_t> m_changed;
    mutable std::vector<uint32_t> m_changedAt;
};

template <class F>
void SpatialGrid::QueryExact(const Aabb& box, F& f, uint32_t tagMask) const {
    if (m_exactStale) RebuildExact();
    auto unchanged = [&](int32_t id, const Aabb& exact) {
        return m_changedAt[static_cast<size_t>(id)] == m_exactEpoch || Call(f, id, exact);
    };
    if (!m_exact.Query(box, tagMask, unchanged)) return;
    for (int32_t id : m_changed) {
        const Proxy& p = m_proxies[static_cast<size_t>(id)];
        const Aabb& exact = m_tight[static_cast<size_t>(id)];
        if (p.alive && (p.tag & tagMask) && exact.Overlaps(box) && !Call(f, id, exact)) return;
    }
}

template <class F>
void SpatialGrid::Query(const Aabb& box, F&& f, uint32_t tagMask, bool tight) const {
    if (tight) return QueryExact(box, f, tagMask);
    auto pass = [&](size_t id) {
        const Proxy& p = m_proxies[id];
        return (p.tag & tagMask) && p.fat.Overlaps(box);
    };
    for (int32_t id : m_large)
        if (pass(static_cast<size_t>(id)) && !Call(f, id, m_proxies[static_cast<size_t>(id)].fat)) return;
    int32_t cx0 = CellOf(box.lx), cy0 = CellOf(box.ly), cx1 = CellOf(box.ux), cy1 = CellOf(box.uy);
    if (static_cast<int64_t>(cx1) - cx0 >= WRAP || static_cast<int64_t>(cy1) - cy0 >= WRAP ||
        static_cast<int64_t>(cx1 - cx0 + 1) * (cy1 - cy0 + 1) > static_cast<int64_t>(m_proxies.size()) + 64) {
        for (size_t id = 0; id < m_proxies.size(); ++id) {
            const Proxy& p = m_proxies[id];
            if (p.alive && !p.large && pass(id) && !Call(f, static_cast<int32_t>(id), p.fat)) return;
        }
        return;
    }
    // Entries are sifted without branching (whether one passes is a coin toss the
    // predictor cannot learn), their ids gathered in a small buffer; only those
    // that pass reach the exact-box test and the caller.
    constexpr size_t BATCH = 64;
    int32_t passed[BATCH];
    for (int32_t cy = cy0; cy <= cy1; ++cy)
        for (int32_t cx = cx0; cx <= cx1; ++cx) {
            const std::vector<Entry>& cell = m_cells[static_cast<size_t>(Bucket(cx, cy))];
            for (size_t i = 0; i < cell.size();) {
                size_t end = std::min(cell.size(), i + BATCH), n = 0;
                for (; i < end; ++i) {
                    const Entry& e = cell[i];
                    bool first = ((e.cx0 > cx0 ? e.cx0 : cx0) == cx) & ((e.cy0 > cy0 ? e.cy0 : cy0) == cy);
                    bool ok = first & ((e.tag & tagMask) != 0) & e.fat.OverlapsNoBranch(box);
                    passed[n] = e.id;
                    n += ok;
                }
                for (size_t k = 0; k < n; ++k)
                    if (!Call(f, passed[k], m_proxies[static_cast<size_t>(passed[k])].fat)) return;
            }
        }
}

template <class F>
void SpatialGrid::Segment(float x1, float y1, float x2, float y2, F&& f) const {
    // Rays are rare in play: a plain slab test over every proxy is plenty.
    float dx = x2 - x1, dy = y2 - y1;
    for (size_t id = 0; id < m_proxies.size(); ++id) {
        const Proxy& p = m_proxies[id];
        if (!p.alive) continue;
        float t0 = 0, t1 = 1;
        auto slab = [&](float o, float d, float lo, float hi) {
            if (d == 0) return o >= lo && o <= hi;
            float a = (lo - o) / d, b = (hi - o) / d;
            if (a > b) std::swap(a, b);
            t0 = a > t0 ? a : t0;
            t1 = b < t1 ? b : t1;
            return t0 <= t1;
        };
        if (slab(x1, dx, p.fat.lx, p.fat.ux) && slab(y1, dy, p.fat.ly, p.fat.uy)) f(static_cast<int32_t>(id));
    }
}

} // namespace bagfire::platform

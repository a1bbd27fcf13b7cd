#include "platform/physics/SpatialGrid.h"

#include <algorithm>

namespace bagfire::platform {
namespace {

// Changes the picture tolerates before it is drawn again: each costs every
// query one look, drawing costs a pass over all boxes.
constexpr size_t CHANGES_BEFORE_REDRAW = 16;
constexpr size_t BOXES_PER_EXTRA_CHANGE = 256;

} // namespace

SpatialGrid::SpatialGrid(float cellSize) : m_picture(cellSize) {}

int32_t SpatialGrid::Create(const Aabb& box, uint32_t tag) {
    int32_t id;
    if (!m_free.empty()) {
        id = m_free.back();
        m_free.pop_back();
    } else {
        id = static_cast<int32_t>(m_boxes.size());
        m_boxes.emplace_back();
        m_tags.emplace_back();
        m_alive.emplace_back();
        m_changedAt.emplace_back(0);
    }
    size_t i = static_cast<size_t>(id);
    m_boxes[i] = box;
    m_tags[i] = tag;
    m_alive[i] = 1;
    ++m_live;
    Changed(id);
    return id;
}

void SpatialGrid::Destroy(int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= m_boxes.size() || !m_alive[static_cast<size_t>(id)]) return;
    m_alive[static_cast<size_t>(id)] = 0;
    --m_live;
    m_free.push_back(id);
    Changed(id);
}

void SpatialGrid::Changed(int32_t id) {
    if (m_stale) return;  // drawn again before anything reads it
    uint32_t& at = m_changedAt[static_cast<size_t>(id)];
    if (at == m_epoch) return;
    at = m_epoch;
    m_changed.push_back(id);
    if (m_changed.size() > CHANGES_BEFORE_REDRAW + m_boxes.size() / BOXES_PER_EXTRA_CHANGE) m_stale = true;
}

void SpatialGrid::Redraw() const {
    m_items.clear();
    for (size_t id = 0; id < m_boxes.size(); ++id)
        if (m_alive[id]) m_items.push_back({m_boxes[id], static_cast<int32_t>(id), m_tags[id]});
    m_picture.Build(m_items);
    m_changed.clear();
    m_stale = false;
    // A new epoch turns every mark old at once; on wrap-around the marks are cleared.
    if (++m_epoch == 0) {
        std::fill(m_changedAt.begin(), m_changedAt.end(), 0u);
        m_epoch = 1;
    }
}

} // namespace bagfire::platform

#include "platform/physics/SpatialGrid.h"

#include <algorithm>

namespace bagfire::platform {
namespace {

// Changes the picture tolerates before it is drawn again: each costs every
// query one look, drawing costs a pass over all boxes.
constexpr size_t CHANGES_BEFORE_REDRAW = 16;
constexpr size_t BOXES_PER_EXTRA_CHANGE = 256;
constexpr size_t BLANKS_BEFORE_REDRAW = 64;
constexpr size_t BOXES_PER_EXTRA_BLANK = 8;

} // namespace

SpatialGrid::SpatialGrid(float cellSize) : m_pictures(TAGS, LooseGrid(cellSize)), m_items(TAGS), m_changed(TAGS) {}

int32_t SpatialGrid::Create(const Aabb& box, uint32_t tag) {
    bool fresh;
    auto id = static_cast<int32_t>(TakeIndex(m_free, m_boxes.size(), fresh));
    if (fresh) {
        m_boxes.emplace_back();
        m_tags.emplace_back();
        m_alive.emplace_back();
        m_where.push_back(LooseGrid::NOWHERE);
        m_whereTag.emplace_back();
        if (m_boxes.size() > m_changedBits.size() * 64) m_changedBits.push_back(0);
    }
    size_t i = static_cast<size_t>(id);
    if (IsChanged(id)) Unlist(id, m_tags[i]);  // listed under the tag of the box it was before
    m_boxes[i] = box;
    m_tags[i] = tag;
    m_alive[i] = 1;
    Changed(id);
    return id;
}

void SpatialGrid::Destroy(int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= m_boxes.size() || !m_alive[static_cast<size_t>(id)]) return;
    m_alive[static_cast<size_t>(id)] = 0;
    m_free.push_back(static_cast<uint32_t>(id));
    Blank(id);  // a box listed aside is passed over as dead
}

void SpatialGrid::Move(int32_t id, const Aabb& box) {
    size_t i = static_cast<size_t>(id);
    m_boxes[i] = box;
    if (m_stale) return;  // drawn again before anything reads it
    uint32_t where = m_where[i];
    if (where != LooseGrid::NOWHERE) {
        LooseGrid& picture = m_pictures[m_whereTag[i]];
        if (picture.SamePlace(where, box)) {
            picture.At(where).box = box;
            return;
        }
        Blank(id);
    }
    Changed(id);
}

void SpatialGrid::SetTag(int32_t id, uint32_t tag) {
    if (IsChanged(id)) Unlist(id, m_tags[static_cast<size_t>(id)]);
    m_tags[static_cast<size_t>(id)] = tag;
    Blank(id);  // its picture is its tag's
    Changed(id);
}

void SpatialGrid::Unlist(int32_t id, uint32_t tag) {
    m_changedBits[static_cast<size_t>(id) >> 6] &= ~(uint64_t{1} << (static_cast<unsigned>(id) & 63u));
    if (!tag) return;
    auto& list = m_changed[static_cast<size_t>(__builtin_ctz(tag))];
    auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
    --m_changedCount;
}

void SpatialGrid::Blank(int32_t id) {
    size_t i = static_cast<size_t>(id);
    uint32_t where = m_where[i];
    if (where == LooseGrid::NOWHERE) return;
    m_pictures[m_whereTag[i]].At(where).tag = 0;
    m_where[i] = LooseGrid::NOWHERE;
    // Blanks still cost every read that meets them.
    if (++m_blanked > BLANKS_BEFORE_REDRAW + m_boxes.size() / BOXES_PER_EXTRA_BLANK) m_stale = true;
}

void SpatialGrid::Changed(int32_t id) {
    if (m_stale) return;  // drawn again before anything reads it
    uint32_t tag = m_tags[static_cast<size_t>(id)];
    if (IsChanged(id) || !tag) return;
    m_changedBits[static_cast<size_t>(id) >> 6] |= uint64_t{1} << (static_cast<unsigned>(id) & 63u);
    int t = __builtin_ctz(tag);
    m_changed[static_cast<size_t>(t)].push_back(id);
    m_changedTags |= 1u << t;
    if (++m_changedCount > CHANGES_BEFORE_REDRAW + m_boxes.size() / BOXES_PER_EXTRA_CHANGE) m_stale = true;
}

void SpatialGrid::Redraw() const {
    for (uint32_t u = m_used; u; u &= u - 1) m_items[static_cast<size_t>(__builtin_ctz(u))].clear();
    uint32_t used = 0;
    for (size_t id = 0; id < m_boxes.size(); ++id) {
        uint32_t tag = m_tags[id];
        m_where[id] = LooseGrid::NOWHERE;
        if (!m_alive[id] || !tag) continue;  // a box without a tag meets nothing
        int t = __builtin_ctz(tag);
        used |= 1u << t;
        m_whereTag[id] = static_cast<uint8_t>(t);
        m_items[static_cast<size_t>(t)].push_back({m_boxes[id], static_cast<int32_t>(id), tag});
    }
    // All layers are drawn on the same cells, so that the pair search can walk
    // two of them cell by cell. Layers emptied since the last picture are drawn empty.
    float widest = 0;
    for (uint32_t u = used; u; u &= u - 1) {
        size_t t = static_cast<size_t>(__builtin_ctz(u));
        widest = std::max(widest, m_pictures[t].Widest(m_items[t]));
    }
    for (uint32_t u = used | m_used; u; u &= u - 1) {
        size_t t = static_cast<size_t>(__builtin_ctz(u));
        m_pictures[t].Build(m_items[t], &m_where, widest);
    }
    m_used = used;
    for (uint32_t u = m_changedTags; u; u &= u - 1) {
        auto& list = m_changed[static_cast<size_t>(__builtin_ctz(u))];
        for (int32_t id : list) m_changedBits[static_cast<size_t>(id) >> 6] = 0;
        list.clear();
    }
    m_changedTags = 0;
    m_changedCount = 0;
    m_blanked = 0;
    m_stale = false;
}

} // namespace bagfire::platform

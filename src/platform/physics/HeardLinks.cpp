#include "platform/physics/HeardLinks.h"

namespace bagfire::platform {

void HeardLinks::Heads(uint32_t slot) {
    if (slot >= m_heard.size()) {
        m_heard.resize(static_cast<size_t>(slot) + 1, NONE);
        m_heardBy.resize(static_cast<size_t>(slot) + 1, NONE);
    }
}

bool HeardLinks::Link(uint32_t a, uint32_t b) {
    // One probe of the index both asks and adds.
    bool added = false;
    uint32_t n = m_index.FindOrAdd(Key(a, b), [&] {
        added = true;
        bool fresh;
        uint32_t taken = TakeIndex(m_freeNodes, m_nodes.size(), fresh);
        if (fresh) m_nodes.emplace_back();
        return taken;
    });
    if (!added) return false;
    Heads(a > b ? a : b);
    Node& node = m_nodes[n];
    node = Node{a, b, m_heard[a], NONE, m_heardBy[b], NONE};
    if (node.nextA != NONE) m_nodes[node.nextA].prevA = n;
    if (node.nextB != NONE) m_nodes[node.nextB].prevB = n;
    m_heard[a] = n;
    m_heardBy[b] = n;
    return true;
}

bool HeardLinks::Unlink(uint32_t a, uint32_t b) {
    uint32_t n = Find(a, b);
    if (n == NONE) return false;
    Node& node = m_nodes[n];
    if (node.prevA != NONE) m_nodes[node.prevA].nextA = node.nextA;
    else m_heard[a] = node.nextA;
    if (node.nextA != NONE) m_nodes[node.nextA].prevA = node.prevA;
    if (node.prevB != NONE) m_nodes[node.prevB].nextB = node.nextB;
    else m_heardBy[b] = node.nextB;
    if (node.nextB != NONE) m_nodes[node.nextB].prevB = node.prevB;
    m_index.Erase(Key(a, b));
    m_freeNodes.push_back(n);
    return true;
}

uint32_t HeardLinks::LastHeard(uint32_t a) const {
    if (a >= m_heard.size() || m_heard[a] == NONE) return NONE;
    return m_nodes[m_heard[a]].b;
}

uint32_t HeardLinks::LastHeardBy(uint32_t b) const {
    if (b >= m_heardBy.size() || m_heardBy[b] == NONE) return NONE;
    return m_nodes[m_heardBy[b]].a;
}

void HeardLinks::Clear(uint32_t slot) {
    for (uint32_t other = LastHeard(slot); other != NONE; other = LastHeard(slot)) Unlink(slot, other);
    for (uint32_t other = LastHeardBy(slot); other != NONE; other = LastHeardBy(slot)) Unlink(other, slot);
}

} // namespace bagfire::platform

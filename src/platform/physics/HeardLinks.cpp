#include "platform/physics/HeardLinks.h"

namespace bagfire::platform {

void HeardLinks::Heads(uint32_t slot) {
    if (slot >= m_heard.size()) {
        m_heard.resize(static_cast<size_t>(slot) + 1, NONE);
        m_heardBy.resize(static_cast<size_t>(slot) + 1, NONE);
    }
}

uint32_t HeardLinks::Find(uint32_t a, uint32_t b) const {
    if (m_table.empty()) return NONE;
    uint64_t key = Key(a, b);
    size_t mask = m_table.size() - 1;
    for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        const Entry& e = m_table[i];
        if (e.key == key) return e.node;
        if (e.key == 0) return NONE;
    }
}

void HeardLinks::Grow() {
    std::vector<Entry> old = std::move(m_table);
    m_table.assign(old.empty() ? 256 : old.size() * 2, Entry{});
    size_t mask = m_table.size() - 1;
    for (const Entry& e : old) {
        if (e.key == 0) continue;
        size_t i = Hash(e.key) & mask;
        while (m_table[i].key != 0) i = (i + 1) & mask;
        m_table[i] = e;
    }
}

void HeardLinks::Link(uint32_t a, uint32_t b) {
    if (Hears(a, b)) return;
    if ((m_count + 1) * 2 > m_table.size()) Grow();
    Heads(a > b ? a : b);
    uint32_t n;
    if (!m_freeNodes.empty()) {
        n = m_freeNodes.back();
        m_freeNodes.pop_back();
    } else {
        n = static_cast<uint32_t>(m_nodes.size());
        m_nodes.emplace_back();
    }
    Node& node = m_nodes[n];
    node = Node{a, b, m_heard[a], NONE, m_heardBy[b], NONE};
    if (node.nextA != NONE) m_nodes[node.nextA].prevA = n;
    if (node.nextB != NONE) m_nodes[node.nextB].prevB = n;
    m_heard[a] = n;
    m_heardBy[b] = n;
    uint64_t key = Key(a, b);
    size_t mask = m_table.size() - 1;
    size_t i = Hash(key) & mask;
    while (m_table[i].key != 0) i = (i + 1) & mask;
    m_table[i] = {key, n};
    ++m_count;
}

void HeardLinks::Erase(uint64_t key) {
    size_t mask = m_table.size() - 1;
    size_t i = Hash(key) & mask;
    while (m_table[i].key != key) i = (i + 1) & mask;
    // Pull later members of the run back over the hole, so no lookup stops early.
    for (size_t j = (i + 1) & mask; m_table[j].key != 0; j = (j + 1) & mask) {
        size_t home = Hash(m_table[j].key) & mask;
        bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (between) continue;
        m_table[i] = m_table[j];
        i = j;
    }
    m_table[i] = Entry{};
    --m_count;
}

void HeardLinks::Unlink(uint32_t a, uint32_t b) {
    uint32_t n = Find(a, b);
    if (n == NONE) return;
    Node& node = m_nodes[n];
    if (node.prevA != NONE) m_nodes[node.prevA].nextA = node.nextA;
    else m_heard[a] = node.nextA;
    if (node.nextA != NONE) m_nodes[node.nextA].prevA = node.prevA;
    if (node.prevB != NONE) m_nodes[node.prevB].nextB = node.nextB;
    else m_heardBy[b] = node.nextB;
    if (node.nextB != NONE) m_nodes[node.nextB].prevB = node.prevB;
    Erase(Key(a, b));
    m_freeNodes.push_back(n);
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

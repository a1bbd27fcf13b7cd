/*
 * Keeps named integers in a vector searched from front to back, so entries stay in order of
 * creation. Add changes existing keys, while Set also appends missing ones, which lets a caller
 * notice an unknown key before creating it.
 */
#include "run/stats/StatLayer.h"

namespace bagfire {

StatLayer::StatLayer(std::vector<std::string> keys) {
    m_entries.reserve(keys.size());
    for (auto& k : keys) m_entries.emplace_back(std::move(k), 0);
}

// The pointer holds until Set appends an entry, which may move the storage.
int* StatLayer::Find(std::string_view key) {
    for (auto& e : m_entries)
        if (e.first == key) return &e.second;
    return nullptr;
}

const int* StatLayer::Find(std::string_view key) const {
    for (auto& e : m_entries)
        if (e.first == key) return &e.second;
    return nullptr;
}

int StatLayer::Raw(std::string_view key) const {
    const int* v = Find(key);
    return v ? *v : 0;
}

bool StatLayer::Add(std::string_view key, int value) {
    int* v = Find(key);
    if (!v) return false;
    *v += value;
    return true;
}

void StatLayer::Set(std::string_view key, int value) {
    if (int* v = Find(key)) {
        *v = value;
        return;
    }
    m_entries.emplace_back(std::string(key), value);
}

void StatLayer::ZeroAll() {
    for (auto& e : m_entries) e.second = 0;
}

} // namespace bagfire

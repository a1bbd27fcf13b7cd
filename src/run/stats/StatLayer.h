#pragma once
// An ordered set of named integer stats, the storage shared by the temporary and
// linked stat layers. The key set is fixed at creation and only grows by SetStat.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bagfire {

class StatLayer {
public:
    explicit StatLayer(std::vector<std::string> keys);

    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    /// The raw entry (no gain); 0 when the key is absent.
    int Raw(std::string_view key) const;
    /// Adds to an entry; false when the key is not one of the layer's keys.
    bool Add(std::string_view key, int value);
    /// Sets an entry, adding the key at the end when absent.
    void Set(std::string_view key, int value);
    void ZeroAll();
    const std::vector<std::pair<std::string, int>>& Entries() const { return m_entries; }

private:
    int* Find(std::string_view key);
    const int* Find(std::string_view key) const;
    std::vector<std::pair<std::string, int>> m_entries;
};

} // namespace bagfire

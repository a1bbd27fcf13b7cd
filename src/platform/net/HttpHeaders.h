#pragma once
// Response headers of an HTTP exchange. HTTP header names compare without
// regard to case, so "DATE", "Date" and "date" find the same entry.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bagfire::platform {

class HttpHeaders {
public:
    /// Adds a header as received. A repeated name keeps every value; Get returns
    /// them joined by ", " as HTTP allows for list-valued headers.
    void Add(std::string name, std::string value);
    void Clear() { m_entries.clear(); }

    /// The value of `name` (any case), or nothing when absent.
    std::optional<std::string> Get(std::string_view name) const;
    bool Has(std::string_view name) const;
    /// The value of `name`, or an empty text when absent.
    std::string GetOrEmpty(std::string_view name) const { return Get(name).value_or(std::string()); }

    size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    /// Every header in arrival order, names as the server spelled them.
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return m_entries; }

    static bool NamesEqual(std::string_view a, std::string_view b);

private:
    std::vector<std::pair<std::string, std::string>> m_entries;
};

} // namespace bagfire::platform

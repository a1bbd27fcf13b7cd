/*
 * Keeps response headers as a list in arrival order and finds them by a linear scan that ignores
 * letter case.
 */
#include "platform/net/HttpHeaders.h"

namespace bagfire::platform {

namespace {
// Folds only A to Z, so comparing names does not depend on the locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
} // namespace

bool HttpHeaders::NamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

void HttpHeaders::Add(std::string name, std::string value) {
    m_entries.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string> HttpHeaders::Get(std::string_view name) const {
    std::optional<std::string> result;
    for (const auto& [key, value] : m_entries) {
        if (!NamesEqual(key, name)) continue;
        // Tests whether a header was found, not whether it has text: an empty first value followed
        // by "x" gives ", x".
        if (result) {
            *result += ", ";
            *result += value;
        } else {
            result = value;
        }
    }
    return result;
}

bool HttpHeaders::Has(std::string_view name) const {
    for (const auto& entry : m_entries)
        if (NamesEqual(entry.first, name)) return true;
    return false;
}

} // namespace bagfire::platform

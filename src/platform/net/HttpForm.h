#pragma once
// Fields of a form POST, sent url-encoded in the order they were added.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bagfire::platform {

class HttpForm {
public:
    /// Appends a field. Names may repeat; every occurrence is sent.
    void AddField(std::string name, std::string value);
    void AddField(std::string name, long long value) { AddField(std::move(name), std::to_string(value)); }

    const std::vector<std::pair<std::string, std::string>>& Fields() const { return m_fields; }
    bool Empty() const { return m_fields.empty(); }

    /// "name=value&..." with both sides form-escaped (space as "+").
    std::string Encode() const;

    /// Splits an url-encoded body back into fields (the inverse of Encode).
    static HttpForm Decode(std::string_view encoded);

private:
    std::vector<std::pair<std::string, std::string>> m_fields;
};

} // namespace bagfire::platform

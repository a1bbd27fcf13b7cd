#include "data/save/Prefs.h"

#include <charconv>
#include <map>
#include <variant>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"

namespace bagfire::prefs {

// Interim in-memory backing until the SQLite preference store is wired in.
namespace {
using Value = std::variant<int, float, std::string>;
std::map<std::string, Value, std::less<>>& Map() {
    static auto* map = [] {
        auto* m = new std::map<std::string, Value, std::less<>>();
        platform::RegisterReset("prefs", [m] { m->clear(); });
        return m;
    }();
    return *map;
}
} // namespace

bool HasKey(std::string_view key) { return Map().find(key) != Map().end(); }

int GetInt(std::string_view key, int defaultValue) {
    auto it = Map().find(key);
    if (it == Map().end()) return defaultValue;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}
void SetInt(std::string_view key, int value) { Map()[std::string(key)] = value; }

float GetFloat(std::string_view key, float defaultValue) {
    auto it = Map().find(key);
    if (it == Map().end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}
void SetFloat(std::string_view key, float value) { Map()[std::string(key)] = value; }

std::optional<std::string> GetString(std::string_view key) {
    auto it = Map().find(key);
    if (it == Map().end()) return std::nullopt;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::nullopt;
}
std::string GetString(std::string_view key, std::string_view defaultValue) {
    auto v = GetString(key);
    return v ? *v : std::string(defaultValue);
}
bool SetString(std::string_view key, std::string_view value) {
    Map()[std::string(key)] = std::string(value);
    return true;
}
void DeleteKey(std::string_view key) {
    auto it = Map().find(key);
    if (it != Map().end()) Map().erase(it);
}

int64_t GetLong(std::string_view key, int64_t defaultValue) {
    auto text = GetString(key);
    if (!text) return defaultValue;
    int64_t value = 0;
    const char* first = text->data();
    const char* last = first + text->size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || text->empty()) {
        platform::Log::WarningF("Stored value of \"{}\" is not a whole number; using {}", key, defaultValue);
        return defaultValue;
    }
    return value;
}
void SetLong(std::string_view key, int64_t value) { SetString(key, std::to_string(value)); }

} // namespace bagfire::prefs

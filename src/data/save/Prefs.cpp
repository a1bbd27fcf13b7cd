/*
 * Forwards typed reads and writes to PlayerPrefs and decides when they are committed. Setters
 * change the store first and then call Flush, which saves at once unless one of two depth counters
 * shows an open Batch or Deferred scope. The counters are plain integers, so scopes may nest but
 * belong on the main thread.
 */
#include "data/save/Prefs.h"

#include <charconv>

#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"

namespace bagfire::prefs {

using platform::PlayerPrefs;

namespace {
int g_batchDepth = 0;     // main thread only
int g_deferredDepth = 0;  // main thread only
} // namespace

Deferred::Deferred() { ++g_deferredDepth; }
Deferred::~Deferred() { --g_deferredDepth; }

Batch::Batch() { ++g_batchDepth; }
Batch::~Batch() {
    // Only the outermost Batch saves on closing, and it does so even while a Deferred is open.
    if (--g_batchDepth == 0) PlayerPrefs::Save();
}
bool Batch::Commit() { return PlayerPrefs::Save(); }

// True inside an open scope means only that the save was postponed, not that the data has reached
// the store's file.
bool Flush() { return g_batchDepth > 0 || g_deferredDepth > 0 || PlayerPrefs::Save(); }

bool HasKey(std::string_view key) { return PlayerPrefs::HasKey(key); }

int GetInt(std::string_view key, int defaultValue) { return PlayerPrefs::GetInt(key, defaultValue); }
void SetInt(std::string_view key, int value) {
    PlayerPrefs::SetInt(key, value);
    Flush();
}

float GetFloat(std::string_view key, float defaultValue) { return PlayerPrefs::GetFloat(key, defaultValue); }
void SetFloat(std::string_view key, float value) {
    PlayerPrefs::SetFloat(key, value);
    Flush();
}

std::optional<std::string> GetString(std::string_view key) {
    // Checking the key first keeps an absent key (nullopt) distinct from a stored empty string.
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    return PlayerPrefs::GetString(key);
}
std::string GetString(std::string_view key, std::string_view defaultValue) {
    return PlayerPrefs::GetString(key, defaultValue);
}
bool SetString(std::string_view key, std::string_view value) {
    PlayerPrefs::SetString(key, value);
    return Flush();
}
void DeleteKey(std::string_view key) {
    PlayerPrefs::DeleteKey(key);
    Flush();
}

int64_t GetLong(std::string_view key, int64_t defaultValue) {
    auto text = GetString(key);
    if (!text) return defaultValue;
    int64_t value = 0;
    const char* first = text->data();
    const char* last = first + text->size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    // The whole text must be consumed: "12a" stops before its end, and a number too large for 64
    // bits sets ec, so both give the default.
    if (text->empty() || ec != std::errc() || ptr != last) {
        platform::Log::WarningF("Stored value of \"{}\" is not a whole number; using {}", key, defaultValue);
        return defaultValue;
    }
    return value;
}
void SetLong(std::string_view key, int64_t value) { SetString(key, std::to_string(value)); }

} // namespace bagfire::prefs

/*
 * Routes static preference calls to one process-wide store held in Slot. Current fills that slot
 * with a memory store on first need, and Use swaps in another. OpenDataDir checks the profile
 * name, creates the folder and opens the file before it calls Use, so a failure at any of those
 * steps leaves the slot untouched.
 */
#include "platform/store/PlayerPrefs.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"

namespace bagfire::platform {
namespace {

std::unique_ptr<PreferenceStore>& Slot() {
    static std::unique_ptr<PreferenceStore> current;
    return current;
}

} // namespace

PreferenceStore& PlayerPrefs::Current() {
    auto& slot = Slot();
    // The hook is registered only while the slot is empty. A store placed there before the first
    // call would skip this branch, and a reset would then not bring back a memory store.
    if (!slot) {
        RegisterReset("PlayerPrefs", [] { Slot() = PreferenceStore::OpenMemory(); });
        slot = PreferenceStore::OpenMemory();
    }
    return *slot;
}

void PlayerPrefs::Use(std::unique_ptr<PreferenceStore> store) {
    Current();  // registers the reset hook
    if (!store) store = PreferenceStore::OpenMemory();
    Slot() = std::move(store);  // the old store saves itself as it closes
}

// Passing null makes Use install a fresh memory store, so later calls still have a store to work
// on.
void PlayerPrefs::Shutdown() { Use(nullptr); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Current().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Current().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}
bool PlayerPrefs::SetInt(std::string_view key, int value) { return Current().SetInt(key, value); }
bool PlayerPrefs::SetFloat(std::string_view key, float value) { return Current().SetFloat(key, value); }
bool PlayerPrefs::SetString(std::string_view key, std::string_view value) { return Current().SetString(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Current().HasKey(key); }
bool PlayerPrefs::DeleteKey(std::string_view key) { return Current().DeleteKey(key); }
bool PlayerPrefs::DeleteAll() { return Current().DeleteAll(); }
bool PlayerPrefs::Save() { return Current().Save(); }

std::string PlayerPrefs::ProfilePath(const std::string& dir, std::string_view profile) {
    // A name of 64 characters passes and one of 65 does not. Since '.' and '/' are refused below,
    // "save-1" gives "save-1.db" inside dir, while "../x" gives an empty path.
    if (profile.empty() || profile.size() > 64) return {};
    for (char c : profile) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return {};
    }
    return (std::filesystem::path(dir) / (std::string(profile) + ".db")).string();
}

bool PlayerPrefs::OpenDataDir(const std::string& dir, std::string_view profile) {
    std::string path = ProfilePath(dir, profile);
    if (path.empty()) {
        Log::ErrorF("Profile name \"{}\" is not allowed (letters, digits, '_' and '-' only)", profile);
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::ErrorF("Data folder {} cannot be created: {}", dir, ec.message());
        return false;
    }
    auto store = PreferenceStore::Open(path);
    if (!store) return false;
    Use(std::move(store));
    return true;
}

std::string PlayerPrefs::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute path counts: "/srv/data" gives "/srv/data/bagfire", while "data" is ignored
    // and HOME is tried next.
    if (xdg && *xdg == '/') return (std::filesystem::path(xdg) / "bagfire").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (std::filesystem::path(home) / ".local" / "share" / "bagfire").string();
    return "bagfire-data";
}

} // namespace bagfire::platform

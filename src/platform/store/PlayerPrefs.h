#pragma once
// The game's preference store: static calls on whichever store is current.
// Until a profile is opened (OpenDataDir at start-up, from --data-dir) the current
// store is an empty memory store; ResetAll puts a fresh memory store back, so
// every test starts with no keys.
//
// Writes are batched until Save (see PreferenceStore): call Save after the writes
// that belong together. Save costs nothing when nothing is pending, so a frame
// loop may call it once a frame to bound what a crash can take. Switching stores
// or shutting down saves what is pending.

#include <memory>
#include <string>
#include <string_view>

#include "platform/store/PreferenceStore.h"

namespace bagfire::platform {

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    /// Makes every write so far durable; false (logged) when the disk refused.
    static bool Save();

    /// Opens the profile's file `<dir>/<profile>.db` (creating the folder) and makes
    /// it current. A profile name is letters, digits, '_' and '-' only. On failure
    /// (logged) the current store stays as it was and false is returned.
    static bool OpenDataDir(const std::string& dir, std::string_view profile = "default");
    /// Makes `store` current; the previous store is saved and closed.
    static void Use(std::unique_ptr<PreferenceStore> store);
    /// Saves and closes the current store, leaving an empty memory store current.
    static void Shutdown();
    static PreferenceStore& Current();

    /// $XDG_DATA_HOME/bagfire, else ~/.local/share/bagfire (relative "bagfire-data"
    /// when neither variable is set).
    static std::string DefaultDataDir();
    /// The file a profile lives in, or "" for a name that is not allowed.
    static std::string ProfilePath(const std::string& dir, std::string_view profile);
};

} // namespace bagfire::platform

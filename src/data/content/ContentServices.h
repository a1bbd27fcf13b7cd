#pragma once
// What the content records need from the rest of the game: stored keys, the
// save manager's grants and counters, the client configuration, the run's
// flags, translation, the clock and the tutorial. Each entry is a hook that the
// owning module installs when it starts; until then a sound default answers (an
// in-memory key store, no tutorial, the device clock, untranslated keys), so the
// content tables work on their own in tests and tools.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bagfire::platform {
class SeamList;
}

namespace bagfire {

struct ContentServices {
    // Preference store (integer and text keys).
    std::function<int(const std::string& key, int defaultValue)> GetInt;
    std::function<void(const std::string& key, int value)> SetInt;
    std::function<std::string(const std::string& key, const std::string& defaultValue)> GetString;
    std::function<void(const std::string& key, const std::string& value)> SetString;

    // Client configuration and run flags.
    std::function<bool()> EnableLockRole;
    std::function<bool()> IsMixRun;
    std::function<bool()> IsTeachRunning;

    // Save manager: passed levels and per-difficulty records.
    std::function<bool()> HasSaveManager;
    std::function<int()> GetMaxPassLevel;
    /// Best wave reached on a difficulty level (-1 when never played).
    std::function<int(int difficultyLevel)> GetBestWave;
    std::function<int64_t()> RegisterTime;
    /// The account's meta levels: WeaponLevels (48), MinerLevels (6), HomeLevels (6); source 1 account, 2 run.
    std::function<int(int source, int arrayKind, int index)> GetMetaLevel;

    // Grants routed by the goods records.
    std::function<void(int goodsId, int amount)> AddGoods;
    std::function<void(int amount)> UpdateGolds;
    std::function<void(int amount)> UpdateCurrency;
    std::function<void(int amount, bool isReward)> UpdateStrength;
    std::function<void(int experience)> AddLevelExp;
    std::function<void(const std::string& itemName, int state)> UpdateLockState;
    /// A timed gift offer made by a grant (id, name, expiry in Unix seconds).
    std::function<void(int id, const std::string& name, int64_t expireTime)> AddGiftData;
    std::function<void()> Save;

    // Framework.
    std::function<std::string(const std::string& key)> Translate;
    std::function<int64_t()> NowUnix;
    /// Calendar days between two Unix times (local dates).
    std::function<int(int64_t from, int64_t to)> DaysBetween;
    std::function<int()> DayOfMonth;
    /// Posts a lobby message by its id.
    std::function<void(int messageId)> SendLobbyMessage;
    // Gift offers of the client configuration and the gift menu (character gift).
    /// The Rate of the gift configuration with that id; -1 when there is none.
    std::function<int(int giftId)> GetGiftRate;
    /// Opens the gift menu as an overlay for a configuration; the callback gets its result.
    std::function<void(int giftId, std::function<void(int result)> onResult)> OpenGiftMenu;
    /// Grants a gift configuration (a character gift unlocks a random locked character).
    std::function<void(int giftId)> AddGiftGoods;
    /// Loads an asset by resource path (icons, sprites, templates); null when missing.
    std::function<std::shared_ptr<void>(const std::string& path, const std::string& displayName)> LoadAsset;
};

/// The installed hooks. Reset to the defaults by the global reset.
ContentServices& Services();
/// The hooks whose default is only a stand-in for a later layer, with whether that
/// layer has filled them in (for the check of the start-up wiring).
void ListContentServiceSeams(platform::SeamList& list);
/// Puts every hook back to its default and clears the in-memory key store.
void ResetContentServices();
/// The local run's meta levels (array kind 0 weapons, 1 miners, 2 home), installed once by
/// the run state; the meta-level look-ups ask it for source 2 (and 0, the sum).
std::function<int(int arrayKind, int index)>& RunMetaLevelHook();
/// Whether the running match is a mixed run, installed once by the run state.
std::function<bool()>& RunIsMixRunHook();

/// Shorthands over the hooks.
int StoredInt(const std::string& key, int defaultValue);
void StoreInt(const std::string& key, int value);
std::string StoredString(const std::string& key, const std::string& defaultValue);
void StoreString(const std::string& key, const std::string& value);
std::string TranslateText(const std::string& key);
/// Reads a whole decimal integer (surrounding spaces allowed); false otherwise.
bool ParseInt(const std::string& text, int& out);
/// Splits a text at a separator (empty pieces kept).
std::vector<std::string> SplitText(const std::string& text, char separator);

} // namespace bagfire

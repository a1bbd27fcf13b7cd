/*
 * Gives content code one replaceable table of functions for stored values, saves, currencies,
 * time, translation and gifts. The first use fills the table with defaults and registers a reset;
 * callers then go through Services() or the short helpers below it. The defaults look up the save
 * manager and current settings on each call, so they also work before those exist, by doing
 * nothing or using a fallback. ResetContentServices restores the defaults, while the two run hooks
 * live outside the table and keep their value. Two text helpers, for integers and for separated
 * lists, stand apart from the table.
 */
#include "data/content/ContentServices.h"

#include <ctime>
#include <unordered_map>

#include "data/save/CurrentSettings.h"
#include "data/save/GiftData.h"
#include "data/save/Prefs.h"
#include "data/save/SaveData.h"
#include "data/save/SaveManager.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/events/ClientMsgListener.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Reset.h"
#include "platform/core/SeamList.h"

namespace bagfire {

namespace {

// Takes goods amounts while there is no save manager. It lives in process memory and is emptied by
// ResetContentServices.
struct MemoryStore {
    std::unordered_map<std::string, int> ints;
    std::unordered_map<std::string, std::string> texts;
};

MemoryStore& Store() {
    static MemoryStore store;
    return store;
}

void InstallDefaults(ContentServices& s) {
    // Starting from a fresh table also clears entries that get no default below, so no replacement
    // outlives a reset.
    s = ContentServices{};
    s.GetInt = [](const std::string& key, int def) { return prefs::GetInt(key, def); };
    s.SetInt = [](const std::string& key, int value) { prefs::SetInt(key, value); };
    s.GetString = [](const std::string& key, const std::string& def) { return prefs::GetString(key, def); };
    s.SetString = [](const std::string& key, const std::string& value) { prefs::SetString(key, value); };
    s.EnableLockRole = [] { return ClientStaticConfig::Instance().EnableLockRole; };
    // The hook is looked up on each call, so one installed later still takes effect. It is tested
    // first because calling an empty std::function throws.
    s.IsMixRun = [] { return RunIsMixRunHook() && RunIsMixRunHook()(); };
    s.IsTeachRunning = [] { return false; };
    s.HasSaveManager = [] { return SaveManager::Instance() != nullptr; };
    s.GetMaxPassLevel = [] {
        SaveManager* save = SaveManager::Instance();
        return save ? save->GetMaxPassLevel() : -1;
    };
    // The key only tells whether a record exists; the value comes from SaveData. This keeps a
    // level without a record (-1) apart from one whose stored best is 0.
    s.GetBestWave = [](int level) {
        const std::string key = "DifficultyMaxLevel_" + std::to_string(level);
        return prefs::HasKey(key) ? SaveData::ins().GetDifficultyMaxLevel(level) : -1;
    };
    // Without a save manager the current time stands in, so an age measured from it starts at
    // zero.
    s.RegisterTime = [] {
        SaveManager* save = SaveManager::Instance();
        return save ? save->RegisterTime() : ExtensionsStatic::GetTimestampSeconds();
    };
    // Source 1 reads the saved levels, source 2 asks the run hook, and other sources give 0. Array
    // kind 0 picks weapons, 1 miners and any other value home levels. With source 1, kind 1 and
    // index 2 the result is MinerLevels[2], or 0 if that list has only two entries.
    s.GetMetaLevel = [](int source, int arrayKind, int index) {
        if (source == 2) return RunMetaLevelHook() ? RunMetaLevelHook()(arrayKind, index) : 0;
        if (source != 1) return 0;
        SaveManager* save = SaveManager::Instance();
        if (!save) return 0;
        const auto& list = arrayKind == 0 ? save->state.WeaponLevels : arrayKind == 1 ? save->state.MinerLevels : save->state.HomeLevels;
        return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : 0;
    };
    s.AddGoods = [](int id, int amount) {
        // A new key starts at 0, so adding 5 and then 3 of goods 7 leaves 8 under "Goods_7".
        if (SaveManager* save = SaveManager::Instance()) save->AddGoods(id, amount, false);
        else Store().ints["Goods_" + std::to_string(id)] += amount;
    };
    s.UpdateGolds = [](int amount) {
        if (CurrentSettings* c = CurrentSettings::Instance()) c->UpdateGolds(amount);
    };
    s.UpdateCurrency = [](int amount) {
        if (CurrentSettings* c = CurrentSettings::Instance()) c->UpdateCurrency(amount);
    };
    s.UpdateStrength = [](int amount, bool reward) {
        if (CurrentSettings* c = CurrentSettings::Instance()) c->UpdateStrength(amount, reward);
    };
    s.AddLevelExp = [](int amount) {
        if (SaveManager* save = SaveManager::Instance()) save->AddLevelExp(amount);
    };
    // Without a save manager the state goes straight to the preferences, under the name plus
    // "_LOCK".
    s.UpdateLockState = [](const std::string& name, int state) {
        if (SaveManager* save = SaveManager::Instance()) save->UpdateLockState(name, state);
        else prefs::SetInt(name + "_LOCK", state);
    };
    s.AddGiftData = [](int id, const std::string& name, int64_t expire) {
        SaveManager* save = SaveManager::Instance();
        // With no save manager there is nowhere to keep the gift, so it is dropped.
        if (!save) return;
        GiftData gift;
        gift.Id = id;
        gift.Name = name;
        gift.ExpireTime = expire;
        save->AddGiftData(gift);
    };
    s.Save = [] {
        if (SaveManager* save = SaveManager::Instance()) save->Save();
    };
    s.Translate = [](const std::string& key) { return ExtensionsStatic::GetTranslation(key, std::vector<std::string>{}); };
    s.NowUnix = [] { return ExtensionsStatic::GetTimestampSeconds(); };
    s.DaysBetween = [](int64_t from, int64_t to) { return ExtensionsStatic::GetTwoTimesTampDays(from, to); };
    s.DayOfMonth = [] { return ExtensionsStatic::Now().Day(); };
    s.SendLobbyMessage = [](int id) { ClientMsgListener::SendMessage(static_cast<ClientListenerType>(id)); };
    // The first gift with a matching id wins; -1 means that no configured gift has it.
    s.GetGiftRate = [](int id) {
        for (const GiftConfig& gift : ClientStaticConfig::Instance().Gifts)
            if (gift.Id == id) return gift.Rate;
        return -1;
    };
    // These three do nothing until replaced: the menu never calls its callback, and LoadAsset
    // returns null. ListContentServiceSeams lists them together with IsTeachRunning.
    s.OpenGiftMenu = [](int, std::function<void(int)>) {};
    s.AddGiftGoods = [](int) {};
    s.LoadAsset = [](const std::string&, const std::string&) { return std::shared_ptr<void>(); };
}

ContentServices& Instance() {
    static ContentServices services;
    static bool ready = false;
    if (!ready) {
        // Set before the setup runs, so a call back into Instance() during it gets the table
        // instead of starting the setup again.
        ready = true;
        InstallDefaults(services);
        platform::RegisterReset("ContentServices", [] { ResetContentServices(); });
    }
    return services;
}

} // namespace

ContentServices& Services() { return Instance(); }

void ListContentServiceSeams(platform::SeamList& list) {
    const ContentServices& now = Instance();
    // A second table of defaults is passed beside the live one. An entry that was not replaced
    // holds the same lambda type in both.
    ContentServices standIn;
    InstallDefaults(standIn);
    list.Hook("ContentServices::IsTeachRunning", now.IsTeachRunning, standIn.IsTeachRunning);
    list.Hook("ContentServices::OpenGiftMenu", now.OpenGiftMenu, standIn.OpenGiftMenu);
    list.Hook("ContentServices::AddGiftGoods", now.AddGiftGoods, standIn.AddGiftGoods);
    list.Hook("ContentServices::LoadAsset", now.LoadAsset, standIn.LoadAsset);
}

std::function<int(int arrayKind, int index)>& RunMetaLevelHook() {
    // Code installed once by the run state, like its other hooks: not reset.
    static std::function<int(int, int)> hook;
    return hook;
}

std::function<bool()>& RunIsMixRunHook() {
    static std::function<bool()> hook;
    return hook;
}

// The table is overwritten in place, so references from Services() stay valid, but replaced
// entries must be installed again afterwards.
void ResetContentServices() {
    Store().ints.clear();
    Store().texts.clear();
    InstallDefaults(Instance());
}

int StoredInt(const std::string& key, int defaultValue) { return Services().GetInt(key, defaultValue); }
void StoreInt(const std::string& key, int value) { Services().SetInt(key, value); }
std::string StoredString(const std::string& key, const std::string& defaultValue) {
    return Services().GetString(key, defaultValue);
}
void StoreString(const std::string& key, const std::string& value) { Services().SetString(key, value); }
std::string TranslateText(const std::string& key) { return Services().Translate(key); }

} // namespace bagfire

namespace bagfire {

// Accepts a whole decimal number with an optional sign and surrounding blanks: " -42 " gives -42,
// while "12a", "+" and blank text fail. On failure out is left untouched.
bool ParseInt(const std::string& text, int& out) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return false;
    size_t end = text.find_last_not_of(" \t\r\n");
    const std::string body = text.substr(begin, end - begin + 1);
    size_t i = 0;
    if (body[0] == '-' || body[0] == '+') i = 1;
    if (i == body.size()) return false;
    long long value = 0;
    for (; i < body.size(); ++i) {
        if (body[i] < '0' || body[i] > '9') return false;
        value = value * 10 + (body[i] - '0');
        // Checked after each digit so that a long run of digits cannot overflow value. The limit
        // is one above the largest int because the sign is applied later: "-2147483648" must get
        // through here, and "2147483648" is refused by the range check below.
        if (value > 2147483648LL) return false;
    }
    if (body[0] == '-') value = -value;
    if (value > 2147483647LL || value < -2147483648LL) return false;
    out = static_cast<int>(value);
    return true;
}

// Empty pieces are kept, so positions stay meaningful: "a,,b" gives "a", "" and "b", and "a,"
// gives "a" and "". Empty text gives one empty piece, so the result has at least one entry.
std::vector<std::string> SplitText(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t pos = text.find(separator, start);
        if (pos == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    return pieces;
}

} // namespace bagfire

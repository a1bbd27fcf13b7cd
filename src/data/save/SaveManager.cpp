// The manager itself: waking, the account save document and the run snapshot.
#include "data/save/SaveManager.h"

#include "data/save/Prefs.h"
#include "data/save/SaveClockAccount.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"

namespace bagfire {

using platform::Log;

namespace {
SaveManager*& InstanceSlot() {
    static SaveManager* instance = nullptr;
    return instance;
}

// Every constructed manager calls this, but the static initialiser runs once, so a second manager
// adds no second reset entry.
void RegisterStaticsReset() {
    static bool registered = [] {
        platform::RegisterReset("SaveManager", [] { SaveManager::ResetStatics(); });
        return true;
    }();
    (void)registered;
}
} // namespace

bool SaveManager::HasMonthlyCard1 = false;
bool SaveManager::HasMonthlyCard2 = false;
int SaveManager::StrengthMax = 30;

SaveManager::SaveManager() { RegisterStaticsReset(); }

SaveManager::~SaveManager() {
    // A manager refused by Awake() is destroyed while another holds the slot, so only the holder
    // may empty it.
    if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

SaveManager* SaveManager::Instance() { return InstanceSlot(); }

void SaveManager::ResetStatics() {
    // The manager is only forgotten here, not deleted. The three values repeat the initialisers
    // above and must change with them.
    InstanceSlot() = nullptr;
    HasMonthlyCard1 = false;
    HasMonthlyCard2 = false;
    StrengthMax = 30;
}

bool SaveManager::Awake() {
    SaveManager*& slot = InstanceSlot();
    // Waking the current instance again passes this test and reloads both documents; a second
    // manager stops here before it touches the hooks or the store.
    if (slot && slot != this) return false;
    slot = this;
    InstallContentServices();
    Load();
    LoadGameData();
    ClockAccount::Install(std::make_shared<SaveClockAccount>());
    return true;
}

bool SaveManager::Save() {
    const std::string text = Serialize(state);
    if (!prefs::SetString(SAVE_KEY, text)) {
        Log::Error("Could not store the account save");
        return false;
    }
    return true;
}

void SaveManager::KeepUnreadable(const char* key, const std::string& text, const std::string& error) {
    // Never overwrite an earlier copy: each unreadable document gets a key of its own.
    std::string aside = std::string(key) + UNREADABLE_SUFFIX;
    // For the account save the first copy goes under save.unreadable, the next under
    // save.unreadable.2, then .3, until a free key is found.
    for (int n = 2; prefs::HasKey(aside); ++n) aside = std::string(key) + UNREADABLE_SUFFIX + "." + std::to_string(n);
    const bool kept = prefs::SetString(aside, text);
    Log::ErrorF("Stored \"{}\" cannot be read ({}); {} \"{}\"", key, error,
                kept ? "its text is kept under" : "could not keep its text under", aside);
}

void SaveManager::Load() {
    auto text = prefs::GetString(SAVE_KEY);
    if (!text) {
        NewSave();
        return;
    }
    std::string error;
    auto loaded = DeserializePlayerSave(*text, &error);
    if (!loaded) {
        // The text is copied aside before its key is deleted, and NewSave() then fills the key
        // again with a fresh account.
        KeepUnreadable(SAVE_KEY, *text, error);
        prefs::DeleteKey(SAVE_KEY);
        NewSave();
        return;
    }
    state = std::move(*loaded);
    state.InitLoad();
    InitEquipEffect();
    Log::MessageF("Loaded save: level {}, {} gold, {} diamonds, {} pieces of equipment", state.Level,
                  state.GoldsNumber, state.DiamondNumber, state.EquipDatas.size());
}

void SaveManager::NewSave() {
    state = PlayerSave();
    // Init() runs on a blank record, and the gold is set after it so that nothing Init() writes
    // can replace the 100.
    state.Init();
    // Stored with the starting gold it shows, so the store and the account never disagree.
    state.GoldsNumber = NEW_SAVE_GOLD;
    Save();
    Log::Message("Creating new save file");
}

void SaveManager::LoadGameData() {
    auto text = prefs::GetString(GAME_SAVE_KEY);
    if (!text) return;
    std::string error;
    auto loaded = DeserializeGameSave(*text, &error);
    if (!loaded) {
        KeepUnreadable(GAME_SAVE_KEY, *text, error);
        prefs::DeleteKey(GAME_SAVE_KEY);
        GameSaveData.reset();
        return;
    }
    loaded->InitLoad();
    GameSaveData = std::shared_ptr<GameSave>(std::move(loaded));
}

void SaveManager::SaveGameData(std::shared_ptr<GameSave> save) {
    if (!save) return;
    // The snapshot in memory is replaced first, so it is the new one even when the store refuses
    // the write.
    GameSaveData = std::move(save);
    if (!prefs::SetString(GAME_SAVE_KEY, Serialize(*GameSaveData))) Log::Error("Could not store the run snapshot");
}

void SaveManager::DeleteGameData() {
    // This sets the typed key SaveGolds to zero, even when no snapshot is stored; it does not
    // write the account document.
    SaveGolds(0.0f);
    if (prefs::HasKey(GAME_SAVE_KEY)) {
        prefs::DeleteKey(GAME_SAVE_KEY);
        GameSaveData.reset();
    }
}

} // namespace bagfire

// What the content records reach through their service hooks: the preference store,
// the passed levels, the grants and the owned equipment. Installed when the manager wakes.
#include <algorithm>

#include <fmt/core.h>

#include "data/content/CardBase.h"
#include "data/content/ContentServices.h"
#include "data/content/LobbyContent.h"
#include "data/content/MissionData_SO.h"
#include "data/save/CurrentSettings.h"
#include "data/save/Prefs.h"
#include "data/save/SaveManager.h"
#include "framework/clock/DailyReset.h"
#include "framework/config/GiftConfig.h"
#include "platform/core/Log.h"

namespace bagfire {

using platform::Log;

namespace {
// Callers must test the result: before the service wakes, the grant is logged and lost, not queued
// for later.
CurrentSettings* Currency() {
    CurrentSettings* cs = CurrentSettings::Instance();
    if (!cs) Log::Error("A grant reached the currency service before it woke; dropped");
    return cs;
}

// Source 1 reads the account's levels and source 2 asks the run hook; any other source, an unset
// hook, an unknown array kind or an index outside the list gives 0. For example (1, 1, 2) returns
// the third entry of MinerLevels, or 0 when it holds only two.
int MetaLevel(int source, int arrayKind, int index) {
    // The account's own levels live here; a run's levels are the run state's.
    if (source == 2) return RunMetaLevelHook() ? RunMetaLevelHook()(arrayKind, index) : 0;
    SaveManager* sm = SaveManager::Instance();
    if (!sm || source != 1) return 0;
    const std::vector<int>* levels = arrayKind == 0   ? &sm->state.WeaponLevels
                                     : arrayKind == 1 ? &sm->state.MinerLevels
                                     : arrayKind == 2 ? &sm->state.HomeLevels
                                                      : nullptr;
    // The sign is tested before the cast, since a negative index turned into size_t would become a
    // huge position.
    if (!levels || index < 0 || index >= static_cast<int>(levels->size())) return 0;
    return (*levels)[static_cast<std::size_t>(index)];
}

// The clock's daily reset restores the day's stocks and counters of the lobby offers;
// the rows and packs they come from are content, so their keys are written here.
void ResetGiftPackStocks(const std::vector<GiftPackData::GiftPack>& packs) {
    // Name and product id are joined without a separator, so a pack named Daily with product id p1
    // gets Dailyp1_Inventory set to 1.
    for (const auto& pack : packs) prefs::SetInt(pack.Name + pack.ProductId + "_Inventory", 1);
}

// Each step looks its content up when the reset runs, not when it is registered, so content loaded
// later is still found and absent content is skipped.
void RegisterClockDailyResets() {
    DailyReset::Register(DailyResetStep::ShopStocks, "SaveManager.ShopStocks", [] {
        auto shop = ShopData::Instance();
        if (!shop) return;
        // Keys carry the row's zero-based position: the third row writes ShopItem_2_Inventory.
        // Reordering the rows therefore ties stored stocks to other items until the next reset.
        for (std::size_t i = 0; i < shop->ShopItems.size(); ++i)
            prefs::SetInt("ShopItem_" + std::to_string(i) + "_Inventory", shop->ShopItems[i].Inventory);
        for (std::size_t i = 0; i < shop->ShopItems2.size(); ++i)
            prefs::SetInt("ShopItem2_" + std::to_string(i) + "_Inventory", shop->ShopItems2[i].Inventory);
    });
    DailyReset::Register(DailyResetStep::DailyGiftPacks, "SaveManager.DailyGiftPacks", [] {
        auto gifts = GiftPackData::Instance();
        if (!gifts) return;
        ResetGiftPackStocks(gifts->DaySuggestGifts);
        ResetGiftPackStocks(gifts->DayGifts);
    });
    DailyReset::Register(DailyResetStep::WeeklyGiftPacks, "SaveManager.WeeklyGiftPacks", [] {
        if (auto gifts = GiftPackData::Instance()) ResetGiftPackStocks(gifts->WeekGifts);
    });
    DailyReset::Register(DailyResetStep::Activities, "SaveManager.Activities", [] {
        auto activities = ActivityData::Instance();
        if (!activities) return;
        for (const auto& activity : activities->Activitys) {
            // Attempts go back to the day's maximum, while the pass state and each reward's state
            // go back to 0; the first reward of activity 7 uses Activity7_Reward0_State.
            prefs::SetInt("ActivityTimes_" + std::to_string(activity.Id), activity.DayMaxTimes);
            SaveManager::SetActivityPassState(activity.Id, 0);
            for (std::size_t r = 0; r < activity.ScoreRewards.size(); ++r)
                prefs::SetInt(fmt::format("Activity{}_Reward{}_State", activity.Id, r), 0);
        }
    });
    DailyReset::Register(DailyResetStep::StoreStocks, "SaveManager.StoreStocks", [] {
        auto shop = ShopData::Instance();
        if (!shop) return;
        for (std::size_t i = 0; i < shop->StoreItems.size(); ++i) {
            const std::string stem = "StoreItem_" + std::to_string(i);
            prefs::SetInt(stem + "_Inventory", shop->StoreItems[i].Inventory);
            prefs::SetInt(stem + "_AdTimes", 0);
        }
    });
}
} // namespace

// Awake() calls this once the slot is set and before the documents load. The hooks that need a
// manager capture none and ask Instance() on each call, so they follow a replaced manager and
// return a default or do nothing when there is none.
void SaveManager::InstallContentServices() {
    ContentServices& s = Services();
    s.GetInt = [](const std::string& key, int def) { return prefs::GetInt(key, def); };
    s.SetInt = [](const std::string& key, int value) { prefs::SetInt(key, value); };
    s.GetString = [](const std::string& key, const std::string& def) { return prefs::GetString(key, def); };
    s.SetString = [](const std::string& key, const std::string& value) { prefs::SetString(key, value); };
    s.HasSaveManager = [] { return Instance() != nullptr; };
    s.GetMaxPassLevel = [] { return Instance() ? Instance()->GetMaxPassLevel() : -1; };
    s.GetBestWave = [](int difficultyLevel) {
        // A stored 0 stays 0 and only a missing key gives -1, so callers can tell the two apart.
        const std::string key = "DifficultyMaxLevel_" + std::to_string(difficultyLevel);
        return prefs::HasKey(key) ? prefs::GetInt(key, 0) : -1;
    };
    s.RegisterTime = [] { return Instance() ? Instance()->RegisterTime() : int64_t{0}; };
    s.GetMetaLevel = MetaLevel;
    s.AddGoods = [](int goodsId, int amount) {
        // Passing false leaves saving to the caller, who can make several grants and then use the
        // Save hook once.
        if (Instance()) Instance()->AddGoods(goodsId, amount, false);
    };
    s.UpdateGolds = [](int amount) {
        if (auto* cs = Currency()) cs->UpdateGolds(amount);
    };
    s.UpdateCurrency = [](int amount) {
        if (auto* cs = Currency()) cs->UpdateCurrency(amount);
    };
    s.UpdateStrength = [](int amount, bool isReward) {
        if (auto* cs = Currency()) cs->UpdateStrength(amount, isReward);
    };
    s.AddLevelExp = [](int experience) {
        if (Instance()) Instance()->AddLevelExp(experience);
    };
    s.UpdateLockState = [](const std::string& name, int state) {
        if (Instance()) Instance()->UpdateLockState(name, state);
    };
    s.AddGiftData = [](int id, const std::string& name, int64_t expireTime) {
        if (Instance()) Instance()->AddGiftData(GiftData{id, expireTime, 0, name});
    };
    s.Save = [] {
        if (Instance()) Instance()->Save();
    };
    s.GetGiftRate = [](int giftId) {
        const GiftConfig* config = GetGiftConfig(giftId);
        // -1 marks an id with no configuration, which keeps it distinct from a configured rate of
        // 0.
        return config ? config->Rate : -1;
    };
    s.AddGiftGoods = [](int giftId) {
        const GiftConfig* config = GetGiftConfig(giftId);
        if (!config) {
            Log::ErrorF("No gift configuration with id {}", giftId);
            return;
        }
        if (Instance()) Instance()->AddGiftGoods(*config, 0);
    };

    RegisterClockDailyResets();

    // The task clears of the refreshes also take back the account's task points and boxes;
    // like the clears themselves they leave saving to their caller.
    MissionData_SO::ClearHooks& clears = MissionData_SO::AccountClears();
    clears.Daily = [] {
        if (SaveManager* sm = Instance()) {
            // The points go to their own preference key here, while the boxes belong to the
            // account document and reach the store with the next Save().
            sm->DailyMissionExp(0);
            std::fill(sm->state.DailyMissionBox.begin(), sm->state.DailyMissionBox.end(), 0);
        }
    };
    clears.Weekly = [] {
        if (SaveManager* sm = Instance()) {
            sm->WeeklyMissionExp(0);
            std::fill(sm->state.WeeklyMissionBox.begin(), sm->state.WeeklyMissionBox.end(), 0);
        }
    };
    // This clear has boxes only and no points key; filling with zeros keeps the list's length.
    clears.DailyLevelUp = [] {
        if (SaveManager* sm = Instance())
            std::fill(sm->state.DailyLevelUpMissionBox.begin(), sm->state.DailyLevelUpMissionBox.end(), 0);
    };

    CardRunHooks& cards = CardBase::RunHooks();
    cards.EquipLevel = [](int equipId) {
        // The piece is looked up by id on each call, as its pointer lives only while a list holds
        // it.
        EquipData* piece = Instance() ? Instance()->GetEquipData(equipId) : nullptr;
        return piece ? piece->Level : -1;
    };
    // The level comes from the caller and need not be the piece's own, so the bonus of another
    // level can be asked for; a missing piece adds 0.
    cards.EquipLevelBonus = [](int equipId, const Effect& effect, int level) {
        EquipData* piece = Instance() ? Instance()->GetEquipData(equipId) : nullptr;
        return piece ? piece->GetLevelUpProp(effect, level) : 0.0f;
    };
}

} // namespace bagfire

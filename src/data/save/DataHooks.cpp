/*
 * Connects the save layer and the framework to the services that do their work, by assigning
 * functions to hook slots. Install fills the slots; the callers, such as CurrentSettings, then
 * reach missions, audio and menus without naming those classes. The functions capture nothing and
 * look their service up on each call, so Install may run before the services exist, and a replaced
 * instance is picked up. ListSeams only reports hooks under readable names and assigns none.
 */
#include "data/save/DataHooks.h"

#include "data/content/CardBase.h"
#include "data/content/ContentServices.h"
#include "data/content/GameData.h"
#include "data/content/MissionData_SO.h"
#include "data/content/PlayerManager.h"
#include "data/content/ServerGameConfig.h"
#include "data/content/WeaponStats.h"
#include "data/save/CurrentSettings.h"
#include "data/save/EquipData.h"
#include "data/save/SaveHooks.h"
#include "data/save/SaveManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/camera/CameraController.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Log.h"
#include "platform/core/SeamList.h"

namespace bagfire {

void DataHooks::Install() {
    SaveHooks& save = SaveHooks::Get();
    save.UpdateMissionProgress = [](int kind, int amount) {
        // Without mission data the progress is dropped silently; it is not kept for later.
        if (auto missions = MissionData_SO::Instance()) missions->UpdateMissionProgress(kind, amount);
    };
    save.PlayGoldClip = [] {
        CurrentSettings* settings = CurrentSettings::Instance();
        AudioManager* audio = AudioManager::Instance();
        // The clip is read from the settings at each call, so a GoldClip assigned after Install is
        // still used. Without settings or audio the gain is simply silent.
        if (settings && audio) audio->Play2D(settings->GoldClip, 0, 0, false);
    };
    // Called by CurrentSettings::UpdateStrength after it has decided to refuse, so nothing here
    // affects the balance. It receives a text key, not finished text; translating at this point
    // uses the language current at the refusal.
    save.ShowStaminaRefused = [](const std::string& textKey) {
        UIManagers* menus = UIManagers::Instance();
        if (!menus) {
            platform::Log::WarningF("Stamina: not enough stamina ({}), and no menu manager to say so", textKey);
            return;
        }
        menus->ShowToast(ToastType::Tips4, ExtensionsStatic::GetTranslation(textKey), STAMINA_TOAST_SECONDS);
        // The stamina popup belongs to the lobby's screens; any menu its view carries opens.
        menus->AddOverlayMenu<UIMenuBase>(MenuType::MenuBuyStrength);
    };

    UIServices& ui = UIServices::Get();
    ui.GetBuyGoldsLevel = [] {
        SaveManager* sm = SaveManager::Instance();
        // Level 0 stands in when there is no save manager, so the caller always gets a usable
        // number.
        return sm ? sm->BuyGoldsLevel() : 0;
    };
    ui.SetBuyGoldsLevel = [](int level) {
        if (SaveManager* sm = SaveManager::Instance()) sm->BuyGoldsLevel(level);
        else platform::Log::WarningF("Gold offer: no save manager to keep the purchase level {}", level);
    };
    ui.UpdateGolds = [](int amount) {
        // Going through CurrentSettings keeps the overdraft check, gold sound, mission count, save
        // and ChangeGolds message. Writing the balance directly would skip all of them.
        if (CurrentSettings* settings = CurrentSettings::Instance()) settings->UpdateGolds(amount);
        else platform::Log::WarningF("Gold offer: no currency service for {} gold", amount);
    };

    // The setting is read each time the camera asks, so a later change to the config takes effect
    // without another Install.
    CameraController::RoleCanMove = [] { return ServerGameConfig::ins().RoleCanMove; };
    ExtensionsStatic::SetArmatureOffsetSource([] {
        auto content = GameData::Instance();
        // A default Vector3 is returned while the content is not loaded, so the source can be
        // called at any time.
        return content ? content->ArmatureOffset : platform::Vector3{};
    });
}

// Names are plain strings, so a renamed or added hook must be changed here by hand as well. Of the
// four SaveHooks entries, Install assigns the last three; LevelUpActivityRunning has to be
// assigned elsewhere.
void DataHooks::ListSeams(platform::SeamList& list) {
    const SaveHooks& save = SaveHooks::Get();
    list.Hook("SaveHooks::LevelUpActivityRunning", save.LevelUpActivityRunning);
    list.Hook("SaveHooks::UpdateMissionProgress", save.UpdateMissionProgress);
    list.Hook("SaveHooks::PlayGoldClip", save.PlayGoldClip);
    list.Hook("SaveHooks::ShowStaminaRefused", save.ShowStaminaRefused);

    ListContentServiceSeams(list);

    const CardRunHooks& card = CardBase::RunHooks();
    list.Hook("CardRunHooks::Equip", card.Equip);
    list.Hook("CardRunHooks::Discard", card.Discard);
    list.Hook("CardRunHooks::EffectText", card.EffectText);
    list.Hook("CardRunHooks::EquipLevel", card.EquipLevel);
    list.Hook("CardRunHooks::EquipLevelBonus", card.EquipLevelBonus);

    // These are the hooks EquipData uses. Without MakePlainEffect a piece builds no effects, and
    // the level bonus reaches a run only when both GetIntValue and UpdateEffectValue are set.
    const EquipEffectHooks& equip = EquipEffectHooks::Get();
    list.Hook("EquipEffectHooks::MakePlainEffect", equip.MakePlainEffect);
    list.Hook("EquipEffectHooks::Apply", equip.Apply);
    list.Hook("EquipEffectHooks::UnApply", equip.UnApply);
    list.Hook("EquipEffectHooks::GetIntValue", equip.GetIntValue);
    list.Hook("EquipEffectHooks::UpdateEffectValue", equip.UpdateEffectValue);
    list.Hook("EquipEffectHooks::EffectText", equip.EffectText);

    const RosterRunHooks& roster = PlayerManager::RunHooks();
    list.Hook("RosterRunHooks::MakeRunData", roster.MakeRunData);
    list.Hook("RosterRunHooks::Reset", roster.Reset);
    list.Hook("RosterRunHooks::AddCharacter", roster.AddCharacter);
    list.Hook("RosterRunHooks::AddWeapon", roster.AddWeapon);
    list.Hook("RosterRunHooks::MultiplyMaxHp", roster.MultiplyMaxHp);
    list.Hook("RosterRunHooks::GameWave", roster.GameWave);

    const WeaponStatsHooks& weapon = WeaponStats::Hooks();
    list.Hook("WeaponStatsHooks::AttackDuration", weapon.AttackDuration);
    list.Hook("WeaponStatsHooks::PrepareForCard", weapon.PrepareForCard);
    list.Hook("WeaponStatsHooks::ScalingStatsIcons", weapon.ScalingStatsIcons);

    const MissionData_SO::ClearHooks& clears = MissionData_SO::AccountClears();
    list.Hook("MissionData_SO::AccountClears::Daily", clears.Daily);
    list.Hook("MissionData_SO::AccountClears::Weekly", clears.Weekly);
    list.Hook("MissionData_SO::AccountClears::DailyLevelUp", clears.DailyLevelUp);
    // Kept outside the ClearHooks struct, so it is fetched by its own call.
    list.Hook("MissionData_SO::LocalRunValues", MissionData_SO::LocalRunValues());

    list.Hook("RunMetaLevelHook", RunMetaLevelHook());
    list.Hook("RunIsMixRunHook", RunIsMixRunHook());
}

} // namespace bagfire

#pragma once
// What the run director needs of code it cannot call directly:
//  - the combat pieces that are built beside it (the player controllers of the local
//    player and the bots, the floating texts, the weapon stat service's kill rules, the
//    placed structures, the loot on the map), whose
//    classes the director calls through these hooks until they are in place;
//  - the in-run screens above it (the head-up display, the player display, the
//    backpack, the revive panel, the card panel, the result page and the tutorial
//    driver), which the battle scene's builder in the start-up wiring fills in;
//  - the platform's recording hook.
// Every hook has a sound default so that a battle runs on its own in tests: players are
// plain units (full health on a revive, the standard 0.6 s cut-scenes), no text floats,
// kill projectiles and structures are skipped, the screens are absent.

#include <functional>
#include <memory>
#include <string>

#include "combat/units/CombatTypes.h"
#include "director/service/LootTypes.h"
#include "platform/core/Math.h"

namespace bagfire {

namespace platform {
class Component;
class SeamList;
class Transform;
} // namespace platform

class CardBase;
class PropCard;
class Entity;
class ProjectileEffect;
class RangedWeaponStats;
class RunData;
class StructureEffect;
class UIMenuBase;
class Unit;
class UserInfo;

struct DirectorHooks {
    // ---- Player controllers (FirstPlayerController, AIPlayerController).
    /// `FirstPlayerController::Init`: the local player's set-up for a wave.
    std::function<void(Unit& player)> InitLocalPlayer;
    /// A bot's set-up: once right after it is made (`AIPlayerController::InitAIData` with its
    /// record), then at each wave's start (`AIPlayerController::Init`).
    std::function<void(Unit& bot, UserInfo& info)> InitBot;
    /// `PlayerController::PlayCutscene`: the animation's length, 0.6 s without one.
    std::function<float(Unit& player, MoveState state)> PlayCutscene;
    /// Plays a named animation of the player's figure (looped or once).
    std::function<void(Unit& player, const std::string& animation, bool loop)> PlayAnimation;
    /// `FirstPlayerController::CleanUp` / `AIPlayerController::CleanUp` at a wave's clearing.
    std::function<void(Unit& player)> CleanUpPlayer;
    /// `PlayerController::GameRoundOver` of a bot.
    std::function<void(Unit& bot)> BotRoundOver;
    /// `AIPlayerController::AddAIDataEffects` with -1 (the live mode's harvest).
    std::function<void(Unit& bot)> AddBotDataEffects;
    /// `FirstPlayerController::Rebirth`: back with full stats at the centre, 2 s invincible.
    std::function<void(Unit& player)> Rebirth;
    /// `FirstPlayerController::SetPlayerBank`: binds the player display.
    std::function<void(Unit& player, platform::Component* bank)> SetPlayerBank;
    /// `PlayerController::UpdatePlayerStats`: stats from the run state again.
    std::function<void(Unit& player)> UpdatePlayerStats;
    /// `InitWeaponStats`(player, false) on each current weapon, the last first.
    std::function<void(Unit& player)> ReloadWeaponStats;
    /// `PlayerController::ResumedGameSetStats`.
    std::function<void(Unit& player)> ResumedGameSetStats;
    /// `PlayerController::HandleStatDamages` with a chance-damage key.
    std::function<void(Unit& player, const std::string& key)> HandleStatDamages;
    /// The start colour of the player's run-smoke particles.
    std::function<void(Unit& player, platform::Color color)> SetRunSmokeColor;
    /// `PlayerController::isInMoveArea` (the live mode's circle).
    std::function<void(Unit& player, bool inside)> SetInMoveArea;

    // ---- Floating texts (TipManager).
    /// `TipManager::ShowTip` with a tip kind (4 Harvest...) and a value at a point.
    std::function<void(int tipType, int value, platform::Vector2 at, Unit* player)> ShowTip;
    /// `TipManager::ShowTipPromote`: a text with a picture and an amount rising at a point.
    std::function<void(const std::string& picture, float amount, platform::Vector2 at)> ShowTipPromote;

    // ---- Weapon stat service (the kill rules of the run service).
    /// `WeaponService::InitRangedStats` of a kill projectile's stats for a run (no weapon).
    std::function<std::shared_ptr<RangedWeaponStats>(RunData& run, const RangedWeaponStats& stats)> InitRangedStats;
    /// `WeaponService::ManageSpecialSpawnProjectile`: one projectile from a point.
    std::function<void(const RangedWeaponStats& stats, platform::Vector2 from, Unit& owner, bool autoTarget)>
        SpawnKillProjectile;

    // ---- Placed structures (Structure).
    /// `Structure::Init` then `Structure::SetData` with its effect.
    std::function<void(Entity& structure, const StructureEffect& effect)> InitStructure;
    /// `Structure::ReloadData` after the run's stats changed.
    std::function<void(Entity& structure)> ReloadStructure;

    // ---- Loot and crates on the map (PickupLoot, PickupItem).
    /// Places one loot object (made from the offer service's pickup template, or reused).
    std::function<void(const LootDrop& drop)> SpawnLoot;
    /// `PickupLoot::OnUpdate` of every loot object on the map, the last first.
    std::function<void()> MoveLoot;
    /// End of a wave: gold loot flies to `goldTarget`; with `attractConsumables` the local
    /// player collects the consumables left on the map.
    std::function<void(platform::Vector3 goldTarget, bool attractConsumables)> GatherLoot;
    /// Between waves: the loot lists and pools are forgotten.
    std::function<void()> ForgetLoot;
    /// A crate holding a card, placed at `from` and moved to `to` before it opens.
    std::function<void(const std::shared_ptr<PropCard>& card, platform::Vector2 from, platform::Vector2 to)> SpawnCrate;

    // ---- The in-battle NPCs, the portal and the events (other parts of the battle).
    /// `EnterNextLevel::Show` of the loaded map's portal.
    std::function<void()> ShowPortal;
    /// `MenuLevelUpActivity::CanShowChapterGift` for a won difficulty level.
    std::function<bool(int level)> CanShowChapterGift;

    // ---- The tear-down.
    /// The battle's tear-down: the floating texts' static instance (TipManager).
    std::function<void()> ClearCombatInstances;

    // ---- The in-run screens (filled in by the battle scene's builder).
    /// `UIBackPack::Show` (true once per run at its start, false after each wave).
    std::function<void(bool init)> ShowBackpack;
    /// The head-up display was loaded: binds it and returns its player display (or none).
    std::function<platform::Component*(UIMenuBase& hud)> BindHud;
    /// `MenuGame::ShowSkillBtn`, `MenuGame::StartSkillEffect`, `MenuGame::SetTeachWin`.
    std::function<void()> ShowSkillBtn;
    std::function<void()> StartSkillEffect;
    std::function<void()> SetTeachWin;
    /// `UIPlayerBank::SetPlayerPageState` (alpha of the information panel).
    std::function<void(float alpha)> SetPlayerPageState;
    /// `UIPlayerBank::GetAssetsWorldPos`: where gold loot flies at the end of a wave.
    std::function<platform::Vector3()> AssetsWorldPos;
    /// `MenuGameOver::SetTypeId` on the opened result page.
    std::function<void(UIMenuBase& page, int typeId, bool firstWin)> SetResultType;
    /// The revive panel (`ADBuyUI`): the goods and ad variants, the ad counters, hiding.
    std::function<void(int left, int total, std::function<void()> yes, std::function<void()> no)> ShowReviveGoods;
    std::function<void(int need, int watched, int left, int total, std::function<void()> yes,
                       std::function<void()> no)>
        ShowReviveAd;
    std::function<void(int need, int watched, int left, int total)> UpdateReviveAd;
    /// After a failed ad: the panel's yes may be taken again.
    std::function<void()> AllowReviveAgain;
    std::function<void()> HideRevive;
    std::function<bool()> ReviveShown;
    /// The card information panel over the wave display's card list.
    std::function<void(const std::shared_ptr<CardBase>& card, platform::Vector2 screenPoint)> ShowCardPanel;
    std::function<void()> HideCardPanel;
    /// The tutorial driver: whether one exists, and its wait event (`CheckOnWaitEvent`).
    std::function<bool()> HasTeachManager;
    std::function<void(const std::string& event)> TeachWaitEvent;

    // ---- Platform.
    /// `DYMgr::StartRecord` / `StopRecord`: the platform's screen recording.
    std::function<void()> StartRecord;
    std::function<void()> StopRecord;

    static DirectorHooks& Get();
    static DirectorHooks Defaults();
    /// Every hook by name with whether it holds more than its stand-in (the wiring's check).
    static void ListSeams(platform::SeamList& list);
};

} // namespace bagfire

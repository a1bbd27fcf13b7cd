#pragma once
// What the run director needs of code it cannot call directly:
//  - the live mode's bots (their controller is built beside the director);
//  - the in-run screens above it (the head-up display, the player display, the
//    backpack, the revive panel, the card panel, the result page and the tutorial
//    driver), the portal and the events, which the battle scene's builder in the
//    start-up wiring fills in;
//  - the platform's recording hook.
// The combat pieces (the local player, the weapons, the floating texts, the loot, the
// crates and the structures) are called directly. Every hook has a sound default so that
// a battle runs on its own in tests: bots are plain units at full health, the screens are
// absent.

#include <functional>
#include <memory>
#include <string>

#include "combat/units/CombatTypes.h"
#include "platform/core/Math.h"

namespace bagfire {

namespace platform {
class Component;
class SeamList;
} // namespace platform

class CardBase;
class UIMenuBase;
class Unit;
class UserInfo;

struct DirectorHooks {
    // ---- The live mode's bots (AIPlayerController).
    /// A bot's set-up: once right after it is made (`AIPlayerController::InitAIData` with its
    /// record), then at each wave's start (`AIPlayerController::Init`).
    std::function<void(Unit& bot, UserInfo& info)> InitBot;
    /// `PlayerController::GameRoundOver` of a bot.
    std::function<void(Unit& bot)> BotRoundOver;
    /// `AIPlayerController::AddAIDataEffects` with -1 (the live mode's harvest).
    std::function<void(Unit& bot)> AddBotDataEffects;

    // ---- The in-battle NPCs, the portal and the events (other parts of the battle).
    /// `EnterNextLevel::Show` of the loaded map's portal.
    std::function<void()> ShowPortal;
    /// `MenuLevelUpActivity::CanShowChapterGift` for a won difficulty level.
    std::function<bool(int level)> CanShowChapterGift;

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

    // ---- Platform (filled in by the start-up wiring).
    /// `DYMgr::StartRecord` / `StopRecord`: the platform's screen recording.
    std::function<void()> StartRecord;
    std::function<void()> StopRecord;

    static DirectorHooks& Get();
    static DirectorHooks Defaults();
    /// Every hook by name with whether it holds more than its stand-in (the wiring's check).
    static void ListSeams(platform::SeamList& list);
};

} // namespace bagfire

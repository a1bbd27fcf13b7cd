/*
 * Connects the battle scene to its screens by filling in hook tables with small lambdas, so that
 * the director, the run code and the screens call each other without direct links. Nearly every
 * lambda looks up the current head-up display, battle controller or service when it is called, not
 * when it is installed. Install can therefore run once at start-up, and a call made outside a
 * battle does nothing, logs an error or returns a neutral value. Install also hands BuildScreens
 * to the battle scene; the revive panel made there is kept in one shared reference that the revive
 * hooks read.
 */
#include "wiring/BattleWiring.h"

#include "wiring/CombatWiring.h"
#include "wiring/PlayerWiring.h"

#include "bridges/minigame/DYMgr.h"
#include "combat/map/PickupItem.h"
#include "combat/monsters/MonsterHooks.h"
#include "combat/player/PlayerHooks.h"
#include "combat/units/Unit.h"
#include "director/battle/BattlePlayers.h"
#include "director/battle/DirectorHooks.h"
#include "director/battle/DirectorServices.h"
#include "director/battle/GameLevelScene.h"
#include "director/battle/GameManager.h"
#include "director/service/MainService.h"
#include "director/waves/UIMatchInfor.h"
#include "framework/ui/UIManagers.h"
#include "platform/core/Log.h"
#include "platform/core/SeamList.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/ViewAssets.h"
#include "run/RunHooks.h"
#include "screens/lobby/cells/ADBuyUI.h"
#include "screens/lobby/LobbyMenus.h"
#include "screens/run/RunScreensLink.h"
#include "screens/run/backpack/BackpackBattleLink.h"
#include "screens/run/backpack/UIBackPack.h"
#include "screens/run/bars/UIPlayerBank.h"
#include "screens/run/hud/HudLink.h"
#include "screens/run/hud/MenuGame.h"
#include "screens/run/pick/MenuSelectProp.h"
#include "screens/run/result/MenuGameOver.h"
#include "wiring/PeripheryWiring.h"

namespace bagfire {

namespace {

// Returned by reference because BuildScreens assigns to it, while the revive hooks and
// RevivePanel() only read it. It starts out empty, so readers have to test the pointer before use.
platform::Ref<ADBuyUI>& RevivePanelRef() {
    static platform::Ref<ADBuyUI> panel;
    return panel;
}

// Null both without a battle controller and while the controller has no local player yet, so one
// test by the caller covers both. The hooks fetch it afresh on each call and do not keep it.
Unit* LocalPlayer() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->LocalPlayer.get() : nullptr;
}

/// The player display of the open head-up display; none outside a battle.
UIPlayerBank* Bank() {
    // The display may be open with its PlayerBank still null; callers test the result and not
    // MenuGame, which covers that case too.
    MenuGame* hud = MenuGame::Instance();
    return hud ? hud->PlayerBank : nullptr;
}

/// The head-up display, its player display and the level-up pick.
void InstallHudHooks() {
    DirectorHooks& h = DirectorHooks::Get();
    // The menu arrives as the base type, so the cast decides: a menu other than MenuGame gives
    // null, as does a MenuGame without a player display.
    h.BindHud = [](UIMenuBase& menu) -> platform::Component* {
        auto* hud = dynamic_cast<MenuGame*>(&menu);
        return hud ? hud->PlayerBank : nullptr;
    };
    h.ShowSkillBtn = [] {
        if (MenuGame* hud = MenuGame::Instance()) hud->ShowSkillBtn();
    };
    h.StartSkillEffect = [] {
        if (MenuGame* hud = MenuGame::Instance()) hud->StartSkillEffect();
    };
    h.SetTeachWin = [] {
        if (MenuGame* hud = MenuGame::Instance()) hud->SetTeachWin();
    };
    h.SetPlayerPageState = [](float alpha) {
        if (UIPlayerBank* bank = Bank()) bank->SetPlayerPageState(alpha);
    };
    // With no player display the answer is the zero vector, not a failure.
    h.AssetsWorldPos = [] {
        UIPlayerBank* bank = Bank();
        return bank ? bank->GetAssetsWorldPos() : platform::Vector3{};
    };
    h.ShowCardPanel = [](const std::shared_ptr<CardBase>& card, platform::Vector2 screenPoint) {
        if (MenuGame* hud = MenuGame::Instance()) hud->ShowCardPanel(card, screenPoint);
    };
    h.HideCardPanel = [] {
        if (MenuGame* hud = MenuGame::Instance()) hud->HideCardPanel();
    };

    // The backpack moves and refreshes the health display through these two; its other hooks are
    // filled in by InstallScreenHooks.
    BackpackBattleLink& link = BackpackBattleLink::Get();
    link.SetHealthCanvasMove = [](bool intoBackpack) {
        if (UIPlayerBank* bank = Bank()) bank->SetHealthCanvasMove(intoBackpack);
    };
    link.UpdateHealthUI = [](int health, int maxHealth) {
        if (UIPlayerBank* bank = Bank()) bank->UpdateHealthUI(static_cast<float>(health), static_cast<float>(maxHealth));
    };

    // The view is checked for before the menu is asked for. On failure onShown is still called, so
    // whoever waits for the pick goes on, and nothing is taken from the queue of levels here.
    RunHooks::Get().OpenLevelUpPick = [](std::function<void()> onShown) {
        UIManagers* menus = UIManagers::Instance();
        if (!menus || !platform::ui::ViewAssets::Exists(MenuTypeName(MenuType::MenuSelectProp))) {
            platform::Log::Error("GameLevel: the level-up pick cannot open; the levels wait in the queue");
            if (onShown) onShown();
            return;
        }
        // onShown is captured by value, so the callback stays valid even if the menu runs it after
        // this hook has returned.
        menus->AddOverlayMenu<MenuSelectProp>(MenuType::MenuSelectProp, [onShown](MenuSelectProp*) {
            if (onShown) onShown();
        });
    };

    PlayerHooks& player = PlayerHooks::Get();
    player.RefreshWeaponIcons = [](PlayerController& p) {
        if (MenuGame* hud = MenuGame::Instance()) hud->InitWeapon(&p);
    };
    // Leads to the same MenuGame method as the director's ShowSkillBtn; the player code has its
    // own table and need not know the director's.
    player.ShowSkillButton = [] {
        if (MenuGame* hud = MenuGame::Instance()) hud->ShowSkillBtn();
    };
    // The caller owns the returned bar. It gets null when no head-up display is open, so a boss
    // has to manage without one.
    MonsterHooks::Get().MakeLifeBar = [](Boss& boss) -> std::unique_ptr<BossLifeBar> {
        MenuGame* hud = MenuGame::Instance();
        return hud ? hud->MakeBossLifeBar(&boss) : nullptr;
    };
}

/// The screens the battle scene carries: the backpack and the revive panel.
void BuildScreens(GameManager&, platform::Transform&) {
    // A screen that cannot be made is logged and the scene still goes on; the hooks that need it
    // then find null.
    if (!UIBackPack::Create()) platform::Log::Error("GameLevel: the backpack screen could not be made");
    // The view types are registered ahead of the instantiation below, whose result is searched for
    // its ADBuyUI component.
    LobbyMenus::RegisterViewTypes();
    // A missing view and a view without the component both end as an empty reference and the
    // single error below. The assignment happens either way, so a panel from an earlier battle is
    // never kept.
    platform::GameObject* panel =
        platform::ui::ViewAssets::Exists("ADBuyUI") ? platform::ui::ViewAssets::Instantiate("ADBuyUI") : nullptr;
    RevivePanelRef() = panel ? panel->GetComponent<ADBuyUI>() : nullptr;
    if (!RevivePanelRef()) platform::Log::Error("GameLevel: the revive panel could not be made");
    PeripheryWiring::BuildScreens();
}

// Fills in the director's, the backpack's and the run screens' tables, then calls InstallHudHooks
// for the rest. The two functions set different fields of the tables they share, so their order
// does not matter.
void InstallScreenHooks() {
    DirectorHooks& h = DirectorHooks::Get();
    h.ShowBackpack = [](bool init) {
        if (UIBackPack* backpack = UIBackPack::Instance()) backpack->Show(init);
        else platform::Log::Error("GameLevel: no backpack screen; the run cannot go on to its next wave");
    };
    // Both callbacks are moved into the panel, which answers with one of them later; with no panel
    // neither is called.
    h.ShowReviveGoods = [](int left, int total, std::function<void()> yes, std::function<void()> no) {
        if (ADBuyUI* panel = RevivePanelRef().get()) panel->InitData(left, total, std::move(yes), std::move(no));
    };
    h.ShowReviveAd = [](int need, int watched, int left, int total, std::function<void()> yes,
                        std::function<void()> no) {
        if (ADBuyUI* panel = RevivePanelRef().get())
            panel->InitADData(need, watched, left, total, std::move(yes), std::move(no));
    };
    // Changes only the counts shown; the yes and no callbacks given through ShowReviveAd are not
    // passed again.
    h.UpdateReviveAd = [](int need, int watched, int left, int total) {
        if (ADBuyUI* panel = RevivePanelRef().get()) panel->UpdateADText(need, watched, left, total);
    };
    h.AllowReviveAgain = [] {
        if (ADBuyUI* panel = RevivePanelRef().get()) panel->AllowYesAgain();
    };
    // The panel is switched off, not destroyed, so the same one serves the next revive offer.
    // ReviveShown below reads the flag that this clears.
    h.HideRevive = [] {
        if (ADBuyUI* panel = RevivePanelRef().get()) panel->gameObject()->SetActive(false);
    };
    h.ReviveShown = [] {
        ADBuyUI* panel = RevivePanelRef().get();
        return panel && panel->gameObject()->activeSelf();
    };

    BackpackBattleLink& link = BackpackBattleLink::Get();
    link.ContinueStartGame = [] {
        if (GameManager* gm = GameManager::Instance()) gm->ContinueStartGame();
        else platform::Log::Error("UIBackPack: no battle controller; the next wave is not started");
    };
    link.SetWaveName = [](const std::string& text) {
        if (UIMatchInfor* clock = UIMatchInfor::Instance()) clock->SetWaveName(text);
    };
    // Lets the backpack tell a missing player from one at zero health, since both health readings
    // below are 0 in either case.
    link.HasLocalPlayer = [] { return LocalPlayer() != nullptr; };
    link.PlayerHealth = [] {
        Unit* p = LocalPlayer();
        return p ? p->CurrentStats.health : 0;
    };
    link.PlayerMaxHealth = [] {
        Unit* p = LocalPlayer();
        return p ? p->MaxStats.health : 0;
    };
    // Stores the value as given, without comparing it with MaxStats; updating the unit's stats is
    // a separate step, UpdatePlayerStats.
    link.SetPlayerHealth = [](int health) {
        if (Unit* p = LocalPlayer()) p->CurrentStats.health = health;
    };
    // The shield is held in the current stats' def field, so only this battle value is cleared and
    // MaxStats stays as it is.
    link.ClearPlayerShield = [] {
        if (Unit* p = LocalPlayer()) p->CurrentStats.def = 0;
    };
    link.UpdatePlayerStats = [] {
        if (Unit* p = LocalPlayer()) BattlePlayers::UpdateStats(*p);
    };
    // The page comes as the base menu type; a page of another kind is left untouched and logged.
    h.SetResultType = [](UIMenuBase& page, int typeId, bool firstWin) {
        if (auto* result = dynamic_cast<MenuGameOver*>(&page)) result->SetTypeId(typeId, firstWin);
        else platform::Log::Error("GameLevel: the result page is not the game-over page; its kind is not set");
    };
    h.StartRecord = [] { DYMgr::StartRecord(); };
    h.StopRecord = [] { DYMgr::StopRecord(); };

    // The pause menu's, the result screens' and the NPC panel's view of the battle.
    RunScreensLink& screens = RunScreensLink::Get();
    screens.GamePause = [](bool pause) {
        if (GameManager* gm = GameManager::Instance()) gm->GamePause(pause);
    };
    // The win and retry flags are static members of GameManager, so these two hooks need no
    // instance and work with no battle controller present.
    screens.GameIsWin = [] { return GameManager::GameIsWin; };
    screens.SetGameIsRetry = [](bool retry) { GameManager::GameIsRetry = retry; };
    screens.CompleteWork = [] {
        if (GameManager* gm = GameManager::Instance()) gm->CompleteWork();
        else platform::Log::Error("GameLevel: no battle controller; the next wave is not started");
    };
    screens.PlayerDied = [] {
        if (MainService* service = MainService::Instance()) service->OnPlayerDied(service->Player.get(), nullptr);
    };
    // Returns the service's own list by reference, so what a screen removes is gone from the queue
    // itself. That is why the fallback must be a static list and not a temporary.
    screens.UpgradesToProcess = []() -> std::vector<int>& {
        // Outside a battle the picks wait in a list of their own, which nothing fills.
        static std::vector<int> none;
        MainService* service = MainService::Instance();
        if (!service) {
            // Emptied on each call, so that an entry a caller added earlier does not turn up as a
            // waiting pick.
            none.clear();
            return none;
        }
        return service->UpgradesToProcess;
    };
    // Levels and crates wait in separate lists, and either one alone makes this true: no levels
    // and one crate still means a pick is due.
    screens.HasQueuedPicks = [] {
        MainService* service = MainService::Instance();
        return service && (!service->UpgradesToProcess.empty() || !service->BoxItems.empty());
    };
    // The cast gives null for a null crate as well as for a component that is no PickupItem, so
    // both are ignored.
    screens.UseCrate = [](platform::Component* crate) {
        if (auto* item = dynamic_cast<PickupItem*>(crate)) item->OnUsed();
    };

    RunHooks::Get().SilverParticle = [] {
        if (UIBackPack* screen = UIBackPack::Instance()) screen->SetSilverParticle();
    };
    InstallHudHooks();
}

} // namespace

// Registers and fills in only; no screen is made until the scene runs BuildScreens.
void BattleWiring::Install() {
    GameLevelScene::Register();
    GameLevelScene::ScreenParts() = BuildScreens;
    DirectorServices::RegisterTypes();
    DirectorServices::Install();
    PlayerWiring::Install();
    InstallScreenHooks();
    // Must follow DirectorServices::Install: it keeps the InitBot hook it finds as the fallback
    // for units that are no bot players, then replaces it.
    CombatWiring::Install();
    PeripheryWiring::Install();
}

// A plain pointer for immediate use; the shared reference stays private to this code.
ADBuyUI* BattleWiring::RevivePanel() { return RevivePanelRef().get(); }

void BattleWiring::ListSeams(platform::SeamList& list) {
    DirectorServices::ListSeams(list);
    BackpackBattleLink::ListSeams(list);
    HudLink::ListSeams(list);
    PeripheryWiring::ListSeams(list);
}

} // namespace bagfire

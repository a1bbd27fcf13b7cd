/*
 * Runs the battle's head-up display: it finds the view's parts, wires the buttons and keeps speed,
 * tower panel, weapon icons, boss bars and card panel up to date. BindParts comes first on the
 * main entry paths and does its work only once. The speed locks live in RunData; InitSpeed raises
 * and draws them, and AddSpeed reads them to choose between switching speed and offering an ad.
 * Callbacks that can outlive the display hold a Ref to it and test that before use. Card panel
 * placement is delayed by a frame and cancelled through a serial number.
 */
#include "screens/run/hud/MenuGame.h"

#include <algorithm>

#include "combat/monsters/Boss.h"
#include "combat/player/PlayerController.h"
#include "combat/weapons/WeaponBase.h"
#include "data/content/ServerGameConfig.h"
#include "data/content/WeaponCard.h"
#include "data/save/SaveManager.h"
#include "director/battle/BattlePlayers.h"
#include "director/battle/DirectorHooks.h"
#include "director/battle/GameManager.h"
#include "director/service/MainService.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/events/Callback.h"
#include "framework/events/EventHelper.h"
#include "framework/events/MatchState.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIMenuAdTips.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ViewAssets.h"
#include "run/RunData.h"
#include "platform/render/Screen.h"
#include "screens/run/ItemStatsPanel.h"
#include "screens/run/RunScreensLink.h"
#include "screens/run/backpack/UIBackPack.h"
#include "screens/run/bars/UIGameWeaponItem.h"
#include "screens/run/bars/UIPlayerBank.h"
#include "screens/run/bars/UIProgressBar.h"
#include "screens/run/hud/HudLink.h"

namespace bagfire {

namespace ui = platform::ui;
using platform::Log;

namespace {
platform::Ref<MenuGame>& Slot() {
    static platform::Ref<MenuGame> slot;
    return slot;
}
} // namespace

MenuGame* MenuGame::Instance() { return Slot().get(); }

// Only the settings are copied. Parts, subscriptions and the bound flag start fresh, so the copy
// binds to its own view.
std::unique_ptr<platform::Component> MenuGame::Clone() const {
    auto c = std::make_unique<MenuGame>();
    c->MenuID = MenuID;
    c->BossClip = BossClip;
    c->BossAppearImgs = BossAppearImgs;
    return c;
}

void MenuGame::Awake() {
    // The display that woke last is the one Instance returns.
    Slot() = this;
    BindParts();
    m_Subscriptions.push_back(EventHelper::onWoodChanged.Subscribe(Callback<float>(this, &MenuGame::UpdateWood)));
    m_Subscriptions.push_back(EventHelper::onBossAppear.Subscribe(Callback<int, int>(this, &MenuGame::onBossAppear)));
}

void MenuGame::OnDestroy() {
    m_Subscriptions.clear();
    // If another display has taken the slot in the meantime, it must stay there, so only the own
    // entry is cleared.
    if (Slot().get() == this) Slot().Reset();
}

void MenuGame::BindParts() {
    if (m_bound) return;
    m_bound = true;
    auto object = [this](const std::string& name) -> platform::GameObject* {
        platform::Transform* t = ui::FindUIChild(this, name, false);
        return t ? t->gameObject() : nullptr;
    };
    // The listeners hold this reference instead of a bare pointer, so a click does nothing once
    // the display is gone.
    platform::Ref<MenuGame> self(this);
    auto bind = [&](const char* name, auto action) {
        if (auto* b = ui::FindUIChild<ui::Button>(this, name))
            b->onClick.AddListener([self, action] { if (MenuGame* m = self.get()) action(*m); });
        else Log::WarningF("MenuGame: the view has no button {}", name);
    };
    for (int i = 0; i < 3; ++i) {
        const std::string name = "BtnSpeed" + std::to_string(i);
        SpeedButton& b = BtnsSpeed[static_cast<size_t>(i)];
        if (platform::Transform* t = ui::FindUIChild(this, name, false)) {
            b.Button = t->GetComponent<ui::Button>();
            // Searched below this button, not below the whole view, because all three buttons have
            // children with these same names.
            if (platform::Transform* s = ui::FindUIChild(t, "Selected", false)) b.Selected = s->gameObject();
            if (platform::Transform* l = ui::FindUIChild(t, "Lock", false)) b.Lock = l->gameObject();
        }
        bind(name.c_str(), [i](MenuGame& m) { m.AddSpeed(i); });
    }
    FreeSpeedTips = object("FreeSpeedTips");
    m_SkillButton = object("BtnSkill");
    if (platform::Transform* t = ui::FindUIChild(this, "ImgSkillAd", false)) ImgSkillAd = t->GetComponent<ui::Image>();
    RectSkillEffect = ui::RectTransform::Of(object("RectSkillEffect"));
    TowerRedPoint = object("TowerRedPoint");
    WeaponItem = object("WeaponItem");
    WeaponParent = ui::FindUIChild(this, "WeaponParent", false);
    // The template itself is never part of the row; InitWeapon switches on the copies it makes.
    if (WeaponItem) WeaponItem->SetActive(false);
    if (platform::Transform* t = ui::FindUIChild(this, "PlayerBank", false)) PlayerBank = t->GetComponent<UIPlayerBank>();
    UIMoveJoystick = object("UIMoveJoystick");
    auto group = [&](const char* name) -> ui::CanvasGroup* {
        platform::GameObject* go = object(name);
        if (!go) return nullptr;
        auto* g = go->GetComponent<ui::CanvasGroup>();
        return g ? g : go->AddComponent<ui::CanvasGroup>();
    };
    BossAppear = group("BossAppear");
    BossAppear1 = group("BossAppear1");
    if (platform::Transform* t = ui::FindUIChild(this, "BossIcon", false)) BossIcon = t->GetComponent<ui::Image>();
    m_BossBarTemplate = object("BossBar");
    m_BossBars = ui::FindUIChild(this, "BossBars", false);
    if (m_BossBarTemplate) m_BossBarTemplate->SetActive(false);

    if (platform::Transform* t = ui::FindUIChild(this, "CardPanel", false)) CardPanel = t->GetComponent<ItemStatsPanel>();
    // Needs CardPanel set by the line before. It also gives the panel a CanvasGroup if it has
    // none, which PlaceCardPanel relies on to make the panel visible.
    HideCardPanel();

    bind("BtnSkill", [](MenuGame& m) { m.OnClickUseSkill(); });
    bind("BtnPause", [](MenuGame& m) { m.GamePause(); });
    bind("BtnTower", [](MenuGame& m) { m.OnClickTower(); });
    bind("Bg", [](MenuGame& m) { m.OnClickBg(); });
}

void MenuGame::Setup() {
    UIMenuBase::Setup();
    BindParts();
}

void MenuGame::Init() {
    UIMenuBase::Init();
    BindParts();
    const SaveManager* save = SaveManager::Instance();
    const float stored = save ? save->GameSpeed() : 1.0f;
    // A stored speed that equals none of the three entries leaves curSelect as it was.
    for (int i = 0; i < 3; ++i)
        if (Speeds[static_cast<size_t>(i)] == stored) curSelect = i;
    // Hidden before InitSpeed, which may show the tip again.
    if (FreeSpeedTips) FreeSpeedTips->SetActive(false);
    // Has to run before the lock check below, because it writes the unlocks from cards, passed
    // levels and the gift into the run.
    InitSpeed(curSelect);
    // A speed unlocked in an earlier run only: this run plays at its fastest unlocked speed.
    if (RunData* run = RunData::ins()) {
        const auto& locks = run->SpeedLocks();
        if (locks[static_cast<size_t>(curSelect)] < 1) {
            // Falls back to the first speed if no lock entry is open.
            int highest = 0;
            for (int i = 0; i < 3; ++i)
                if (locks[static_cast<size_t>(i)] >= 1) highest = i;
            Log::MessageF("MenuGame: speed {} is locked in this run; playing at speed {}", curSelect + 1, highest + 1);
            curSelect = highest;
            if (save) save->GameSpeed(Speeds[static_cast<size_t>(curSelect)]);
            if (GameManager* gm = GameManager::Instance()) gm->ResetTimeScale();
            InitSpeed(curSelect);
        }
    }
    if (m_SkillButton) m_SkillButton->SetActive(false);
    if (RectSkillEffect) RectSkillEffect->gameObject()->SetActive(false);
    HudLink::Get().CheckTowerRedPoint(TowerRedPoint);
    if (MainService* service = MainService::Instance()) {
        service->PlayerBank = PlayerBank;
        // A player that already exists gets the bank directly, besides the service.
        if (Unit* player = service->Player.get()) BattlePlayers::SetPlayerBank(*player, PlayerBank);
    }
    if (UIMoveJoystick) UIMoveJoystick->SetActive(ServerGameConfig::ins().RoleCanMove);
}

bool MenuGame::SpeedGiftOwned() {
    const SaveManager* save = SaveManager::Instance();
    return save && save->MutipleSpeedGift() == 1;
}

void MenuGame::InitSpeed(int index) {
    RunData* run = RunData::ins();
    // Without a run all three speeds count as open. The rules below only ever raise an entry, so a
    // speed unlocked by an ad stays unlocked when this runs again.
    std::array<int, 3> locks = run ? run->SpeedLocks() : std::array<int, 3>{1, 1, 1};
    const SaveManager* save = SaveManager::Instance();
    const int passed = save ? save->GetMaxPassLevel() : -1;
    const bool card1 = SaveManager::HasMonthlyCard1;
    const bool card2 = SaveManager::HasMonthlyCard2;
    // One monthly card or a passed level of 0 or more opens the second speed; both cards or a
    // level of 5 or more open the third. With level 3, no card and no gift, locks of 1, 0, 0
    // become 1, 1, 0.
    if (card1 || card2 || passed >= 0) locks[1] = std::max(locks[1], 1);
    if ((card1 && card2) || passed >= 5) locks[2] = std::max(locks[2], 1);
    if (SpeedGiftOwned()) {
        locks[1] = std::max(locks[1], 1);
        locks[2] = std::max(locks[2], 1);
    }
    // Before any level is passed, and also without a save, both faster speeds are open and the tip
    // announces it.
    if (passed < 0) {
        locks[1] = std::max(locks[1], 1);
        locks[2] = std::max(locks[2], 1);
        if (FreeSpeedTips) FreeSpeedTips->SetActive(true);
    }
    // Written back so that AddSpeed and Init decide by the same locks the buttons show.
    if (run) run->SetSpeedLocks(locks);
    for (int i = 0; i < 3; ++i) {
        SpeedButton& b = BtnsSpeed[static_cast<size_t>(i)];
        if (b.Selected) b.Selected->SetActive(i == index);
        if (b.Lock) b.Lock->SetActive(locks[static_cast<size_t>(i)] < 1);
        // The third button stays out of sight until the second speed is open.
        if (i == 2 && b.Button) b.Button->gameObject()->SetActive(locks[1] >= 1);
    }
}

void MenuGame::AddSpeed(int index) {
    if (index < 0 || index > 2) return;
    RunData* run = RunData::ins();
    // Without a run there are no locks to read, so every speed can be picked, as in InitSpeed.
    const bool unlocked = !run || run->SpeedLocks()[static_cast<size_t>(index)] >= 1;
    if (unlocked) {
        if (const SaveManager* save = SaveManager::Instance()) save->GameSpeed(Speeds[static_cast<size_t>(index)]);
        // Without a GameManager the time scale is set directly, but only while it is above 0, so
        // that picking a speed does not resume a stopped game.
        if (GameManager* gm = GameManager::Instance()) gm->ResetTimeScale();
        else if (platform::Time::timeScale() > 0) platform::Time::SetTimeScale(Speeds[static_cast<size_t>(index)]);
        curSelect = index;
        InitSpeed(index);
        // Must follow InitSpeed, which shows the tip again as long as no level is passed.
        if (FreeSpeedTips) FreeSpeedTips->SetActive(false);
        return;
    }
    // The game is held while the offer is open; BuySpeed's callbacks release it.
    RunScreensLink::Get().GamePause(true);
    BuySpeed(index);
}

void MenuGame::BuySpeed(int index) {
    UIServices& services = UIServices::Get();
    const std::string adName = index == 2 ? "解锁4倍速" : "解锁2倍速";
    // The same id goes with each report of this offer: 1 when it is made, 2 on acceptance, 3 when
    // the ad is shown and 4 on success.
    const std::string unitId = services.GetRondomCharacters ? services.GetRondomCharacters(5, 10) : std::string();
    if (services.ReporterRewardAd) services.ReporterRewardAd(adName, 1, unitId);
    UIManagers* menus = UIManagers::Instance();
    // No offer can be shown without the menus, so the pause set by AddSpeed is lifted here.
    if (!menus) {
        RunScreensLink::Get().GamePause(false);
        return;
    }
    // The display may be gone by the time the ad ends. The unlock, the saved speed and the resume
    // still take effect then; only the button redraw is skipped.
    platform::Ref<MenuGame> self(this);
    auto accept = [self, index, adName, unitId] {
        UIServices& s = UIServices::Get();
        if (s.ReporterRewardAd) s.ReporterRewardAd(adName, 2, unitId);
        auto success = [self, index, adName, unitId] {
            UIServices& s2 = UIServices::Get();
            if (s2.ReporterRewardAd) s2.ReporterRewardAd(adName, 4, unitId);
            RunData* run = RunData::ins();
            // The third speed also adds 25 to the run's stat_percent_damage; the second gives the
            // speed alone.
            if (index != 1 && run) run->AddState("stat_percent_damage", 25);
            if (s2.ReportEvent) s2.ReportEvent(index == 1 ? "Level2xAD" : "Level4xAD", "");
            // The lock is opened before InitSpeed runs below, since that reads the run's locks to
            // draw the markers.
            if (run) {
                auto locks = run->SpeedLocks();
                locks[static_cast<size_t>(index)] = 1;
                run->SetSpeedLocks(locks);
            }
            if (const SaveManager* save = SaveManager::Instance()) save->GameSpeed(Speeds[static_cast<size_t>(index)]);
            if (GameManager* gm = GameManager::Instance()) gm->ResetTimeScale();
            if (MenuGame* m = self.get()) {
                m->curSelect = index;
                m->InitSpeed(index);
            }
            RunScreensLink::Get().GamePause(false);
            if (UIManagers* mgr = UIManagers::Instance())
                if (auto* tips = mgr->GetMenu<UIMenuAdTips>(MenuType::MenuAdTips)) tips->SetCloseUI();
        };
        auto shown = [adName, unitId] {
            if (UIServices::Get().ReporterRewardAd) UIServices::Get().ReporterRewardAd(adName, 3, unitId);
        };
        if (s.ShowAD) s.ShowAD(3, success, {}, shown);
    };
    menus->ShowAdToast(index == 2 ? AdType::Speed4 : AdType::Speed2, {}, accept,
                       [] { RunScreensLink::Get().GamePause(false); });
}

void MenuGame::GamePause() {
    // A finished match can no longer be paused, so neither the menu nor the ad appears.
    if (GameManager::MatchState() == MatchState::Finish) return;
    RunScreensLink::Get().GamePause(true);
    if (UIManagers* menus = UIManagers::Instance()) menus->AddOverlayMenu<UIMenuBase>(MenuType::MenuPause);
    // 0 turns the ad off; another value is handed to ShowAD as its first argument.
    const int style = ClientStaticConfig::Instance().EnablePauseButtonAD;
    if (style != 0 && UIServices::Get().ShowAD) UIServices::Get().ShowAD(style, {}, {}, {});
}

void MenuGame::OnClickTower() {
    UIManagers* menus = UIManagers::Instance();
    if (!menus) return;
    // The flag, not the menu list, decides whether a tap opens or closes. It flips even if the
    // panel to close is no longer found.
    if (isOpenTowerPanel) {
        if (UIMenuBase* panel = menus->GetMenu<UIMenuBase>(MenuType::MenuPropertyAddition))
            menus->RemoveOverlayMenu(panel, true);
    } else if (ui::ViewAssets::Exists(MenuTypeName(MenuType::MenuPropertyAddition))) {
        // The page is chosen in the callback, which receives the panel and tests it for null.
        menus->AddOverlayMenu<UIMenuBase>(MenuType::MenuPropertyAddition,
                                          [](UIMenuBase* panel) { if (panel) HudLink::Get().ShowTowerPage(*panel); });
    } else {
        Log::Warning("MenuGame: the tower upgrade panel (MenuPropertyAddition) is not there");
        // Leaves before the flag flips, so a missing panel view does not count as open.
        return;
    }
    isOpenTowerPanel = !isOpenTowerPanel;
    // The background takes taps only while the panel is open (it closes the panel).
    if (platform::Transform* bg = ui::FindUIChild(this, "Bg", false)) bg->gameObject()->SetActive(isOpenTowerPanel);
}

// Unlike the tower button this only closes, and it clears the flag even when the panel is already
// gone.
void MenuGame::OnClickBg() {
    if (!isOpenTowerPanel) return;
    if (UIManagers* menus = UIManagers::Instance())
        if (UIMenuBase* panel = menus->GetMenu<UIMenuBase>(MenuType::MenuPropertyAddition))
            menus->RemoveOverlayMenu(panel, true);
    isOpenTowerPanel = false;
    if (platform::Transform* bg = ui::FindUIChild(this, "Bg", false)) bg->gameObject()->SetActive(false);
}

// The new amount is ignored; the hook gets only the red point and has to look up the wood itself.
void MenuGame::UpdateWood(float) { HudLink::Get().CheckTowerRedPoint(TowerRedPoint); }

void MenuGame::SetBackPackTeach() {
    if (UIBackPack* backpack = UIBackPack::Instance()) backpack->SetBackPackTeach();
}

void MenuGame::InitWeapon(PlayerController* player) {
    BindParts();
    // The old icons go before the checks below, so a null player leaves an empty row, not a stale
    // one.
    for (UIGameWeaponItem* icon : Weapons)
        if (icon) platform::Object::Destroy(icon->gameObject());
    Weapons.clear();
    if (!player || !WeaponItem || !WeaponParent) return;
    for (const auto& ref : player->CurrentWeapons) {
        WeaponBase* weapon = ref.get();
        // Empty references and weapons without stats are passed over too, so the row can be
        // shorter than the weapon list.
        if (!weapon || !weapon->WeaponStats || weapon->WeaponStats->WeaponType == WeaponType::Money) continue;
        platform::GameObject* go = platform::Object::Instantiate(WeaponItem, WeaponParent);
        // The template is kept inactive, so each copy is switched on here.
        go->SetActive(true);
        auto* icon = go->GetComponent<UIGameWeaponItem>();
        if (!icon) icon = go->AddComponent<UIGameWeaponItem>();
        icon->Init(weapon);
        Weapons.push_back(icon);
    }
}

// The caller owns the returned handle, and destroying it removes the bar's object from the
// display. The result is null if the view lacks the template or its parent, so callers must check
// it.
std::unique_ptr<BossLifeBar> MenuGame::MakeBossLifeBar(const Boss*) {
    BindParts();
    if (!m_BossBarTemplate || !m_BossBars) return nullptr;
    platform::GameObject* go = platform::Object::Instantiate(m_BossBarTemplate, m_BossBars);
    go->SetActive(true);
    auto* bar = go->GetComponent<UIProgressBar>();
    if (!bar) bar = go->AddComponent<UIProgressBar>();
    bar->Init();
    // Hiding does not count as having been shown, so the bar's Start hides it again unless the
    // owner shows it first.
    bar->SetShowState(false);
    return std::make_unique<UIBossLifeBar>(bar);
}

// ---- The card panel of the wave display.

void MenuGame::ShowCardPanel(const std::shared_ptr<CardBase>& card, platform::Vector2 screenPoint) {
    BindParts();
    if (!CardPanel || !card) return;
    CardPanel->UpdatePanelInfor(card, true);
    // Each press takes a new serial, which makes a placement still waiting from an earlier press
    // give up.
    StartTask(PlaceCardPanel(screenPoint, ++m_CardSerial));
}

// Waits a frame after the content was filled in before reading the panel's size.
platform::Task MenuGame::PlaceCardPanel(platform::Vector2 screenPoint, int serial) {
    co_await platform::NextFrame();
    // If a press got serial 5 and the release raised the counter to 6 during the wait, the panel
    // stays hidden.
    if (serial != m_CardSerial || !CardPanel) co_return;
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    // The layout is measured against 640 by 1136 in portrait and 1136 by 640 in landscape. A 1280
    // by 2272 screen gives a scale of 2 both ways.
    const bool portrait = h >= w;
    const float sx = portrait ? w / 640 : w / 1136;
    const float sy = portrait ? h / 1136 : h / 640;
    ui::RectTransform* rt = ui::RectTransform::Of(CardPanel);
    const platform::Rect box = rt->rect();
    const platform::Vector2 size{box.width, box.height};
    // Towards the middle: left of a cell in the right half, below a cell in the upper half.
    const float dx = sx * (size.x / 2 - 30) * (screenPoint.x > w / 2 ? -1.0f : 1.0f);
    // At scale 2 on a 1280 by 2272 screen, a 400 by 300 panel pressed at (1000, 500) moves by -340
    // and +360, to (660, 860).
    const float dy = sy * (30 + size.y / 2) * (screenPoint.y > h / 2 ? -1.0f : 1.0f);
    rt->SetPosition({screenPoint.x + dx, screenPoint.y + dy, 0});
    // Made visible last, so a hidden panel does not flash up at its previous place.
    if (auto* group = CardPanel->gameObject()->GetComponent<ui::CanvasGroup>()) group->alpha = 1;
}

void MenuGame::HideCardPanel() {
    // Counted even without a panel, so a placement still waiting is cancelled in any case.
    ++m_CardSerial;
    if (!CardPanel) return;
    auto* group = CardPanel->gameObject()->GetComponent<ui::CanvasGroup>();
    if (!group) group = CardPanel->gameObject()->AddComponent<ui::CanvasGroup>();
    group->alpha = 0;
    // An alpha of 0 alone would still let the unseen panel catch taps. PlaceCardPanel does not
    // turn this back on.
    group->blocksRaycasts = false;
}

bool MenuGame::CardPanelShown() const {
    // A missing panel or group counts as not shown.
    const auto* group = CardPanel ? CardPanel->gameObject()->GetComponent<ui::CanvasGroup>() : nullptr;
    return group && group->alpha > 0;
}

} // namespace bagfire

/*
 * Runs the lobby's navigation bar: page buttons, currency and level displays, gain effects, and
 * the check for newly unlocked buttons. Setup binds the view's children and click handlers,
 * OnEnable subscribes to save and clock messages, and Init fills in the first values. Clicks go
 * through OnClickBtns, which checks that the page can be had, records the current and previous
 * page, pushes the menu and refreshes the buttons. The shop and gift store jumps set those page
 * numbers themselves, so all these paths end in ChangeBtnsState to keep the bar in step.
 */
#include "screens/lobby/Navigation.h"

#include <any>

#include "data/content/LobbyContent.h"
#include "data/content/ServerGameConfig.h"
#include "data/save/CurrentSettings.h"
#include "data/save/SaveManager.h"
#include "framework/clock/NetworkTime.h"
#include "framework/events/ClientMsgListener.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/LobbyHooks.h"
#include "screens/lobby/LobbyMenus.h"
#include "screens/lobby/battle/LobbyRunStart.h"
#include "screens/lobby/progression/LockBtn.h"
#include "screens/lobby/battle/UIChoicePage.h"
#include "screens/lobby/widgets/UISelectButton.h"
#include "screens/lobby/ViewParts.h"

namespace bagfire {

using platform::GameObject;
using platform::Log;
namespace ui = platform::ui;

namespace {

// Built at first use, which also registers the reset that empties the reference, so no bar carries
// over from before a reset.
platform::Ref<Navigation>& Instance() {
    static platform::Ref<Navigation> bar = [] {
        platform::RegisterReset("lobby.Navigation", [] { Instance().Reset(); });
        return platform::Ref<Navigation>();
    }();
    return bar;
}

GameObject* Child(const platform::Component* from, std::string_view path) { return lobby::RequiredObject(from, path); }
using lobby::Show;

// The cast needs an exact int: an empty message, or one holding another type such as long, gives
// 0.
int AnyAsInt(const std::any& arg) {
    if (const int* i = std::any_cast<int>(&arg)) return *i;
    return 0;
}

// The order matters: position plus one is the page number, both when Setup binds the clicks and
// when ChangeBtnsState marks the selected button.
constexpr const char* PAGE_BUTTONS[] = {"BtnShop", "BtnBattle", "BtnLoadout", "BtnActivities", "BtnTalents"};

} // namespace

Navigation* Navigation::ins() { return Instance().get(); }

// Repeats by hand the child names that Setup looks up, so a name changed there must be changed
// here too.
std::vector<std::string> Navigation::BoundNames() {
    std::vector<std::string> names = {"Top",        "TxtStrength", "TxtDiamond", "TxtGolds",   "Bottom",
                                      "Btns",       "BtnBack",     "GiftBtns",   "GoldEffect", "GemEffect",
                                      "StrengthEffect", "TxtStrengthCD", "SliderExp", "TxtLevel", "TxtExp",
                                      "BtnSetting", "BtnStrength", "BtnDiamondAd", "BtnGoldAd"};
    for (const char* b : PAGE_BUTTONS) {
        names.emplace_back(b);
        // The dot is listed by its path under the button, as in "BtnShop/RedPoint", because each
        // button has a child of that same name.
        names.emplace_back(std::string(b) + "/RedPoint");
    }
    for (int i = 0; i < GIFT_STORE_PAGES; ++i) {
        names.emplace_back("GiftTab" + std::to_string(i));
        names.emplace_back("GiftTab" + std::to_string(i) + "/RedPoint");
    }
    return names;
}

// PAGE_GIFT_STORE and PAGE_ACTIVITY have no case and give None. OnClickBtns can still make such a
// page current, but the caller then has to push the menu itself.
MenuType Navigation::PageMenu(int page) {
    switch (page) {
    case PAGE_SHOP: return MenuType::MenuShop;
    case PAGE_BATTLE: return MenuType::MenuChoicePage;
    case PAGE_LOADOUT: return MenuType::MenuEquipBag;
    case PAGE_ACTIVITIES: return MenuType::MenuActivities;
    case PAGE_TALENTS: return MenuType::MenuTalent;
    case PAGE_DRAWS: return MenuType::MenuEquipPray;
    case PAGE_MONTHLY_CARDS: return MenuType::MenuMonthlyCard;
    default: return MenuType::None;
    }
}

void Navigation::Awake() { Instance() = this; }

void Navigation::OnDestroy() {
    // A newer bar may have taken the place already, so the old one clears the reference only if it
    // still points to itself.
    if (Instance().get() == this) Instance().Reset();
}

void Navigation::Setup() {
    UIMenuBase::Setup();
    Top = Child(this, "Top");
    TxtStrength = ui::FindUIChild<ui::Text>(this, "TxtStrength");
    TxtDiamond = ui::FindUIChild<ui::Text>(this, "TxtDiamond");
    TxtGolds = ui::FindUIChild<ui::Text>(this, "TxtGolds");
    BtsParent = Child(this, "Btns");
    BtnBack = Child(this, "BtnBack");
    GiftBtns = Child(this, "GiftBtns");
    GetGoldEffect = Child(this, "GoldEffect");
    GetGemEffect = Child(this, "GemEffect");
    GetStrengthEffect = Child(this, "StrengthEffect");
    TxtStrengthCD = ui::FindUIChild<ui::Text>(this, "TxtStrengthCD");
    SliderExp = ui::FindUIChild<ui::Slider>(this, "SliderExp");
    TxtLevel = ui::FindUIChild<ui::Text>(this, "TxtLevel");
    TxtExp = ui::FindUIChild<ui::Text>(this, "TxtExp");
    LockBtns = gameObject()->GetComponentsInChildren<LockBtn>(true);

    // The click handlers hold this reference instead of a bare pointer, so a click that arrives
    // after the bar is gone does nothing.
    platform::Ref<Navigation> self(this);
    MenuBtns.clear();
    RedPoints.clear();
    LockedBtns.clear();
    for (int i = 0; i < static_cast<int>(std::size(PAGE_BUTTONS)); ++i) {
        GameObject* button = Child(this, PAGE_BUTTONS[i]);
        // A missing button still gets a null entry here and in RedPoints. Skipping it would shift
        // the later entries and break the rule that entry i belongs to page i + 1.
        MenuBtns.push_back(button ? button->GetComponent<UISelectButton>() : nullptr);
        RedPoints.push_back(button ? Child(button->GetComponent<ui::Button>(), "RedPoint") : nullptr);
        auto* b = button ? button->GetComponent<ui::Button>() : nullptr;
        if (!b) continue;
        // A fresh constant for each pass, so each handler keeps its own page number.
        const int page = i + 1;
        b->onClick.AddListener([self, page] { if (self) self->OnClickBtns(page); });
        // The shop, the activities and the talents wait for the first passed level.
        if (page == PAGE_SHOP || page == PAGE_ACTIVITIES || page == PAGE_TALENTS) LockedBtns.push_back(b);
    }
    StoreRPs.clear();
    GiftStoreBtns.clear();
    for (int i = 0; i < GIFT_STORE_PAGES; ++i) {
        GameObject* tab = Child(this, "GiftTab" + std::to_string(i));
        // Gift tabs follow the same rule with null entries, but their index is used as it is,
        // without the plus one.
        GiftStoreBtns.push_back(tab ? tab->GetComponent<UISelectButton>() : nullptr);
        StoreRPs.push_back(tab ? Child(tab->GetComponent<ui::Button>(), "RedPoint") : nullptr);
        if (auto* b = tab ? tab->GetComponent<ui::Button>() : nullptr)
            b->onClick.AddListener([self, i] { if (self) self->OnClickGiftStoreBtn(i); });
    }
    // Ties a named button to a member function; a view without that button is passed over.
    auto bind = [&](std::string_view name, void (Navigation::*handler)()) {
        if (auto* b = ui::FindUIChild<ui::Button>(this, name))
            b->onClick.AddListener([self, handler] { if (self) (self.get()->*handler)(); });
    };
    bind("BtnBack", &Navigation::OnClickBack);
    bind("BtnSetting", &Navigation::OnClickSetting);
    bind("BtnStrength", &Navigation::OnClickStrength);
    bind("BtnDiamondAd", &Navigation::OnClickAd);
    bind("BtnGoldAd", &Navigation::OnClickGoldsAd);
    // The paid rebuild and the bar's own start button stay without a button: nothing offers them.

    SaveManager* sm = SaveManager::Instance();
    // Missing save data counts as no passed level, so the buttons stay locked.
    const bool passed = sm && sm->GetMaxPassLevel() > 0;
    for (ui::Button* b : LockedBtns) b->SetInteractable(passed);
}

void Navigation::OnEnable() {
    using T = ClientListenerType;
    // The returned handles are kept in m_listeners and dropped by OnDisable, which ties the
    // subscriptions to the time the bar is enabled.
    auto on = [this](T id, const char* tag, std::function<void(std::any)> fn) {
        m_listeners.push_back(ClientMsgListener::Listen(id, EventCallBack<std::any>::Owned(*this, tag, std::move(fn))));
    };
    on(T::ChangeDiamond, "NavDiamond", [this](std::any a) { ChangeDiamond(AnyAsInt(a)); });
    on(T::ChangeGolds, "NavGolds", [this](std::any a) { ChangeGold(AnyAsInt(a)); });
    on(T::ChangeStrength, "NavStrength", [this](std::any a) {
        // Here the message holds a bool, not an amount; an empty or different payload counts as no
        // reward.
        const bool* reward = std::any_cast<bool>(&a);
        ChangeStrength(reward && *reward);
    });
    on(T::ChangeCharacter, "NavCharacter", [](std::any) {});
    // A message without a payload passes 0, the same value Init uses.
    on(T::UpgradeRedPoint, "NavRedPoint", [this](std::any a) { InitRedPoints(a.has_value() ? AnyAsInt(a) : 0); });
    on(T::AddAccountExp, "NavExp", [this](std::any) { InitLevelAndExp(); });
    on(T::RefreshTime, "NavTime", [this](std::any) { RefreshTime(); });
}

void Navigation::OnDisable() { m_listeners.clear(); }

void Navigation::Init() {
    UIMenuBase::Init();
    SaveManager* sm = SaveManager::Instance();
    if (sm) {
        if (TxtStrength) TxtStrength->SetText(std::to_string(sm->state.StrengthNumber));
        if (TxtDiamond) TxtDiamond->SetText(std::to_string(sm->state.DiamondNumber));
        if (TxtGolds) TxtGolds->SetText(std::to_string(sm->state.GoldsNumber));
    }
    for (GameObject* effect : {GetGoldEffect, GetGemEffect, GetStrengthEffect}) Show(effect, false);
    // The countdown is shown only while stamina is below its maximum; without save data it stays
    // hidden.
    if (TxtStrengthCD) Show(TxtStrengthCD->gameObject(), sm && sm->state.StrengthNumber < SaveManager::StrengthMax);
    // No page is pushed here: the bar takes the battle page as the current one, so a click on its
    // button does nothing until another page has been opened.
    prePageIndex = curPageIndex = PAGE_BATTLE;
    ChangeBtnsState();
    InitRedPoints(0);
    InitLevelAndExp();
    SetBtnLockState();

    const int activity = ServerGameConfig::ins().CurActivityId;
    if (activity > 0 && ActivityData::GetActivityConfigById(activity)) {
        // Set first so that the next call records the activities page as the previous one, and
        // Back from the activity leads there. PAGE_ACTIVITY has no menu in PageMenu, so
        // OnClickBtns changes only the numbers and buttons, and the activity's own menu is pushed
        // afterwards.
        curPageIndex = PAGE_ACTIVITIES;
        OnClickBtns(PAGE_ACTIVITY);
        LobbyMenus::PushPage(MenuType::MenuActivityUI, std::function<void(UIMenuBase*)>([activity](UIMenuBase* page) {
            // The hook is looked up when the page is shown, not when it is requested; if it is
            // empty, the page opens without being given the activity's id.
            if (auto& set = LobbyHooks::Get().ActivitySetConfig) set(*page, activity);
        }));
    }
}

void Navigation::PushPage(int page, std::function<void(UIMenuBase*)> shown) {
    const MenuType type = PageMenu(page);
    UIManagers* mgr = UIManagers::Instance();
    // A page without a menu of its own ends here quietly, although OnClickBtns has already made it
    // current.
    if (type == MenuType::None || !mgr) return;
    // Pages are siblings: a page already on the stack moves to the top instead of stacking
    // up once more with every visit.
    if (UIMenuBase* open = mgr->GetMenu<UIMenuBase>(type); open && mgr->IsMenu(open)) mgr->RemoveMenuFromStack(open, false);
    LobbyMenus::PushPage(type, std::move(shown));
}

void Navigation::OnClickBtns(int index) {
    if (index == curPageIndex) return;
    const MenuType type = PageMenu(index);
    // Checked before the page numbers change, so a page that cannot be had leaves the bar and its
    // Back target as they were.
    if (type != MenuType::None && !LobbyMenus::Available(type)) {
        LobbyMenus::LogSkipped(std::string("page ") + std::to_string(index) + " (" + std::string(MenuTypeName(type)) + ")");
        return;
    }
    // Must come before curPageIndex is overwritten, or Back would point at the page just opened.
    prePageIndex = curPageIndex;
    curPageIndex = index;
    PushPage(index);
    ChangeBtnsState();
}

// Only one step is remembered. Going from battle to draws and back makes battle current and draws
// the previous page, so a second call would return to the draws.
void Navigation::OnClickBack() { OnClickBtns(prePageIndex); }

// Relies on the order of the page numbers: up to PAGE_TALENTS the page buttons show, above it they
// give way to Back. A new page needs a number on the right side of that line.
void Navigation::ChangeBtnsState() {
    Show(Top, curPageIndex != PAGE_TALENTS);
    Show(BtsParent, curPageIndex <= PAGE_TALENTS);
    Show(BtnBack, curPageIndex > PAGE_TALENTS);
    Show(GiftBtns, curPageIndex == PAGE_GIFT_STORE);
    // Page 2 puts entry 1 in state 1 and the others in state 0; a page without a button in the
    // list leaves them all at 0.
    for (size_t i = 0; i < MenuBtns.size(); ++i)
        if (MenuBtns[i]) MenuBtns[i]->SetState(curPageIndex == static_cast<int>(i) + 1 ? 1 : 0);
}

void Navigation::GotoGiftStoreIndex(int idx) {
    if (!LobbyMenus::Available(MenuType::MenuGiftStore)) {
        LobbyMenus::LogSkipped("the gift store");
        return;
    }
    // Fixed to the battle page because switching tabs comes through here again; taking the current
    // page would make the store its own Back target.
    prePageIndex = PAGE_BATTLE;
    curPageIndex = PAGE_GIFT_STORE;
    LobbyMenus::PushPage(MenuType::MenuGiftStore, std::function<void(UIMenuBase*)>([idx](UIMenuBase* store) {
        if (auto& set = LobbyHooks::Get().GiftStoreSetPage) set(*store, idx);
    }));
    ChangeBtnsState();
}

// The tab states are set here and not in GotoGiftStoreIndex, so opening the store by that call
// alone leaves the tabs as they were.
void Navigation::OnClickGiftStoreBtn(int idx) {
    GotoGiftStoreIndex(idx);
    for (size_t i = 0; i < GiftStoreBtns.size(); ++i)
        if (GiftStoreBtns[i]) GiftStoreBtns[i]->SetState(static_cast<int>(i) == idx ? 1 : 0);
}

// Does not compare with the current page as OnClickBtns does, so a call made while the shop is
// open still pushes it and applies the new position. prePageIndex keeps its old value.
void Navigation::GotoShopInPos(int posH) {
    if (!LobbyMenus::Available(MenuType::MenuShop)) {
        LobbyMenus::LogSkipped("the shop");
        return;
    }
    curPageIndex = PAGE_SHOP;
    LobbyMenus::PushPage(MenuType::MenuShop, std::function<void(UIMenuBase*)>([posH](UIMenuBase* shop) {
        if (auto& set = LobbyHooks::Get().ShopSetContentPos) set(*shop, posH);
    }));
    ChangeBtnsState();
}

void Navigation::SetBottomBtnVisible(bool visible) {
    // Switches the parent of the page buttons. ChangeBtnsState switches the buttons' own object,
    // so the two settings do not overwrite each other, and the buttons show only when both are on.
    if (BtsParent && BtsParent->transform()->parent()) BtsParent->transform()->parent()->gameObject()->SetActive(visible);
}

void Navigation::InitLevelAndExp() {
    SaveManager* sm = SaveManager::Instance();
    if (!sm) return;
    const int need = sm->GetLevelExp();
    // A need of 0 gives an empty bar instead of a division by zero; 30 of 120 gives 0.25.
    if (SliderExp) SliderExp->SetValue(need > 0 ? static_cast<float>(sm->state.Exp) / static_cast<float>(need) : 0.0f);
    if (TxtLevel) TxtLevel->SetText("Lv." + std::to_string(sm->state.Level));
    if (TxtExp) TxtExp->SetText(std::to_string(sm->state.Exp) + "/" + std::to_string(need));
}

void Navigation::PlayGainEffect(GameObject* effect, platform::TaskHandle& hide) {
    if (!effect) return;
    effect->SetActive(true);
    // A second gain during the wait stops the earlier timer. Otherwise that timer would hide the
    // effect too soon, before the new gain had its full time.
    StopTask(hide);
    // The effect may be destroyed during the wait, so the task holds a checked reference to it.
    platform::Ref<GameObject> target(effect);
    hide = StartTask([target]() -> platform::Task {
        co_await platform::WaitForSecondsRealtime(GAIN_EFFECT_SECONDS);
        if (target) target->SetActive(false);
    });
}

// The text comes from the save and not from the change, so the save has to be updated before the
// message is sent. Losses refresh the text without playing the effect.
void Navigation::ChangeDiamond(int change) {
    if (SaveManager* sm = SaveManager::Instance(); sm && TxtDiamond)
        TxtDiamond->SetText(std::to_string(sm->state.DiamondNumber));
    if (change > 0) PlayGainEffect(GetGemEffect, m_hideGem);
}

void Navigation::ChangeGold(int change) {
    if (SaveManager* sm = SaveManager::Instance(); sm && TxtGolds) TxtGolds->SetText(std::to_string(sm->state.GoldsNumber));
    if (change > 0) PlayGainEffect(GetGoldEffect, m_hideGold);
    // Runs for spending as well as for gains, since both change the gold at hand.
    ChangeBagRedPoint();
}

void Navigation::ChangeStrength(bool reward) {
    SaveManager* sm = SaveManager::Instance();
    if (!sm) return;
    if (TxtStrength) TxtStrength->SetText(std::to_string(sm->state.StrengthNumber));
    if (TxtStrengthCD) Show(TxtStrengthCD->gameObject(), sm->state.StrengthNumber < SaveManager::StrengthMax);
    if (reward) PlayGainEffect(GetStrengthEffect, m_hideStrength);
}

void Navigation::RefreshTime() {
    const int left = NetworkTime::StrengthCD;
    // At zero or below the last text stays; whether the countdown is visible is decided in Init
    // and ChangeStrength.
    if (left <= 0 || !TxtStrengthCD) return;
    // 125 seconds read "02:05". Minutes are not split into hours, so 3700 seconds read "61:40".
    TxtStrengthCD->SetText(fmt::format("{:02}:{:02}", left / 60, left % 60));
}

void Navigation::SetBtnLockState() {
    for (LockBtn* lock : LockBtns) lock->Init();
}

// Gives the first button, in the order the children were collected, that can unlock. Others that
// are ready have to wait for a later check.
LockBtn* Navigation::CheckBtnLock() const {
    for (LockBtn* lock : LockBtns)
        if (lock->CanUnLock()) return lock;
    return nullptr;
}

// Looks for a button to unlock on the bar first, then on the battle page. True means that the
// unlock overlay was requested, so a caller can hold back its next popup.
bool Navigation::CheckBtnLockState() {
    UIManagers* mgr = UIManagers::Instance();
    if (!mgr) return false;
    LockBtn* button = CheckBtnLock();
    if (!button)
        if (auto* page = mgr->GetMenu<UIChoicePage>(MenuType::MenuChoicePage)) button = page->CheckBtnLock();
    UIMenuBase* current = mgr->GetCurrentMenu();
    // The animation is requested only while the battle page is the current menu; elsewhere a
    // button that is ready waits for another check.
    if (!button || !current || current->MenuID != MenuType::MenuChoicePage) return false;
    if (!LobbyMenus::Available(MenuType::MenuLockBtn)) {
        LobbyMenus::LogSkipped("the unlock animation");
        return false;
    }
    // The overlay may appear later than this call, so the button is checked again before the
    // animation is played on it.
    platform::Ref<LockBtn> target(button);
    LobbyMenus::OpenOverlay(MenuType::MenuLockBtn, std::function<void(UIMenuBase*)>([target](UIMenuBase* overlay) {
        if (auto& play = LobbyHooks::Get().PlayUnlockAnimation; play && target) play(*overlay, *target);
    }));
    return true;
}

// The callback is taken by value so that it lives in the task through the wait; a reference could
// outlive what it points to.
platform::Task Navigation::SetCheckBtnLockState(std::function<void(bool)> callback) {
    co_await platform::WaitForSecondsRealtime(UNLOCK_CHECK_DELAY);
    const bool shown = CheckBtnLockState();
    if (callback) callback(shown);
}

void Navigation::InitCheckBtnLockState(std::function<void(bool)> callback) {
    if (!gameObject()->activeInHierarchy()) {
        // A bar that is not shown cannot wait; the chain goes on without an unlock.
        if (callback) callback(false);
        return;
    }
    StartTask(SetCheckBtnLockState(std::move(callback)));
}

void Navigation::OnClickSetting() { LobbyMenus::OpenOverlay(MenuType::MenuSettings); }

void Navigation::OnClickStrength() { LobbyMenus::OpenOverlay(MenuType::MenuBuyStrength); }

void Navigation::GoToShop(int position) {
    // Overlays are cleared before the shop opens, and the event overlay is opened last; in another
    // order it would be swept away with the rest.
    if (UIManagers* mgr = UIManagers::Instance()) mgr->RemoveAllOverlayMenu(true, MenuType::MenuNavigation);
    SetBottomBtnVisible(true);
    GotoShopInPos(position);
    const auto& canShow = LobbyHooks::Get().LevelUpActivityCanShowBuyDiamond;
    const auto& open = LobbyHooks::Get().OpenLevelUpActivity;
    // Both hooks must be installed before the first is called, because calling an empty
    // std::function throws.
    if (canShow && open && canShow()) open(4);
}

void Navigation::OnClickAd() { GoToShop(1000); }

void Navigation::OnClickGoldsAd() { GoToShop(0); }

void Navigation::OnClickRebuild() {
    SaveManager* sm = SaveManager::Instance();
    UIManagers* mgr = UIManagers::Instance();
    if (!sm || !mgr) return;
    // Holding exactly the price is enough. The check comes before the payment, so a refusal costs
    // nothing.
    if (sm->state.GoldsNumber < REBUILD_GOLD) {
        mgr->ShowToast(ToastType::Tips2, ExtensionsStatic::GetTranslation("Txt_TowerGameUI_RecTip"), 3.0f);
        return;
    }
    if (CurrentSettings* currency = CurrentSettings::Instance()) currency->UpdateGolds(-REBUILD_GOLD);
    mgr->ShowTeach(TeachDialogType::ReBuild, 0);
}

void Navigation::OnClickGameStart() { GameStart(); }

void Navigation::GameStart() {
    // Done before the mode is looked at, so both ways of starting begin with cleared character
    // caches.
    LobbyRunStart::ClearCharacterCaches();
    // Any mode other than Single only reports the player as ready here; the single run is started
    // directly.
    if (ServerGameConfig::ins().mGameMode != ServerGameConfig::GameMode::Single) SetReady();
    else LobbyRunStart::StartSingleRun();
    platform::Engine::UnloadUnusedAssets();
}

void Navigation::SetReady() { LobbyRunStart::ReadyLivePlayer(); }

} // namespace bagfire

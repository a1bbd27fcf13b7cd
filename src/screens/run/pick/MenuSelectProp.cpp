/*
 * Gives out the cards a run has earned, working through two queues: crates in BoxItems and levels
 * in UpgradesToProcess. SetActivePanel is the hub: it shows the front crate if there is one, else
 * offers for the front level, and with both queues empty it closes the menu and ends the pause.
 * Picks go through AddShopItem, which applies a card by its kind and says whether it was given;
 * the front entry is then removed and SetActivePanel runs again. While a rewarded ad is pending,
 * m_adPending holds back refreshes and picks of level offers.
 */
#include "screens/run/pick/MenuSelectProp.h"

#include <algorithm>

#include "combat/units/Unit.h"
#include "data/content/GoodsConfig.h"
#include "data/content/MissionData_SO.h"
#include "data/content/PropCard.h"
#include "data/content/WeaponCard.h"
#include "data/save/SaveManager.h"
#include "director/battle/BattlePlayers.h"
#include "director/battle/DirectorHooks.h"
#include "director/battle/GameManager.h"
#include "director/service/MainService.h"
#include "framework/audio/AudioManager.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/events/EventHelper.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "run/ItemService.h"
#include "run/effects/Effect.h"
#include "run/effects/LevelUpEffect.h"
#include "screens/run/ItemStatsPanel.h"
#include "screens/run/RewardedAd.h"
#include "screens/run/RunScreensLink.h"
#include "screens/run/backpack/UIBackPack.h"

namespace bagfire {

namespace ui = platform::ui;
using platform::Log;

namespace {
std::vector<std::shared_ptr<PropCard>>& OwnCrates() {
    static std::vector<std::shared_ptr<PropCard>> crates = [] {
        // Registered inside the initialiser, so it happens once. The lambda must call OwnCrates
        // only when the reset runs; a call during the initialisation would enter the same static a
        // second time.
        platform::RegisterReset("screens.MenuSelectProp", [] { OwnCrates().clear(); });
        return std::vector<std::shared_ptr<PropCard>>{};
    }();
    return crates;
}

void ReportPickMissions() {
    if (auto missions = MissionData_SO::Instance()) {
        missions->UpdateMissionProgress(1003, 1);
        missions->CheckMissionGameEffect();
    }
}

void Pause(bool pause) { RunScreensLink::Get().GamePause(pause); }
} // namespace

std::vector<std::shared_ptr<PropCard>>& MenuSelectProp::BoxItems() {
    // Returns the live queue, so erasing an entry changes what the service itself holds; the local
    // list is used when there is no service.
    if (MainService* service = MainService::Instance()) return service->BoxItems;
    return OwnCrates();
}

std::vector<int>& MenuSelectProp::UpgradesToProcess() {
    if (MainService* service = MainService::Instance()) return service->UpgradesToProcess;
    return RunScreensLink::Get().UpgradesToProcess();
}

std::unique_ptr<platform::Component> MenuSelectProp::Clone() const {
    auto c = std::make_unique<MenuSelectProp>();
    c->MenuID = MenuID;
    return c;
}

void MenuSelectProp::BindParts() {
    // Setup and Init both call this, in either order; a second pass would add each click listener
    // again.
    if (m_bound) return;
    m_bound = true;
    auto panel = [this](platform::Transform* under, const std::string& name) -> ItemStatsPanel* {
        platform::Transform* t = under ? ui::FindUIChild(under, name, false) : nullptr;
        return t ? t->GetComponent<ItemStatsPanel>() : nullptr;
    };
    platform::Transform* box = ui::FindUIChild(this, "BoxItem");
    platform::Transform* level = ui::FindUIChild(this, "LevelItem");
    BoxItem = box ? box->gameObject() : nullptr;
    LevelItem = level ? level->gameObject() : nullptr;
    BoxItemPanel = panel(box, "ItemStatsPanel");
    for (int i = 0; i < OFFER_COUNT; ++i) {
        LevelItemPanel[static_cast<size_t>(i)] = panel(level, "LevelItemPanel" + std::to_string(i));
        if (!LevelItemPanel[static_cast<size_t>(i)]) Log::WarningF("MenuSelectProp: the view has no offer panel {}", i);
    }
    RefreshBtns[0] = ui::FindUIChild<ui::Button>(this, "BtnRefreshAd");
    RefreshBtns[1] = ui::FindUIChild<ui::Button>(this, "BtnRefresh");
    TxtRefreshTimes = ui::FindUIChild<ui::Text>(this, "TxtRefreshTimes");

    platform::Ref<MenuSelectProp> self(this);
    auto bind = [&](ui::Button* b, void (MenuSelectProp::*action)()) {
        if (b) b->onClick.AddListener([self, action] { if (self) (self.get()->*action)(); });
    };
    bind(ui::FindUIChild<ui::Button>(this, "BtnGetBox"), &MenuSelectProp::OnClickGetBox);
    bind(ui::FindUIChild<ui::Button>(this, "BtnSellBox"), &MenuSelectProp::OnClickSellBox);
    // Both refresh buttons share one action; OnClickRefresh chooses between goods and ad from the
    // counts, not from the button tapped.
    bind(RefreshBtns[0], &MenuSelectProp::OnClickRefresh);
    bind(RefreshBtns[1], &MenuSelectProp::OnClickRefresh);
    bind(ui::FindUIChild<ui::Button>(this, "BtnGetAll"), &MenuSelectProp::OnClickGetAll);
}

void MenuSelectProp::Setup() {
    UIMenuBase::Setup();
    BindParts();
}

void MenuSelectProp::Init() {
    UIMenuBase::Init();
    BindParts();
    // Must come before SetActivePanel, which ends the pause again if both queues are empty; the
    // other way round, the run would stay paused behind a closed menu.
    Pause(true);
    SetActivePanel();
    const SaveManager* save = SaveManager::Instance();
    if (save && !save->TeachProp()) {
        // Marked as seen before the dialog opens, so that its callback, which opens this menu
        // again, does not bring the dialog up a second time.
        save->TeachProp(true);
        if (UIManagers* menus = UIManagers::Instance())
            menus->ShowTeach(TeachDialogType::Prop, 0, [] {
                if (UIManagers* m = UIManagers::Instance()) m->AddOverlayMenu<MenuSelectProp>(MenuType::MenuSelectProp);
            });
    }
}

bool MenuSelectProp::CratePanelShown() const { return BoxItem && BoxItem->activeSelf() && gameObject()->activeInHierarchy(); }

bool MenuSelectProp::LevelPanelShown() const {
    return LevelItem && LevelItem->activeSelf() && gameObject()->activeInHierarchy();
}

MenuSelectProp* MenuSelectProp::Open() {
    UIManagers* menus = UIManagers::Instance();
    auto* pick = menus ? menus->GetMenu<MenuSelectProp>(MenuType::MenuSelectProp) : nullptr;
    return pick && menus->IsOverlayMenu(pick) ? pick : nullptr;
}

bool MenuSelectProp::TakeFirst() {
    if (CratePanelShown()) {
        OnClickGetBox();
        return true;
    }
    if (!LevelPanelShown()) return false;
    // A copy, because a successful click clears m_ShopItems and may draw new offers while this
    // loop still refers to its entries.
    const std::vector<ShopItem> offers = m_ShopItems;
    for (const ShopItem& offer : offers) {
        if (!offer.Card) continue;
        const size_t before = UpgradesToProcess().size();
        OnClickShopItem(offer.Card);
        // A refused weapon leaves both the queue and the panel as they were, so the next offer is
        // tried. With two levels queued, a successful pick leaves one and the search ends.
        if (UpgradesToProcess().size() != before || !LevelPanelShown()) return true;
    }
    // Nothing can be taken (weapons with no room): the level is given up rather than blocking.
    if (!UpgradesToProcess().empty()) UpgradesToProcess().erase(UpgradesToProcess().begin());
    SetActivePanel();
    return true;
}

void MenuSelectProp::SetActivePanel() {
    ZoomInWrapper();
    // Both are switched off first, so at most one panel shows. With one crate and two levels
    // queued, the crate comes first, then two rounds of offers, then the close.
    if (BoxItem) BoxItem->SetActive(false);
    if (LevelItem) LevelItem->SetActive(false);
    if (!BoxItems().empty()) {
        if (BoxItem) BoxItem->SetActive(true);
        InitBoxItem();
        return;
    }
    if (UpgradesToProcess().empty()) {
        UIResponse_Close();
        Pause(false);
        return;
    }
    if (LevelItem) LevelItem->SetActive(true);
    InitLevelItems();
}

void MenuSelectProp::InitBoxItem() {
    if (BoxItemPanel && !BoxItems().empty()) BoxItemPanel->UpdatePanelInfor(BoxItems().front(), true);
}

void MenuSelectProp::InitLevelItems() {
    m_ShopItems.clear();
    if (!UpgradesToProcess().empty())
        m_ShopItems = ItemService::ins().GetSelectShopItems(UpgradesToProcess().front(), OFFER_COUNT);
    platform::Ref<MenuSelectProp> self(this);
    // There may be fewer offers than panels, so old ones are hidden first. Offer k goes to panel
    // k, and a missing card or panel leaves a gap instead of shifting the rest.
    for (ItemStatsPanel* panel : LevelItemPanel)
        if (panel) panel->gameObject()->SetActive(false);
    for (size_t k = 0; k < m_ShopItems.size() && k < LevelItemPanel.size(); ++k) {
        ItemStatsPanel* panel = LevelItemPanel[k];
        const auto& card = m_ShopItems[k].Card;
        if (!panel || !card) continue;
        panel->gameObject()->SetActive(true);
        panel->SetClickAction([self](const std::shared_ptr<CardBase>& c) { if (self) self->OnClickShopItem(c); });
        panel->UpdatePanelInfor(card, false);
        Log::MessageF("MenuSelectProp: offer {}", card->ItemName);
    }
    RefreshBtnState();
}

namespace {
int RefreshGoods() {
    SaveManager* save = SaveManager::Instance();
    return save ? save->GetGoodsNum(GoodsType::RefreshSkill) : 0;
}
} // namespace

void MenuSelectProp::RefreshBtnState() {
    for (ui::Button* b : RefreshBtns)
        if (b) b->gameObject()->SetActive(false);
    if (TxtRefreshTimes) TxtRefreshTimes->gameObject()->SetActive(false);
    const int goods = RefreshGoods();
    // Goods come before the ad, and OnClickRefresh tests the same conditions in the same order, so
    // the two must change together. The label gets the smaller of goods and refreshes left: 5
    // goods, 2 refreshes and a configured 3 give 2 and 3.
    if (RunData::RefreshTimes[2] > 0 && goods >= 1) {
        if (RefreshBtns[1]) RefreshBtns[1]->gameObject()->SetActive(true);
        if (TxtRefreshTimes) {
            TxtRefreshTimes->gameObject()->SetActive(true);
            const auto& config = ClientStaticConfig::Instance().RefreshTimes;
            const int most = config.size() > 2 ? config[2] : 0;
            TxtRefreshTimes->SetText(ExtensionsStatic::GetTranslation(
                "Txt_Rebirth_Number",
                std::vector<std::string>{std::to_string(std::min(goods, RunData::RefreshTimes[2])), std::to_string(most)}));
        }
    } else if (RunData::AdRefreshTimes[2] > 0) {
        if (RefreshBtns[0]) RefreshBtns[0]->gameObject()->SetActive(true);
    }
}

void MenuSelectProp::OnClickRefresh() {
    if (m_adPending) return;
    if (RunData::RefreshTimes[2] > 0 && RefreshGoods() >= 1) {
        RunData::RefreshTimes[2] -= 1;
        if (SaveManager* save = SaveManager::Instance()) save->ReduceGoods(GoodsType::RefreshSkill, 1);
        SetNewShopDatas();
        RefreshBtnState();
        return;
    }
    if (RunData::AdRefreshTimes[2] <= 0) return;
    // Set before the ad is requested, since a callback might run inside ShowRewardedAd; set
    // afterwards, the flag could stay on after the ad had ended.
    m_adPending = true;
    platform::Ref<MenuSelectProp> self(this);
    auto success = [self] {
        if (MenuSelectProp* m = self.get()) {
            m->m_adPending = false;
            m->SetNewShopDatas();
            m->RefreshBtnState();
        }
        if (UIServices::Get().ReportEvent) UIServices::Get().ReportEvent("LevelRefreshSkillAD", "");
    };
    auto failure = [self] {
        if (self) self->m_adPending = false;
    };
    // A false return is taken as no ad; unless the flag is cleared here, refreshes and offer picks
    // would stay blocked.
    if (!ShowRewardedAd("特性刷新", success, failure)) m_adPending = false;
}

void MenuSelectProp::SetNewShopDatas() {
    // The same level's offers again; the buttons are left as they are.
    m_ShopItems.clear();
    InitLevelItems();
}

void MenuSelectProp::AfterPick() {
    EventHelper::DispatchOnStatUpdated(RunData::ins(), "", 0);
    // The level is taken off before SetActivePanel, which would otherwise offer the same level
    // again.
    if (!UpgradesToProcess().empty()) UpgradesToProcess().erase(UpgradesToProcess().begin());
    SetActivePanel();
    ReportPickMissions();
}

void MenuSelectProp::OnClickShopItem(const std::shared_ptr<CardBase>& card) {
    if (!card || m_adPending) return;
    // A refusal keeps the level and its offers, so the player can choose another card.
    if (!AddShopItem(card)) {
        if (UIManagers* menus = UIManagers::Instance())
            menus->CreateToast(ToastType::Tips1, ExtensionsStatic::GetTranslation("Txt_GameUI_NoWeaponRoom"), 3);
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBuyOnShot(1);
    m_ShopItems.clear();
    AfterPick();
}

void MenuSelectProp::OnClickGetAll() {
    if (m_adPending || m_ShopItems.empty()) return;
    m_adPending = true;
    platform::Ref<MenuSelectProp> self(this);
    auto success = [self] {
        if (MenuSelectProp* m = self.get()) {
            m->m_adPending = false;
            m->AddAllShopItem();
        }
        if (UIServices::Get().ReportEvent) UIServices::Get().ReportEvent("LevelSkillAllAD", "");
    };
    auto failure = [self] {
        if (self) self->m_adPending = false;
    };
    if (!ShowRewardedAd("获得全部特性", success, failure)) m_adPending = false;
}

void MenuSelectProp::AddAllShopItem() {
    // All offers together use up one level. A weapon without room is dropped: with three offers
    // and one refused, two are applied, one toast appears and AfterPick removes a single level.
    const std::vector<ShopItem> offers = m_ShopItems;
    bool unplaced = false;
    for (const ShopItem& offer : offers)
        if (offer.Card && !AddShopItem(offer.Card)) unplaced = true;
    if (unplaced)
        if (UIManagers* menus = UIManagers::Instance())
            menus->CreateToast(ToastType::Tips1, ExtensionsStatic::GetTranslation("Txt_GameUI_NoWeaponRoom"), 3);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBuyOnShot(1);
    m_ShopItems.clear();
    AfterPick();
}

void MenuSelectProp::OnClickGetBox() {
    if (BoxItems().empty()) return;
    const std::shared_ptr<PropCard> card = BoxItems().front();
    // A crate's card counts as the same card picked: its health and silver come with it.
    if (card) AddShopItem(card);
    // The crate goes whatever AddShopItem answered. AfterPick is not used here, as it would take a
    // level off the other queue as well.
    BoxItems().erase(BoxItems().begin());
    SetActivePanel();
    ReportPickMissions();
}

void MenuSelectProp::OnClickSellBox() {
    if (BoxItems().empty()) return;
    BoxItems().erase(BoxItems().begin());
    SetActivePanel();
}

// ---- Applying a card.

namespace {
/// A weapon for the run: a piece of the backpack when there is one, else the run's list.
bool GiveWeapon(const std::shared_ptr<WeaponCard>& weapon) {
    RunData* run = RunData::ins();
    if (!weapon || !run) return false;
    // With a backpack, AddWeaponPiece decides and the slot test below is skipped. Without one, a
    // slot for the weapon's attack type has to be free before the weapon joins the list.
    if (UIBackPack* backpack = UIBackPack::Instance()) return backpack->AddWeaponPiece(weapon);
    if (!run->HasWeaponSlotAvailable(static_cast<int>(weapon->AttackType))) return false;
    run->AddWeapon(weapon, false);
    return true;
}
} // namespace

void MenuSelectProp::AddPropWithHealth(const std::shared_ptr<PropCard>& prop) {
    RunData* run = RunData::ins();
    bool raisesHealth = false;
    for (const auto& e : prop->Effects)
        if (e && (dynamic_cast<const LevelUpEffect*>(e.get()) || e->Key == "gain_stat_max_hp")) raisesHealth = true;
    GameManager* gm = GameManager::Instance();
    Unit* player = gm ? gm->LocalPlayer.get() : nullptr;
    // Without a health effect or a local player there is no current health to carry along, so the
    // prop is simply added. AddShopItem has already checked that the run exists.
    if (!raisesHealth || !player) {
        run->AddItem(prop);
        return;
    }
    const int oldMax = player->MaxStats.health;
    // Weapon effects are lifted off and put back so that they are applied after the prop has
    // joined the run. Current health then moves by the same amount as the maximum: 80 of 100 with
    // a new maximum of 120 becomes 100 of 120, not 80 of 120.
    run->RemoveAllWeaponEffect();
    run->AddItem(prop);
    run->AddAllWeaponEffect();
    BattlePlayers::UpdateStats(*player);
    const int rise = player->MaxStats.health - oldMax;
    player->CurrentStats.health += rise;
    player->OnHealthUpdate.Invoke(static_cast<float>(player->CurrentStats.health),
                                  static_cast<float>(player->MaxStats.health), true);
}

// False means the card was not given, as with a weapon that finds no room, and OnClickShopItem
// then keeps the level. A kind not handled here logs a warning and returns true, so the pick is
// still used up.
bool MenuSelectProp::AddShopItem(const std::shared_ptr<CardBase>& card) {
    RunData* run = RunData::ins();
    if (!card || !run) return false;
    if (auto prop = std::dynamic_pointer_cast<PropCard>(card); prop) {
        // This card is not added as an item: the run's starting weapon is given in its place. The
        // mission advances when the weapon count then exactly equals "weapon_slot".
        if (prop->CardNumber == EXTRA_STARTING_WEAPON) {
            if (!GiveWeapon(run->StartingWeapon)) return false;
            if (static_cast<int>(run->Weapons.size()) == run->GetInt("weapon_slot"))
                if (auto missions = MissionData_SO::Instance()) missions->UpdateMissionProgress(104, 1);
            return true;
        }
        AddPropWithHealth(prop);
        // Paid at once and per effect, after the prop itself is added: two such effects of 10 and
        // 15 make two payments, 25 in all.
        for (const auto& e : prop->Effects)
            if (e && e->Key == "stat_get_silver") run->AddGameGold(static_cast<float>(e->value));
        return true;
    }
    if (std::dynamic_pointer_cast<LevelUpCard>(card)) {
        run->AddLevelUpItem(card);
        return true;
    }
    if (auto weapon = std::dynamic_pointer_cast<WeaponCard>(card)) return GiveWeapon(weapon);
    Log::WarningF("MenuSelectProp: card {} of no kind the pick gives; nothing is added", card->CardNumber);
    return true;
}

} // namespace bagfire

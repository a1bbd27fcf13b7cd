/*
 * Runs the NPC panel: the strip of offers from the level or shop NPC, the sliding details of one
 * card, and the buttons that act on that card. ShowItems opens the strip for one NPC, and
 * ShowCardInfor records the card and the context it came from in m_CardBase and m_CurrentMenu. The
 * button handlers read these back and do nothing when the details are closed or the context does
 * not fit. Purchases, locks and gold end up in RunData, while crates, pending upgrades and the NPC
 * tip are reached through RunScreensLink. Bind has to come before any use of the view, so the
 * outside entry points that need the parts call it themselves.
 */
#include "screens/run/npc/UIWarehouse.h"

#include "data/content/ItemServiceContent.h"
#include "data/content/PropCard.h"
#include "data/content/WeaponCard.h"
#include "framework/audio/AudioManager.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/text/GameText.h"
#include "framework/ui/UISFX.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ViewAssets.h"
#include "run/ItemService.h"
#include "screens/run/ItemStatsPanel.h"
#include "screens/run/RunScreenTypes.h"
#include "screens/run/RunScreensLink.h"
#include "screens/run/UIPlayerAttributes.h"
#include "screens/run/npc/UIWarehouseItem.h"
#include "screens/run/npc/UIWeaponList.h"

namespace bagfire {

namespace ui = platform::ui;
using platform::Color;
using platform::Log;

UIWarehouse* UIWarehouse::Instance() {
    static platform::Ref<UIWarehouse> found;
    // The search runs again whenever the remembered panel is gone, so a later battle view finds
    // its own panel.
    if (!found) found = platform::Object::FindObjectOfType<UIWarehouse>(true);
    return found.get();
}

// Gives null both when the view cannot be instantiated and when it lacks the component; the second
// case is logged here.
UIWarehouse* UIWarehouse::Create(platform::Transform* parent) {
    RegisterRunScreenTypes();
    platform::GameObject* go = ui::ViewAssets::Instantiate("UIWarehouse", parent);
    if (!go) return nullptr;
    go->SetName("UIWarehouse");
    auto* panel = go->GetComponent<UIWarehouse>();
    if (!panel) Log::Error("UIWarehouse: the view UIWarehouse carries no NPC panel");
    return panel;
}

// The sound names are copied but not the loaded clips; the copy loads its own when it binds.
std::unique_ptr<platform::Component> UIWarehouse::Clone() const {
    auto c = std::make_unique<UIWarehouse>();
    c->MenuID = MenuID;
    c->CombineSoundNames = CombineSoundNames;
    c->RecycleSoundNames = RecycleSoundNames;
    return c;
}

RunData* UIWarehouse::Run() const { return RunData::ins(); }

void UIWarehouse::Bind() {
    // Awake, Start and several public methods all call this, in whatever order they come. A second
    // pass would add every button listener and every sound again, so that one click would act
    // twice.
    if (m_bound) return;
    m_bound = true;
    auto rect = [this](const char* name) -> ui::RectTransform* {
        platform::Transform* t = ui::FindUIChild(this, name);
        return t ? ui::RectTransform::Of(t->gameObject()) : nullptr;
    };
    auto group = [this](const char* name) -> ui::CanvasGroup* {
        platform::Transform* t = ui::FindUIChild(this, name);
        if (!t) return nullptr;
        auto* g = t->GetComponent<ui::CanvasGroup>();
        // Guarantees a CanvasGroup on each object that is found, so only a missing object gives
        // null.
        return g ? g : t->gameObject()->AddComponent<ui::CanvasGroup>();
    };
    ItemsPanel = rect("ItemsPanel");
    if (platform::Transform* t = ui::FindUIChild(this, "WeaponList")) WeaponList = t->GetComponent<UIWeaponList>();
    InforPanel = rect("InforPanel");
    if (platform::Transform* t = ui::FindUIChild(this, "ItemStatsPanel")) ItemStatsPanel = t->GetComponent<bagfire::ItemStatsPanel>();
    BoxPanel = rect("BoxPanel");
    UpgradePanel = rect("UpgradePanel");
    ShopPanel = rect("ShopPanel");
    CombinePanel = rect("CombinePanel");
    RecyclePanel = rect("RecyclePanel");
    RefreshGroup = rect("RefreshGroup");
    CancelBtn = group("BtnCancel");
    WeaponListBtn = rect("BtnWeaponList");
    LockButton = rect("LockButton");
    if (platform::Transform* t = ui::FindUIChild(this, "Buttons")) Buttons = t->gameObject();
    if (platform::Transform* t = ui::FindUIChild(this, "PlayerAttributes")) PlayerAttributes = t->GetComponent<UIPlayerAttributes>();
    RefreshText = ui::FindUIChild<ui::Text>(this, "RefreshText");
    ShopBuyText = ui::FindUIChild<ui::Text>(this, "ShopBuyText");
    CanSelectCountText = ui::FindUIChild<ui::Text>(this, "CanSelectCountText");
    RecycleText = ui::FindUIChild<ui::Text>(this, "RecycleText");
    HandleTip = ui::FindUIChild<ui::Text>(this, "HandleTip");
    PriceIcon = ui::FindUIChild<ui::Image>(this, "PriceIcon");
    LockIcon = ui::FindUIChild<ui::Image>(this, "LockIcon");
    LockBackImage = ui::FindUIChild<ui::Image>(this, "LockBackImage");
    TipCanvas = group("TipCanvas");
    if (PriceIcon) m_goldPriceSprite = PriceIcon->sprite;
    for (int i = 0; i < OFFER_COUNT; ++i) {
        const std::string name = "ItemsPanel/Item" + std::to_string(i);
        platform::Transform* t = ui::FindUIChild(this, name);
        auto* slot = t ? t->GetComponent<UIWarehouseItem>() : nullptr;
        if (slot) {
            // The slot's number is also its key in LockedShopItems. A slot missing from the view
            // stays null in the array, so the others keep their places: Item3 is at index 3 with
            // or without Item2.
            slot->SlotIndex = i;
            slot->SetPanel(this);
        }
        WarehouseItems[static_cast<size_t>(i)] = slot;
    }
    for (const auto& name : CombineSoundNames)
        if (auto clip = platform::AudioClip::TryLoad(name)) CombineSounds.push_back(clip);
    for (const auto& name : RecycleSoundNames)
        if (auto clip = platform::AudioClip::TryLoad(name)) RecycleSounds.push_back(clip);

    // The listeners hold a Ref, so a click that arrives after the panel is destroyed does nothing.
    platform::Ref<UIWarehouse> self(this);
    auto bind = [&](const char* name, void (UIWarehouse::*action)()) {
        if (auto* b = ui::FindUIChild<ui::Button>(this, name))
            b->onClick.AddListener([self, action] { if (self) (self.get()->*action)(); });
    };
    bind("BtnRefresh", &UIWarehouse::RefreshItems);
    bind("BtnBuy", &UIWarehouse::ShopBuyCard);
    bind("BtnSelectUpgrade", &UIWarehouse::SelectUpgradeCard);
    bind("BtnBoxSelect", &UIWarehouse::OnBoxItemSelect);
    bind("BtnRecycle", &UIWarehouse::RecycleCard);
    bind("BtnCombine", &UIWarehouse::CombineWeapon);
    bind("BtnCancel", &UIWarehouse::Cancle);
    bind("BtnLock", &UIWarehouse::OnClickUpdateLockState);
    bind("BtnWeaponList", &UIWarehouse::SwitchWeaponList);
    if (WeaponList)
        WeaponList->OnWeaponClick = [self](const std::shared_ptr<CardBase>& card) {
            // The wave is only read for the SHOP context, where it sets the price; for a weapon
            // from the list it changes nothing in ShowCardInfor.
            if (self) self->ShowCardInfor(card, RunData::GameWave + 1, WEAPON);
        };
}

void UIWarehouse::Awake() { Bind(); }

void UIWarehouse::Start() {
    Bind();
    if (TipCanvas) TipCanvas->alpha = 0;
    if (HandleTip) HandleTip->SetText("");
    if (Buttons) Buttons->SetActive(false);
    if (ItemsPanel) {
        // The closed state of the strip: shrunk to nothing and turned by a quarter.
        ItemsPanel->transform()->SetLocalScale({0, 0, 1});
        ItemsPanel->transform()->SetLocalRotation(-90);
    }
    // Only x is changed, so each panel keeps the height given by the view. The weapon list waits
    // on the opposite side, at -HIDDEN_X.
    for (ui::RectTransform* panel : {InforPanel, BoxPanel, UpgradePanel, ShopPanel, CombinePanel, RecyclePanel})
        if (panel) panel->SetAnchoredPosition({HIDDEN_X, panel->anchoredPosition().y});
    if (WeaponList)
        if (auto* list = ui::RectTransform::Of(WeaponList->gameObject()))
            list->SetAnchoredPosition({-HIDDEN_X, list->anchoredPosition().y});
    SetCancelShown(false);
    for (ui::RectTransform* part : {RefreshGroup, WeaponListBtn})
        if (part) part->transform()->SetLocalScale({0, 0, 1});
}

UIWarehouseItem* UIWarehouse::CurrentSlot() const { return m_WarehouseItem.get(); }

void UIWarehouse::ShowItems(NPCType type) {
    Bind();
    // While one NPC is open, a call for another is ignored; HideItems or ClearAllUI must set the
    // type back to None first.
    if (m_NPCType != NPCType::None || type == NPCType::None) return;
    m_NPCType = type;
    OpenStrip();
    if (type == NPCType::LevelNPC) {
        ShowLevelCards();
        // Each NPC has a reroll price of its own, and m_RerollPrice holds the one in force.
        m_RerollPrice = m_UpgradeRerollPrice;
    } else {
        ShowShopCards();
        m_RerollPrice = m_ShopRerollPrice;
    }
    // Comes last because the text and its colour are both made from m_RerollPrice.
    RefreshRerollText();
}

void UIWarehouse::HideItems() {
    m_NPCType = NPCType::None;
    m_CurrentMenu.clear();
    CloseStrip();
}

void UIWarehouse::RefreshRerollText() {
    if (!RefreshText) return;
    RefreshText->SetText(ExtensionsStatic::GetTranslation(GameText::CoinRefresh(), m_RerollPrice));
    const RunData* run = Run();
    // Having exactly the price is enough: 30 gold against a price of 30 shows white, 29 shows red.
    // Without a run it is red too. The colour is not updated when the gold changes, only when this
    // is called again.
    RefreshText->color = run && run->Gold >= m_RerollPrice ? Color::white() : Color{1, 0, 0, 1};
}

// Used for the label in ShowCardInfor and for the payout in RecycleCard, so both follow the same
// rule. Values are taken for the wave after GameWave: at 4, the service is asked about 5.
int UIWarehouse::RecyclingValue(const CardBase& card) const {
    return ItemService::ins().GetRecyclingValue(RunData::GameWave + 1, card.CardPrice(),
                                                dynamic_cast<const WeaponCard*>(&card) != nullptr, true);
}

void UIWarehouse::ShowCardInfor(const CardPtr& card, int wave, const std::string& context, platform::Component* crate) {
    Bind();
    if (!card) return;
    // Card and context are replaced together, before the panel slides in, because the buttons act
    // on whatever these two hold.
    m_CardBase = card;
    m_CurrentMenu = context;
    if (context == SHOP) {
        SetCardPrice(*card, wave);
        if (LockButton) LockButton->SetAnchoredPosition({0, 0});
    } else if (context == UPGRADE) {
        // The lock belongs to shop offers, so for an upgrade it is moved far out of view instead
        // of being switched off; the SHOP case brings it back to the origin.
        if (LockButton) LockButton->SetAnchoredPosition({10000, LockButton->anchoredPosition().y});
    } else if (context == BOX || context == WEAPON) {
        // Only a crate's card brings a pickup along. It is kept until the card is taken or
        // recycled, when the crate is used up.
        if (context == BOX) m_PickupItem = crate;
        if (RecycleText) RecycleText->SetText(ExtensionsStatic::GetTranslation(GameText::CardRecycle(), RecyclingValue(*card)));
    }
    SlideInforPanel(true);
    if (ItemStatsPanel) ItemStatsPanel->UpdatePanelInfor(card, true);
}

void UIWarehouse::HideCardInfor(const CardPtr& card) {
    // Closes the details only if they still show this very card, so a late call for an earlier
    // card does not shut the one opened since.
    if (card && card == m_CardBase && m_IsShowInforPanel) SlideInforPanel(false);
}

void UIWarehouse::HandleTipAniamtion(const std::string& text) {
    if (!HandleTip) return;
    HandleTip->SetText(text);
    HandleTip->color = {1, 0, 0, 1};
    // An older fade still running would pull the new message towards transparent, so it is dropped
    // and the text starts again at full alpha with its whole two seconds.
    platform::Tweens::Kill(HandleTip);
    ui::UITweens::Fade(HandleTip, 0, 2.0f).SetEase(platform::Ease::InCubic).SetRealTime(true);
}

void UIWarehouse::PlayRandom(const std::vector<ClipRef>& clips, float pitch) const {
    if (clips.empty()) return;
    const auto& clip = clips[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(clips.size())))];
    if (AudioManager* audio = AudioManager::Instance()) audio->Play2D(clip, 0, pitch);
}

void UIWarehouse::ClickSound(bool close) const {
    if (UISFX* sfx = UISFX::Instance()) sfx->PlayrAudio(close ? UISFXType::Close : UISFXType::Click);
}

void UIWarehouse::OnWarehouseItemClick(UIWarehouseItem* slot) {
    // The slot is remembered for both NPCs, since SelectUpgradeCard needs it too; the lock
    // pictures below concern the shop alone.
    m_WarehouseItem = slot;
    if (!slot || m_NPCType != NPCType::ShopNPC) return;
    auto content = ItemService::ins().Content();
    if (LockIcon && content) LockIcon->sprite = slot->m_IsLock ? content->LockSprite : content->UnlockSprite;
    if (LockBackImage) LockBackImage->color.a = slot->m_IsLock ? 0.7f : 0.3f;
}

void UIWarehouse::OnClickUpdateLockState() {
    UIWarehouseItem* slot = m_WarehouseItem.get();
    RunData* run = Run();
    // An empty slot has no card and cannot be locked.
    if (!m_IsShowInforPanel || m_CurrentMenu != SHOP || !slot || !run || !slot->m_ShopItemData.Card) return;
    if (slot->m_IsLock) {
        run->LockedShopItems.erase(slot->SlotIndex);
        slot->SetLockShown(false);
    } else {
        // The whole offer is stored with the run under the slot's number, not just a flag, so the
        // run knows what was being held.
        run->LockedShopItems[slot->SlotIndex] = slot->m_ShopItemData;
        slot->SetLockShown(true);
    }
    // Goes through the click handler again to redraw the lock icon and its backing for the new
    // state.
    OnWarehouseItemClick(slot);
}

void UIWarehouse::SelectUpgradeCard() {
    // A reference to the shared list, so the erase below really uses up one pending upgrade.
    std::vector<int>& pending = RunScreensLink::Get().UpgradesToProcess();
    RunData* run = Run();
    if (!m_IsShowInforPanel || m_CurrentMenu != UPGRADE || pending.empty() || !run || !m_CardBase) return;
    pending.erase(pending.begin());
    if (CanSelectCountText) CanSelectCountText->SetText(std::to_string(pending.size()));
    run->AddLevelUpItem(m_CardBase);
    if (UIWarehouseItem* slot = m_WarehouseItem.get()) slot->OnUsed();
    SlideInforPanel(false);
    platform::Ref<UIWarehouse> self(this);
    // With three upgrades pending, one choice leaves two, and the strip comes back with new
    // offers. With one pending, the list is empty afterwards, so the strip stays closed and the
    // NPC's tip goes out.
    if (!pending.empty()) {
        CloseStrip([self] {
            if (!self) return;
            self->SetUpgradeItems();
            self->OpenStrip();
            self->ShowLevelCards();
        });
    } else {
        CloseStrip();
        RunScreensLink::Get().SetLevelNPCTip(false);
    }
    // Stored after the card is granted and the pending entry is gone, so the two changes are saved
    // together.
    StoreState();
}

void UIWarehouse::OnBoxItemSelect() {
    RunData* run = Run();
    if (!m_IsShowInforPanel || m_CurrentMenu != BOX || !m_CardBase || !run) return;
    run->AddItem(m_CardBase);
    // The crate is handed over before the reference is cleared, as the link needs to know which
    // one to use up.
    RunScreensLink::Get().UseCrate(m_PickupItem.get());
    m_PickupItem.Reset();
    // The crate is used up: its card must not be taken twice.
    SlideInforPanel(false);
}

void UIWarehouse::RecycleCard() {
    RunData* run = Run();
    if (!m_IsShowInforPanel || !m_CardBase || !run || (m_CurrentMenu != BOX && m_CurrentMenu != WEAPON)) return;
    if (auto weapon = std::dynamic_pointer_cast<WeaponCard>(m_CardBase)) {
        DropWeapon(weapon);
        if (WeaponList) WeaponList->UpdateWeaponList();
    }
    run->AddGold(RecyclingValue(*m_CardBase));
    PlayRandom(RecycleSounds, 0);
    // A weapon opened from the list has no crate behind it, so only the BOX context uses one up.
    if (m_CurrentMenu == BOX) {
        RunScreensLink::Get().UseCrate(m_PickupItem.get());
        m_PickupItem.Reset();
    }
    SlideInforPanel(false);
}

// Needs a next level, a tier limit that allows it and two owned copies. If the next card is level
// 3, max_weapon_tier must be at least 3. Copies are matched by CardNumber.
bool UIWarehouse::CanCombineWeapon(const CardBase& card) const {
    const auto* weapon = dynamic_cast<const WeaponCard*>(&card);
    const RunData* run = Run();
    if (!weapon || !weapon->HigherLevelCard || !run) return false;
    return run->GetInt("max_weapon_tier") >= weapon->HigherLevelCard->Level() && OwnedCount(weapon->CardNumber) >= 2;
}

void UIWarehouse::CombineWeapon() {
    auto weapon = std::dynamic_pointer_cast<WeaponCard>(m_CardBase);
    if (!m_IsShowInforPanel || !weapon || !CanCombineWeapon(*weapon)) return;
    // Two copies pay for one card of the next level; the check above has made sure that both
    // exist. With three copies, one is left over.
    DropWeapon(weapon);
    DropWeapon(weapon);
    GainWeapon(weapon->HigherLevelCard);
    PlayRandom(CombineSounds, 0.1f);
    if (WeaponList) WeaponList->UpdateWeaponList();
    SlideInforPanel(false);
}

// Closes one layer at a time: the details first, and the weapon list only at the next press.
void UIWarehouse::Cancle() {
    if (m_IsShowInforPanel) SlideInforPanel(false);
    else if (m_IsShowWeapons) ShowWeaponList(false);
}

void UIWarehouse::SwitchWeaponList() { ShowWeaponList(!m_IsShowWeapons); }

// Goes further than HideItems: it also puts away the buttons, the attributes page and the tip,
// whichever NPC was open.
void UIWarehouse::ClearAllUI() {
    Bind();
    m_NPCType = NPCType::None;
    m_CurrentMenu.clear();
    CloseStrip();
    if (Buttons) Buttons->SetActive(false);
    if (PlayerAttributes) PlayerAttributes->ShowPage(false);
    // The blink is stopped before the alpha is cleared, or it could make the tip visible again.
    m_tipBlink.Kill();
    if (TipCanvas) TipCanvas->alpha = 0;
}

} // namespace bagfire

/*
 * Draws one offer of the strip, a shop offer or an upgrade card, and sends a tap on it back to the
 * panel. The panel fills the slot with a shop offer, an upgrade card or nothing, and filling in
 * one kind clears the data of the other, so a tap can tell from the NPC kind which card to open.
 * The slot holds its own copy of the shop offer, while locks live in the run state under the
 * slot's index. Parts of the view may be missing, so each is tested before use.
 */
#include "screens/run/npc/UIWarehouseItem.h"

#include "data/content/GameData.h"
#include "data/content/PropCard.h"
#include "data/content/WeaponCard.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "run/ItemService.h"
#include "screens/run/ItemStatsPanel.h"
#include "screens/run/npc/UIWarehouse.h"

namespace bagfire {

namespace ui = platform::ui;
using platform::Color;

// Runs its body once. The filling methods and SetPanel call it too, so a slot can be filled before
// its Awake has run.
void UIWarehouseItem::Bind() {
    if (m_bound) return;
    m_bound = true;
    Icon = ui::FindUIChild<ui::Image>(this, "Icon");
    WeaponEnhancement = ui::FindUIChild<ui::Text>(this, "WeaponEnhancement");
    ItemName = ui::FindUIChild<ui::Text>(this, "ItemName");
    if (platform::Transform* t = ui::FindUIChild(this, "LockTip")) {
        LockTip = t->GetComponent<ui::CanvasGroup>();
        if (!LockTip) LockTip = t->gameObject()->AddComponent<ui::CanvasGroup>();
    }
    Recommend = ui::FindUIChild<ui::Image>(this, "Recommend");
    ItemBtn = gameObject()->GetComponentInChildren<ui::Button>(true);
    if (ItemBtn) {
        // The listener holds a Ref and tests it, so a press that arrives after the slot is gone
        // does nothing.
        platform::Ref<UIWarehouseItem> self(this);
        ItemBtn->onClick.AddListener([self] { if (self) self->OnClick(); });
    }
}

void UIWarehouseItem::Awake() { Bind(); }

void UIWarehouseItem::SetPanel(UIWarehouse* panel) {
    Bind();
    m_panel = panel;
}

// Points into the run state itself, so an erase through it changes the run's locks. Null without a
// run, which callers must test.
std::map<int, ShopItem>* UIWarehouseItem::LockTable() const {
    RunData* run = RunData::ins();
    return run ? &run->LockedShopItems : nullptr;
}

// A bought shop offer keeps its card in m_ShopItemData, so IsBought has to be checked here. A used
// upgrade slot needs no such check because OnUsed drops its card.
CardPtr UIWarehouseItem::Card() const {
    if (m_NPCType == NPCType::LevelNPC) return m_LevelUpCard;
    if (m_NPCType == NPCType::ShopNPC && !m_ShopItemData.IsBought) return m_ShopItemData.Card;
    return nullptr;
}

void UIWarehouseItem::CommonLook(const CardBase& card) {
    if (Icon) {
        std::string fallback;
        if (const auto* weapon = dynamic_cast<const WeaponCard*>(&card))
            fallback = "ui/shape_" + std::to_string(static_cast<int>(weapon->ShapeType));
        // The card's own icon is asked for first. A weapon passes its shape picture as the
        // fallback, "ui/shape_3" for a ShapeType value of 3.
        Icon->sprite = ItemStatsPanel::PictureOr(card.IconPath, ItemStatsPanel::PictureOr(fallback, ""));
    }
    if (ItemBtn)
        if (auto* frame = ItemBtn->GetComponent<ui::Image>()) {
            // Keeps the fallback frame within the names cell_1 to cell_5: level 7 uses cell_5,
            // level 0 uses cell_1.
            const int level = std::clamp(card.Level(), 1, 5);
            frame->sprite = ItemStatsPanel::PictureOr(ItemService::ins().GetLevelSprite(true, card.Level() - 1, false),
                                                      "ui/cell_" + std::to_string(level));
        }
    const RunData* run = RunData::ins();
    if (Recommend) Recommend->color = run && run->CheckRecommendWeapons(&card) ? Color::white() : Color::clear();
    if (ItemName)
        if (auto content = GameData::Instance()) ItemName->color = content->GetLevelTextColor(card.Level() - 1, 1);
}

// Changes the mark and the flag but not the lock table; whoever locks or unlocks an offer must
// update the table as well.
void UIWarehouseItem::SetLockShown(bool locked) {
    m_IsLock = locked;
    if (LockTip) LockTip->alpha = locked ? 1.0f : 0.0f;
}

void UIWarehouseItem::SetLevelUpCard(std::shared_ptr<LevelUpCard> card) {
    Bind();
    m_NPCType = NPCType::LevelNPC;
    m_LevelUpCard = std::move(card);
    m_ShopItemData = ShopItem();
    SetLockShown(false);
    if (WeaponEnhancement) WeaponEnhancement->SetText("");
    if (!m_LevelUpCard) {
        SetEmpty();
        return;
    }
    // An earlier OnUsed or SetEmpty may have dimmed or cleared the icon and disabled the button,
    // so both are restored.
    if (Icon) Icon->color = Color::white();
    if (ItemBtn) ItemBtn->SetInteractable(true);
    CommonLook(*m_LevelUpCard);
    if (ItemName) {
        // One line per effect, without the break after the last.
        std::string text = m_LevelUpCard->GetEffectsText(-1, -1);
        // "A\r\nB\r\n" first becomes "A\nB\n", then the loop below trims the end to "A\nB".
        for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.replace(at, 2, "\n");
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
        ItemName->SetText(text);
    }
}

void UIWarehouseItem::SetShopItem(const ShopItem& offer) {
    Bind();
    m_NPCType = NPCType::ShopNPC;
    m_ShopItemData = offer;
    m_LevelUpCard.reset();
    if (!offer.Card) {
        SetEmpty();
        return;
    }
    // A bought offer is still drawn, but at 0.4 opacity and without a working button.
    if (ItemBtn) ItemBtn->SetInteractable(!offer.IsBought);
    if (Icon) Icon->color = {1, 1, 1, offer.IsBought ? 0.4f : 1.0f};
    const int levelUp = offer.Card->LevelUp();
    if (WeaponEnhancement) WeaponEnhancement->SetText(levelUp > 0 ? "LV." + std::to_string(levelUp) : "");
    // The lock is read from the run's table and not from the offer, so the table must be up to
    // date before the slot is filled.
    const auto* table = LockTable();
    SetLockShown(table && table->count(SlotIndex) > 0);
    CommonLook(*offer.Card);
    if (ItemName) ItemName->SetText(ExtensionsStatic::GetTranslation(offer.Card->ItemName));
}

void UIWarehouseItem::SetEmpty() {
    Bind();
    m_ShopItemData = ShopItem();
    m_LevelUpCard.reset();
    SetLockShown(false);
    if (ItemBtn) ItemBtn->SetInteractable(false);
    if (Icon) Icon->color = Color::clear();
    if (ItemName) ItemName->SetText("");
    if (WeaponEnhancement) WeaponEnhancement->SetText("");
    if (Recommend) Recommend->color = Color::clear();
}

void UIWarehouseItem::OnClick() {
    // The slot is reported before its card opens, because ShopBuyCard later uses the current slot
    // to tell two offers of the same card apart.
    if (m_panel) m_panel->OnWarehouseItemClick(this);
    if (!m_panel) return;
    if (m_NPCType == NPCType::LevelNPC && m_LevelUpCard) {
        m_panel->ShowCardInfor(m_LevelUpCard, 0, UIWarehouse::UPGRADE);
    } else if (m_NPCType == NPCType::ShopNPC && m_ShopItemData.Card && !m_ShopItemData.IsBought) {
        m_panel->ShowCardInfor(m_ShopItemData.Card, m_ShopItemData.WaveValue, UIWarehouse::SHOP);
    }
}

void UIWarehouseItem::OnBuy() {
    // If the lock stayed in the table, the next roll would bring the bought offer back as a locked
    // one.
    if (auto* table = LockTable()) table->erase(SlotIndex);
    m_ShopItemData.IsBought = true;
    OnUsed();
}

void UIWarehouseItem::OnUsed() {
    SetLockShown(false);
    m_LevelUpCard.reset();
    if (ItemBtn) ItemBtn->SetInteractable(false);
    if (Icon) Icon->color = {1, 1, 1, 0.4f};
}

} // namespace bagfire

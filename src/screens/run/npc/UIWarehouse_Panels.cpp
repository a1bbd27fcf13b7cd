// The NPC panel's moving parts: the offer strip turning in and out, the card panel and the
// action panels sliding beside it, the weapon list sliding in from the other side.
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "screens/run/npc/UIWarehouse.h"
#include "screens/run/npc/UIWarehouseItem.h"
#include "screens/run/npc/UIWeaponList.h"

namespace bagfire {

namespace ui = platform::ui;

// Keeps one running slide per part: the old one is killed first, or two tweens would write the
// same x. A null part gives an empty tween.
platform::Tween UIWarehouse::SlideX(ui::RectTransform* part, float x) {
    if (!part) return {};
    auto& last = m_slides[part];
    last.Kill();
    last = ui::UITweens::AnchorPosX(part, x, ANIMATIONTIME).SetRealTime(true);
    return last;
}

// Scales have their own table, so resizing a part does not stop its slide.
platform::Tween UIWarehouse::ScaleTo(ui::RectTransform* part, float scale) {
    if (!part) return {};
    auto& last = m_scales[part];
    last.Kill();
    last = platform::Tweens::Scale(part->transform(), scale, ANIMATIONTIME).SetRealTime(true);
    return last;
}

// The three values change together; an invisible button that still blocked raycasts would swallow
// taps meant for what lies below it.
void UIWarehouse::SetCancelShown(bool shown) {
    if (!CancelBtn) return;
    CancelBtn->alpha = shown ? 1.0f : 0.0f;
    CancelBtn->interactable = shown;
    CancelBtn->blocksRaycasts = shown;
}

// m_NPCType must be set before this call, since the weapon list button grows for the shop NPC
// alone.
void UIWarehouse::OpenStrip() {
    if (m_IsShowItemsPanel) return;
    m_IsShowItemsPanel = true;
    ScaleTo(RefreshGroup, 1);
    if (m_NPCType == NPCType::ShopNPC) ScaleTo(WeaponListBtn, 1);
    ScaleTo(ItemsPanel, 1);
    m_stripTurn.Kill();
    if (ItemsPanel) m_stripTurn = platform::Tweens::Rotate(ItemsPanel->transform(), 0, ANIMATIONTIME).SetRealTime(true);
}

// Runs `done` once the strip has shrunk, or at once when it is already closed or has no view part.
// A reroll uses this to swap the cards out of sight.
void UIWarehouse::CloseStrip(std::function<void()> done) {
    if (!m_IsShowItemsPanel) {
        if (done) done();
        return;
    }
    m_IsShowItemsPanel = false;
    SlideInforPanel(false);
    ShowWeaponList(false);
    m_stripTurn.Kill();
    if (ItemsPanel) m_stripTurn = platform::Tweens::Rotate(ItemsPanel->transform(), -90, ANIMATIONTIME).SetRealTime(true);
    platform::Tween shrink = ScaleTo(ItemsPanel, 0);
    if (done) {
        if (shrink) shrink.OnComplete(std::move(done));
        else done();
    }
    // Has to come last: SlideInforPanel(false) above may have started to grow the reroll group and
    // the weapon list button again, and these later tweens replace those.
    ClearAllMenu();
}

void UIWarehouse::ClearAllMenu() {
    ScaleTo(RefreshGroup, 0);
    ScaleTo(WeaponListBtn, 0);
    for (ui::RectTransform* panel : {ShopPanel, UpgradePanel, CombinePanel, RecyclePanel}) SlideX(panel, HIDDEN_X);
    SetCancelShown(false);
}

// The action panels follow m_CurrentMenu even when the card panel is already where it should be,
// so going from one card to another of a different context still swaps the actions. In that case
// `done` does not run.
void UIWarehouse::SlideInforPanel(bool show, std::function<void()> done) {
    if (!m_CurrentMenu.empty()) {
        // Everything is sent away first, then the context's own panel gets a new slide that
        // replaces the one just started: a shown ShopPanel ends at 37, not 640.
        ClearAllMenu();
        const float x = show ? PANEL_SHOWN_X : HIDDEN_X;
        if (m_CurrentMenu == UPGRADE) {
            ScaleTo(RefreshGroup, 1);
            SlideX(UpgradePanel, x);
        } else if (m_CurrentMenu == SHOP) {
            ScaleTo(RefreshGroup, 1);
            SlideX(ShopPanel, x);
            if (!show) ScaleTo(WeaponListBtn, 1);
        } else if (m_CurrentMenu == BOX) {
            SlideX(BoxPanel, x);
            SlideX(RecyclePanel, x);
        } else if (m_CurrentMenu == WEAPON) {
            if (show) {
                // Worked out at each showing, because the run's weapons may have changed since the
                // last one.
                m_IsShowCombineBtn = m_CardBase && CanCombineWeapon(*m_CardBase);
                if (m_IsShowCombineBtn) SlideX(CombinePanel, PANEL_SHOWN_X);
                SlideX(RecyclePanel, PANEL_SHOWN_X);
                ScaleTo(WeaponListBtn, 0);
                ScaleTo(RefreshGroup, 0);
            } else {
                m_IsShowCombineBtn = false;
                SlideX(CombinePanel, HIDDEN_X);
                SlideX(RecyclePanel, HIDDEN_X);
                ScaleTo(WeaponListBtn, 1);
                ScaleTo(RefreshGroup, 1);
            }
        }
    }
    // While the weapon list shows, its cancel button stays.
    SetCancelShown(show || m_IsShowWeapons);
    if (show == m_IsShowInforPanel) return;
    m_IsShowInforPanel = show;
    if (!InforPanel) {
        if (done) done();
        return;
    }
    const float target = show ? INFOR_SHOWN_X : HIDDEN_X;
    // Already in place, so no slide would end and `done` runs now. The activity test matters
    // because a panel in motion can be passing the target.
    if (std::fabs(InforPanel->anchoredPosition().x - target) < 0.01f && !m_slides[InforPanel].IsActive()) {
        if (done) done();
        return;
    }
    platform::Tween slide = SlideX(InforPanel, target);
    if (done) slide.OnComplete(std::move(done));
}

void UIWarehouse::ShowLevelCards() {
    // A missing card is passed on as null, which makes the slot empty itself.
    for (int i = OFFER_COUNT - 1; i >= 0; --i)
        if (UIWarehouseItem* slot = WarehouseItems[static_cast<size_t>(i)]) slot->SetLevelUpCard(m_LevelUpCards[static_cast<size_t>(i)]);
}

void UIWarehouse::ShowShopCards() { FillSlots(); }

void UIWarehouse::ShowWeaponList(bool show) {
    if (show == m_IsShowWeapons) return;
    m_IsShowWeapons = show;
    ui::RectTransform* list = WeaponList ? ui::RectTransform::Of(WeaponList->gameObject()) : nullptr;
    if (show) {
        if (WeaponList) WeaponList->UpdateWeaponList();
        SlideX(list, LIST_SHOWN_X);
        SetCancelShown(true);
        return;
    }
    // A weapon's card belongs to the list and closes with it. m_IsShowWeapons is already false
    // here, so the call does not keep the cancel button for the list.
    if (m_CurrentMenu == WEAPON && m_IsShowInforPanel) SlideInforPanel(false);
    // The list hides at -640, on the opposite side from the card and action panels at 640.
    SlideX(list, -HIDDEN_X);
    // A card of another context may still be open and needs its cancel button.
    SetCancelShown(m_IsShowInforPanel);
}

} // namespace bagfire

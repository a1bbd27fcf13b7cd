/*
 * Draws one card in a cell and passes clicks and presses on to stored callbacks. Awake binds the
 * child widgets, ItemSetData or ShowCard stores the card, and InitData draws it as an armature for
 * a character card or as a plain icon for other cards. The two pictures exclude each other: the
 * icon is disabled while the figure exists and enabled again when DropArmature removes it. Pointer
 * events end in m_OnClickCallBack and m_OnPointCallBack, either of which may be empty.
 */
#include "screens/lobby/cells/UIItemBase.h"

#include "data/content/CharacterCard.h"
#include "data/content/GameData.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UISFX.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/cells/ItemLook.h"

namespace bagfire {

namespace ui = platform::ui;

void UIItemBase::Awake() {
    m_BackImage = gameObject()->GetComponent<ui::Image>();
    Icon = ui::FindUIChild<ui::Image>(this, "Icon");
    if (platform::Transform* lock = ui::FindUIChild(this, "LockSprite", false)) LockSprite = lock->gameObject();
    if (platform::Transform* t = ui::FindUIChild(this, "CountText", false)) CountText = t->GetComponent<ui::Text>();
    if (platform::Transform* t = ui::FindUIChild(this, "LevelUpText", false)) LevelUpText = t->GetComponent<ui::Text>();
}

// Draws a card that was put into propertyBase earlier; InitData ignores a null one, so an empty
// cell is left as it is.
void UIItemBase::Start() { InitData(propertyBase); }

void UIItemBase::ItemSetData(std::shared_ptr<CardBase> card, ClickCallback onClick) {
    gameObject()->SetActive(true);
    m_OnClickCallBack = std::move(onClick);
    // Compares the pointers, not the contents, and has to run before the move below empties card.
    // The same card object therefore gets only its level text refreshed.
    const bool changed = card != propertyBase;
    propertyBase = std::move(card);
    if (changed) InitData(propertyBase);
    SetLevelUp();
}

void UIItemBase::DropArmature() {
    if (!ArmatureAnimation) return;
    platform::Object::Destroy(ArmatureAnimation);
    ArmatureAnimation = nullptr;
    if (Icon) Icon->SetEnabled(true);
}

// The frame index differs by kind: a character card passes Level() itself, other cards Level() -
// 1. At Level() 3 a character gets index 3 and another card index 2.
void UIItemBase::InitData(const std::shared_ptr<CardBase>& card) {
    if (!card) return;
    if (dynamic_cast<CharacterCard*>(card.get())) {
        // The figure is created once and kept from one character card to the next; only its "Body"
        // slot changes, picked by the card's ID.
        if (!ArmatureAnimation && Icon) {
            Icon->SetEnabled(false);
            ArmatureAnimation = ExtensionsStatic::CreateArmature(GameData::RoleArmatureName, Icon->gameObject(),
                                                                 ScaleFactor, true, true, "Player", 0);
        }
        if (ArmatureAnimation) {
            ArmatureAnimation->SetSlotDisplayIndex("Body", card->ID);
            ArmatureAnimation->animation().Play("Idle", -1);
        }
        SetBackImage(card->Level());
    } else {
        DropArmature();
        ItemLook::SetIcon(Icon, card->IconPath);
        SetBackImage(card->Level() - 1);
    }
    SetLevelUp();
}

void UIItemBase::SetBackImage(int levelIndex) { ItemLook::SetFrame(m_BackImage, levelIndex); }

void UIItemBase::SetLevelUp() {
    if (LevelUpText && propertyBase) LevelUpText->SetText("Lv" + std::to_string(propertyBase->LevelUp()));
}

void UIItemBase::SetLockState() {
    if (LockSprite && propertyBase) LockSprite->SetActive(propertyBase->IsLock());
}

void UIItemBase::OnToggleValueChange(bool on) {
    if (!ArmatureAnimation) return;
    if (!on) {
        ArmatureAnimation->animation().Play("Idle", -1);
        return;
    }
    const auto names = ArmatureAnimation->animation().animationNames();
    if (!names.empty()) ArmatureAnimation->animation().Play(ExtensionsStatic::GetRandomElementList(names), -1);
}

void UIItemBase::ShowCard(std::shared_ptr<CardBase> card, std::function<void()> onClick) {
    ClickCallback click;
    if (onClick) click = [onClick = std::move(onClick)](UIItemBase*) { onClick(); };
    ItemSetData(card, std::move(click));
    // ItemSetData skips drawing when the card is the one already held, so this call redraws a card
    // whose level changed in place.
    InitData(card);
}

void UIItemBase::ClearCard() {
    // Only the data goes; the picture stays on the cell. With a null card held, showing the same
    // card again counts as a change.
    propertyBase.reset();
    m_OnClickCallBack = {};
}

void UIItemBase::SetPressAction(std::function<void(bool pressed)> onPress) {
    // Wrapping an empty function would give a callback that tests as set and throws when called,
    // so it is stored as an empty one.
    if (!onPress) {
        m_OnPointCallBack = {};
        return;
    }
    m_OnPointCallBack = [onPress = std::move(onPress)](UIItemBase*, ui::PointerEventData&, bool pressed) { onPress(pressed); };
}

void UIItemBase::OnPointerClick(ui::PointerEventData&) {
    if (!IsInteractable()) return;
    // The sound below also plays for a cell without a callback.
    if (m_OnClickCallBack) m_OnClickCallBack(this);
    if (UISFX* sfx = UISFX::Instance()) sfx->PlayrAudio(UISFXType::Click);
}

void UIItemBase::OnPointerDown(ui::PointerEventData& e) {
    ui::Selectable::OnPointerDown(e);
    if (m_OnPointCallBack) m_OnPointCallBack(this, e, true);
}

void UIItemBase::OnPointerUp(ui::PointerEventData& e) {
    ui::Selectable::OnPointerUp(e);
    if (m_OnPointCallBack) m_OnPointCallBack(this, e, false);
}

} // namespace bagfire

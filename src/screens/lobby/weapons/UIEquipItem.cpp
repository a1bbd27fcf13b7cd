/*
 * Draws one weapon card in a row and turns clicks on it into callbacks to the owning menu. Awake
 * binds the child parts and buttons, ItemSetData stores the card with its callbacks, and InitData
 * paints it, ending in ChangePieceCount for the debris part. The row never changes the card
 * itself: taking on or off is only reported, and the menu decides and refills the rows.
 * UIEquipInfo does the same with a single callback and no progress.
 */
#include "screens/lobby/weapons/UIEquipItem.h"

#include "data/content/WeaponCard.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/ClientMsgListener.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UISFX.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/cells/ItemLook.h"
#include "screens/lobby/LobbyMenus.h"
#include "screens/lobby/ViewParts.h"
#include "screens/lobby/weapons/WeaponProgress.h"

namespace bagfire {

namespace ui = platform::ui;
using platform::GameObject;

using lobby::OptionalObject;
using lobby::OptionalPart;
using lobby::Show;

namespace {

/// Name in the rarity colour and the level text, as both rows show them.
void FillWeaponRow(const WeaponCard& card, ui::Image* icon, ui::Text* name, ui::Image* frame, ui::Text* level) {
    // Only the icon comes from the tier card; name, rarity and level are those of the card passed
    // in.
    ItemLook::SetIcon(icon, WeaponProgress::TierIconCard(card).IconPath);
    if (name) {
        name->SetText(ExtensionsStatic::GetTranslation(card.ItemName));
        // Rarity counts from 1 and the colour and frame lookups from 0, so rarity 1 uses entry 0.
        name->color = ItemLook::TextColor(card.Rarity - 1);
    }
    ItemLook::SetFrame(frame, card.Rarity - 1);
    if (level) level->SetText("Lv." + std::to_string(card.LevelUp()));
}
} // namespace

void UIEquipItem::Awake() {
    m_BackImage = gameObject()->GetComponent<ui::Image>();
    Icon = ui::FindUIChild<ui::Image>(this, "Icon");
    ItemName = OptionalPart<ui::Text>(this, "ItemName");
    LevelText = OptionalPart<ui::Text>(this, "LevelText");
    AnimLevelUp = OptionalObject(this, "AnimLevelUp");
    ImgPiece = OptionalObject(this, "ImgPiece");
    TxtPieceCount = OptionalPart<ui::Text>(this, "TxtPieceCount");
    PieceProgress = OptionalPart<ui::Slider>(this, "PieceProgress");
    ImgSliderFill = OptionalPart<ui::Image>(this, "PieceProgress/Fill");
    SelectItem = OptionalObject(this, "SelectItem");
    StateNormal = OptionalObject(this, "StateNormal");
    StateLocked = OptionalObject(this, "StateLocked");
    TxtUnlockTips = OptionalPart<ui::Text>(this, "TxtUnlockTips");
    platform::Ref<UIEquipItem> self(this);
    if (SelectItem) {
        // Button2 takes on, Button3 takes off and Button opens the info. InitData looks up the
        // first two by the same names, so a rename has to be made in both places.
        if (auto* on = OptionalPart<ui::Button>(SelectItem->transform(), "Button2"))
            on->onClick.AddListener([self] { if (self) self->OnClickTakeOn(); });
        if (auto* off = OptionalPart<ui::Button>(SelectItem->transform(), "Button3"))
            off->onClick.AddListener([self] { if (self) self->OnClickTakeOff(); });
        if (auto* info = OptionalPart<ui::Button>(SelectItem->transform(), "Button"))
            info->onClick.AddListener([self] { if (self) self->OnClickInfo(); });
    }
}

// Makes the row visible as well as filling it: an active slot is what the menu's FirstHiddenSlot
// treats as occupied. Empty callbacks are allowed and make the row ignore those clicks.
void UIEquipItem::ItemSetData(std::shared_ptr<WeaponCard> card, Callback onTake, Callback onClick) {
    gameObject()->SetActive(true);
    if (Icon) Icon->gameObject()->SetActive(true);
    m_OnClickTake = std::move(onTake);
    m_OnClickItem = std::move(onClick);
    weapon = std::move(card);
    InitData(weapon);
}

void UIEquipItem::InitData(const std::shared_ptr<WeaponCard>& card) {
    // Without a card the row keeps what it showed before.
    if (!card) return;
    FillWeaponRow(*card, Icon, ItemName, m_BackImage, LevelText);
    if (SelectItem) {
        // Only the button that changes the present state is offered: a carried weapon shows
        // take-off, another one take-on.
        const bool worn = card->IsEquiped();
        Show(OptionalObject(SelectItem->transform(), "Button2"), !worn);
        Show(OptionalObject(SelectItem->transform(), "Button3"), worn);
    }
    const bool locked = card->IsLock();
    Show(StateNormal, !locked);
    Show(StateLocked, locked);
    if (locked && TxtUnlockTips)
        TxtUnlockTips->SetText(ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_FinishTip", card->UnLockCondition));
    // Reads the member weapon, not the card argument, so both must be the same card; ItemSetData
    // and OnClickUp see to that.
    ChangePieceCount();
}

void UIEquipItem::ChangePieceCount() {
    if (!weapon) return;
    // A weapon at its maximum has no next cost to show, so the bar is simply filled, 100 of 100,
    // and the cost lookup is skipped.
    if (WeaponProgress::IsMax(*weapon)) {
        if (TxtPieceCount) TxtPieceCount->SetText("Max");
        if (PieceProgress) {
            PieceProgress->SetMaxValue(100);
            PieceProgress->SetValueWithoutNotify(100);
        }
        Show(ImgPiece, true);
        Show(AnimLevelUp, false);
        return;
    }
    const int cost = weapon->GetLvUpCostDebris(false);
    const int held = WeaponProgress::HeldDebris(*weapon);
    // With 12 debris held and a cost of 20 the text is 12/20 and the bar runs to 20 with its value
    // at 12. The text isn't capped, so 25 held reads 25/20.
    if (TxtPieceCount) TxtPieceCount->SetText(std::to_string(held) + "/" + std::to_string(cost));
    if (PieceProgress) {
        PieceProgress->SetMaxValue(static_cast<float>(cost));
        PieceProgress->SetValueWithoutNotify(static_cast<float>(held));
    }
    // The piece icon and the level-up mark exclude each other, and the fill colour follows the
    // same test.
    const bool ready = WeaponProgress::IsReady(*weapon);
    if (ImgSliderFill) ImgSliderFill->color = ready ? READY_FILL : PROGRESS_FILL;
    Show(ImgPiece, !ready);
    Show(AnimLevelUp, ready);
}

void UIEquipItem::OnClickInfo() {
    SetSelectState(false);
    // The weapon level-up popup comes with the weapon upgrades; without it the row stays.
    LobbyMenus::OpenOverlay(MenuType::UIEquipLvUpInfo);
}

// The card object stays the same after an upgrade, so painting it again is enough to show the new
// level and cost.
void UIEquipItem::OnClickUp() {
    ClientMsgListener::SendMessage(ClientListenerType::UpgradeRedPoint, std::any(3));
    InitData(weapon);
}

void UIEquipItem::Take(bool on) {
    AudioManager* audio = AudioManager::Instance();
    if (audio && !EquipClip.empty()) audio->Play2D(platform::AudioClip::TryLoad(EquipClip), 0, 0, false);
    SetSelectState(false);
    // Comes last, because the menu's ChangeItemState may destroy or hide this row in answer.
    if (m_OnClickTake) m_OnClickTake(this, on);
}

void UIEquipItem::OnClickTakeOn() { Take(true); }
void UIEquipItem::OnClickTakeOff() { Take(false); }

void UIEquipItem::SetSelectState(bool shown) { Show(SelectItem, shown); }

// The active flag of SelectItem is the selection state itself; a row without that part never
// counts as selected.
bool UIEquipItem::IsSelected() const { return SelectItem && SelectItem->activeSelf(); }

// A locked weapon opens the info directly. For others the row asks for the opposite of its present
// state and leaves the change to the menu, which must clear the other rows too. The click sound
// plays in both cases, even without a callback, but not when NoPointer is set.
void UIEquipItem::OnPointerClick(ui::PointerEventData&) {
    if (NoPointer) return;
    if (weapon && weapon->IsLock()) OnClickInfo();
    else if (m_OnClickItem) m_OnClickItem(this, !IsSelected());
    if (UISFX* sfx = UISFX::Instance()) sfx->PlayrAudio(UISFXType::Click);
}

void UIEquipInfo::Awake() {
    m_BackImage = gameObject()->GetComponent<ui::Image>();
    Icon = ui::FindUIChild<ui::Image>(this, "Icon");
    ItemName = OptionalPart<ui::Text>(this, "ItemName");
    LevelText = OptionalPart<ui::Text>(this, "LevelText");
    Select = OptionalObject(this, "Select");
    platform::Ref<UIEquipInfo> self(this);
    // The whole row is the button here, so the click listener sits on its own object.
    if (auto* b = gameObject()->GetComponent<ui::Button>()) b->onClick.AddListener([self] { if (self) self->OnClickItem(); });
}

// The callback is replaced even when the card is null, while the picture and texts then stay as
// they were.
void UIEquipInfo::InitData(std::shared_ptr<WeaponCard> card, Callback callback) {
    weapon = std::move(card);
    CallBack = std::move(callback);
    if (weapon) FillWeaponRow(*weapon, Icon, ItemName, m_BackImage, LevelText);
}

void UIEquipInfo::SetSelect(bool shown) { Show(Select, shown); }

void UIEquipInfo::OnClickItem() {
    // Passes the row itself, so one callback can serve several rows and read the weapon from the
    // one clicked.
    if (CallBack) CallBack(this);
}

} // namespace bagfire

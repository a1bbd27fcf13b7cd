/*
 * Fills one player slot from a UserInfo and keeps its ready state in the active flag of the Ready
 * object, with no separate field. Awake looks up the parts, Init paints them and sets the starting
 * mark, and SetReady and IsReady later write and read that mark. Index must be set before Init,
 * since it decides whose slot this is.
 */
#include "screens/lobby/battle/UIPlayerItem.h"

#include "data/content/CharacterCard.h"
#include "data/content/PlayerManager.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/text/GameText.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/lobby/ViewParts.h"

namespace bagfire {

namespace ui = platform::ui;
using lobby::Show;

void UIPlayerItem::Awake() {
    HeadIcon = lobby::OptionalObject(this, "HeadIcon");
    ItemName = lobby::OptionalPart<ui::Text>(this, "ItemName");
    PlayerName = lobby::OptionalPart<ui::Text>(this, "PlayerName");
    Ready = lobby::OptionalObject(this, "Ready");
}

void UIPlayerItem::Init(const UserInfo& player) {
    const CharacterCard* card = player.Card.get();
    if (ItemName)
        ItemName->SetText(card ? ExtensionsStatic::GetTranslation("{0} {1}", card->ItemName,
                                                                  GameText::IntToStringLevelText(card->Level()))
                               : std::string());
    // The head is built once and reused by later calls, which just swap its Body display to the
    // new card's ID.
    if (!m_PreviewArmature && HeadIcon) {
        m_PreviewArmature = ExtensionsStatic::CreateArmature(HEAD_ARMATURE, HeadIcon, HEAD_SCALE, true, true, "Player", 0);
        if (m_PreviewArmature) m_PreviewArmature->animation().Play("Idle", -1);
    }
    if (m_PreviewArmature && card) m_PreviewArmature->SetSlotDisplayIndex("Body", card->ID);
    Show(Ready, false);
    if (Index == 0) {
        if (PlayerName) PlayerName->SetText(ExtensionsStatic::GetTranslation("Txt_Widget_You"));
        return;
    }
    if (PlayerName) PlayerName->SetText(player.UserName);
    SetReady();
}

void UIPlayerItem::SetReady() { Show(Ready, true); }

// Without a Ready object the slot never counts as ready.
bool UIPlayerItem::IsReady() const { return Ready && Ready->activeSelf(); }

} // namespace bagfire

/*
 * Shows one of two offers on a shared panel and passes the player's answer to callbacks.
 * InitADData or InitData picks the button group, stores yes and no and writes the texts;
 * OnClickYes and OnClickNo then run what was stored last. A press on yes locks it through
 * m_yesTaken, and a new showing, UpdateADText or AllowYesAgain unlocks it.
 */
#include "screens/lobby/cells/ADBuyUI.h"

#include "framework/helpers/ExtensionsStatic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"

namespace bagfire {

namespace ui = platform::ui;

void ADBuyUI::Awake() {
    ADLookCount = ui::FindUIChild<ui::Text>(this, "ADLookCount");
    UseCount = ui::FindUIChild<ui::Text>(this, "UseCount");
    UseGoodsCount = ui::FindUIChild<ui::Text>(this, "UseGoodsCount");
    const char* groups[2] = {"BtnsAD", "BtnsGoods"};
    // The listeners hold a Ref and test it, so a press that comes after the panel is gone does
    // nothing.
    platform::Ref<ADBuyUI> self(this);
    for (int i = 0; i < 2; ++i) {
        platform::Transform* group = ui::FindUIChild(this, groups[i]);
        BtnsOK[i] = group ? group->gameObject() : nullptr;
        if (!group) continue;
        if (auto* yes = ui::FindUIChild<ui::Button>(group, "BtnYes")) yes->onClick.AddListener([self] { if (self) self->OnClickYes(); });
        if (auto* no = ui::FindUIChild<ui::Button>(group, "BtnNo")) no->onClick.AddListener([self] { if (self) self->OnClickNo(); });
    }
}

std::string ADBuyUI::UseText(int leftCount, int useCount) {
    return ExtensionsStatic::GetTranslation("Txt_Rebirth_Number", leftCount, useCount);
}

void ADBuyUI::ShowVariant(int variant) {
    gameObject()->SetActive(true);
    m_yesTaken = false;
    for (int i = 0; i < 2; ++i)
        if (BtnsOK[i]) BtnsOK[i]->SetActive(i == variant);
}

void ADBuyUI::InitADData(int needadCount, int lookadCount, int leftCount, int useCount, std::function<void()> yes,
                         std::function<void()> no) {
    ShowVariant(0);
    m_Yes = std::move(yes);
    m_No = std::move(no);
    UpdateADText(needadCount, lookadCount, leftCount, useCount);
}

void ADBuyUI::InitData(int leftCount, int useCount, std::function<void()> yes, std::function<void()> no) {
    ShowVariant(1);
    m_Yes = std::move(yes);
    m_No = std::move(no);
    if (UseGoodsCount) UseGoodsCount->SetText(UseText(leftCount, useCount));
}

void ADBuyUI::UpdateADText(int needadCount, int lookadCount, int leftCount, int useCount) {
    m_yesTaken = false;
    // One ad watched of three needed reads 1/3.
    if (ADLookCount) ADLookCount->SetText(std::to_string(lookadCount) + "/" + std::to_string(needadCount));
    if (UseCount) UseCount->SetText(UseText(leftCount, useCount));
}

void ADBuyUI::OnClickYes() {
    if (m_yesTaken) return;
    // Locked before the call, so that a callback which unlocks yes at once, say through
    // UpdateADText, is not overruled afterwards. The panel stays open here; hiding it is left to
    // the caller.
    m_yesTaken = true;
    if (m_Yes) m_Yes();
}

void ADBuyUI::OnClickNo() {
    // Hidden before the callback, so a callback that shows the panel again has the last word.
    gameObject()->SetActive(false);
    if (m_No) m_No();
}

} // namespace bagfire

/*
 * Draws a reward box from the state its callback reports and decides what a press does. Init
 * stores the data and callbacks, then draws through SetState; nothing here redraws after a claim,
 * so the owner has to call SetState again. A press asks the callback anew instead of using
 * m_shown, which merely records the last drawing.
 */
#include "screens/lobby/widgets/UIBoxItem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/lobby/LobbyMenus.h"
#include "screens/lobby/ViewParts.h"
#include "screens/lobby/cells/UIMenuGoodsInfo.h"

namespace bagfire {

namespace ui = platform::ui;
using CallBack::StateResult;
using lobby::Show;

void UIBoxItem::Awake() {
    Icon = lobby::OptionalPart<ui::Image>(this, "Icon");
    TxtNum = lobby::OptionalPart<ui::Text>(this, "TxtNum");
    RedPoint = lobby::OptionalObject(this, "RedPoint");
    canGetObj = lobby::OptionalObject(this, "canGetObj");
    if (auto* button = GetComponent<ui::Button>()) {
        // The listener holds a Ref instead of a bare pointer, so a press after the box is gone
        // does nothing.
        platform::Ref<UIBoxItem> self(this);
        button->onClick.AddListener([self] {
            if (self) self->OnClickItem();
        });
    }
}

void UIBoxItem::Init(int index, RewardDatas rewards, int num, StateCallback state, ClickCallback click) {
    Index = index;
    Datas = std::move(rewards);
    Num = num;
    GetState = std::move(state);
    ClickAction = std::move(click);
    SetTxtNum(std::to_string(num));
    // Drawing comes last because SetState calls the state callback at once with this box, whose
    // fields must already be filled.
    SetState();
}

void UIBoxItem::SetState() {
    const StateResult state = GetState ? GetState(this) : StateResult::Lock;
    m_shown = state;
    const bool claimable = state == StateResult::CanGet;
    Show(RedPoint, false);
    Show(canGetObj, claimable);
    // The icon gives way only if canGetObj exists to replace it; otherwise it stays visible with
    // the claimable sprite.
    if (Icon) Icon->gameObject()->SetActive(!(claimable && canGetObj));
    int sprite = -1;
    switch (state) {
    case StateResult::Lock: sprite = 0; break;
    case StateResult::CanGet:
        sprite = 1;
        Show(RedPoint, true);
        break;
    case StateResult::Complete: sprite = 2; break;
    default: break;
    }
    // A state without a sprite, or a list too short for it, leaves the current sprite in place.
    if (Icon && sprite >= 0 && sprite < static_cast<int>(SpItems.size())) Icon->sprite = SpItems[static_cast<size_t>(sprite)];
}

void UIBoxItem::SetTxtNum(const std::string& text) {
    if (TxtNum) TxtNum->SetText(text);
}

void UIBoxItem::OnClickItem() {
    if (GetState) {
        const StateResult state = GetState(this);
        if (state == StateResult::CanGet) {
            if (ClickAction) ClickAction(this);
            // A claimable box stops here even without a claim callback, so it does not open the
            // preview.
            return;
        }
        if (state == StateResult::Complete) return;
    }
    platform::Ref<UIBoxItem> self(this);
    // The rewards are copied and the box is held by Ref, so the overlay's callback does not depend
    // on the box still existing; without it the anchor is null.
    std::vector<GoodsItem> rewards = Datas.GetGoods();
    LobbyMenus::OpenOverlay<UIMenuBoxInfo>(MenuType::MenuBoxInfo, [self, rewards](UIMenuBoxInfo* info) {
        info->SetData(rewards, self ? self->transform() : nullptr, true);
    });
}

} // namespace bagfire

/*
 * Reveals a list of goods as cards, one at a time, each with its back up first. InitData stores
 * the list and lays out the first back; a tap on it runs StartFront and Flip, and OnToFront then
 * brings up the texts and the close button. Closing deals the next card while any are left, then
 * closes the menu and runs the close action. The steps share index (the cards dealt so far),
 * mCardState (the face InitCard lays flat) and isActive (holds off another turn).
 */
#include "screens/lobby/cells/UIShowGetWeaponCard.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/cells/ItemLook.h"

namespace bagfire {

namespace ui = platform::ui;
using platform::GameObject;

std::vector<std::string> UIShowGetWeaponCard::BoundNames() {
    return {"Wrapper", "Front", "Back", "Front/Icon", "Front/TxtName", "Front/TxtWeaponLevel", "BtnClose", "Back/BtnTurn"};
}

void UIShowGetWeaponCard::Setup() {
    UIMenuBase::Setup();
    if (platform::Transform* t = ui::FindUIChild(this, "Front")) mFront = t->gameObject();
    if (platform::Transform* t = ui::FindUIChild(this, "Back")) mBack = t->gameObject();
    Icon = ui::FindUIChild<ui::Image>(this, "Front/Icon");
    // Taken from the front itself, so mFront has to be looked up before this line.
    Bg = mFront ? mFront->GetComponent<ui::Image>() : nullptr;
    TxtName = ui::FindUIChild<ui::Text>(this, "Front/TxtName");
    TxtWeaponLevel = ui::FindUIChild<ui::Text>(this, "Front/TxtWeaponLevel");
    if (platform::Transform* t = ui::FindUIChild(this, "BtnClose")) closeBtnObj = t->gameObject();
    // The listeners hold a Ref and test it, so a click that comes after the menu is gone does
    // nothing.
    platform::Ref<UIShowGetWeaponCard> self(this);
    if (auto* close = closeBtnObj ? closeBtnObj->GetComponent<ui::Button>() : nullptr)
        close->onClick.AddListener([self] { if (self) self->UIResponse_Close(); });
    // Nothing else turns a card: the tap on its back does.
    if (auto* turn = ui::FindUIChild<ui::Button>(this, "Back/BtnTurn"))
        turn->onClick.AddListener([self] { if (self) self->StartFront(); });
}

void UIShowGetWeaponCard::SetTurn(GameObject* face, float degrees) {
    if (!face) return;
    // A flat picture turned about its vertical axis keeps cos(angle) of its width.
    const float width = std::cos(degrees * 3.14159265f / 180.0f);
    // At 60 degrees the face keeps half its width. At 90 the rounded cosine can land just below
    // zero, which would mirror the face, hence the floor at 0.
    face->transform()->SetLocalScale({std::max(0.0f, width), 1, 1});
    // A face seen edge on is out of the way of taps meant for the other.
    if (auto* image = face->GetComponent<ui::Image>()) image->raycastTarget = degrees < 89.0f;
    for (auto* button : face->GetComponentsInChildren<ui::Button>(true))
        if (auto* graphic = button->targetGraphic()) graphic->raycastTarget = degrees < 89.0f;
}

void UIShowGetWeaponCard::InitData(const std::vector<GoodsItem>& datas, std::function<void()> closeAction) {
    CloseAction = std::move(closeAction);
    ZoomInWrapper();
    index = 0;
    goodsItems = datas;
    // A turn left from an earlier reveal is stopped before the flag is cleared: cut off midway, it
    // could not clear isActive itself, and StartFront would ignore every tap.
    StopAllTasks();
    isActive = false;
    if (goodsItems.empty()) {
        UIMenuBase::UIResponse_Close();
        if (auto action = std::move(CloseAction)) action();
        return;
    }
    mCardState = CardState::Back;
    InitCard();
    ShowGoods();
}

void UIShowGetWeaponCard::InitCard() {
    const bool front = mCardState == CardState::Front;
    SetTurn(front ? mFront : mBack, 0);
    SetTurn(front ? mBack : mFront, 90);
    if (TxtName) TxtName->SetEnabled(front);
    if (TxtWeaponLevel) TxtWeaponLevel->SetEnabled(front);
    // With the back up there is no close button, so the player has to turn a card before moving
    // on.
    if (closeBtnObj) closeBtnObj->SetActive(front);
}

void UIShowGetWeaponCard::ShowGoods() {
    if (index < 0 || index >= static_cast<int>(goodsItems.size())) return;
    const GoodsItem& item = goodsItems[static_cast<size_t>(index)];
    if (item.Config) {
        ItemLook::SetIcon(Icon, item.Config->ItemIcon());
        if (TxtName) TxtName->SetText(item.Config->ItemName());
    }
    // Now points at the next card. With three cards it reads 1, 2 and 3 after each deal, and
    // UIResponse_Close ends the reveal at 3.
    ++index;
}

void UIShowGetWeaponCard::StartFront() {
    if (isActive || mCardState == CardState::Front) return;
    StartTask(Flip(true));
}

void UIShowGetWeaponCard::StartBack() {
    if (isActive) return;
    StartTask(Flip(false));
}

// Runs in two halves of mTime each, 0.6 seconds in all by default: the upper face narrows to edge
// on, then the other widens from edge on. Only a turn to the front reports its end, through
// OnToFront.
platform::Task UIShowGetWeaponCard::Flip(bool toFront) {
    isActive = true;
    GameObject* from = toFront ? mBack : mFront;
    GameObject* to = toFront ? mFront : mBack;
    if (from) platform::Tweens::Value(0.0f, 90.0f, mTime, [from](float a) { SetTurn(from, a); }).SetTarget(from);
    float left = mTime;
    while (left >= 0) {
        co_await platform::NextFrame();
        left -= platform::Time::deltaTime();
    }
    platform::Ref<UIShowGetWeaponCard> self(this);
    auto tween = platform::Tweens::Value(90.0f, 0.0f, mTime, [to](float a) { SetTurn(to, a); });
    if (to) tween.SetTarget(to);
    if (toFront) tween.OnComplete([self] { if (self) self->OnToFront(); });
    isActive = false;
}

void UIShowGetWeaponCard::OnToFront() {
    mCardState = CardState::Front;
    InitCard();
}

void UIShowGetWeaponCard::UIResponse_Close() {
    if (index < static_cast<int>(goodsItems.size())) {
        mCardState = CardState::Back;
        InitCard();
        ShowGoods();
        return;
    }
    UIMenuBase::UIResponse_Close();
    if (auto action = std::move(CloseAction)) {
        // A moved-from function has no defined content, so it is emptied before the call. A second
        // close then can't run the action again, and a new action set during the call is kept.
        CloseAction = {};
        action();
    }
}

} // namespace bagfire

/*
 * Runs a toast from opening to closing, either as the registered menu or as a copy that destroys
 * itself. ShowToast resets the state, shows one of the style items and starts the timers that
 * style needs. A toast can end by timeout, by rising away or by a button, and these paths may
 * overlap; m_cancelled and m_closed keep the cancel and close callbacks to one run per opening.
 * Tweens and waits use real time, so toasts go on while the game is paused.
 */
#include "framework/ui/UIMenuToast.h"

#include "framework/ui/UIManagers.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"

namespace bagfire {

using namespace platform;
using platform::ui::RectTransform;

namespace {
// Indexed by the ToastType value; the names must also match the children of the view.
constexpr std::array<const char*, TOAST_TYPE_COUNT> ITEM_NAMES = {"Tips1", "Tips2", "Tips3", "Tips4"};
}

std::vector<std::string> UIMenuToast::BoundNames() {
    std::vector<std::string> names = {"Bg", "Tips3/BtnOk", "Tips3/BtnClose"};
    for (const char* item : ITEM_NAMES) {
        names.emplace_back(item);
        names.emplace_back(std::string(item) + "/Text");
    }
    return names;
}

void UIMenuToast::Setup() {
    UIMenuBase::Setup();
    canvasGroup = gameObject()->GetComponent<ui::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<ui::CanvasGroup>();
    Transform* bgT = ui::FindUIChild(this, "Bg");
    bg = bgT ? bgT->gameObject() : nullptr;
    for (size_t i = 0; i < ITEM_NAMES.size(); ++i) {
        Transform* item = ui::FindUIChild(this, ITEM_NAMES[i]);
        toastObjs[i].rect = item ? RectTransform::Of(item->gameObject()) : nullptr;
        toastObjs[i].text = item ? ui::FindUIChild<ui::Text>(item, "Text") : nullptr;
        // The resting place is stored because Rise moves the item; ShowToast puts it back from
        // here when the instance is reused.
        toastObjPos[i] = toastObjs[i].rect ? toastObjs[i].rect->anchoredPosition() : Vector2{};
    }
    // Buttons are bound for Tips3 alone; the other styles have to end by a timer or a call from
    // outside.
    if (Transform* item = ui::FindUIChild(this, "Tips3", false)) {
        Ref<UIMenuToast> self(this);
        if (auto* ok = ui::FindUIChild<ui::Button>(item, "BtnOk"))
            ok->onClick.AddListener([self] { if (self) self->onClickOK(); });
        if (auto* close = ui::FindUIChild<ui::Button>(item, "BtnClose"))
            close->onClick.AddListener([self] { if (self) self->onClickClose(); });
    }
}

void UIMenuToast::Init() {
    UIMenuBase::Init();
    FadeInOnRealTime(canvasGroup);
    okCall = {};
    cancelCall = {};
    closeCall = {};
    isClose = false;
    m_closed = false;
    m_cancelled = false;
    // The old task is stopped below, so its handle must not be kept for a later StopTask.
    stopAutoClose = {};
    if (bg) bg->SetActive(false);
    StopAllTasks();
}

Transform* UIMenuToast::Item() const {
    const auto& item = toastObjs[static_cast<size_t>(typeId)];
    return item.rect ? item.rect->transform() : nullptr;
}

std::string UIMenuToast::ShownText() const {
    const auto& item = toastObjs[static_cast<size_t>(typeId)];
    return item.text ? item.text->text() : std::string{};
}

void UIMenuToast::ShowToast(ToastType style, bool copy, const std::string& text, float seconds,
                            std::function<void()> ok, std::function<void()> cancel, std::function<void()> close) {
    CreateUI = copy;
    Init();
    const int index = static_cast<int>(style);
    if (index < 0 || index >= TOAST_TYPE_COUNT) {
        Log::WarningF("UIMenuToast: unknown style {}; shown as a plain notice", index);
        style = ToastType::Tips1;
    }
    typeId = style;
    okCall = std::move(ok);
    cancelCall = std::move(cancel);
    closeCall = std::move(close);

    for (auto& item : toastObjs)
        if (item.rect) item.rect->gameObject()->SetActive(false);
    const auto& item = toastObjs[static_cast<size_t>(typeId)];
    if (item.rect) {
        item.rect->gameObject()->SetActive(true);
        Tweens::Complete(item.rect->transform());
        // Follows Complete on purpose: a rise cut short is targeted at the same transform, and
        // completing it moves the item to its end, 150 above the resting place.
        item.rect->SetAnchoredPosition(toastObjPos[static_cast<size_t>(typeId)]);
        item.rect->transform()->SetLocalScale({0, 0, 0});
        Tweens::Scale(item.rect->transform(), 1.0f, 0.25f).SetEase(Ease::OutBack).SetRealTime();
    }
    if (item.text) item.text->SetText(text);

    // A time of 0 or less means no timeout, so the toast waits for a button or its own rise.
    if (seconds > 0) stopAutoClose = StartTask(AutoClose(seconds));
    // These styles leave after 1 + 2 = 3 seconds even without a timeout. A shorter one wins: with
    // 1 second, cancelCall runs at 1.0 and the toast closes at 1.25.
    if (typeId == ToastType::Tips2 || typeId == ToastType::Tips4) StartTask(Rise());
    if (typeId == ToastType::Tips3 && bg) bg->SetActive(true);
}

// Shared by AutoClose and Rise, which can both finish on the same toast; with a timeout of 3
// seconds they get here at about the same moment.
void UIMenuToast::CancelOnce() {
    if (m_cancelled) return;
    m_cancelled = true;
    if (cancelCall) cancelCall();
}

Task UIMenuToast::AutoClose(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    CancelOnce();
    if (Transform* t = Item()) Tweens::Scale(t, 0.0f, 0.25f).SetEase(Ease::InBack).SetRealTime();
    co_await WaitForSecondsRealtime(0.25f);
    UIResponse_Close();
}

// Holds the toast still for a second, then fades and lifts it together for two. The lift starts
// from the stored resting place: a rest y of 40 ends at 190.
Task UIMenuToast::Rise() {
    co_await WaitForSecondsRealtime(1.0f);
    if (canvasGroup) {
        ui::CanvasGroup* group = canvasGroup;
        Tweens::Fade(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, 2.0f)
            .SetEase(Ease::InQuad)
            .SetRealTime();
    }
    const auto& item = toastObjs[static_cast<size_t>(typeId)];
    if (item.rect) {
        RectTransform* rect = item.rect;
        Vector2 rest = toastObjPos[static_cast<size_t>(typeId)];
        Tweens::Value(rest.y, rest.y + 150.0f, 2.0f, [rect, rest](float y) { rect->SetAnchoredPosition({rest.x, y}); })
            .SetTarget(rect->transform())
            .SetEase(Ease::InQuad)
            .SetRealTime();
    }
    // Equals the length of both tweens, so the toast is gone from view before it closes.
    co_await WaitForSecondsRealtime(2.0f);
    CancelOnce();
    UIResponse_Close();
}

Task UIMenuToast::Closing() {
    if (Transform* t = Item()) {
        Tweens::Complete(t);
        Tweens::Scale(t, 0.0f, 0.25f).SetEase(Ease::InBack).SetRealTime();
    }
    co_await WaitForSecondsRealtime(0.25f);
    UIResponse_Close();
}

void UIMenuToast::onClickOK(int) {
    if (isClose) return;
    isClose = true;
    if (okCall) okCall();
    // Without this a timeout could still run cancelCall after the player had already chosen OK.
    if (stopAutoClose) StopTask(stopAutoClose);
    StartTask(Closing());
}

void UIMenuToast::onClickClose(int) {
    if (isClose) return;
    isClose = true;
    // Marks the cancel as done, so CancelOnce cannot run the callback a second time.
    m_cancelled = true;
    if (cancelCall) cancelCall();
    if (stopAutoClose) StopTask(stopAutoClose);
    StartTask(Closing());
}

void UIMenuToast::UIResponse_Close() {
    if (m_closed) return;
    m_closed = true;
    // The fade and the rise hold raw pointers to the group and the item, so they are finished
    // before the object may be destroyed.
    if (canvasGroup) Tweens::Complete(canvasGroup);
    if (Transform* t = Item()) Tweens::Complete(t);
    // The close callback may open the next toast on this very menu: take it first.
    std::function<void()> close = std::move(closeCall);
    closeCall = {};
    // A copy destroys its own object; the registered toast goes back through the manager and can
    // be opened again.
    if (CreateUI) Object::Destroy(gameObject());
    else UIMenuBase::UIResponse_Close();
    if (close) close();
}

} // namespace bagfire

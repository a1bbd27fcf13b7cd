/*
 * Drives one dialog instance that is reused for different ad offers. Setup binds the panels and
 * buttons once; ShowToast then resets the state through Init, shows a single panel and fills its
 * texts. The close button and SetCloseUI share isClose, so only one of them starts the shrinking
 * that ends in UIResponse_Close. That method has its own flag, m_closed, because it can also be
 * called directly.
 */
#include "framework/ui/UIMenuAdTips.h"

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
// Indexed by the AdType value and also used as child names in the view, so order and spelling must
// match both. A missing entry would be a null pointer, which BoundNames would turn into a string.
constexpr std::array<const char*, AD_TYPE_COUNT> PANEL_NAMES = {"Speed2", "Speed4", "NotSliver", "UseSkill", "Pass",
                                                                "Call",   "Login",  "Box",       "Gold",     "LoseGold"};
constexpr int MAX_PANEL_TEXTS = 4;
} // namespace

const char* UIMenuAdTips::PanelName(AdType type) {
    int i = static_cast<int>(type);
    return i >= 0 && i < AD_TYPE_COUNT ? PANEL_NAMES[static_cast<size_t>(i)] : "";
}

std::vector<std::string> UIMenuAdTips::BoundNames() {
    std::vector<std::string> names = {"Bg"};
    for (const char* panel : PANEL_NAMES) {
        names.emplace_back(panel);
        names.emplace_back(std::string(panel) + "/Text0");
        names.emplace_back(std::string(panel) + "/BtnOk");
        names.emplace_back(std::string(panel) + "/BtnClose");
    }
    return names;
}

// Adds button listeners without removing earlier ones, so a second call on the same instance would
// make one press run its handler twice.
void UIMenuAdTips::Setup() {
    UIMenuBase::Setup();
    canvasGroup = gameObject()->GetComponent<ui::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<ui::CanvasGroup>();
    Transform* bgT = ui::FindUIChild(this, "Bg");
    bg = bgT ? bgT->gameObject() : nullptr;
    Ref<UIMenuAdTips> self(this);
    for (size_t i = 0; i < PANEL_NAMES.size(); ++i) {
        Transform* panel = ui::FindUIChild(this, PANEL_NAMES[i]);
        AdTips[i] = {};
        // A panel absent from the view keeps a null rect, which ShowToast and Closing test before
        // use.
        if (!panel) continue;
        AdTips[i].rect = RectTransform::Of(panel->gameObject());
        for (int t = 0; t < MAX_PANEL_TEXTS; ++t) {
            Transform* text = ui::FindUIChild(panel, "Text" + std::to_string(t), false);
            // Stops at the first gap: with Text0, Text1 and Text3 in the view, only the first two
            // are bound.
            if (!text) break;
            AdTips[i].texts.push_back(text->GetComponent<ui::Text>());
        }
        if (auto* ok = ui::FindUIChild<ui::Button>(panel, "BtnOk"))
            ok->onClick.AddListener([self] { if (self) self->onClickOK(); });
        if (auto* close = ui::FindUIChild<ui::Button>(panel, "BtnClose"))
            close->onClick.AddListener([self] { if (self) self->onClickClose(); });
    }
}

// Wipes what the previous opening left behind. Stopping the tasks matters most: a Closing still
// waiting from before would otherwise close the new offer.
void UIMenuAdTips::Init() {
    UIMenuBase::Init();
    FadeInOnRealTime(canvasGroup);
    okCall = {};
    cancelCall = {};
    closeCall = {};
    isClose = false;
    m_closed = false;
    StopAllTasks();
}

void UIMenuAdTips::ShowToast(AdType panel, bool copy, const std::vector<std::string>& texts, std::function<void()> ok,
                             std::function<void()> cancel) {
    CreateUI = copy;
    // Must come before the callbacks are stored, since Init clears them.
    Init();
    int index = static_cast<int>(panel);
    if (index < 0 || index >= AD_TYPE_COUNT) {
        Log::WarningF("UIMenuAdTips: unknown panel {}", index);
        index = 0;
    }
    typeId = static_cast<AdType>(index);
    okCall = std::move(ok);
    cancelCall = std::move(cancel);
    for (auto& p : AdTips)
        if (p.rect) p.rect->gameObject()->SetActive(false);
    AdPanel& shown = AdTips[static_cast<size_t>(index)];
    if (shown.rect) {
        shown.rect->gameObject()->SetActive(true);
        // Ends a shrink or zoom still running on this panel, which would otherwise compete with
        // the new one for the scale.
        Tweens::Complete(shown.rect->transform());
        shown.rect->transform()->SetLocalScale({0, 0, 0});
        Tweens::Scale(shown.rect->transform(), 1.0f, 0.25f).SetEase(Ease::OutBack).SetRealTime();
    }
    // The shorter list decides. Surplus texts are ignored, and labels without a new text keep what
    // they showed before.
    for (size_t i = 0; i < texts.size() && i < shown.texts.size(); ++i)
        if (shown.texts[i]) shown.texts[i]->SetText(texts[i]);
}

std::string UIMenuAdTips::PanelText(size_t i) const {
    const AdPanel& shown = AdTips[static_cast<size_t>(typeId)];
    return i < shown.texts.size() && shown.texts[i] ? shown.texts[i]->text() : std::string{};
}

// Leaves isClose alone, so the dialog stays open and OK can be pressed again, for instance when
// the ad brought no success.
void UIMenuAdTips::onClickOK(int) {
    if (isClose) return;
    if (okCall) okCall();
}

void UIMenuAdTips::onClickClose(int) {
    if (isClose) return;
    // Set before the callback, so further presses are ignored while it runs and during the shrink.
    isClose = true;
    if (cancelCall) cancelCall();
    StartTask(Closing());
}

// Closes without running cancelCall, because the offer was fulfilled and not declined.
void UIMenuAdTips::SetCloseUI() {
    if (isClose) return;
    isClose = true;
    StartTask(Closing());
}

Task UIMenuAdTips::Closing() {
    if (RectTransform* rect = AdTips[static_cast<size_t>(typeId)].rect) {
        Tweens::Complete(rect->transform());
        Tweens::Scale(rect->transform(), 0.0f, 0.25f).SetEase(Ease::InBack).SetRealTime();
    }
    // Matches the length of the shrink; a shorter wait would cut the animation off. Both use real
    // time, so the dialog also closes while game time stands still.
    co_await WaitForSecondsRealtime(0.25f);
    UIResponse_Close();
}

void UIMenuAdTips::UIResponse_Close() {
    if (m_closed) return;
    m_closed = true;
    // Moved to a local because the object may be destroyed, or reopened by the callback itself,
    // before the call is over.
    std::function<void()> close = std::move(closeCall);
    closeCall = {};
    if (CreateUI) Object::Destroy(gameObject());
    else UIMenuBase::UIResponse_Close();
    if (close) close();
}

} // namespace bagfire

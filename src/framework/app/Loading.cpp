/*
 * Covers and uncovers the screen by driving one effect factor from a per-frame task. Showing or
 * hiding first stops the running wipe and then starts its own, so at most one task writes the
 * factor. Each change goes through Apply, which carries the factor and the touch flag to the
 * overlay image.
 */
#include "framework/app/Loading.h"

#include <algorithm>

#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/fx/UIEffects.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bagfire {
namespace {

// The reset is registered on first use through a static initialiser, so it happens once however
// often the slot is asked for.
platform::Ref<Loading>& Slot() {
    static platform::Ref<Loading> instance;
    static const bool registered = [] {
        platform::RegisterReset("Loading", [] { Loading::ResetStatics(); });
        return true;
    }();
    (void)registered;
    return instance;
}

} // namespace

Loading* Loading::Instance() { return Slot().get(); }
void Loading::ResetStatics() { Slot().Reset(); }

// The wipe's colour: the dark of the app's backgrounds.
constexpr platform::Color WIPE_COLOR{0.07f, 0.08f, 0.11f, 1.0f};

void Loading::Start() {
    Slot() = this;
    BuildOverlay();
}

void Loading::BuildOverlay() {
    platform::GameObject* canvasGo = platform::GameObject::Create("LoadingOverlay", gameObject());
    canvasGo->AddComponent<platform::ui::RectTransform>();
    canvasGo->AddComponent<platform::ui::Canvas>()->sortingOrder = OVERLAY_SORTING_ORDER;
    platform::GameObject* wipe = platform::GameObject::Create("Wipe", canvasGo);
    auto* rt = wipe->AddComponent<platform::ui::RectTransform>();
    // Anchors at opposite corners with a zero size delta make the image follow the canvas size.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto* image = wipe->AddComponent<platform::ui::Image>();
    image->color = WIPE_COLOR;
    m_image = image;
    m_effect = wipe->AddComponent<platform::UITransitionEffect>();
    Apply();
}

void Loading::Apply() {
    platform::UITransitionEffect* effect = m_effect.get();
    platform::ui::Image* image = m_image.get();
    // Before BuildOverlay, or once the image is destroyed, there is nothing to update.
    if (!effect || !image) return;
    effect->SetEffectFactor(wipeFactor);
    // The effect lets touches through while fully open, whatever the flag says.
    image->raycastTarget = effect->BlocksRaycast(raycastTarget);
}

void Loading::OnDestroy() {
    // A newer overlay may already hold the slot, and the end of an old one must not clear it.
    if (Slot().get() == this) Slot().Reset();
}

void Loading::ShowLoadingPage(std::function<void()> onClosed) {
    raycastTarget = true;
    Apply();
    // Stopping a closing wipe drops its onClosed: the callback runs only at the end of Wipe.
    if (m_LoadingTimer) StopTask(m_LoadingTimer);
    m_LoadingTimer = StartTask(Wipe(CLOSE_SECONDS, true, std::move(onClosed)));
}

void Loading::HideLoadingPage() {
    if (m_LoadingTimer) StopTask(m_LoadingTimer);
    m_LoadingTimer = StartTask(Wipe(OPEN_SECONDS, false, nullptr));
}

platform::Task Loading::Wipe(float seconds, bool closing, std::function<void()> onDone) {
    // A timer on real time: each frame sets the factor from the completed fraction.
    double elapsed = 0;
    while (true) {
        co_await platform::NextFrame();
        elapsed += platform::Time::unscaledDeltaTime();
        float done = static_cast<float>(std::min(1.0, elapsed / seconds));
        // Closing at 0.35 s of 0.7 gives done 0.5 and factor 0.56. The head start brings the
        // factor to 1 at about 0.66 s, but the loop and onDone still wait for the full 0.7 s.
        // Opening at 0.15 s of 0.3 gives 0.5.
        wipeFactor = closing ? std::min(1.0f, done + CLOSE_HEAD_START) : 1.0f - done;
        Apply();
        if (done >= 1.0f) break;
    }
    if (onDone) onDone();
}

} // namespace bagfire

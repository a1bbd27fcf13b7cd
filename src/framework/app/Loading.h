#pragma once
// The full-screen wipe shown while a scene changes. Its factor runs from 0 (open,
// nothing covered) to 1 (fully covered); the wipe runs on real time, so a paused
// battle (time scale 0) does not stop it. The overlay is a canvas above every
// other one, under this component's object (so it lives as long as the overlay),
// holding one full-screen image with the transition effect.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"

namespace bagfire::platform {
class UITransitionEffect;
namespace ui {
class Image;
}
} // namespace bagfire::platform

namespace bagfire {

class Loading : public platform::Component {
public:
    static constexpr float CLOSE_SECONDS = 0.7f;
    static constexpr float OPEN_SECONDS = 0.3f;
    /// The wipe starts this much closed.
    static constexpr float CLOSE_HEAD_START = 0.06f;
    /// Above every menu, toast and dialog canvas.
    static constexpr int OVERLAY_SORTING_ORDER = 32000;

    /// The overlay; set on its first frame, so a change cannot use it in the frame it is made.
    static Loading* Instance();

    /// The overlay image takes touches (nothing under it can be pressed while it does).
    bool raycastTarget = false;
    /// The wipe effect's factor, capped at 1.
    float wipeFactor = 0;

    /// Makes the image a touch target and closes the wipe over 0.7 s of real time; then
    /// runs `onClosed`.
    void ShowLoadingPage(std::function<void()> onClosed);
    /// Opens the wipe over 0.3 s of real time. The image stays a touch target: touches
    /// pass again because the effect lets them through while it is fully open.
    void HideLoadingPage();
    /// Whether touches under the overlay are blocked right now.
    bool BlocksTouches() const { return raycastTarget && wipeFactor > 0; }
    /// True while a wipe timer runs.
    bool IsAnimating() const { return static_cast<bool>(m_LoadingTimer) && m_LoadingTimer.isRunning(); }

    static void ResetStatics();
    /// The full-screen image the wipe covers the screen with (null until Start).
    platform::ui::Image* overlayImage() const { return m_image.get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    platform::Task Wipe(float seconds, bool closing, std::function<void()> onDone);
    void BuildOverlay();
    /// Shows the current factor and touch blocking on the overlay image.
    void Apply();
    platform::TaskHandle m_LoadingTimer;
    platform::Ref<platform::ui::Image> m_image;
    platform::Ref<platform::UITransitionEffect> m_effect;
};

} // namespace bagfire

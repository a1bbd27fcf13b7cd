#pragma once
// The on-screen movement joystick of the head-up display. It stays hidden until a finger
// presses its area: the body then jumps under the finger, the knob turns to the drag and
// MoveInput carries the drag (2.5 per body size on each axis, not clamped: the local
// player only uses its direction). Letting go hides it again with no output. Until the
// player first touches it ("FirstPlayGame_InputCanvas" 1) the first change of the match
// state shows it with a pulsing hint.
//
// View parts found by name below the component's object: "Container" (the body),
// "Container/Handle" (the knob), "MoveTip" (the hint text); the CanvasGroup on the
// component's object shows and hides it.

#include <string>

#include "framework/events/MatchState.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventData.h"

namespace bagfire {
namespace platform::ui {
class CanvasGroup;
class RectTransform;
class Text;
}

namespace PlayerUIInput {

class UIJoystick : public platform::Component,
                   public platform::ui::IPointerDownHandler,
                   public platform::ui::IDragHandler,
                   public platform::ui::IPointerUpHandler {
public:
    static constexpr const char* FIRST_PLAY_KEY = "FirstPlayGame_InputCanvas";
    static constexpr float OUTPUT_PER_SIZE = 2.5f;
    static constexpr float HINT_SCALE = 1.3f;
    static constexpr float HINT_PULSE_SECONDS = 0.9f;
    static constexpr int HINT_PULSES = 10;

    platform::ui::RectTransform* containerRect = nullptr;
    platform::ui::RectTransform* handleRect = nullptr;
    platform::ui::Text* MoveTip = nullptr;
    platform::ui::CanvasGroup* canvasGroup = nullptr;
    /// Kept from the view; the output does not read it.
    float joystickRange = 50;
    float magnitudeMultiplier = 1;
    bool invertXOutputValue = false;
    bool invertYOutputValue = false;
    platform::Vector2 MoveInput;

    void OnPointerDown(platform::ui::PointerEventData& e) override;
    void OnDrag(platform::ui::PointerEventData& e) override;
    void OnPointerUp(platform::ui::PointerEventData& e) override;
    /// Listens to the first match-state change after the start while the hint is armed.
    void CheckIsFirstPlayGame(MatchState state, bool leavingPause);
    /// The hint has been seen: stored, and its text cleared.
    void UpdateFistPlayGameState();

    platform::Vector2 FirstPos() const { return m_FirstPos; }
    bool HintArmed() const { return m_hintArmed; }

    template <class V>
    void Fields(V& v) {
        v("joystickRange", joystickRange);
        v("magnitudeMultiplier", magnitudeMultiplier);
        v("invertXOutputValue", invertXOutputValue);
        v("invertYOutputValue", invertYOutputValue);
    }
    std::unique_ptr<platform::Component> Clone() const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    platform::Vector2 m_FirstPos;
    bool m_hintArmed = false;
    platform::Tween m_hintPulse;
};

} // namespace PlayerUIInput
} // namespace bagfire

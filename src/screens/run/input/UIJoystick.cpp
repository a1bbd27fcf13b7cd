/*
 * Turns touches into MoveInput and shows the first-play hint. Awake finds the parts, Start hides
 * them and notes the resting place, and from then on the pointer events move, read and reset the
 * body. The hint is tied to one subscription, which Unsubscribe ends either at the first
 * match-state change or on destruction.
 */
#include "screens/run/input/UIJoystick.h"

#include "data/save/Prefs.h"
#include "framework/events/EventHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"

namespace bagfire::PlayerUIInput {

namespace ui = platform::ui;
using platform::Vector2;
using platform::Vector3;

std::unique_ptr<platform::Component> UIJoystick::Clone() const {
    auto c = std::make_unique<UIJoystick>();
    c->joystickRange = joystickRange;
    c->magnitudeMultiplier = magnitudeMultiplier;
    c->invertXOutputValue = invertXOutputValue;
    c->invertYOutputValue = invertYOutputValue;
    return c;
}

void UIJoystick::Awake() {
    if (platform::Transform* t = ui::FindUIChild(this, "Container")) containerRect = ui::RectTransform::Of(t->gameObject());
    if (platform::Transform* t = ui::FindUIChild(this, "Container/Handle", false))
        handleRect = ui::RectTransform::Of(t->gameObject());
    MoveTip = ui::FindUIChild<ui::Text>(this, "MoveTip");
    canvasGroup = GetComponent<ui::CanvasGroup>();
    // Added when the view has none, so that the later methods can use canvasGroup without a test.
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<ui::CanvasGroup>();
}

void UIJoystick::Start() {
    canvasGroup->alpha = 0;
    if (MoveTip) MoveTip->color.a = 0;
    // Noted before any press moves the body; OnPointerUp puts it back here.
    if (containerRect) m_FirstPos = containerRect->anchoredPosition();
    // A key that was never stored reads as 1 and counts as a first play.
    if (prefs::GetInt(FIRST_PLAY_KEY, 1) == 1) {
        m_hintArmed = true;
        EventHelper::onMatchStateChange.Add({this, &UIJoystick::CheckIsFirstPlayGame});
    }
}

void UIJoystick::OnDestroy() { Unsubscribe(); }

void UIJoystick::Unsubscribe() {
    // Reached from the hint and from OnDestroy; the flag keeps the listener from being removed
    // twice.
    if (!m_hintArmed) return;
    m_hintArmed = false;
    EventHelper::onMatchStateChange.Remove({this, &UIJoystick::CheckIsFirstPlayGame});
}

void UIJoystick::CheckIsFirstPlayGame(MatchState, bool) {
    Unsubscribe();
    canvasGroup->alpha = 1;
    if (!MoveTip) return;
    MoveTip->color = {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    // Ten passes of 0.9 s last 9 s; as they alternate in direction, the even count ends at the
    // starting scale.
    m_hintPulse = platform::Tweens::Scale(MoveTip->transform(), HINT_SCALE, HINT_PULSE_SECONDS)
                      .SetEase(platform::Ease::Linear)
                      .SetLoops(HINT_PULSES, platform::LoopType::Yoyo)
                      .SetRealTime(true);
}

void UIJoystick::OnPointerDown(ui::PointerEventData& e) {
    canvasGroup->alpha = 1;
    if (containerRect) containerRect->SetPosition(Vector3(e.position.x, e.position.y, 0));
    UpdateFistPlayGameState();
}

void UIJoystick::UpdateFistPlayGameState() {
    // The stored 0 keeps the next Start from arming the hint.
    prefs::SetInt(FIRST_PLAY_KEY, 0);
    if (MoveTip) MoveTip->SetText("");
}

void UIJoystick::OnDrag(ui::PointerEventData& e) {
    if (!containerRect) return;
    Vector2 p;
    // When the point cannot be converted, the last MoveInput stays in force.
    if (!ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(containerRect, e.position, e.pressEventCamera(), p))
        return;
    const Vector2 size = containerRect->rect().size();
    // On a body 200 wide, a drag of 40 gives 40 * 2.5 / 200 = 0.5. An axis without size is left
    // unscaled to avoid dividing by zero.
    if (size.x > 0) p.x *= OUTPUT_PER_SIZE / size.x;
    if (size.y > 0) p.y *= OUTPUT_PER_SIZE / size.y;
    MoveInput = Vector2(invertXOutputValue ? -p.x : p.x, invertYOutputValue ? -p.y : p.y) * magnitudeMultiplier;
    // The knob's up side points along the drag as the finger made it (flips aside).
    if (handleRect) handleRect->transform()->SetLocalRotation(-Vector2::SignedAngle(p, Vector2::up()));
}

void UIJoystick::OnPointerUp(ui::PointerEventData&) {
    MoveInput = Vector2::zero();
    canvasGroup->alpha = 0;
    if (containerRect) containerRect->SetAnchoredPosition(m_FirstPos);
}

} // namespace bagfire::PlayerUIInput

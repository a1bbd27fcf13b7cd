/*
 * Turns a pointer position or an assigned number into a value within the slider's range and shows
 * it by moving the anchors of the fill and the handle. Pointer input runs through UpdateDrag,
 * which makes a fraction from 0 to 1, and then SetNormalizedValue; Set clamps the result, stores
 * it, redraws and notifies last. The two rectangles are looked up from their paths on first use,
 * and the setters for them go through the same lookup first.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/UIView.h"

namespace bagfire::platform::ui {

using ui_detail::At;

RectTransform* Slider::fillRect() const {
    // One lookup serves both rectangles. The flag is set before it runs, so a path that finds
    // nothing is not tried again.
    if (!m_resolved) {
        m_resolved = true;
        if (Transform* t = ResolveUIReference(this, m_fillPath)) m_fill = t->GetComponent<RectTransform>();
        if (Transform* t = ResolveUIReference(this, m_handlePath)) m_handle = t->GetComponent<RectTransform>();
    }
    return m_fill.get();
}

RectTransform* Slider::handleRect() const {
    fillRect();
    return m_handle.get();
}

void Slider::SetFillRect(RectTransform* rt) {
    // The lookup has to be over before the assignment, or the first later call would replace this
    // rectangle with the one from the path.
    fillRect();
    m_fill = rt;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rt) {
    fillRect();
    m_handle = rt;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Fields writes m_value directly, so it may be out of range until this clamps it, without
    // telling listeners.
    Set(m_value, false);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // The limits may come in either order: a minimum of 10 with a maximum of 0 still clamps to
    // 0..10.
    float lo = std::min(m_min, m_max), hi = std::max(m_min, m_max);
    float c = Mathf::Clamp(v, lo, hi);
    if (m_wholeNumbers) c = Mathf::Round(c);  // halves go to even, as the engine rounds
    return c;
}

void Slider::SetMinValue(float v) {
    m_min = v;
    // Clamps the current value to the new range, which may change it and notify: a value of 2
    // becomes 5 when the minimum is raised to 5.
    Set(m_value, true);
}
void Slider::SetMaxValue(float v) {
    m_max = v;
    Set(m_value, true);
}
void Slider::SetWholeNumbers(bool v) {
    m_wholeNumbers = v;
    Set(m_value, true);
}

void Slider::Set(float v, bool notify) {
    float c = ClampValue(v);
    // Compares the clamped value, so pushing past an end already reached notifies nobody. The
    // redraw is still needed, as the range may have moved around an unchanged value.
    if (c == m_value) {
        UpdateVisuals();
        return;
    }
    m_value = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_value);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(m_min, m_max)) return 0;
    return Mathf::InverseLerp(m_min, m_max, m_value);
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(m_min, m_max, v)); }

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect()) {
        Vector2 amin = fill->anchorMin(), amax = fill->anchorMax();
        // A filled image shows the value by its fill and covers the whole track.
        if (auto* image = fill->GetComponent<Image>(); image && image->type == Image::Type::Filled) {
            image->SetFillAmount(n);
            At(amin, a) = 0;
            At(amax, a) = 1;
        } else if (reversed()) {
            // Fills from the far end: at 0.25 the fill spans 0.75 to 1.
            At(amin, a) = 1 - n;
            At(amax, a) = 1;
        } else {
            At(amin, a) = 0;
            At(amax, a) = n;
        }
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = handleRect()) {
        Vector2 amin = handle->anchorMin(), amax = handle->anchorMax();
        // Both anchors get the same number, so the handle sits at a point and does not stretch
        // along the track.
        At(amin, a) = At(amax, a) = reversed() ? 1 - n : n;
        handle->SetAnchors(amin, amax);
    }
}

void Slider::UpdateDrag(Vector2 screenPoint) {
    // The handle moves within its parent (the handle area); without one, within the slider.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect(); h && h->transform()->parent()) area = RectTransform::Of(h->transform()->parent()->gameObject());
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    Vector2 local = area->ScreenPointToLocal(screenPoint);
    Rect r = area->rect();
    int a = axis();
    float size = At(r.size(), a);
    // A track without length gives no fraction, so the value stays as it is.
    if (size <= 0) return;
    // Measured from the low edge: with that at -50 and a length of 200, a local 0 gives 0.25.
    float t = Mathf::Clamp01((At(local, a) - At(r.min(), a)) / size);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsActive() && IsInteractable()) UpdateDrag(eventData.position);
}

void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsActive() && IsInteractable()) UpdateDrag(eventData.position);
}

} // namespace bagfire::platform::ui

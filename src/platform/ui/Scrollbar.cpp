/*
 * Turns a stored position into handle anchors, and pointer positions back into a value. Code and
 * drags both change the value through Set, which compares the snapped value before and after, so
 * moving within one stop does not notify. A press on the handle records where it was grabbed, and
 * later drags subtract that offset.
 */
#include "platform/ui/Scrollbar.h"

#include <cmath>

#include "platform/ui/UIView.h"

namespace bagfire::platform::ui {

using ui_detail::At;

RectTransform* Scrollbar::handleRect() const {
    if (!m_resolved) {
        m_resolved = true;
        if (!m_handle)
            if (Transform* t = ResolveUIReference(this, m_handlePath)) m_handle = t->GetComponent<RectTransform>();
    }
    return m_handle.get();
}

void Scrollbar::SetHandleRect(RectTransform* rt) {
    m_handle = rt;
    // Keeps a null handle null, where handleRect would otherwise look up the stored path.
    m_resolved = true;
    UpdateVisuals();
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    // Brings a loaded value into 0..1 without telling listeners.
    Set(m_value, false);
    UpdateVisuals();
}

float Scrollbar::value() const {
    float v = Mathf::Clamp01(m_value);
    // With 5 steps, 0.3 becomes 1.2, rounds to 1 and gives 0.25. A single step would divide by
    // zero.
    if (m_steps > 1) v = std::round(v * (m_steps - 1)) / (m_steps - 1);
    return v;
}

void Scrollbar::SetSize(float v) {
    m_size = Mathf::Clamp01(v);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int n) {
    m_steps = n < 0 ? 0 : n;
    Set(m_value, true);
}

void Scrollbar::Set(float v, bool notify) {
    float before = value();
    m_value = Mathf::Clamp01(v);
    float now = value();
    UpdateVisuals();
    if (notify && now != before) onValueChanged.Invoke(now);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect();
    if (!handle) return;
    // The handle slides over the part of the bar it does not cover.
    float movement = value() * (1 - m_size);
    // With value 0.25 and size 0.2 the movement is 0.2: the handle spans 0.2 to 0.4, or 0.6 to 0.8
    // when reversed.
    int a = axis();
    Vector2 amin = handle->anchorMin(), amax = handle->anchorMax();
    if (reversed()) {
        At(amin, a) = 1 - movement - m_size;
        At(amax, a) = 1 - movement;
    } else {
        At(amin, a) = movement;
        At(amax, a) = movement + m_size;
    }
    handle->SetAnchors(amin, amax);
}

void Scrollbar::DragTo(Vector2 screenPoint) {
    RectTransform* handle = handleRect();
    RectTransform* area = nullptr;
    // The handle's anchors are shares of its parent, so the pointer is measured there; the bar's
    // own rectangle is the fallback.
    if (handle && handle->transform()->parent()) area = RectTransform::Of(handle->transform()->parent()->gameObject());
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    Rect r = area->rect();
    int a = axis();
    float free = At(r.size(), a) * (1 - m_size);
    // A handle that fills the bar has no travel to divide by.
    if (free <= 0) return;
    Vector2 local = area->ScreenPointToLocal(screenPoint) - m_grabOffset;
    // Where the handle's lower edge would sit, as a share of the free travel.
    float handleStart = At(local, a) - At(r.min(), a) - At(r.size(), a) * m_size * 0.5f;
    // On an area of 0..100 with size 0.2, a pointer at 50 puts the handle's start at 40 of 80 free
    // units, so t is 0.5.
    float t = Mathf::Clamp01(handleStart / free);
    SetValue(reversed() ? 1 - t : t);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    // Cleared first, so a press beside the handle centres it on the pointer.
    m_grabOffset = {};
    RectTransform* handle = handleRect();
    if (!handle || !IsActive() || !IsInteractable()) return;
    // Grabbing the handle keeps the finger where it took it; a press beside it jumps there.
    if (handle->ContainsScreenPoint(eventData.position)) {
        Vector2 local = handle->ScreenPointToLocal(eventData.position);
        m_grabOffset = local - handle->rect().center();
    } else {
        DragTo(eventData.position);
    }
}

void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (IsActive() && IsInteractable()) DragTo(eventData.position);
}

} // namespace bagfire::platform::ui

/*
 * Keeps the content, the viewport and up to two scrollbars in step, measuring in the viewport's
 * local space, with axis 0 for x and 1 for y. GetBounds is the common measurement behind
 * positions, clamping and handle sizes. Drags move the content from a recorded start, and a bar
 * moves it through the listener made in Link. LateUpdate then pulls stray content back, updates
 * the bars and reports a changed position.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/ui/Scrollbar.h"
#include "platform/ui/UIView.h"

namespace bagfire::platform::ui {

using ui_detail::At;

RectTransform* ScrollRect::content() const {
    if (!m_resolved) {
        // Set before the lookups, so a path that finds nothing is not tried again. References
        // already set by code win over the paths.
        m_resolved = true;
        if (!m_content)
            if (Transform* t = ResolveUIReference(this, m_contentPath)) m_content = t->GetComponent<RectTransform>();
        if (!m_viewport)
            if (Transform* t = ResolveUIReference(this, m_viewportPath)) m_viewport = t->GetComponent<RectTransform>();
        for (int a = 0; a < 2; ++a)
            if (!m_bars[a])
                if (Transform* t = ResolveUIReference(this, m_barPaths[a])) Link(a, t->GetComponent<Scrollbar>());
    }
    return m_content.get();
}

RectTransform* ScrollRect::viewport() const {
    // Called for its side effect: it resolves the viewport and the bars too.
    content();
    return m_viewport ? m_viewport.get() : GetComponent<RectTransform>();
}

Scrollbar* ScrollRect::horizontalScrollbar() const {
    content();
    return m_bars[0].get();
}

Scrollbar* ScrollRect::verticalScrollbar() const {
    content();
    return m_bars[1].get();
}

void ScrollRect::Link(int axis, Scrollbar* bar) const {
    // Without this a replaced bar would go on scrolling the same axis.
    if (Scrollbar* old = m_bars[axis].get()) old->onValueChanged.RemoveListener(m_barListeners[axis]);
    m_bars[axis] = bar;
    m_barListeners[axis] = 0;
    if (!bar) return;
    // The listener tests its Ref on each call and does nothing once that reads null. The
    // const_cast is needed because the const getters link bars while resolving.
    Ref<ScrollRect> self(const_cast<ScrollRect*>(this));
    m_barListeners[axis] = bar->onValueChanged.AddListener([self, axis](float v) {
        if (self) self->SetNormalizedPosition(v, axis);
    });
}

// The bars may outlive this view, so its listeners are taken off them.
void ScrollRect::OnDestroy() {
    Link(0, nullptr);
    Link(1, nullptr);
}

void ScrollRect::UpdateScrollbars() {
    Bounds view, cb;
    if (!GetBounds(view, cb)) return;
    for (int a = 0; a < 2; ++a) {
        Scrollbar* bar = m_bars[a].get();
        if (!bar) continue;
        float cs = At(cb.size(), a);
        // The handle covers the visible share: a view of 200 over content of 800 gives 0.25.
        // Content without extent fills the bar instead of dividing by zero.
        bar->SetSize(cs > 0 ? Mathf::Clamp01(At(view.size(), a) / cs) : 1.0f);
        // With a notification the bar's listener would scroll the content in answer to its own
        // position.
        bar->SetValueWithoutNotify(NormalizedPosition(a));
    }
}

bool ScrollRect::GetBounds(Bounds& view, Bounds& contentBounds) const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return false;
    Rect vr = v->rect();
    view = {vr.min(), vr.max()};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    // The box around all four corners also holds for content that is rotated against the viewport.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (auto& w : corners) {
        Vector3 p = v->transform()->InverseTransformPoint(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view is treated as view-sized, around its pivot.
    Vector2 size = hi - lo;
    Vector2 centre = (lo + hi) / 2.0f;
    Vector2 excess = view.size() - size;
    Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        if (At(excess, a) > 0) {
            // Grows the box so that the pivot keeps its place. With a view of 0..100 and content
            // at 0..60 with pivot 0, the excess is 40 and the centre moves from 30 to 50, which
            // gives 0..100.
            At(centre, a) -= At(excess, a) * (At(pivot, a) - 0.5f);
            At(size, a) = At(view.size(), a);
        }
    }
    contentBounds = {centre - size / 2.0f, centre + size / 2.0f};
    return true;
}

float ScrollRect::NormalizedPosition(int axis) const {
    Bounds view, cb;
    if (!GetBounds(view, cb)) return 0;
    float cs = At(cb.size(), axis), vs = At(view.size(), axis);
    // Nothing is hidden here, so the division below would be by zero or by almost nothing; the
    // answer is just one end or the other.
    if (cs <= vs || Mathf::Approximately(cs, vs)) return At(view.min, axis) > At(cb.min, axis) ? 1.0f : 0.0f;
    return (At(view.min, axis) - At(cb.min, axis)) / (cs - vs);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    Bounds view, cb;
    RectTransform* c = content();
    if (!c || !GetBounds(view, cb)) return;
    float hidden = At(cb.size(), axis) - At(view.size(), axis);
    // The inverse of NormalizedPosition. With a view of 0..100, content 400 long and value 0.5,
    // 300 is hidden and the content's lower edge belongs at -150.
    float targetMin = At(view.min, axis) - value * hidden;
    Vector2 ap = c->anchoredPosition();
    float next = At(ap, axis) + targetMin - At(cb.min, axis);
    // Tiny differences are dropped, so rounding does not keep nudging the content.
    if (std::fabs(At(ap, axis) - next) > 0.01f) {
        At(ap, axis) = next;
        c->SetAnchoredPosition(ap);
    }
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds view, cb;
    if (!GetBounds(view, cb)) return offset;
    Vector2 min = cb.min, max = cb.max;
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        // A negative minOffset is a gap at the left, a positive maxOffset one at the right. In a
        // view of 0..100, content at 20..320 gives a minOffset of -20 and is moved back by that
        // much.
        float maxOffset = view.max.x - max.x, minOffset = view.min.x - min.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        float maxOffset = view.max.y - max.y, minOffset = view.min.y - min.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    if (!horizontal) position.x = cur.x;
    if (!vertical) position.y = cur.y;
    if (position == cur) return;
    c->SetAnchoredPosition(position);
    // The position is applied first because CalculateOffset measures where the content really is;
    // the correction follows as a second step.
    Vector2 offset = CalculateOffset({});
    if (offset != Vector2{}) c->SetAnchoredPosition(c->anchoredPosition() + offset);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v || !isActiveAndEnabled()) return;
    m_dragging = true;
    // From the press, not from where the drag threshold was crossed, so the content stays under the finger.
    m_pointerStartLocal = v->ScreenPointToLocal(eventData.pressPosition);
    m_contentStart = c->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!m_dragging || !isActiveAndEnabled()) return;
    RectTransform* v = viewport();
    if (!v) return;
    Vector2 local = v->ScreenPointToLocal(eventData.position);
    // Uses the whole travel since the press rather than the step since the last event, so clamping
    // at an edge does not shift the content against the pointer for the rest of the drag.
    SetContentAnchoredPosition(m_contentStart + (local - m_pointerStartLocal));
}

void ScrollRect::OnEndDrag(PointerEventData&) { m_dragging = false; }

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    // Catches content that was moved or resized by other means. During a drag
    // SetContentAnchoredPosition does the clamping.
    if (!m_dragging) {
        Vector2 offset = CalculateOffset({});
        if (offset != Vector2{}) c->SetAnchoredPosition(c->anchoredPosition() + offset);
    }
    UpdateScrollbars();
    Vector2 n = normalizedPosition();
    if (n != m_lastNormalized) {
        // The initial -1, -1 means no position is known yet, so the first one is stored without
        // telling the listeners.
        bool first = m_lastNormalized == Vector2{-1, -1};
        m_lastNormalized = n;
        if (!first) onValueChanged.Invoke(n);
    }
}

} // namespace bagfire::platform::ui

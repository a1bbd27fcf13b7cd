#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/render/Screen.h"

namespace bagfire::platform::ui {

using ui_detail::At;
using ui_detail::Mul;

namespace {
Vector2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }
Rect ScreenSpace() { return {0, 0, ScreenSize().x, ScreenSize().y}; }
} // namespace

ui_detail::RectKey ui_detail::CurrentRectKey() {
    return {g_rectRevision, Transform::HierarchyRevision(), Screen::width(), Screen::height()};
}

// A rectangle added or taken away changes the parent space of the ones below it;
// switching one on or off changes only what is drawn.
void RectTransform::Awake() {
    ui_detail::RectsChanged();
    ui_detail::DrawOrderChanged();
}
void RectTransform::OnEnable() { ui_detail::DrawOrderChanged(); }
void RectTransform::OnDisable() { ui_detail::DrawOrderChanged(); }
void RectTransform::OnDestroy() {
    ui_detail::RectsChanged();
    ui_detail::DrawOrderChanged();
}

RectTransform::RectTransform(const RectTransform& o)
    : Component(o),
      m_anchorMin(o.m_anchorMin),
      m_anchorMax(o.m_anchorMax),
      m_pivot(o.m_pivot),
      m_sizeDelta(o.m_sizeDelta),
      m_anchoredPosition(o.anchoredPosition()) {}

RectTransform* RectTransform::Of(const GameObject* go) { return go ? go->GetComponent<RectTransform>() : nullptr; }
RectTransform* RectTransform::Of(const Component* c) { return c ? Of(c->gameObject()) : nullptr; }

// Layout asks these for every rectangle up the chain, many times a frame; they only
// change when the parent or the components of an object do.
RectTransform* RectTransform::ParentRect() const {
    Transform* t = transform();
    Transform* p = t ? t->parent() : nullptr;
    if (!p) return nullptr;
    const uint64_t revision = p->gameObject()->componentRevision();
    if (p != m_parentKey || revision != m_parentRevision) {
        m_parentKey = p;
        m_parentRevision = revision;
        m_parentRect = p->GetComponent<RectTransform>();
    }
    return m_parentRect;
}

const Canvas* RectTransform::DrivingCanvas() const {
    const GameObject* go = gameObject();
    if (!go) return nullptr;
    if (go->componentRevision() != m_canvasRevision) {
        m_canvasRevision = go->componentRevision();
        m_canvas = go->GetComponent<Canvas>();
    }
    return (m_canvas && m_canvas->isRootCanvas()) ? m_canvas : nullptr;
}

Rect RectTransform::ParentSpace() const {
    if (RectTransform* p = ParentRect()) return p->rect();
    return ScreenSpace();
}

Rect RectTransform::rect() const {
    // A root canvas covers the screen: no need to look up.
    return DrivingCanvas() ? RectWithin({}) : RectWithin(Refreshed());
}

Rect RectTransform::RectWithin(const Rect& parent) const {
    Vector2 size;
    if (const Canvas* c = DrivingCanvas()) {
        float s = c->scaleFactor();
        size = ScreenSize() / (s > 0 ? s : 1.0f);
    } else {
        size = Mul(m_anchorMax - m_anchorMin, parent.size()) + m_sizeDelta;
    }
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    Vector2 amin{pr.x + m_anchorMin.x * pr.width, pr.y + m_anchorMin.y * pr.height};
    Vector2 amax{pr.x + m_anchorMax.x * pr.width, pr.y + m_anchorMax.y * pr.height};
    return amin + Mul(amax - amin, m_pivot);
}

void RectTransform::Adopt(const Rect* parent) const {
    if (!m_applied || !transform() || DrivingCanvas()) return;
    Vector3 lp = transform()->localPosition();
    if (lp == m_appliedLocal) return;
    // Moved by someone else. After a re-parent that kept the world position the
    // new parent's anchors are the reference; otherwise the ones we last used.
    Vector2 ref = transform()->parent() == m_appliedParent ? m_appliedReference
                  : parent                                 ? AnchorReference(*parent)
                                                           : AnchorReference(ParentSpace());
    m_anchoredPosition = Vector2{lp.x, lp.y} - ref;
    m_appliedLocal = lp;
}

void RectTransform::Apply(const Rect& parent) const {
    Transform* t = transform();
    if (!t) return;
    // Only what differs is written: a Transform written stamps itself as moved for
    // the systems that mirror poses.
    if (const Canvas* c = DrivingCanvas()) {
        float s = c->scaleFactor();
        Vector2 centre = ScreenSize() / 2.0f;
        const Vector3 at{centre.x, centre.y, t->position().z};
        if (t->position() != at) t->SetPosition(at);
        if (t->localScale() != Vector3{s, s, 1}) t->SetLocalScale({s, s, 1});
        if (t->localRotation() != 0) t->SetLocalRotation(0);
        m_appliedReference = {};
    } else {
        m_appliedReference = AnchorReference(parent);
        Vector3 lp = t->localPosition();
        Vector2 p = m_appliedReference + m_anchoredPosition;
        if (lp.x != p.x || lp.y != p.y) t->SetLocalPosition({p.x, p.y, lp.z});
    }
    m_applied = true;
    m_appliedLocal = t->localPosition();
    m_appliedParent = t->parent();
}

// Rectangles depend on the parents' fields only, never on what Adopt and Apply
// write, so each one up the chain is worked out once on the way down, and kept
// while nothing a rectangle depends on has changed (the queries of a frame's
// raycasts and draws then cost a comparison each).
Rect RectTransform::Refreshed() const {
    const ui_detail::RectKey key = ui_detail::CurrentRectKey();
    if (key == m_freshKey) {
        // Only a move of this Transform by other code can have happened: take it over.
        const Transform* t = transform();
        if (t && t->localPosition() != m_appliedLocal) {
            Adopt(&m_parentSpace);
            Apply(m_parentSpace);
        }
        return m_parentSpace;
    }
    Rect parent = ScreenSpace();
    if (const RectTransform* p = ParentRect()) parent = p->RectWithin(p->Refreshed());
    Adopt(&parent);
    Apply(parent);
    m_parentSpace = parent;
    m_freshKey = key;
    return parent;
}

void RectTransform::Refresh() const { Refreshed(); }

Vector2 RectTransform::anchoredPosition() const {
    Adopt();
    return m_anchoredPosition;
}

void RectTransform::Reshape(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                            Vector2 anchoredPosition) {
    const Rect parent = Refreshed();
    const bool shape = anchorMin != m_anchorMin || anchorMax != m_anchorMax || pivot != m_pivot || sizeDelta != m_sizeDelta;
    if (!shape && anchoredPosition == m_anchoredPosition) return;
    m_anchorMin = anchorMin;
    m_anchorMax = anchorMax;
    m_pivot = pivot;
    m_sizeDelta = sizeDelta;
    m_anchoredPosition = anchoredPosition;
    if (shape) {
        // The rectangles below are worked out again; this one's parent space stays.
        ui_detail::RectsChanged();
        m_freshKey = ui_detail::CurrentRectKey();
    }
    Apply(parent);
}

void RectTransform::SetAnchorMin(Vector2 v) { Reshape(v, m_anchorMax, m_pivot, m_sizeDelta, anchoredPosition()); }
void RectTransform::SetAnchorMax(Vector2 v) { Reshape(m_anchorMin, v, m_pivot, m_sizeDelta, anchoredPosition()); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) { Reshape(min, max, m_pivot, m_sizeDelta, anchoredPosition()); }
void RectTransform::SetPivot(Vector2 v) { Reshape(m_anchorMin, m_anchorMax, v, m_sizeDelta, anchoredPosition()); }
void RectTransform::SetSizeDelta(Vector2 v) { Reshape(m_anchorMin, m_anchorMax, m_pivot, v, anchoredPosition()); }
void RectTransform::SetAnchoredPosition(Vector2 v) { Reshape(m_anchorMin, m_anchorMax, m_pivot, m_sizeDelta, v); }
void RectTransform::Stretch() { Reshape({0, 0}, {1, 1}, m_pivot, {0, 0}, {0, 0}); }

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(m_sizeDelta, m_pivot); }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(m_sizeDelta, Vector2{1, 1} - m_pivot); }

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    Reshape(m_anchorMin, m_anchorMax, m_pivot, m_sizeDelta - offset,
            m_anchoredPosition + Mul(offset, Vector2{1, 1} - m_pivot));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    Reshape(m_anchorMin, m_anchorMax, m_pivot, m_sizeDelta + offset, m_anchoredPosition + Mul(offset, m_pivot));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect parent = Refreshed();
    int a = static_cast<int>(axis);
    Vector2 sizeDelta = m_sizeDelta;
    At(sizeDelta, a) = size - At(parent.size(), a) * (At(m_anchorMax, a) - At(m_anchorMin, a));
    Reshape(m_anchorMin, m_anchorMax, m_pivot, sizeDelta, m_anchoredPosition);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Refreshed();
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    Vector2 amin = m_anchorMin, amax = m_anchorMax, sizeDelta = m_sizeDelta, pos = m_anchoredPosition;
    At(amin, axis) = anchor;
    At(amax, axis) = anchor;
    At(sizeDelta, axis) = size;
    float pivot = At(m_pivot, axis);
    At(pos, axis) = end ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    Reshape(amin, amax, m_pivot, sizeDelta, pos);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = RectWithin(Refreshed());
    Transform* t = transform();
    Vector3 local[4] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
    for (int i = 0; i < 4; ++i) corners[i] = t ? t->TransformPoint(local[i]) : local[i];
}

Rect RectTransform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Vector3 RectTransform::position() const {
    Refresh();
    return transform() ? transform()->position() : Vector3{};
}

void RectTransform::SetPosition(Vector3 worldPosition) {
    Refresh();
    if (transform()) transform()->SetPosition(worldPosition);
    Adopt();
}

Vector2 RectTransform::ScreenPointToLocal(Vector2 screenPoint) const {
    Refresh();
    Transform* t = transform();
    if (!t) return screenPoint;
    Vector3 p = t->InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    return {p.x, p.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    // A rectangle shrunk to nothing (scaled to 0 on an axis, as a panel closed by a scale
    // tween is) covers no point; undoing the scale would map every point onto it.
    if (const Transform* t = transform()) {
        const Vector3 scale = t->lossyScale();
        if (scale.x == 0.0f || scale.y == 0.0f) return false;
    }
    Vector2 p = ScreenPointToLocal(screenPoint);
    Rect r = rect();
    // Both edges count, so a point on the seam of two touching cells hits one of them either way.
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

} // namespace bagfire::platform::ui

/*
 * Gives drawable UI objects their hit test, canvas lookup and final colour. A hit test goes from
 * cheap to exact: flags first, then a cached screen box, then the rectangle's own check.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bagfire::platform::ui {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Graphic::OnEnable() { ui_detail::DrawOrderChanged(); }
void Graphic::OnDisable() { ui_detail::DrawOrderChanged(); }

RectTransform* Graphic::rectTransform() const {
    const GameObject* go = gameObject();
    if (!go) return nullptr;
    // The pointer is cached per component revision, so adding or removing a component forces a
    // fresh lookup before the old pointer is used again.
    if (go->componentRevision() != m_rectRevision) {
        m_rectRevision = go->componentRevision();
        m_rect = go->GetComponent<RectTransform>();
    }
    return m_rect;
}

Canvas* Graphic::canvas() const {
    // Starts at the graphic's own object and skips disabled canvases, so an enabled one further up
    // can still be found.
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

bool Graphic::MayContain(const RectTransform& rt, Vector2 p) const {
    const Transform* t = transform();
    const ui_detail::RectKey key = ui_detail::CurrentRectKey();
    if (m_boundsKey != key || !t || t->ChangedSince(m_boundsClock)) {
        m_bounds = rt.worldRect();  // may bring Transforms up to date first
        // Read after worldRect(), since a clock value taken earlier could make the box look stale
        // on the next call.
        m_boundsClock = Transform::Clock();
        m_boundsKey = ui_detail::CurrentRectKey();
    }
    // A margin so that float noise between the box and the exact test never turns a hit away.
    constexpr float MARGIN = 0.5f;
    return p.x >= m_bounds.xMin() - MARGIN && p.x <= m_bounds.xMax() + MARGIN && p.y >= m_bounds.yMin() - MARGIN &&
           p.y <= m_bounds.yMax() + MARGIN;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    RectTransform* rt = rectTransform();
    return rt && MayContain(*rt, screenPoint) && rt->ContainsScreenPoint(screenPoint);
}

Color Graphic::drawColor() const {
    Color c = color * stateTint;
    // Groups scale alpha only: 0.8 under a gathered alpha of 0.5 draws at 0.4.
    c.a *= CanvasGroup::Gather(gameObject()).alpha;
    return c;
}

} // namespace bagfire::platform::ui

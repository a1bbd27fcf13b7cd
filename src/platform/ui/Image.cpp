/*
 * Works out the part of the rectangle that a linear fill covers, and fits the rectangle to its
 * sprite's size.
 */
#include "platform/ui/Image.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRenderer.h"
#include "platform/render/Image.h"

namespace bagfire::platform::ui {

Rect Image::FilledLocalRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (type != Type::Filled) return r;
    float f = m_fillAmount;
    if (fillMethod == FillMethod::Horizontal) {
        float w = r.width * f;
        // With x 10, width 200 and fill 0.25, w is 50: origin 1 starts at 160, any other at 10.
        return fillOrigin == 1 ? Rect{r.xMax() - w, r.y, w, r.height} : Rect{r.x, r.y, w, r.height};
    }
    if (fillMethod == FillMethod::Vertical) {
        float h = r.height * f;
        return fillOrigin == 1 ? Rect{r.x, r.yMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h};
    }
    return r;
}

bool Image::SetNativeSize() {
    auto s = UIRenderer::ResolveSprite(sprite);
    RectTransform* rt = rectTransform();
    if (!s || !rt) return false;
    // With both anchors on one point, sizeDelta is the full size; between stretched anchors it
    // would be added to their span.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({s->rect.width, s->rect.height});
    return true;
}

} // namespace bagfire::platform::ui

#include "platform/ui/Image.h"

#include "platform/ui/RectTransform.h"

namespace bagfire::platform::ui {

Rect Image::FilledLocalRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (type != Type::Filled) return r;
    float f = m_fillAmount;
    if (fillMethod == FillMethod::Horizontal) {
        float w = r.width * f;
        return fillOrigin == 1 ? Rect{r.xMax() - w, r.y, w, r.height} : Rect{r.x, r.y, w, r.height};
    }
    if (fillMethod == FillMethod::Vertical) {
        float h = r.height * f;
        return fillOrigin == 1 ? Rect{r.x, r.yMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h};
    }
    return r;
}

} // namespace bagfire::platform::ui

#include "platform/ui/LayoutElement.h"

#include <algorithm>
#include <functional>

#include "platform/ui/RectTransform.h"

namespace bagfire::platform::ui {

namespace LayoutUtility {

namespace {
/// The value of the highest-priority element that sets the property (>= 0); the
/// largest among equals.
float Property(const RectTransform* rect, const std::function<float(const ILayoutElement&)>& get, float def) {
    if (!rect || !rect->gameObject()) return def;
    GameObject* go = rect->gameObject();
    float best = def;
    int bestPriority = INT32_MIN;
    for (int i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* e = ComponentCast<ILayoutElement>(c);
        if (!e) continue;
        float v = get(*e);
        if (v < 0) continue;
        int p = e->layoutPriority();
        if (p > bestPriority) {
            bestPriority = p;
            best = v;
        } else if (p == bestPriority && v > best) {
            best = v;
        }
    }
    return best;
}
} // namespace

float GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : Property(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float GetPreferredSize(const RectTransform* rect, int axis) {
    float pref = axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                           : Property(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    return std::max(GetMinSize(rect, axis), pref);
}

float GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : Property(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool IgnoresLayout(const RectTransform* rect) {
    if (!rect) return true;
    for (auto* e : rect->GetComponents<LayoutElement>())
        if (e->enabled() && e->ignoreLayout) return true;
    return false;
}

} // namespace LayoutUtility

} // namespace bagfire::platform::ui

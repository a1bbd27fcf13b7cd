/*
 * Answers what size an object wants by asking its active layout elements and choosing among them
 * by priority. The size getters all go through Property and differ only in the value they read.
 * AddSizeInputs is the counterpart for change detection: it records what those answers depend on,
 * so it has to keep in step with what Property and IgnoresLayout read.
 */
#include "platform/ui/LayoutElement.h"

#include <algorithm>
#include <climits>

#include "platform/ui/RectTransform.h"

namespace bagfire::platform::ui {

namespace LayoutUtility {

namespace {
/// The value of the highest-priority element that sets the property (>= 0); the
/// largest among equals.
template <class Get>
float Property(const RectTransform* rect, Get get, float def) {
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
        // Unset values drop out before priorities are compared. A LayoutElement (priority 1) with
        // minWidth -1 thus leaves a group's 80 (priority 0) in force, while a minWidth of 0 would
        // win and give 0.
        if (v < 0) continue;
        int p = e->layoutPriority();
        if (p > bestPriority) {
            // The first value found replaces the default even when it is smaller.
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
    // The two sizes may come from different elements: a minimum of 120 with a preferred 100 gives
    // 120.
    return std::max(GetMinSize(rect, axis), pref);
}

float GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : Property(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

// A missing rectangle counts as ignored. One enabled LayoutElement with the flag is enough,
// whatever its priority.
bool IgnoresLayout(const RectTransform* rect) {
    if (!rect) return true;
    const GameObject* go = rect->gameObject();
    for (int i = 0; go && i < go->componentCount(); ++i)
        if (auto* e = ComponentCast<LayoutElement>(go->GetComponentAt(i)); e && e->enabled() && e->ignoreLayout)
            return true;
    return false;
}

void AddSizeInputs(const RectTransform* rect, LayoutInputs& in) {
    const GameObject* go = rect ? rect->gameObject() : nullptr;
    if (!go) return;
    for (int i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        auto* e = ComponentCast<ILayoutElement>(c);
        if (!e) continue;
        // The address makes an added, removed or replaced element show up even if its values are
        // equal.
        in.Add(c);
        in.Add(c->isActiveAndEnabled());
        // Recorded next to the active state because IgnoresLayout looks at enabled alone, while
        // Property needs both.
        in.Add(c->enabled());
        e->AddSizeInputs(in);
    }
}

} // namespace LayoutUtility

// A field added to LayoutElement that affects layout belongs here too, or its change goes
// unnoticed.
void LayoutElement::AddSizeInputs(LayoutInputs& in) const {
    in.Add(ignoreLayout);
    in.Add(m_minWidth);
    in.Add(m_minHeight);
    in.Add(m_preferredWidth);
    in.Add(m_preferredHeight);
    in.Add(m_flexibleWidth);
    in.Add(m_flexibleHeight);
}

} // namespace bagfire::platform::ui

#include "platform/ui/LayoutRebuilder.h"

#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace bagfire::platform::ui {

namespace {

bool g_running = false;

struct Collected {
    std::vector<ILayoutElement*> elements;       // parents before children
    std::vector<ILayoutController*> controllers;  // parents before children; fitters first on an object
};

bool Takes(const Component* c) { return c && c->enabled() && !c->IsDestroyed(); }

void Collect(Transform* t, Collected& out) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->IsDestroyed()) return;
    // Fitters first on an object, then its groups: two passes over its components.
    for (int i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (!Takes(c)) continue;
        if (auto* e = ComponentCast<ILayoutElement>(c)) out.elements.push_back(e);
        if (auto* l = ComponentCast<ILayoutController>(c); l && ComponentCast<ContentSizeFitter>(c))
            out.controllers.push_back(l);
    }
    for (int i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (!Takes(c)) continue;
        if (auto* l = ComponentCast<ILayoutController>(c); l && !ComponentCast<ContentSizeFitter>(c))
            out.controllers.push_back(l);
    }
    for (Transform* child : t->children()) Collect(child, out);
}

void Run(RectTransform* root) {
    if (!root) return;
    // Kept between passes so that a frame's layout allocates nothing once warm
    // (passes never nest: g_running turns a nested request away).
    static Collected c;
    c.elements.clear();
    c.controllers.clear();
    Collect(root->transform(), c);
    if (c.controllers.empty()) return;
    for (auto it = c.elements.rbegin(); it != c.elements.rend(); ++it) (*it)->CalculateLayoutInputHorizontal();
    for (auto* l : c.controllers) l->SetLayoutHorizontal();
    for (auto it = c.elements.rbegin(); it != c.elements.rend(); ++it) (*it)->CalculateLayoutInputVertical();
    for (auto* l : c.controllers) l->SetLayoutVertical();
}

} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (g_running) return;  // a layout callback asking for layout: the running pass covers it
    g_running = true;
    Run(root);
    g_running = false;
}

void LayoutRebuilder::RebuildAll() {
    if (g_running) return;
    g_running = true;
    for (Canvas* c : Canvas::LayersInDrawOrder())
        if (c->isRootCanvas()) {
            auto* rt = c->GetComponent<RectTransform>();
            // Places the canvas on the screen even when nothing needs layout, so
            // code moving Transforms directly works in screen coordinates.
            if (rt) rt->Refresh();
            Run(rt);
        }
    g_running = false;
}

} // namespace bagfire::platform::ui

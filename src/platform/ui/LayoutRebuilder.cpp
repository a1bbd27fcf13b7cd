#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "platform/core/Reset.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace bagfire::platform::ui {

namespace {

bool g_running = false;
uint64_t g_passes = 0;

struct Collected {
    std::vector<ILayoutElement*> elements;       // parents before children
    std::vector<ILayoutController*> controllers;  // parents before children; fitters first on an object
};

struct Tracked {
    ILayoutController* controller;
    Component* owner;
};

std::vector<Tracked>& Live() {
    // Never freed: components leave it from OnDisable, which may run while statics are torn down.
    static std::vector<Tracked>* live = [] {
        auto* v = new std::vector<Tracked>();
        RegisterReset("ui.layout", [] { Live().clear(); });
        return v;
    }();
    return *live;
}

/// The inputs of the controller being checked, compared with its kept ones.
LayoutInputs& Scratch() {
    static LayoutInputs& scratch = *new LayoutInputs();
    return scratch;
}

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

bool HasLiveGroup(const Transform* t) {
    const GameObject* go = t->gameObject();
    for (int i = 0; i < go->componentCount(); ++i) {
        const Component* c = go->GetComponentAt(i);
        if (Takes(c) && ComponentCast<const LayoutGroup>(c)) return true;
    }
    return false;
}

/// Where a pass covering `owner` starts: its object, or the highest parent above it
/// whose layout group places the one below (a group reads its children's sizes).
/// Null when it is laid out by no canvas: outside every live root canvas, or on its
/// way out this frame (the layout walks neither).
RectTransform* LayoutRoot(const Component* owner) {
    if (!Takes(owner) || !owner->transform()) return nullptr;
    Transform* t = owner->transform();
    Canvas* top = nullptr;
    for (Transform* a = t; a; a = a->parent())
        if (auto* cv = a->GetComponent<Canvas>(); cv && cv->enabled()) top = cv;
    if (!top || !top->isActiveAndEnabled() || top->IsDestroyed()) return nullptr;
    const Transform* canvasTop = top->transform();
    for (Transform* a = t;; a = a->parent()) {
        if (a->gameObject()->IsDestroyed()) return nullptr;
        if (a == canvasTop) break;
    }
    Transform* root = t;
    while (root != canvasTop && root->parent() && HasLiveGroup(root->parent())) root = root->parent();
    return RectTransform::Of(root->gameObject());
}

} // namespace

bool LayoutRebuilder::InputsChanged(ILayoutController& controller) {
    if (!controller.m_laidOut) return true;
    LayoutInputs& now = Scratch();
    now.Clear();
    controller.AddPlacementInputs(now);
    return !(now == controller.m_lastInputs);
}

void LayoutRebuilder::Remember(ILayoutController& controller) {
    controller.m_lastInputs.Clear();
    controller.AddPlacementInputs(controller.m_lastInputs);
    controller.m_laidOut = true;
    controller.m_leftOut = false;
}

// Left out until the hierarchy or a canvas changes: asking again every frame would
// walk its parents every frame.
void LayoutRebuilder::LeftOut(ILayoutController& controller) {
    controller.m_leftOut = true;
    controller.m_leftOutKey = ui_detail::CurrentRectKey();
}

bool LayoutRebuilder::KnownLeftOut(const ILayoutController& controller) {
    return controller.m_leftOut && controller.m_leftOutKey == ui_detail::CurrentRectKey();
}

void LayoutRebuilder::Run(RectTransform* root) {
    if (!root) return;
    // Kept between passes so that a frame's layout allocates nothing once warm
    // (passes never nest: g_running turns a nested request away).
    static Collected c;
    c.elements.clear();
    c.controllers.clear();
    Collect(root->transform(), c);
    if (c.controllers.empty()) return;
    ++g_passes;
    // What the pass reads, as it stands before it. A pass that changes its own inputs
    // (a child's fitter resizing it after its group placed it) differs from them after,
    // so the next call runs it again, as a layout run every frame would, until one
    // changes nothing.
    for (auto* l : c.controllers) Remember(*l);
    for (auto it = c.elements.rbegin(); it != c.elements.rend(); ++it) (*it)->CalculateLayoutInputHorizontal();
    for (auto* l : c.controllers) l->SetLayoutHorizontal();
    for (auto it = c.elements.rbegin(); it != c.elements.rend(); ++it) (*it)->CalculateLayoutInputVertical();
    for (auto* l : c.controllers) l->SetLayoutVertical();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (g_running) return;  // a layout callback asking for layout: the running pass covers it
    g_running = true;
    Run(root);
    g_running = false;
}

void LayoutRebuilder::RebuildAll() {
    if (g_running) return;
    g_running = true;
    // Places the canvases on the screen even when nothing needs layout, so code
    // moving Transforms directly works in screen coordinates.
    for (Canvas* c : Canvas::Layers())
        if (c->isRootCanvas())
            if (auto* rt = c->GetComponent<RectTransform>()) rt->Refresh();
    std::vector<Tracked>& live = Live();
    for (size_t i = 0; i < live.size(); ++i) {
        ILayoutController& controller = *live[i].controller;
        if (KnownLeftOut(controller) || !InputsChanged(controller)) continue;
        RectTransform* root = LayoutRoot(live[i].owner);
        controller.m_laidOut = false;
        Run(root);
        // A controller the pass did not reach is not laid out by any canvas.
        if (!controller.m_laidOut) LeftOut(controller);
    }
    g_running = false;
}

void LayoutRebuilder::Track(ILayoutController* controller, Component* owner) {
    if (!controller) return;
    controller->m_laidOut = false;
    controller->m_leftOut = false;
    std::vector<Tracked>& live = Live();
    for (const Tracked& t : live)
        if (t.controller == controller) return;
    live.push_back({controller, owner});
}

void LayoutRebuilder::Untrack(ILayoutController* controller) {
    std::vector<Tracked>& live = Live();
    live.erase(std::remove_if(live.begin(), live.end(), [controller](const Tracked& t) { return t.controller == controller; }),
               live.end());
    if (controller) controller->m_laidOut = false;
}

uint64_t LayoutRebuilder::passCount() { return g_passes; }

} // namespace bagfire::platform::ui

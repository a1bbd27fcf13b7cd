/*
 * Tracks the enabled canvases, finds each one's root and scale, and sorts those that draw on their
 * own into layers. Enabling and disabling a canvas updates a shared registry and marks rectangles
 * and draw order as changed. Scale and root lookups are cached against revision keys or a copy of
 * their inputs, while the layer order is worked out on each call. Canvas groups are folded
 * separately by walking up the hierarchy.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRenderer.h"

namespace bagfire::platform::ui {

namespace {
struct CanvasRegistry {
    std::vector<Canvas*> live;
    long long counter = 0;
};

CanvasRegistry& Registry() {
    static CanvasRegistry* r = [] {
        auto* reg = new CanvasRegistry();
        // The reset replaces the contents and keeps the object, so the static pointer stays valid
        // and enable numbers start again from zero.
        RegisterReset("ui.canvases", [] { Registry() = CanvasRegistry{}; });
        return reg;
    }();
    return *r;
}

void EnsureLayoutHook() {
    // Hooks outlive the global reset, so one registration serves the whole process.
    static Subscription hook = Engine::AddHook(EnginePhase::AfterLateUpdate, [] { LayoutRebuilder::RebuildAll(); });
}
} // namespace

float Canvas::scaleFactor() const {
    // The component lookup is repeated only when the object's component revision has moved.
    if (const GameObject* go = gameObject(); go && go->componentRevision() != m_scalerRevision) {
        m_scalerRevision = go->componentRevision();
        m_scaler = go->GetComponent<CanvasScaler>();
    }
    // Only a root canvas listens to its scaler; a nested one falls through to its own factor, with
    // 1 in place of zero or less.
    if (isRootCanvas())
        if (const CanvasScaler* scaler = gameObject() ? m_scaler : nullptr; scaler && scaler->enabled())
            return scaler->ComputeScaleFactor();
    return m_scaleFactorValue > 0 ? m_scaleFactorValue : 1.0f;
}

void Canvas::SetScaleFactor(float s) {
    if (s == m_scaleFactorValue) return;
    m_scaleFactorValue = s;
    ui_detail::RectsChanged();
}

// Both answers change only with the hierarchy or a canvas switched on or off, which
// the rectangle key follows.
bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

Canvas* Canvas::rootCanvas() const {
    const ui_detail::RectKey key = ui_detail::CurrentRectKey();
    if (key == m_placeKey && m_root) return m_root;
    // The walk goes on to the top instead of stopping at the first hit, so the outermost enabled
    // ancestor wins. Without one, the canvas is its own root.
    Canvas* top = const_cast<Canvas*>(this);
    for (Transform* p = transform() ? transform()->parent() : nullptr; p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) top = c;
    m_root = top;
    m_placeKey = key;
    return top;
}

void Canvas::Awake() {
    EnsureLayoutHook();
    UIRenderer::EnsureInstalled();
    EventSystem::ConnectPointerInput();
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    ui_detail::RectsChanged();
    ui_detail::DrawOrderChanged();
    auto& r = Registry();
    // Each enabling takes a new, higher number, so among equal sorting orders the canvas enabled
    // last draws on top.
    m_enableOrder = ++r.counter;
    r.live.push_back(this);
    if (auto* rt = GetComponent<RectTransform>()) rt->Refresh();
}

void Canvas::OnDisable() {
    ui_detail::RectsChanged();
    ui_detail::DrawOrderChanged();
    auto& v = Registry().live;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

std::vector<Canvas*> Canvas::LayersInDrawOrder() { return Layers(); }

// The returned list is overwritten by the next call; use LayersInDrawOrder for a copy that lasts.
const std::vector<Canvas*>& Canvas::Layers() {
    // Worked out on every call (sorting orders are plain fields), into a list kept
    // between calls; an insertion sort, stable and without a buffer, as there are few.
    static std::vector<Canvas*> out;
    out.clear();
    for (Canvas* c : Registry().live)
        if (c->isActiveAndEnabled() && !c->IsDestroyed() && c->sortsOnItsOwn()) out.push_back(c);
    auto below = [](const Canvas* a, const Canvas* b) {
        // Overlay canvases draw over everything else.
        bool ao = a->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay;
        bool bo = b->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay;
        // When just one of the two is an overlay, the other goes below, whatever their sorting
        // orders.
        if (ao != bo) return !ao;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->m_enableOrder < b->m_enableOrder;
    };
    // Orders 5, 0, 3 become 0, 5, 3 and then 0, 3, 5. Equal entries are never moved past each
    // other.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t j = i;
        for (; j > 0 && below(c, out[j - 1]); --j) out[j] = out[j - 1];
        out[j] = c;
    }
    return out;
}

void Canvas::ForceUpdateCanvases() { LayoutRebuilder::RebuildAll(); }

float CanvasScaler::ComputeScaleFactor() const {
    if (m_uiScaleMode == ScaleMode::ConstantPixelSize) return m_scaleFactor > 0 ? m_scaleFactor : 1.0f;
    const Vector2 referenceResolution = m_referenceResolution;
    // Guards the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Holds everything the result depends on, so a changed setting or screen size misses the cache
    // without any notification.
    const Inputs now{m_uiScaleMode,        referenceResolution, m_screenMatchMode, m_matchWidthOrHeight,
                     m_scaleFactor,        Screen::width(),     Screen::height()};
    if (m_haveLast && now == m_lastInputs) return m_lastScale;
    float w = static_cast<float>(now.width), h = static_cast<float>(now.height);
    float scale = 1.0f;
    switch (m_screenMatchMode) {
        // For a 1600x1200 screen and an 800x400 reference the ratios are 2 and 3: Expand takes 2,
        // Shrink takes 3.
        case ScreenMatchMode::Expand: scale = std::min(w / referenceResolution.x, h / referenceResolution.y); break;
        case ScreenMatchMode::Shrink: scale = std::max(w / referenceResolution.x, h / referenceResolution.y); break;
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            float lw = std::log2(w / referenceResolution.x);
            float lh = std::log2(h / referenceResolution.y);
            float m = Mathf::Clamp01(m_matchWidthOrHeight);
            // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and
            // 0.5 at an even match give 1, where a plain average would give 1.25.
            scale = std::pow(2.0f, lw + (lh - lw) * m);
        }
    }
    m_lastInputs = now;
    m_lastScale = scale;
    m_haveLast = true;
    return scale;
}

CanvasGroup::Effect CanvasGroup::Gather(const GameObject* go) {
    Effect e;
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            // A disabled group is skipped before its ignoreParentGroups is looked at, so it cannot
            // cut off the groups above it.
            if (!g->enabled()) continue;
            // Alphas multiply, so two nested groups at 0.5 give 0.25, while a single false is
            // enough to clear either flag.
            e.alpha *= g->alpha;
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            // The group's own values are already included; whatever comes after it in the walk is
            // left out.
            if (g->ignoreParentGroups) return e;
        }
    }
    return e;
}

} // namespace bagfire::platform::ui

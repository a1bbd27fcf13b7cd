#include "platform/ui/UIDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/ArmatureComponent.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/UIEffects.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasure.h"

namespace bagfire::platform::ui {

namespace {

/// Something the UI draws: a graphic, or a figure or particle system.
struct Drawn {
    Graphic* graphic = nullptr;
    Renderer2D* renderer = nullptr;
    Canvas* layer = nullptr;
};

bool IsUIRenderer(const Component* c) {
    return ComponentCast<const ArmatureComponent>(c) || ComponentCast<const ParticleSystem>(c);
}

// An object's components draw in the order they sit on it, so a particle system
// added after an image sparkles over it.
void Walk(Transform* t, Canvas* layer, std::vector<Drawn>& out, bool isLayerRoot, bool withRenderers) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->IsDestroyed()) return;
    if (!isLayerRoot)
        if (auto* c = go->GetComponent<Canvas>(); c && c->enabled() && c->sortsOnItsOwn()) return;  // its own layer
    for (int i = 0; Component* c = go->GetComponentAt(i); ++i) {
        if (!c->enabled() || c->IsDestroyed()) continue;
        if (auto* g = ComponentCast<Graphic>(c)) out.push_back({g, nullptr, layer});
        else if (withRenderers && IsUIRenderer(c)) out.push_back({nullptr, static_cast<Renderer2D*>(c), layer});
    }
    for (Transform* child : t->children()) Walk(child, layer, out, false, withRenderers);
}

void InDrawOrder(bool withRenderers, std::vector<Drawn>& out) {
    out.clear();
    for (Canvas* layer : Canvas::Layers()) Walk(layer->transform(), layer, out, true, withRenderers);
}

std::vector<Drawn> InDrawOrder(bool withRenderers) {
    std::vector<Drawn> out;
    InDrawOrder(withRenderers, out);
    return out;
}

/// The screen box around a local rectangle: all four corners, so that a turned
/// rectangle's box is the same as its rect transform's (a whole image is then known
/// as whole, and drawn turned rather than cut to a strip).
Rect ToScreen(const Transform* t, Rect local) {
    const Vector3 c[4] = {t->TransformPoint({local.xMin(), local.yMin(), 0}),
                          t->TransformPoint({local.xMin(), local.yMax(), 0}),
                          t->TransformPoint({local.xMax(), local.yMax(), 0}),
                          t->TransformPoint({local.xMax(), local.yMin(), 0})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}
} // namespace

// Only graphics take pointer hits; figures and particles are left out here.
std::vector<UIDrawList::Entry> UIDrawList::GraphicsInDrawOrder() {
    std::vector<Entry> out;
    GraphicsInDrawOrder(out);
    return out;
}

// A fresh walk, leaving the kept list alone (a raycast within a raycast uses it).
void UIDrawList::GraphicsInDrawOrder(std::vector<Entry>& out) {
    std::vector<Drawn> walked;
    InDrawOrder(false, walked);
    out.clear();
    for (const Drawn& d : walked) out.push_back({d.graphic, d.layer});
}

const std::vector<UIDrawList::Entry>& UIDrawList::KeptGraphicsInDrawOrder() {
    // Pointer events ask every frame, and the UI's shape seldom changes between them.
    struct Kept {
        uint64_t draw = 0;
        uint64_t hierarchy = 0;
        std::vector<Canvas*> layers;
        std::vector<Drawn> walked;
        std::vector<Entry> entries;
    };
    static Kept& kept = *new Kept();  // never freed: raycasts may run while statics are torn down
    const std::vector<Canvas*>& layers = Canvas::Layers();
    if (kept.draw == ui_detail::g_drawRevision && kept.hierarchy == Transform::HierarchyRevision() &&
        kept.layers == layers)
        return kept.entries;
    kept.draw = ui_detail::g_drawRevision;
    kept.hierarchy = Transform::HierarchyRevision();
    kept.layers.assign(layers.begin(), layers.end());
    kept.walked.clear();
    for (Canvas* layer : kept.layers) Walk(layer->transform(), layer, kept.walked, true, false);
    kept.entries.clear();
    for (const Drawn& d : kept.walked) kept.entries.push_back({d.graphic, d.layer});
    return kept.entries;
}

bool UIDrawList::DrawnByUI(const Renderer2D& renderer) {
    if (!IsUIRenderer(&renderer)) return false;
    for (Transform* t = renderer.transform(); t; t = t->parent())
        if (t->GetComponent<Canvas>()) return true;
    return false;
}

bool UIDrawList::PassesMasks(const GameObject* go, Vector2 screenPoint) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        auto* m = t->GetComponent<RectMask2D>();
        if (!m || !m->enabled()) continue;
        auto* rt = t->GetComponent<RectTransform>();
        if (rt && !rt->ContainsScreenPoint(screenPoint)) return false;
    }
    return true;
}

namespace {

/// The RectMask2D rectangles above `t`, intersected.
void ApplyMasks(const Transform* t, UIDrawCommand& cmd) {
    for (; t; t = t->parent()) {
        auto* m = t->GetComponent<RectMask2D>();
        auto* mrt = t->GetComponent<RectTransform>();
        if (!m || !m->enabled() || !mrt) continue;
        Rect r = mrt->worldRect();
        cmd.clip = cmd.clipped ? Intersect(cmd.clip, r) : r;
        cmd.clipped = true;
    }
}

/// A figure or particle system. Its own object need not carry a rectangle (the
/// figure factory builds plain objects); the nearest rectangle above places it.
bool RendererCommand(Renderer2D* r, UIDrawCommand& cmd) {
    Transform* t = r->transform();
    for (Transform* p = t; p; p = p->parent())
        if (auto* rt = p->GetComponent<RectTransform>()) {
            rt->Refresh();
            break;
        }
    Vector3 pos = t->position();
    Vector3 scale = t->lossyScale();
    cmd.origin = {pos.x, pos.y};
    cmd.angle = t->rotation();
    cmd.color = {1, 1, 1, CanvasGroup::Gather(r->gameObject()).alpha};
    if (auto* figure = ComponentCast<ArmatureComponent>(r)) {
        const ArmatureData* data = figure->data();
        if (!data) return false;
        cmd.kind = UIDrawCommand::Kind::Figure;
        cmd.figure = figure;
        cmd.pixelsPerUnit = std::fabs(scale.y) * figure->dataScale();
        cmd.mirrored = scale.x < 0;
        float w = data->size.x * std::fabs(scale.x) * figure->dataScale();
        float h = data->size.y * cmd.pixelsPerUnit;
        cmd.screenRect = {cmd.origin.x - w / 2, figure->flipY ? cmd.origin.y - h : cmd.origin.y, w, h};
        return true;
    }
    auto* particles = ComponentCast<ParticleSystem>(r);
    if (!particles || particles->particleCount() == 0) return false;
    cmd.kind = UIDrawCommand::Kind::Particles;
    cmd.particles = particles;
    cmd.pixelsPerUnit = std::fabs(scale.y);
    cmd.screenRect = {cmd.origin.x, cmd.origin.y, 0, 0};
    return true;
}

/// The whole pixel size a text is drawn at. Layout measured it at its own size in
/// canvas units; on screen it wants that size times the scale. Font metrics are not
/// proportional (hinting rounds every advance to a pixel), so the nearest size can
/// come out wider than the layout scaled up: step down until every line is no wider
/// than the box it was laid out in (or than its own width, for text that overflows
/// on purpose) and a line no taller than its laid out height, scaled alike.
int ScreenFontSize(const Text& txt, const std::vector<std::string>& lines, float sx, float sy) {
    const float fit = std::min(sx, sy);
    int px = static_cast<int>(std::lround(static_cast<float>(txt.fontSize) * fit));
    if (txt.fontSize <= 0 || px <= 0) return 0;
    constexpr float SLACK = 0.01f;  // float noise only
    const float boxWidth = txt.rectTransform() ? txt.rectTransform()->rect().width : 0.0f;
    std::vector<float> widthBudget;
    widthBudget.reserve(lines.size());
    for (const std::string& line : lines)
        widthBudget.push_back(sx * std::max(boxWidth, TextMeasure::Width(line, txt.font, txt.fontSize)) + SLACK);
    const float heightBudget = sy * TextMeasure::LineHeight(txt.font, txt.fontSize) + SLACK;
    auto excess = [&](int size) {
        float worst = TextMeasure::LineHeight(txt.font, size) - heightBudget;
        for (size_t i = 0; i < lines.size(); ++i)
            worst = std::max(worst, TextMeasure::Width(lines[i], txt.font, size) - widthBudget[i]);
        return worst;
    };
    float over = excess(px);
    while (over > 0 && px > 1) {
        float smaller = excess(px - 1);
        if (smaller >= over) break;  // a measure that does not shrink with the size: nothing to gain
        --px;
        over = smaller;
    }
    return px;
}

/// A text in screen pixels: its lines are broken in canvas units, as layout sized
/// it, and drawn at the scale its rectangle is drawn at (the canvas scale and every
/// scale below it, its own included), so a text that fits its box in layout fits it
/// on screen. A non-uniform scale sets the glyphs by the smaller axis (one pixel
/// size must fit both ways) and spaces the lines by the vertical one.
void TextCommand(const Text& txt, UIDrawCommand& cmd) {
    cmd.kind = UIDrawCommand::Kind::Text;
    cmd.spans = txt.Spans();
    cmd.lines = txt.Lines();
    cmd.font = txt.font;
    cmd.alignment = txt.alignment;
    cmd.bold = txt.bold();
    const Vector3 scale = txt.transform()->lossyScale();
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    cmd.fontSize = ScreenFontSize(txt, cmd.lines, sx, sy);
    cmd.lineHeight = txt.lineHeight() * sy;
    for (TextSpan& span : cmd.spans)
        if (span.size > 0) span.size = std::max(1, static_cast<int>(std::lround(span.size * std::min(sx, sy))));
}

/// The shadow's copies of a graphic's command, bottom first. Its offsets are in
/// the graphic's own units, so they grow and turn round with its scale; its
/// colour is faded with the graphic (canvas groups included).
void AddShadows(const UIShadow& shadow, const Graphic& g, const UIDrawCommand& cmd, std::vector<UIDrawCommand>& out) {
    const Vector3 scale = g.transform()->lossyScale();
    for (const UIShadow::Copy& copy : shadow.Copies()) {
        UIDrawCommand s = cmd;
        s.shadow = true;
        s.color = shadow.effectColor;
        s.color.a = shadow.effectColor.a * copy.alpha * cmd.color.a;
        if (s.color.a <= 0) continue;
        const Vector2 d{copy.offset.x * scale.x, copy.offset.y * scale.y};
        for (Vector3& c : s.corners) c = c + Vector3{d.x, d.y, 0};
        s.screenRect = {s.screenRect.x + d.x, s.screenRect.y + d.y, s.screenRect.width, s.screenRect.height};
        s.filledRect = {s.filledRect.x + d.x, s.filledRect.y + d.y, s.filledRect.width, s.filledRect.height};
        s.coveredRect = {s.coveredRect.x + d.x, s.coveredRect.y + d.y, s.coveredRect.width, s.coveredRect.height};
        for (TextSpan& span : s.spans) span.hasColor = false;  // one colour: the shadow's
        out.push_back(std::move(s));
    }
}

template <class T>
const T* LiveEffect(const GameObject* go) {
    const T* e = go->GetComponent<T>();
    return e && e->enabled() && !e->IsDestroyed() ? e : nullptr;
}

/// A dissolve eats images only; a wipe covers whatever graphic it sits on.
void AddEffects(const Graphic& g, const RectTransform& rt, UIDrawCommand& cmd) {
    if (cmd.kind == UIDrawCommand::Kind::Image)
        if (const auto* d = LiveEffect<UIDissolve>(g.gameObject())) {
            cmd.dissolve = d->effectFactor();
            cmd.dissolveWidth = d->width;
            cmd.dissolveColor = d->color;
        }
    if (const auto* w = LiveEffect<UITransitionEffect>(g.gameObject())) {
        cmd.transition = true;
        cmd.transitionFactor = w->effectFactor();
        cmd.coveredRect = ToScreen(g.transform(), w->CoveredRect(rt.rect()));
    }
}

} // namespace

std::vector<UIDrawCommand> UIDrawList::Build() {
    LayoutRebuilder::RebuildAll();
    std::vector<UIDrawCommand> out;
    for (const Drawn& d : InDrawOrder(true)) {
        UIDrawCommand cmd;
        if (d.renderer) {
            if (!RendererCommand(d.renderer, cmd)) continue;
            ApplyMasks(d.renderer->transform(), cmd);
            out.push_back(std::move(cmd));
            continue;
        }
        Graphic* g = d.graphic;
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        cmd.source = g;
        rt->GetWorldCorners(cmd.corners);
        cmd.screenRect = rt->worldRect();
        cmd.color = g->drawColor();
        ApplyMasks(g->transform(), cmd);
        if (auto* img = ComponentCast<Image>(g)) {
            cmd.kind = UIDrawCommand::Kind::Image;
            cmd.sprite = img->sprite;
            cmd.imageType = img->type;
            cmd.fillMethod = img->fillMethod;
            cmd.fillOrigin = img->fillOrigin;
            cmd.fillClockwise = img->fillClockwise;
            cmd.fillAmount = img->type == Image::Type::Filled ? img->fillAmount() : 1.0f;
            cmd.filledRect = ToScreen(g->transform(), img->FilledLocalRect());
            cmd.pixelsPerUnit = std::fabs(g->transform()->lossyScale().y);
            cmd.angle = g->transform()->rotation();
        } else if (auto* raw = ComponentCast<RawImage>(g)) {
            cmd.kind = UIDrawCommand::Kind::Image;
            cmd.texture = raw->texture;
            cmd.uvRect = raw->uvRect;
            cmd.filledRect = cmd.screenRect;
        } else if (auto* txt = ComponentCast<Text>(g)) {
            TextCommand(*txt, cmd);
        } else {
            continue;
        }
        cmd.grayscale = UIGrayscale::FactorFor(g->gameObject());
        AddEffects(*g, *rt, cmd);
        if (auto* shadow = g->gameObject()->GetComponent<UIShadow>(); shadow && shadow->enabled() && !shadow->IsDestroyed())
            AddShadows(*shadow, *g, cmd, out);
        out.push_back(std::move(cmd));
    }
    return out;
}

} // namespace bagfire::platform::ui

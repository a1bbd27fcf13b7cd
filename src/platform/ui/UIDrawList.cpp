#include "platform/ui/UIDrawList.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bagfire::platform::ui {

namespace {
void Walk(Transform* t, Canvas* layer, std::vector<UIDrawList::Entry>& out, bool isLayerRoot) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->IsDestroyed()) return;
    if (!isLayerRoot)
        if (auto* c = go->GetComponent<Canvas>(); c && c->enabled() && c->sortsOnItsOwn()) return;  // its own layer
    for (auto* g : go->GetComponents<Graphic>())
        if (g->enabled() && !g->IsDestroyed()) out.push_back({g, layer});
    for (Transform* child : t->children()) Walk(child, layer, out, false);
}

Rect ToScreen(const Transform* t, Rect local) {
    Vector3 a = t->TransformPoint({local.xMin(), local.yMin(), 0});
    Vector3 b = t->TransformPoint({local.xMax(), local.yMax(), 0});
    return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}
} // namespace

std::vector<UIDrawList::Entry> UIDrawList::GraphicsInDrawOrder() {
    std::vector<Entry> out;
    for (Canvas* layer : Canvas::LayersInDrawOrder()) Walk(layer->transform(), layer, out, true);
    return out;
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

std::vector<UIDrawCommand> UIDrawList::Build() {
    LayoutRebuilder::RebuildAll();
    std::vector<UIDrawCommand> out;
    for (const Entry& e : GraphicsInDrawOrder()) {
        Graphic* g = e.graphic;
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        UIDrawCommand cmd;
        cmd.source = g;
        rt->GetWorldCorners(cmd.corners);
        cmd.screenRect = rt->worldRect();
        cmd.color = g->drawColor();
        for (Transform* t = g->transform(); t; t = t->parent()) {
            auto* m = t->GetComponent<RectMask2D>();
            auto* mrt = t->GetComponent<RectTransform>();
            if (!m || !m->enabled() || !mrt) continue;
            Rect r = mrt->worldRect();
            cmd.clip = cmd.clipped ? Intersect(cmd.clip, r) : r;
            cmd.clipped = true;
        }
        if (auto* img = dynamic_cast<Image*>(g)) {
            cmd.kind = UIDrawCommand::Kind::Image;
            cmd.sprite = img->sprite;
            cmd.imageType = img->type;
            cmd.fillMethod = img->fillMethod;
            cmd.fillOrigin = img->fillOrigin;
            cmd.fillClockwise = img->fillClockwise;
            cmd.fillAmount = img->type == Image::Type::Filled ? img->fillAmount() : 1.0f;
            cmd.filledRect = ToScreen(g->transform(), img->FilledLocalRect());
        } else if (auto* txt = dynamic_cast<Text*>(g)) {
            cmd.kind = UIDrawCommand::Kind::Text;
            cmd.spans = txt->Spans();
            cmd.lines = txt->Lines();
            cmd.font = txt->font;
            cmd.fontSize = txt->fontSize;
            cmd.lineHeight = txt->lineHeight();
            cmd.alignment = txt->alignment;
        } else {
            continue;
        }
        out.push_back(std::move(cmd));
    }
    return out;
}

} // namespace bagfire::platform::ui

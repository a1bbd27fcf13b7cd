#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/ShapeMath.h"
#include "platform/render/ImageDraw.h"

namespace bagfire::platform {
namespace {

// World corners of a local rectangle under the object's transform.
std::vector<Vector2> WorldCorners(const Transform* t, Vector2 lo, Vector2 hi) {
    std::vector<Vector2> out;
    for (Vector2 c : {lo, Vector2{hi.x, lo.y}, hi, Vector2{lo.x, hi.y}}) {
        Vector3 w = t->TransformPoint(Vector3(c));
        out.push_back({w.x, w.y});
    }
    return out;
}

Rect BoundsOf(const std::vector<Vector2>& pts) {
    if (pts.empty()) return {};
    float lx = pts[0].x, ly = pts[0].y, ux = lx, uy = ly;
    for (auto& p : pts) {
        lx = std::min(lx, p.x);
        ly = std::min(ly, p.y);
        ux = std::max(ux, p.x);
        uy = std::max(uy, p.y);
    }
    return Rect::MinMax(lx, ly, ux, uy);
}

} // namespace

Rect SpriteRenderer::bounds() const {
    if (!m_sprite) return {};
    Vector2 size = m_sprite->size();
    Vector2 lo{-m_sprite->pivot.x * size.x, -m_sprite->pivot.y * size.y};
    return BoundsOf(WorldCorners(transform(), lo, lo + size));
}

void SpriteRenderer::Draw(IRenderer& out, const CameraView& view) {
    if (!m_sprite || !m_sprite->drawable()) return;
    const Transform* t = transform();
    Vector3 scale = t->lossyScale();
    Vector2 size = m_sprite->size();
    float w = size.x * std::fabs(scale.x) * view.pixelsPerUnit, h = size.y * std::fabs(scale.y) * view.pixelsPerUnit;
    Vector3 p = t->position();
    Vector2 at = view.ToPixel({p.x, p.y});
    ImageStyle st;
    st.tint = m_color;
    st.flipX = m_flipX != (scale.x < 0);
    st.flipY = m_flipY != (scale.y < 0);
    // Pivots count from the sprite's bottom-left; the output's y runs down.
    st.pivot = {st.flipX ? 1 - m_sprite->pivot.x : m_sprite->pivot.x, st.flipY ? m_sprite->pivot.y : 1 - m_sprite->pivot.y};
    st.angle = t->rotation() - view.rotation;
    st = StyleFromMaterial(st);
    Rect dst{at.x - st.pivot.x * w, at.y - st.pivot.y * h, w, h};
    Rect src;
    auto pixels = SpritePixels(out, *m_sprite, {w, h}, src);
    out.DrawImage(pixels, src, dst, st);
}

Rect ShapeRenderer2D::bounds() const {
    if (kind == ShapeKind2D::Polygon) {
        std::vector<Vector2> w;
        for (auto& p : points) {
            Vector3 q = transform()->TransformPoint(Vector3(p));
            w.push_back({q.x, q.y});
        }
        return BoundsOf(w);
    }
    Vector2 h = size * 0.5f;
    return BoundsOf(WorldCorners(transform(), -h, h));
}

void ShapeRenderer2D::Draw(IRenderer& out, const CameraView& view) {
    const Transform* t = transform();
    auto toPixels = [&](const std::vector<Vector2>& local) {
        std::vector<Vector2> px;
        for (auto& p : local) {
            Vector3 w = t->TransformPoint(Vector3(p));
            px.push_back(view.ToPixel({w.x, w.y}));
        }
        return px;
    };
    std::vector<Vector2> px;
    if (kind == ShapeKind2D::Circle) {
        Vector3 c = t->position();
        Vector3 s = t->lossyScale();
        float r = size.x * 0.5f * std::max(std::fabs(s.x), std::fabs(s.y)) * view.pixelsPerUnit;
        Vector2 at = view.ToPixel({c.x, c.y});
        if (outline > 0) out.DrawCircle(at, r, outlineColor, outline);
        else out.FillCircle(at, r, color);
        return;
    }
    if (kind == ShapeKind2D::Rect) {
        Vector2 h = size * 0.5f;
        px = toPixels({-h, {h.x, -h.y}, h, {-h.x, h.y}});
    } else {
        px = toPixels(points);
    }
    if (px.size() < 3) return;
    if (outline > 0) {
        for (size_t i = 0; i < px.size(); ++i) out.DrawLine(px[i], px[(i + 1) % px.size()], outlineColor, outline);
    } else {
        out.FillPolygon(px, color);
    }
}

void TextRenderer2D::Draw(IRenderer& out, const CameraView& view) {
    if (text.empty()) return;
    Vector3 p = transform()->position();
    Vector3 s = transform()->lossyScale();
    float px = size * std::fabs(s.y) * view.pixelsPerUnit;
    if (px < 2) return;
    Vector2 at = view.ToPixel({p.x, p.y});
    Vector2 m = out.MeasureText(text, px);
    float x = align == TextAlign::Left ? at.x : (align == TextAlign::Right ? at.x - m.x : at.x - m.x * 0.5f);
    TextStyle st;
    st.size = px;
    st.color = color;
    st.align = TextAlign::Left;
    out.DrawText(text, {x, at.y - m.y * 0.5f, m.x + 2, m.y}, st);
}

} // namespace bagfire::platform

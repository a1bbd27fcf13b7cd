/*
 * Turns sprites, shapes and labels placed in the world into pixel draws, using the camera view's
 * ToPixel and pixelsPerUnit. Placement works out the rectangle and style of a simple sprite for
 * both Draw and AddToBatch, so the two paths look alike, while a tiled sprite is cut into single
 * image draws by DrawTiled. Sizes use the absolute value of the object's scale; for simple sprites
 * its sign becomes a flip instead.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/ShapeMath.h"
#include "platform/render/ImageDraw.h"
#include "platform/render/Pictures.h"
#include "platform/render/SpriteBatch.h"

namespace bagfire::platform {
namespace {

// World corners of a local rectangle under the object's transform.
std::vector<Vector2> WorldCorners(const Transform* t, Vector2 lo, Vector2 hi) {
    // The corners run round the rectangle. All four are needed, because under rotation any of them
    // may be the outermost one.
    std::vector<Vector2> out;
    for (Vector2 c : {lo, Vector2{hi.x, lo.y}, hi, Vector2{lo.x, hi.y}}) {
        Vector3 w = t->TransformPoint(Vector3(c));
        out.push_back({w.x, w.y});
    }
    return out;
}

// Starts from the first point rather than from zero, so shapes that lie far from the origin get
// tight bounds; no points give an empty rectangle.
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

void SpriteRenderer::SetPicture(std::string_view name) {
    // An empty name clears the sprite instead of asking for a picture.
    m_sprite = name.empty() ? nullptr : Pictures::Get(name);
}

Rect SpriteRenderer::bounds() const {
    if (!m_sprite) return {};
    if (m_drawMode == SpriteDrawMode::Tiled) {
        Vector2 h = m_size * 0.5f;
        return BoundsOf(WorldCorners(transform(), -h, h));
    }
    Vector2 size = m_sprite->size();
    // The pivot is a fraction of the size and sits at the local origin: a 2 x 4 sprite with pivot
    // (0.5, 0) spans (-1, 0) to (1, 4).
    Vector2 lo{-m_sprite->pivot.x * size.x, -m_sprite->pivot.y * size.y};
    return BoundsOf(WorldCorners(transform(), lo, lo + size));
}

// On false, `dst` and `st` are left as they were, so callers must check the result before using
// them.
bool SpriteRenderer::Placement(const CameraView& view, Rect& dst, ImageStyle& st) const {
    if (!m_sprite || !m_sprite->drawable()) return false;
    const Transform* t = transform();
    Vector3 scale = t->lossyScale();
    Vector2 size = m_sprite->size();
    // A mirrored object still needs a positive size: width 2 at scale -1.5 and 40 pixels per unit
    // gives 120 pixels, and the minus sign turns up in flipX below.
    float w = size.x * std::fabs(scale.x) * view.pixelsPerUnit, h = size.y * std::fabs(scale.y) * view.pixelsPerUnit;
    Vector3 p = t->position();
    Vector2 at = view.ToPixel({p.x, p.y});
    st = ImageStyle{};
    st.tint = m_color;
    // Works as an exclusive or: a flipped sprite on an object with negative scale comes out
    // unflipped.
    st.flipX = m_flipX != (scale.x < 0);
    st.flipY = m_flipY != (scale.y < 0);
    // Pivots count from the sprite's bottom-left; the output's y runs down.
    st.pivot = {st.flipX ? 1 - m_sprite->pivot.x : m_sprite->pivot.x, st.flipY ? m_sprite->pivot.y : 1 - m_sprite->pivot.y};
    // The camera's own turn is taken off, so a sprite rotated just like the camera appears
    // upright.
    st.angle = t->rotation() - view.rotation;
    st = StyleFromMaterial(st);
    // Puts the pivot exactly on `at`. An unflipped sprite with its pivot at the bottom has
    // st.pivot.y = 1, so with h = 80 and at.y = 300 it covers y 220 to 300 and stands on the
    // point. The pivot is read after the material step, from the style that will be drawn.
    dst = {at.x - st.pivot.x * w, at.y - st.pivot.y * h, w, h};
    return true;
}

void SpriteRenderer::Draw(IRenderer& out, const CameraView& view) {
    if (m_drawMode == SpriteDrawMode::Tiled) {
        if (m_sprite && m_sprite->drawable()) DrawTiled(out, view);
        return;
    }
    Rect dst;
    ImageStyle st;
    if (!Placement(view, dst, st)) return;
    Rect src;
    auto pixels = SpritePixels(out, *m_sprite, {dst.width, dst.height}, src);
    out.DrawImage(pixels, src, dst, st);
}

bool SpriteRenderer::AddToBatch(SpriteBatch& batch, IRenderer& out, const CameraView& view) {
    // False means nothing was queued and the sprite is left to Draw; a simple sprite with nothing
    // to show still returns true.
    if (m_drawMode == SpriteDrawMode::Tiled) return false;
    Rect dst;
    ImageStyle st;
    if (!Placement(view, dst, st)) return true;  // nothing to draw is drawn
    Rect src;
    auto pixels = SpritePixels(out, *m_sprite, {dst.width, dst.height}, src);
    batch.Add(pixels, src, dst, st);
    return true;
}

// Tiles are laid out from the area's lower-left corner in world space and only the
// ones the camera sees are drawn; the object's rotation is not applied to tiles.
void SpriteRenderer::DrawTiled(IRenderer& out, const CameraView& view) {
    const Vector3 p = transform()->position();
    const Vector3 scale = transform()->lossyScale();
    const Vector2 tile{m_sprite->size().x * std::fabs(scale.x), m_sprite->size().y * std::fabs(scale.y)};
    // Guards the divisions by the tile size below, for instance when the object is scaled to zero.
    if (tile.x <= 0 || tile.y <= 0) return;
    const Vector2 area{m_size.x * std::fabs(scale.x), m_size.y * std::fabs(scale.y)};
    const Rect world{p.x - area.x / 2, p.y - area.y / 2, area.x, area.y};
    const Rect seen = view.worldView;
    // The part of the area inside the view, in world units; without an overlap there is nothing to
    // lay.
    const float x0 = std::max(world.x, seen.x), x1 = std::min(world.xMax(), seen.xMax());
    const float y0 = std::max(world.y, seen.y), y1 = std::min(world.yMax(), seen.yMax());
    if (x0 >= x1 || y0 >= y1) return;
    // Half-open index ranges, rounded outwards so partly seen tiles are included. With tiles 2
    // wide, an area starting at -10 and a view from -3 to 4, i0 = floor(3.5) = 3 and i1 = 7, so
    // columns 3 to 6 cover -4 to 4.
    const int i0 = static_cast<int>(std::floor((x0 - world.x) / tile.x)), i1 = static_cast<int>(std::ceil((x1 - world.x) / tile.x));
    const int j0 = static_cast<int>(std::floor((y0 - world.y) / tile.y)), j1 = static_cast<int>(std::ceil((y1 - world.y) / tile.y));
    const float tw = tile.x * view.pixelsPerUnit, th = tile.y * view.pixelsPerUnit;
    // Rasterised at one whole pixel over the tile's size and laid down unscaled (a
    // plain copy), each tile overlapping the next by up to a pixel so no seam shows.
    Rect src;
    std::shared_ptr<Image> pixels;
    // The longer sides set the scale: for a tile of 50.3 pixels and a picture side of 64 it is (51
    // + 1) / 64 = 0.8125, which makes 52 pixels.
    if (m_sprite->vector && out.drawsPixels())
        pixels = Pictures::PixelsAtScale(*m_sprite, (std::ceil(std::max(tw, th)) + 1) / std::max(m_sprite->rect.width, m_sprite->rect.height), src);
    else
        pixels = SpritePixels(out, *m_sprite, {tw, th}, src);
    // Tiles carry only the colour; flips and material values are not applied to them.
    ImageStyle st;
    st.tint = m_color;
    for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i) {
            // A tile cut by the area's edge shows only its part inside.
            const float wx = world.x + i * tile.x, wy = world.y + j * tile.y;
            // Only the right and top edges can cut a tile, since the grid starts at the lower-left
            // corner.
            const float cx1 = std::min(wx + tile.x, world.xMax()), cy1 = std::min(wy + tile.y, world.yMax());
            // The fractions of the tile that remain: in an area 5 wide, the third tile of width 2
            // keeps fx = 0.5.
            const float fx = (cx1 - wx) / tile.x, fy = (cy1 - wy) / tile.y;
            const Vector2 topLeft = view.ToPixel({wx, cy1});
            // Image rows run down while the world runs up, so a tile cut at the top loses its
            // first rows: with 52 rows and fy = 0.5, the part starts at row 26.
            const Rect part{src.x, src.y + std::floor(src.height * (1 - fy)), std::ceil(src.width * fx),
                            std::ceil(src.height * fy)};
            out.DrawImage(pixels, part, {std::floor(topLeft.x), std::floor(topLeft.y), part.width, part.height}, st);
        }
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
        // The larger scale axis wins, so a circle stays round under uneven scale: size.x = 2 at
        // scale (1, 3) and 40 pixels per unit gives a radius of 120.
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
    // Fewer than three points enclose no area, so not even an outline is drawn.
    if (px.size() < 3) return;
    if (outline > 0) {
        // The modulo joins the last point back to the first and closes the outline.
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
    // Text under two pixels high is skipped before any measuring is done.
    if (px < 2) return;
    Vector2 at = view.ToPixel({p.x, p.y});
    Vector2 m = out.MeasureStyledText(text, px, bold);
    // Alignment is settled here from the measured width, which is why the style below is set to
    // Left; with Right, the text ends at the object's position.
    float x = align == TextAlign::Left ? at.x : (align == TextAlign::Right ? at.x - m.x : at.x - m.x * 0.5f);
    TextStyle st;
    st.size = px;
    st.color = color;
    st.align = TextAlign::Left;
    // A positive outline never gets thinner than one pixel: 0.08 at 10 pixels would be 0.8 and
    // becomes 1, while at 50 pixels it is 4.
    st.outline = std::max(outline > 0 ? 1.0f : 0.0f, outline * px);
    st.outlineColor = outlineColor;
    st.bold = bold;
    out.DrawText(text, {x, at.y - m.y * 0.5f, m.x + 2, m.y}, st);
}

} // namespace bagfire::platform

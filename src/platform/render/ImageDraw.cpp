/*
 * Turns a sprite and a destination rectangle into draw calls on an IRenderer, either as nine
 * stretched pieces or as a partly filled picture. Bitmap sprites are drawn from their own image,
 * while vector sprites first get a raster from Pictures, whose source rectangle then replaces the
 * sprite's rect. A renderer that keeps no pixels never triggers that rasterising. The functions
 * hold no state of their own.
 */
#include "platform/render/ImageDraw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Pictures.h"

namespace bagfire::platform {

void DrawSliced(IRenderer& out, const Sprite& sprite, const Rect& dst, Color tint) {
    ImageStyle st;
    st.tint = tint;
    DrawSliced(out, sprite, dst, st, 1.0f);
}

void DrawSliced(IRenderer& out, const Sprite& sprite, const Rect& dst, const ImageStyle& st, float borderScale) {
    if (!sprite.drawable()) return;
    float l = sprite.borderLeft, r = sprite.borderRight, t = sprite.borderTop, b = sprite.borderBottom;
    Rect s = sprite.rect;
    std::shared_ptr<Image> pixels = sprite.image;
    // Picture pixels per sprite pixel in what is drawn from.
    float k = 1;
    if (sprite.vector) {
        if (!out.drawsPixels()) {
            // The call is still made, with no image, so the renderer learns of the draw although
            // nothing is rasterised.
            out.DrawImage(nullptr, s, dst, st);
            return;
        }
        // This also rewrites s to cover the whole raster. A picture 50 wide at scale 2 comes back
        // 100 wide, so k is 2 and a border of 10 spans 20 raster pixels.
        pixels = Pictures::PixelsAtScale(sprite, borderScale, s);
        k = s.width / std::max(sprite.rect.width, 1e-3f);
    }
    if (l <= 0 && r <= 0 && t <= 0 && b <= 0) {
        out.DrawImage(pixels, s, dst, st);
        return;
    }
    // Borders shrink together when the destination is smaller than they are.
    const float bs = sprite.vector ? 1.0f : borderScale;  // a raster is made at the scale already
    // Two borders of 20 in a destination 30 wide give sx = 0.75, so each is drawn 15 wide and the
    // middle vanishes. The small floor avoids a division by zero when an axis has no borders.
    float sx = std::min(1.0f, dst.width / std::max((l + r) * k * bs, 1e-3f));
    float sy = std::min(1.0f, dst.height / std::max((t + b) * k * bs, 1e-3f));
    // Must come before the borders are multiplied by k below, or k would be applied twice.
    float dl = l * k * bs * sx, dr = r * k * bs * sx, dt = t * k * bs * sy, db = b * k * bs * sy;
    l *= k;
    r *= k;
    t *= k;
    b *= k;
    // Whole pixels on both sides, so neighbouring pieces meet without a seam.
    const float srcX[4] = {s.x, std::round(s.x + l), std::round(s.xMax() - r), s.xMax()};
    // Rows run downward, so the top border comes first and the bottom one last.
    const float srcY[4] = {s.y, std::round(s.y + t), std::round(s.yMax() - b), s.yMax()};
    const float dstX[4] = {std::round(dst.x), std::round(dst.x + dl), std::round(dst.xMax() - dr), std::round(dst.xMax())};
    const float dstY[4] = {std::round(dst.y), std::round(dst.y + dt), std::round(dst.yMax() - db), std::round(dst.yMax())};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            Rect sr{srcX[i], srcY[j], srcX[i + 1] - srcX[i], srcY[j + 1] - srcY[j]};
            Rect dr2{dstX[i], dstY[j], dstX[i + 1] - dstX[i], dstY[j + 1] - dstY[j]};
            // A missing border or a squeezed-out middle yields an empty piece, which is skipped.
            if (sr.width <= 0 || sr.height <= 0 || dr2.width <= 0 || dr2.height <= 0) continue;
            out.DrawImage(pixels, sr, dr2, st);
        }
}

std::shared_ptr<Image> SpritePixels(IRenderer& out, const Sprite& sprite, Vector2 drawnSize, Rect& src) {
    if (!sprite.vector || !out.drawsPixels()) {
        // For a vector sprite this branch returns its null image, which callers must expect.
        src = sprite.rect;
        return sprite.image;
    }
    return Pictures::Pixels(sprite, drawnSize.x, drawnSize.y, src);
}

void DrawFilled(IRenderer& out, const Sprite& given, const Rect& dst, FillMethod method, float amount, bool reverse,
                Color tint) {
    // A vector picture is drawn from its raster at the destination's size.
    Sprite sprite = given;
    if (given.vector) {
        sprite.image = SpritePixels(out, given, {dst.width, dst.height}, sprite.rect);
        sprite.vector = nullptr;
    }
    // Also ends the call for a vector sprite on a renderer without pixels, where SpritePixels gave
    // null.
    if (!sprite.image) return;
    amount = Mathf::Clamp01(amount);
    if (amount <= 0) return;
    const Rect& s = sprite.rect;
    ImageStyle st;
    st.tint = tint;
    if (method == FillMethod::Horizontal) {
        // Destination and source are cut by the same fraction, so the picture is uncovered rather
        // than squashed: at 0.25, 50 of 200 output pixels show 20 of 80 source pixels.
        float w = dst.width * amount, sw = s.width * amount;
        Rect d = reverse ? Rect{dst.xMax() - w, dst.y, w, dst.height} : Rect{dst.x, dst.y, w, dst.height};
        Rect sr = reverse ? Rect{s.xMax() - sw, s.y, sw, s.height} : Rect{s.x, s.y, sw, s.height};
        out.DrawImage(sprite.image, sr, d, st);
        return;
    }
    if (method == FillMethod::Vertical) {
        // Screen rows run down: filling "from the bottom" keeps the lower part.
        float h = dst.height * amount, sh = s.height * amount;
        Rect d = reverse ? Rect{dst.x, dst.y, dst.width, h} : Rect{dst.x, dst.yMax() - h, dst.width, h};
        Rect sr = reverse ? Rect{s.x, s.y, s.width, sh} : Rect{s.x, s.yMax() - sh, s.width, sh};
        out.DrawImage(sprite.image, sr, d, st);
        return;
    }
    // Radial: a fan of triangles from the centre, sweeping from 12 o'clock.
    float iw = static_cast<float>(sprite.image->width()), ih = static_cast<float>(sprite.image->height());
    Vector2 c = dst.center();
    // Maps a point of dst to texture coordinates as fractions of the whole image, offset by the
    // sprite's rect inside it.
    auto uvAt = [&](Vector2 p) {
        float u = (p.x - dst.x) / dst.width, v = (p.y - dst.y) / dst.height;
        return Vector2{(s.x + u * s.width) / iw, (s.y + v * s.height) / ih};
    };
    // Points on the rectangle's edge in a given direction (angle from "up", clockwise).
    auto edge = [&](float a) {
        Vector2 d{std::sin(a), -std::cos(a)};
        // The ray stops at whichever side it meets first. Straight up has d.x = 0, so tx is made
        // huge and ty wins, giving the middle of the top side.
        float tx = d.x != 0 ? (dst.width * 0.5f) / std::fabs(d.x) : 1e30f;
        float ty = d.y != 0 ? (dst.height * 0.5f) / std::fabs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    // A full turn takes 64 triangles and a quarter takes 16, so a step never exceeds 360 / 64
    // degrees; tiny amounts still get 4.
    int steps = std::max(4, static_cast<int>(std::ceil(64 * amount)));
    // A negative sweep runs counter-clockwise, which also reverses the winding of the triangles.
    float sweep = amount * 2 * Mathf::PI * (reverse ? -1.0f : 1.0f);
    std::vector<Vertex2D> v;
    for (int i = 0; i < steps; ++i) {
        Vector2 a = edge(sweep * i / steps), b = edge(sweep * (i + 1) / steps);
        v.push_back({c, uvAt(c), tint});
        v.push_back({a, uvAt(a), tint});
        v.push_back({b, uvAt(b), tint});
    }
    out.DrawTriangles(sprite.image, v);
}

} // namespace bagfire::platform

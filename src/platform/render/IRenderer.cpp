/*
 * Holds the shared fallbacks behind the drawing interface: a text measure that needs no font, and
 * sprite drawing by way of triangles. DrawSprites turns each quad into six vertices with
 * AppendSpriteQuad and passes them on in one DrawTriangles call, keeping the quads' order.
 */
#include "platform/render/IRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Image.h"

namespace bagfire::platform {

Vector2 ApproximateTextSize(std::string_view text, float size) {
    float widest = 0;
    int lines = 1, count = 0;
    for (unsigned char ch : text) {
        if (ch == '\n') {
            widest = std::max(widest, count * size * 0.6f);
            count = 0;
            // Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts once.
            ++lines;
        } else if ((ch & 0xC0) != 0x80) {
            ++count;
        }
    }
    // The last line has no '\n' to close it. "ab\ncde" at size 10 gives 3 * 6 = 18 wide and 2 * 12
    // = 24 high; empty text still counts as one line.
    widest = std::max(widest, count * size * 0.6f);
    return {widest, lines * size * 1.2f};
}

void AppendSpriteQuad(std::vector<Vertex2D>& out, float iw, float ih, const SpriteQuad& q) {
    float u0 = q.src.x / iw, u1 = q.src.xMax() / iw, v0 = q.src.y / ih, v1 = q.src.yMax() / ih;
    // Flipping swaps only the uvs, so the corners and the pivot stay put.
    if (q.flipX) std::swap(u0, u1);
    if (q.flipY) std::swap(v0, v1);
    const Rect& d = q.dst;
    const Vector2 pivot{d.x + q.pivot.x * std::fabs(d.width), d.y + q.pivot.y * std::fabs(d.height)};
    const float a = q.angle * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    // Counter-clockwise on screen, whose y runs down.
    auto at = [&](float x, float y) {
        const float dx = x - pivot.x, dy = y - pivot.y;
        // At 90 degrees a point right of the pivot moves to above it, where y is smaller.
        return Vector2{pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c};
    };
    const Vertex2D corner[4] = {{at(d.x, d.y), {u0, v0}, q.tint}, {at(d.xMax(), d.y), {u1, v0}, q.tint},
                                {at(d.xMax(), d.yMax()), {u1, v1}, q.tint}, {at(d.x, d.yMax()), {u0, v1}, q.tint}};
    for (int i : {0, 1, 2, 0, 2, 3}) out.push_back(corner[i]);
}

void IRenderer::DrawSprites(const std::shared_ptr<Image>& image, const std::vector<SpriteQuad>& quads) {
    static std::vector<Vertex2D> vertices;  // main thread only; kept between frames
    vertices.clear();
    // Without an image the size 1 x 1 keeps the uv division defined.
    const float iw = image ? static_cast<float>(image->width()) : 1.0f, ih = image ? static_cast<float>(image->height()) : 1.0f;
    for (const SpriteQuad& q : quads) AppendSpriteQuad(vertices, iw, ih, q);
    DrawTriangles(image, vertices);
}

Vector2 NullRenderer::MeasureText(std::string_view text, float size) { return ApproximateTextSize(text, size); }

} // namespace bagfire::platform

#pragma once
// The 2D drawing interface every view draws through: the scene's sprites and
// shapes, and the UI toolkit's rects, images and texts. Coordinates are output
// pixels with the origin at the top-left and y growing downwards; cameras turn
// world points into these.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/serial/Fields.h"

namespace bagfire::platform {

class Image;

enum class TextAlign { Left, Center, Right };
constexpr auto SerialEnumNames(TextAlign) {
    return std::array{EnumName<TextAlign>{TextAlign::Left, "Left"}, EnumName<TextAlign>{TextAlign::Center, "Center"},
                      EnumName<TextAlign>{TextAlign::Right, "Right"}};
}
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 24;  // pixel height of the font
    Color color = Color::white();
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool wrap = false;  // break lines at the box width
    float lineHeight = 0;  // pixels from one line's top to the next; 0: the font's own
    float outline = 0;     // pixels of a ring in outlineColor around every glyph; 0 = none
    Color outlineColor = Color::black();
    bool bold = false;     // the heavy weight (titles, buttons, numbers)
};

/// How an image is drawn: the sprite shader's tint, hit flash and outline.
struct ImageStyle {
    Color tint = Color::white();
    float angle = 0;           // degrees, counter-clockwise on screen, about the pivot
    Vector2 pivot{0.5f, 0.5f}; // in the destination rect, 0..1 from its top-left
    bool flipX = false, flipY = false;
    float flash = 0;           // 0..1: mix toward white
    float outlineWidth = 0;    // pixels; 0 = none
    Color outlineColor = Color::white();
    float grayscale = 0;       // 0..1: mix the image's colours toward their brightness
    bool silhouette = false;   // only the image's shape, filled with the tint (shadows)
};

/// A corner of a textured or coloured triangle. `uv` runs 0..1 over the image
/// (from its top-left); the colour multiplies the image (or is the fill without one).
struct Vertex2D {
    Vector2 position;
    Vector2 uv;
    Color color = Color::white();
};

/// One sprite of a batch: what DrawImage takes, without the effects that need a
/// silhouette (flash, outline, shadows) or a grey copy.
struct SpriteQuad {
    Rect src;                   // pixels of the image, y from its top
    Rect dst;                   // output pixels
    Color tint = Color::white();
    float angle = 0;            // degrees, counter-clockwise on screen, about the pivot
    Vector2 pivot{0.5f, 0.5f};  // in dst, 0..1 from its top-left
    bool flipX = false, flipY = false;
};

/// Appends `q` as two triangles (six corners) with their uvs in an image of
/// `iw` x `ih` pixels, turned and flipped as DrawImage would draw it.
void AppendSpriteQuad(std::vector<Vertex2D>& out, float iw, float ih, const SpriteQuad& q);

class IRenderer {
public:
    virtual ~IRenderer() = default;

    /// Pixel size of what is drawn into (the window's drawable area or the offscreen image).
    virtual Vector2Int outputSize() const = 0;
    virtual void BeginFrame(Color clear) = 0;
    /// Presents the frame (windowed) or finishes it (offscreen).
    virtual void EndFrame() = 0;

    virtual void FillRect(const Rect& r, Color c) = 0;
    virtual void DrawRect(const Rect& r, Color c, float thickness = 1) = 0;
    virtual void DrawLine(Vector2 a, Vector2 b, Color c, float thickness = 1) = 0;
    virtual void FillCircle(Vector2 center, float radius, Color c) = 0;
    virtual void DrawCircle(Vector2 center, float radius, Color c, float thickness = 1) = 0;
    /// Any simple outline; concave ones are filled correctly.
    virtual void FillPolygon(const std::vector<Vector2>& points, Color c) = 0;
    /// Draws `src` (pixels of the image, y from its top) into `dst`.
    virtual void DrawImage(const std::shared_ptr<Image>& image, const Rect& src, const Rect& dst,
                           const ImageStyle& style = {}) = 0;
    /// Triangles, three vertices each, textured with `image` when it is not null:
    /// radial fills, dissolves, particles and skeletal figures draw with it.
    virtual void DrawTriangles(const std::shared_ptr<Image>& image, const std::vector<Vertex2D>& vertices) = 0;
    /// Many sprites of one image as one draw call: the cameras' batches draw through it.
    /// The default hands them to DrawTriangles; a backend may draw them its own
    /// faster way, in the same order.
    virtual void DrawSprites(const std::shared_ptr<Image>& image, const std::vector<SpriteQuad>& quads);
    /// UTF-8 text laid out in `box` ('\n' breaks lines).
    virtual void DrawText(std::string_view text, const Rect& box, const TextStyle& style) = 0;
    /// Size the text would take on one line per '\n' (no wrapping).
    virtual Vector2 MeasureText(std::string_view text, float size) = 0;
    /// As MeasureText, in the heavy weight when `bold` (a backend with one weight measures it the same).
    virtual Vector2 MeasureStyledText(std::string_view text, float size, bool bold) {
        (void)bold;
        return MeasureText(text, size);
    }

    /// Clips everything after it to `r` intersected with the current clip.
    virtual void PushClip(const Rect& r) = 0;
    virtual void PopClip() = 0;

    /// Copies what has been drawn so far. Empty (0x0) when the backend keeps no pixels.
    virtual std::shared_ptr<Image> ReadPixels() = 0;
    /// Draw calls since BeginFrame (tests and statistics).
    virtual int drawCalls() const = 0;
    /// False for a backend that keeps no pixels: callers skip making pixels for it
    /// (rasterising pictures) and only go through the calls.
    virtual bool drawsPixels() const { return true; }
};

/// Draws nothing and keeps no pixels; text is measured with a fixed advance.
class NullRenderer final : public IRenderer {
public:
    explicit NullRenderer(Vector2Int size = {1280, 720}) : m_size(size) {}
    Vector2Int outputSize() const override { return m_size; }
    void SetOutputSize(Vector2Int size) { m_size = size; }
    void BeginFrame(Color) override { m_calls = 0; }
    void EndFrame() override {}
    void FillRect(const Rect&, Color) override { ++m_calls; }
    void DrawRect(const Rect&, Color, float) override { ++m_calls; }
    void DrawLine(Vector2, Vector2, Color, float) override { ++m_calls; }
    void FillCircle(Vector2, float, Color) override { ++m_calls; }
    void DrawCircle(Vector2, float, Color, float) override { ++m_calls; }
    void FillPolygon(const std::vector<Vector2>&, Color) override { ++m_calls; }
    void DrawImage(const std::shared_ptr<Image>&, const Rect&, const Rect&, const ImageStyle&) override { ++m_calls; }
    void DrawTriangles(const std::shared_ptr<Image>&, const std::vector<Vertex2D>&) override { ++m_calls; }
    void DrawSprites(const std::shared_ptr<Image>&, const std::vector<SpriteQuad>&) override { ++m_calls; }
    void DrawText(std::string_view, const Rect&, const TextStyle&) override { ++m_calls; }
    Vector2 MeasureText(std::string_view text, float size) override;
    void PushClip(const Rect&) override {}
    void PopClip() override {}
    std::shared_ptr<Image> ReadPixels() override { return nullptr; }
    int drawCalls() const override { return m_calls; }
    bool drawsPixels() const override { return false; }

private:
    Vector2Int m_size;
    int m_calls = 0;
};

/// Counts UTF-8 code points per line (a byte-agnostic measure for the null backend).
Vector2 ApproximateTextSize(std::string_view text, float size);

} // namespace bagfire::platform

#pragma once
// The SDL2 backend of IRenderer: SDL_Renderer for shapes and images, SDL2_ttf
// with a CJK-capable font for text. Offscreen targets draw into a software
// surface and need no video driver, so screenshots work headless.

#include <memory>
#include <string>

#include "platform/render/IRenderer.h"

namespace bagfire::platform {

class SdlRenderer final : public IRenderer {
public:
    /// The font every text is set in (Debian's fonts-wqy-microhei).
    static constexpr const char* DEFAULT_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    /// Draws into a `width` x `height` image; null (logged) when SDL refuses.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height);
    /// Draws into an SDL_Window made by the caller (passed as void* to keep SDL out of headers).
    static std::unique_ptr<SdlRenderer> CreateForWindow(void* sdlWindow);
    ~SdlRenderer() override;

    Vector2Int outputSize() const override;
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void FillRect(const Rect& r, Color c) override;
    void DrawRect(const Rect& r, Color c, float thickness = 1) override;
    void DrawLine(Vector2 a, Vector2 b, Color c, float thickness = 1) override;
    void FillCircle(Vector2 center, float radius, Color c) override;
    void DrawCircle(Vector2 center, float radius, Color c, float thickness = 1) override;
    void FillPolygon(const std::vector<Vector2>& points, Color c) override;
    void DrawImage(const std::shared_ptr<Image>& image, const Rect& src, const Rect& dst,
                   const ImageStyle& style = {}) override;
    void DrawTriangles(const std::shared_ptr<Image>& image, const std::vector<Vertex2D>& vertices) override;
    /// A hardware renderer draws the batch as one triangle list; the software one
    /// copies sprite by sprite, which its blitter does faster than triangles.
    void DrawSprites(const std::shared_ptr<Image>& image, const std::vector<SpriteQuad>& quads) override;
    void DrawText(std::string_view text, const Rect& box, const TextStyle& style) override;
    Vector2 MeasureText(std::string_view text, float size) override;
    Vector2 MeasureStyledText(std::string_view text, float size, bool bold) override;
    void PushClip(const Rect& r) override;
    void PopClip() override;
    std::shared_ptr<Image> ReadPixels() override;
    int drawCalls() const override;

    /// Uses another font file (tests, tools). False when it cannot be opened.
    bool SetFont(const std::string& path);

    /// When on, opening an SDL renderer (a window or an offscreen capture) gives the
    /// UI toolkit this font's real metrics, so text wraps and sizes as it is drawn.
    /// Off by default, so headless layout keeps the deterministic estimate; the game
    /// turns it on and a test may opt in. Reset with the rest of the platform.
    static void SetMeasureUiText(bool enabled);
    static bool measuresUiText();
    /// Installs the metrics of `fontPath` now; false (estimate kept) when the font cannot be opened.
    static bool InstallUiTextMeasure(const std::string& fontPath = DEFAULT_FONT);

    struct Impl;

private:
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace bagfire::platform

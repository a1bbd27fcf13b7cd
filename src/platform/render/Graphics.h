#pragma once
// Composes a frame: every camera's view of the world renderers, back to front by
// camera depth, then the overlays (the UI toolkit draws its canvases there).
// Renderers that the UI draws itself (figures and particles under a canvas) are
// left out of the cameras' views, so each is drawn once, in the UI's order.
// The window draws each frame into its own renderer; a capture draws the current
// scene into an offscreen image, with or without a window.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/render/IRenderer.h"

namespace bagfire::platform {

class Camera;
class Image;
class Renderer2D;

class Graphics {
public:
    /// What frames are drawn into: the window's renderer, or a null renderer.
    static IRenderer& renderer();
    /// Installs a renderer (the window does); null puts the null renderer back.
    static void SetRenderer(std::unique_ptr<IRenderer> renderer);

    /// Draws one whole frame into `out` (BeginFrame to EndFrame).
    static void RenderFrame(IRenderer& out);
    /// Draws one camera's view of the world renderers (no Begin/EndFrame).
    static void RenderCamera(IRenderer& out, const Camera& camera);

    /// Adds something drawn after the cameras, lowest `order` first. Drop the
    /// subscription to remove it.
    [[nodiscard]] static Subscription AddOverlay(std::function<void(IRenderer&)> draw, int order = 0);
    /// Tells the cameras which renderers an overlay draws instead (the UI toolkit
    /// installs it once per process, like its overlay); unset, cameras draw them all.
    static void SetDrawnByOverlay(std::function<bool(const Renderer2D&)> test);

    /// Draws the current scene offscreen at `width` x `height` (the screen size
    /// when 0) and returns the pixels; null when drawing is impossible.
    static std::shared_ptr<Image> Capture(int width = 0, int height = 0);
    /// Names the drawing components for template files ("Camera", "CameraBrain",
    /// "VirtualCamera", "SpriteRenderer", "ShapeRenderer2D", "TextRenderer2D").
    /// Run at start-up and after each reset (resets forget component types).
    static void RegisterComponentTypes();

    /// Capture written to a PNG file; false (logged) on failure.
    static bool SaveScreenshot(const std::string& path, int width = 0, int height = 0);
};

} // namespace bagfire::platform

#pragma once
// Draws the UI's draw list through the 2D renderer, after the cameras (as a
// Graphics overlay). Images draw their sprite when a resolver knows its name
// (with their material's "_hint_range" flash and "_lineWidth"/"_lineColor"
// outline), else a rectangle in their colour (placeholder art); linear and radial fills
// draw only the filled part; texts draw their rich-text colours run by run;
// figures and particle systems under a canvas draw through their own drawing.
// Shadow copies draw the bare shape in the shadow's colour; a grey effect takes
// the colour out of images, placeholders and texts (not of figures or particles).
// A dissolve draws only the pixels it keeps, its burning edge in its colour (radial
// fills excepted: they draw whole); a transition wipe draws only its covered band.
// Screen space (y up) is mapped onto the renderer's output pixels (y down).

#include <functional>
#include <memory>
#include <string>

namespace bagfire::platform {
class IRenderer;
struct Sprite;
}

namespace bagfire::platform::ui {

class UIRenderer {
public:
    using SpriteResolver = std::function<std::shared_ptr<Sprite>(const std::string& name)>;

    /// Draws every canvas into `out` (between its BeginFrame and EndFrame).
    static void Draw(IRenderer& out);
    /// Registers the overlay with Graphics once per process; canvases call it when they wake.
    static void EnsureInstalled();
    /// Where sprite names are looked up: the game's pictures (Pictures::Get) until this
    /// is called and after a reset; empty draws every image as a coloured rectangle.
    static void SetSpriteResolver(SpriteResolver resolver);
    /// The sprite of that name through the resolver; null when there is no
    /// resolver, no name, or the resolver does not know it.
    static std::shared_ptr<Sprite> ResolveSprite(const std::string& name);
};

} // namespace bagfire::platform::ui

#pragma once
// The UI as a flat list of things to draw, bottom first. The renderer walks the
// list; raycasts walk the same order from the top, so what is drawn on top is
// what the finger hits. Nothing here draws: it only describes.
//
// Skeletal figures and particle systems under a canvas are drawn by the UI too,
// in their place in the hierarchy (the character on a lobby page, sparkles on
// an image); they take no pointer hits. A graphic with a shadow effect is
// preceded by the shadow's copies; a grey effect marks the graphics it covers;
// a dissolve and a transition wipe ride on their image's command.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UIEnums.h"

namespace bagfire::platform {
class ArmatureComponent;
class Image;
class ParticleSystem;
class Renderer2D;
}

namespace bagfire::platform::ui {

class Graphic;
class Canvas;

struct UIDrawCommand {
    enum class Kind { Image, Text, Figure, Particles };
    Kind kind = Kind::Image;
    /// The graphic of an image or text; null for figures and particles.
    const Graphic* source = nullptr;
    /// Corners in screen space: lower left, upper left, upper right, lower right.
    Vector3 corners[4];
    /// Bounding box of the corners; for a figure, the box it stands in (unturned).
    Rect screenRect;
    /// Clip rectangle in screen space (from RectMask2D above); `clipped` false means none.
    bool clipped = false;
    Rect clip;
    /// Colour with the canvas groups' alpha applied (white for figures and particles:
    /// only the alpha applies to their own colours).
    Color color;
    // Images.
    std::string sprite;
    Image::Type imageType = Image::Type::Simple;
    Image::FillMethod fillMethod = Image::FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    /// The filled part for linear fills, in screen space.
    Rect filledRect;
    // Raw images: the pixels and the part of them shown (0..1 from the lower left).
    std::shared_ptr<platform::Image> texture;
    Rect uvRect{0, 0, 1, 1};
    // Texts. The lines are broken as layout measured them, in canvas units; the
    // sizes are screen pixels (the scale above the text applied), as the corners are.
    std::vector<TextSpan> spans;
    std::vector<std::string> lines;
    std::string font;
    /// Whole pixels; 0 when the text is scaled away to nothing.
    int fontSize = 0;
    /// From one line's top to the next's.
    float lineHeight = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// The whole text in the heavy weight (runs may also be bold by their own tags).
    bool bold = false;
    // Figures and particle systems.
    const ArmatureComponent* figure = nullptr;
    const ParticleSystem* particles = nullptr;
    /// Screen point of the figure's foot or of the emitter.
    Vector2 origin;
    /// Screen pixels per unit of the object: its scale down from the canvas (the
    /// canvas scale included), times the figure's data scale. For images, screen
    /// pixels per canvas unit (nine-slice borders are drawn at it).
    float pixelsPerUnit = 1;
    /// Degrees, counter-clockwise.
    float angle = 0;
    /// A negative x scale above the figure turns it round.
    bool mirrored = false;
    // Effects on graphics.
    /// 0..1: how far its colours go grey (a grey effect on it or above it).
    float grayscale = 0;
    /// One copy of a shadow (drawn just before its graphic): only the graphic's
    /// shape, filled with `color`, already moved by the shadow's offset.
    bool shadow = false;
    /// 0..1: how far a dissolve has eaten an image (0 none, 1 all of it), and its
    /// burning edge's width and colour.
    float dissolve = 0;
    float dissolveWidth = 0;
    Color dissolveColor;
    /// A transition wipe on the graphic: only `coveredRect` (screen space, a band
    /// from the left growing with the factor) is drawn, nothing while it is open.
    bool transition = false;
    float transitionFactor = 0;
    Rect coveredRect;
};

class UIDrawList {
public:
    struct Entry {
        Graphic* graphic;
        Canvas* layer;
    };
    /// Active graphics of every canvas layer, in draw order (bottom first).
    static std::vector<Entry> GraphicsInDrawOrder();
    /// The same into `out` (cleared first), for callers that keep a list between frames.
    static void GraphicsInDrawOrder(std::vector<Entry>& out);
    /// The same list kept between calls: walked again only when an object, a graphic or
    /// a canvas was switched on or off, the hierarchy changed or the layers' order did.
    /// Valid until the next call; graphics destroyed this frame may still be in it.
    static const std::vector<Entry>& KeptGraphicsInDrawOrder();
    /// The draw commands for the current frame (after running pending layouts).
    static std::vector<UIDrawCommand> Build();
    /// True when the point is inside every RectMask2D above `go`.
    static bool PassesMasks(const GameObject* go, Vector2 screenPoint);
    /// True for a figure or particle system with a canvas above it: the UI draws
    /// it and the cameras leave it out (even while the canvas is switched off).
    static bool DrawnByUI(const Renderer2D& renderer);
};

} // namespace bagfire::platform::ui

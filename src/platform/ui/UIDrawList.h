#pragma once
// The UI as a flat list of things to draw, bottom first. The renderer walks the
// list; raycasts walk the same order from the top, so what is drawn on top is
// what the finger hits. Nothing here draws: it only describes.

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UIEnums.h"

namespace bagfire::platform::ui {

class Graphic;
class Canvas;

struct UIDrawCommand {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    const Graphic* source = nullptr;
    /// Corners in screen space: lower left, upper left, upper right, lower right.
    Vector3 corners[4];
    /// Bounding box of the corners.
    Rect screenRect;
    /// Clip rectangle in screen space (from RectMask2D above); `clipped` false means none.
    bool clipped = false;
    Rect clip;
    /// Colour with the canvas groups' alpha applied.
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
    // Texts.
    std::vector<TextSpan> spans;
    std::vector<std::string> lines;
    std::string font;
    int fontSize = 0;
    float lineHeight = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

class UIDrawList {
public:
    struct Entry {
        Graphic* graphic;
        Canvas* layer;
    };
    /// Active graphics of every canvas layer, in draw order (bottom first).
    static std::vector<Entry> GraphicsInDrawOrder();
    /// The draw commands for the current frame (after running pending layouts).
    static std::vector<UIDrawCommand> Build();
    /// True when the point is inside every RectMask2D above `go`.
    static bool PassesMasks(const GameObject* go, Vector2 screenPoint);
};

} // namespace bagfire::platform::ui

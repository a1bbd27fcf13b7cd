#pragma once
// The game's pictures: SVG files below content/art/, named by their path there
// without the extension ("ui/button_green", "Image/UI/Weapon/Weapon_20069").
// Finding a picture reads only its file's header (size, nine-slice borders,
// pivot); pixels are made when something is drawn into a renderer that keeps
// pixels, at the size it is drawn, and kept in a bounded cache, so a thousand
// copies of one monster cost one rasterisation. The null renderer of headless
// runs never asks for pixels. A name without a picture (or with a broken file)
// gives a visible placeholder and one warning per name, never a failure.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace bagfire::platform {

class Image;
struct Sprite;

/// One SVG picture as its file describes it; shared by every sprite of it.
struct VectorPicture {
    std::string name;
    std::string file;      // the file read
    std::string text;      // the SVG text (small: kept so that new sizes need no disk read)
    Vector2 size;          // native width and height in picture pixels
    Vector2 pivot{0.5f, 0.5f};
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    uint32_t index = 0;    // unique per loaded picture (cache keys)
};

class Pictures {
public:
    /// The folder below the content folder that holds the pictures.
    static constexpr const char* FOLDER = "art";

    /// The picture `name` as a sprite of its native size. Never null: a missing or
    /// unreadable picture gives the placeholder (logged once per name).
    static std::shared_ptr<Sprite> Get(std::string_view name);
    /// As Get, but null (and nothing logged) when there is no such picture.
    static std::shared_ptr<Sprite> Find(std::string_view name);
    /// True when the picture's file exists (its content is not checked).
    static bool Exists(std::string_view name);
    /// The name as pictures are keyed: no leading '/', no ".png"/".svg" extension.
    static std::string NormalName(std::string_view name);
    /// Every picture below the folder, sorted (sample sheets and checks).
    static std::vector<std::string> AllNames();
    /// True for the sprite handed out for a missing picture.
    static bool IsPlaceholder(const Sprite& sprite);

    /// The pixels to draw `sprite` with when it covers `pixelWidth` x `pixelHeight`
    /// output pixels, and in `src` the part of them that is the sprite's rect. A
    /// bitmap sprite gives its own image and rect. A vector one is rasterised so that
    /// its rect comes out at least that large (rounded up to a few steps of size, so
    /// a tween or a zoom does not make a new raster every frame), or taken from the
    /// cache. Null when there is nothing to draw.
    static std::shared_ptr<Image> Pixels(const Sprite& sprite, float pixelWidth, float pixelHeight, Rect& src);
    /// As Pixels, rasterised at exactly `scale` output pixels per picture pixel (nine-slice
    /// drawing, whose corners keep their size at the canvas scale).
    static std::shared_ptr<Image> PixelsAtScale(const Sprite& sprite, float scale, Rect& src);
    /// A white copy of the pixels' shape (hit flashes and outlines drawn in batches),
    /// made once per raster and kept with it.
    static std::shared_ptr<Image> Silhouette(const std::shared_ptr<Image>& pixels);

    struct Stats {
        int rasterised = 0;   // rasterisations since the reset
        int cached = 0;       // rasters kept now
        size_t pixels = 0;    // their pixels
        int warnings = 0;     // missing or broken pictures reported
    };
    static Stats stats();
    /// Most pixels the cache keeps (least recently drawn rasters go first).
    static void SetCacheBudget(size_t pixels);

    /// Forgets every picture and raster (part of the global reset; a changed content folder).
    static void Reset();
};

} // namespace bagfire::platform

#pragma once
// The pixels a dissolve leaves of an image, as two images the renderer can draw
// as they are: the body (the kept pixels in their own colours) and the burning
// edge (white in the kept pixels' alpha, to be tinted with the edge colour). The
// renderer has no per-pixel effect of its own, so the masks are made on the CPU
// once per image and factor step and kept for the next frames.

#include <memory>

#include "platform/core/Math.h"

namespace bagfire::platform {
class Image;
}

namespace bagfire::platform::ui {

struct DissolveMask {
    /// Factors and widths are cut to this many steps, so a running dissolve
    /// reuses a few dozen masks instead of making one per frame.
    static constexpr int STEPS = 64;
    /// The cache is emptied when it would hold more masks, or more mask pixels,
    /// than these (a full-screen dissolve must not keep dozens of screens).
    static constexpr size_t MAX_CACHED = 48;
    static constexpr size_t MAX_CACHED_PIXELS = size_t{1} << 22;

    /// Both of `region`'s size; pixel (0, 0) is the region's top-left.
    std::shared_ptr<platform::Image> body;
    std::shared_ptr<platform::Image> edge;

    /// The masks of `region` (pixels of `image`, y from its top; cut to the
    /// image) at `factor` with an edge of `width`. Empty when nothing is left to
    /// draw (no image, an empty region, factor 1).
    static DissolveMask Of(const std::shared_ptr<platform::Image>& image, const Rect& region, float factor, float width);
    /// A white image of that size (capped), to dissolve placeholder rectangles.
    static std::shared_ptr<platform::Image> White(int width, int height);
    /// Masks made so far (tests).
    static size_t CachedCount();
};

} // namespace bagfire::platform::ui

#pragma once
// Ways of drawing an image that UI images need on top of a plain blit: nine-slice
// stretching and the fill methods of progress bars and cooldown dials.

#include <memory>

#include "platform/render/IRenderer.h"

namespace bagfire::platform {

class Image;
struct Sprite;

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Draws `sprite` into `dst` keeping its borders unscaled and stretching the
/// middle; a sprite without borders is drawn plainly.
void DrawSliced(IRenderer& out, const Sprite& sprite, const Rect& dst, Color tint = Color::white());
/// As above in `style`, the borders drawn `borderScale` output pixels per sprite pixel
/// (the canvas scale of a UI image). A vector picture is rasterised at that scale.
void DrawSliced(IRenderer& out, const Sprite& sprite, const Rect& dst, const ImageStyle& style, float borderScale);

/// The pixels to draw `sprite` with at `drawnSize` output pixels, and in `src` the part
/// of them to draw: a bitmap sprite's own image and rect; for a vector picture its
/// raster at that size (Pictures), or null when `out` keeps no pixels, so that a
/// headless frame never rasterises.
std::shared_ptr<Image> SpritePixels(IRenderer& out, const Sprite& sprite, Vector2 drawnSize, Rect& src);

/// Draws the part `amount` (0..1) of the image: from the left (or, with `reverse`,
/// the right) for Horizontal, from the bottom (or top) for Vertical, and clockwise
/// from the top for Radial360 (counter-clockwise with `reverse`).
void DrawFilled(IRenderer& out, const Sprite& sprite, const Rect& dst, FillMethod method, float amount,
                bool reverse = false, Color tint = Color::white());

} // namespace bagfire::platform

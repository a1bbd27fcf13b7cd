#pragma once
// Ways of drawing an image that UI images need on top of a plain blit: nine-slice
// stretching and the fill methods of progress bars and cooldown dials.

#include "platform/render/IRenderer.h"

namespace bagfire::platform {

struct Sprite;

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Draws `sprite` into `dst` keeping its borders unscaled and stretching the
/// middle; a sprite without borders is drawn plainly.
void DrawSliced(IRenderer& out, const Sprite& sprite, const Rect& dst, Color tint = Color::white());

/// Draws the part `amount` (0..1) of the image: from the left (or, with `reverse`,
/// the right) for Horizontal, from the bottom (or top) for Vertical, and clockwise
/// from the top for Radial360 (counter-clockwise with `reverse`).
void DrawFilled(IRenderer& out, const Sprite& sprite, const Rect& dst, FillMethod method, float amount,
                bool reverse = false, Color tint = Color::white());

} // namespace bagfire::platform

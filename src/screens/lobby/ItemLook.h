#pragma once
// How the item cells paint their frames, icons and names: the sprite the content names,
// and while a sprite is missing from the art a flat colour by rarity, so that cells of
// different rarities stay apart on screen.

#include <string>

#include "platform/core/Math.h"

namespace bagfire {

namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui

class ItemLook {
public:
    /// The head-background frame of a level or rarity index (clamped to the set).
    static void SetFrame(platform::ui::Image* frame, int index);
    /// An icon by its path; a missing sprite keeps the template's colour.
    static void SetIcon(platform::ui::Image* icon, const std::string& path);
    /// The level text colour of an index (the first colour outside the table), opaque.
    static platform::Color TextColor(int index);
    /// The placeholder colour of a frame index (clamped).
    static platform::Color FrameColor(int index);
};

} // namespace bagfire

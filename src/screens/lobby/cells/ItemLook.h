#pragma once
// How the item cells paint their frames, icons and names: the picture the content names,
// and while the art lacks it the UI kit's cell of the same rarity (frames) or the
// template's plain colour (icons), never the missing-picture pattern.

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
    /// An icon by its path; without its picture the template's colour shows.
    static void SetIcon(platform::ui::Image* icon, const std::string& path);
    /// The level text colour of an index (the first colour outside the table), opaque.
    static platform::Color TextColor(int index);
};

} // namespace bagfire

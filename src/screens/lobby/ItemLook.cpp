/*
 * Gives item frames, icons and names their sprites and colours. The sprite name is stored first
 * and then tested with ResolveSprite, and the result decides the colour.
 */
#include "screens/lobby/ItemLook.h"

#include <algorithm>
#include <array>

#include "data/content/GameData.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRenderer.h"
#include "run/ItemService.h"

namespace bagfire {

namespace {
// Grey, green, blue, purple, gold: common to legendary.
constexpr std::array<platform::Color, 5> FRAME_COLORS = {{{0.42f, 0.45f, 0.50f, 1},
                                                          {0.25f, 0.58f, 0.33f, 1},
                                                          {0.22f, 0.45f, 0.78f, 1},
                                                          {0.55f, 0.32f, 0.75f, 1},
                                                          {0.85f, 0.62f, 0.18f, 1}}};
} // namespace

// Out-of-range indices take the nearest end of the table: -1 gives entry 0 and 9 gives entry 4.
platform::Color ItemLook::FrameColor(int index) {
    return FRAME_COLORS[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(FRAME_COLORS.size()) - 1))];
}

void ItemLook::SetFrame(platform::ui::Image* frame, int index) {
    if (!frame) return;
    frame->sprite = ItemService::ins().GetLevelSprite(true, index, false);
    // The colour is written in both cases, so a frame painted again for another item keeps nothing
    // of its earlier colour.
    frame->color = platform::ui::UIRenderer::ResolveSprite(frame->sprite) ? platform::Color::white() : FrameColor(index);
}

void ItemLook::SetIcon(platform::ui::Image* icon, const std::string& path) {
    if (!icon) return;
    icon->sprite = path;
    if (platform::ui::UIRenderer::ResolveSprite(path)) icon->color = platform::Color::white();
}

platform::Color ItemLook::TextColor(int index) {
    // Without content there is no colour table to ask, so names fall back to white.
    auto content = GameData::Instance();
    return content ? content->GetLevelTextColor(index, 1) : platform::Color::white();
}

} // namespace bagfire

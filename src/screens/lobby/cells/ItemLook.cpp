#include "screens/lobby/cells/ItemLook.h"

#include <algorithm>
#include <array>

#include "data/content/GameData.h"
#include "platform/ui/Image.h"
#include "platform/render/Pictures.h"
#include "run/ItemService.h"

namespace bagfire {

namespace {
/// The UI kit's cells by rarity: 1 common ... 5 mythic.
std::string KitCell(int index) { return "ui/cell_" + std::to_string(std::clamp(index + 1, 1, 5)); }

} // namespace

void ItemLook::SetFrame(platform::ui::Image* frame, int index) {
    if (!frame) return;
    const std::string named = ItemService::ins().GetLevelSprite(true, index, false);
    // The content names the frame; while the art has no such picture the kit's cell of
    // the same rank stands in.
    frame->sprite = platform::Pictures::Exists(named) ? named : KitCell(index);
    frame->type = platform::ui::Image::Type::Sliced;
    frame->color = platform::Color::white();
}

void ItemLook::SetIcon(platform::ui::Image* icon, const std::string& path) {
    if (!icon) return;
    // A picture the art does not have yet would draw as the missing-picture pattern:
    // the template's plain colour stands in.
    if (platform::Pictures::Exists(path)) {
        icon->sprite = path;
        icon->color = platform::Color::white();
    } else {
        icon->sprite.clear();
    }
}

platform::Color ItemLook::TextColor(int index) {
    auto content = GameData::Instance();
    return content ? content->GetLevelTextColor(index, 1) : platform::Color::white();
}

} // namespace bagfire

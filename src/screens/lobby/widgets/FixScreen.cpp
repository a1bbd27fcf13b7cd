/*
 * Converts safe-area offsets from screen pixels into layout units: a fraction of the height for a
 * panel's anchor, reference pixels for a row's padding. Both divide by a screen dimension, so a
 * size of zero or less is logged and left alone.
 */
#include "screens/lobby/widgets/FixScreen.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace bagfire {

using platform::Log;
using platform::Screen;

void FixScreen::Start() {
    auto* rect = GetComponent<platform::ui::RectTransform>();
    if (!rect) return;
    const int height = Screen::height();
    if (height <= 0) {
        Log::WarningF("FixScreen: the screen of {} has no height; the panel keeps its anchors", gameObject()->name());
        return;
    }
    const float lowerInset = Screen::safeArea().y;
    // An offset of 60 on a height of 1200 puts the upper anchor at 0.95.
    rect->SetAnchorMax({1, 1 - lowerInset / static_cast<float>(height)});
}

void FixScreen::FixScreenWithLayoutGroup(platform::ui::HorizontalLayoutGroup* group) {
    if (!group) {
        Log::Error("FixScreen: FixScreenWithLayoutGroup was given no layout group");
        return;
    }
    const int width = Screen::width();
    if (width <= 0) {
        Log::Error("FixScreen: FixScreenWithLayoutGroup on a screen without width");
        return;
    }
    // An inset of 54 on a width of 1080 becomes 640 * 54 / 1080 = 32, which replaces a left
    // padding of 20 but not one of 40.
    const float inset = Resolution.x * Screen::safeArea().x / static_cast<float>(width);
    if (inset != 0 && inset > static_cast<float>(group->padding.left)) {
        group->padding.left = static_cast<int>(inset);
        group->SetDirty();
    }
}

} // namespace bagfire

/*
 * Keeps one process-wide size and an optional custom safe area, created on first use and put back
 * to defaults by a registered reset.
 */
#include "platform/render/Screen.h"

#include <algorithm>

#include "platform/core/Reset.h"

namespace bagfire::platform {
namespace {
struct ScreenState {
    int width = Screen::DEFAULT_WIDTH, height = Screen::DEFAULT_HEIGHT;
    bool customSafeArea = false;
    Rect safeArea;
};
ScreenState& St() {
    static ScreenState* s = [] {
        RegisterReset("Screen", [] { St() = ScreenState{}; });
        return new ScreenState();
    }();
    return *s;
}
} // namespace

int Screen::width() { return St().width; }
int Screen::height() { return St().height; }
void Screen::SetResolution(int width, int height) {
    // Sizes below 1 become 1, so neither dimension is ever zero.
    St().width = std::max(width, 1);
    St().height = std::max(height, 1);
}
Rect Screen::safeArea() {
    auto& s = St();
    // Until a custom area is set, the result follows later resolution changes.
    return s.customSafeArea ? s.safeArea : Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}
void Screen::SetSafeArea(const Rect& area) {
    St().customSafeArea = true;
    St().safeArea = area;
}

} // namespace bagfire::platform

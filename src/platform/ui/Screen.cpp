/*
 * Keeps one process-wide screen state, created with its reset hook on first use. Each accepted
 * change raises the version, even one that sets the same values again, so a layout can compare a
 * single number with the one it last saw.
 */
#include "platform/ui/Screen.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"

namespace bagfire::platform {

namespace {
struct ScreenState {
    int width = 640;
    int height = 1136;
    std::optional<Rect> safe;
    int version = 0;
};

ScreenState& S() {
    static ScreenState* s = [] {
        auto* st = new ScreenState();
        RegisterReset("ui.screen", [] { Screen::Reset(); });
        return st;
    }();
    return *s;
}
} // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::WarningF("Screen size {}x{} ignored: both sides must be positive", width, height);
        return;
    }
    S().width = width;
    S().height = height;
    ++S().version;
}

Rect Screen::safeArea() {
    auto& s = S();
    return s.safe ? *s.safe : Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetSafeArea(Rect area) {
    S().safe = area;
    ++S().version;
}

void Screen::Reset() {
    // The counter survives the reset and goes up. Starting again at zero could repeat a number a
    // layout has already seen and hide the change.
    int v = S().version;
    S() = ScreenState{};
    S().version = v + 1;
}

int Screen::version() { return S().version; }

} // namespace bagfire::platform

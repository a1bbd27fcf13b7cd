#pragma once
// Size of what the game draws into: the window's drawable area, or the headless
// stand-in resolution. Screen points have their origin at the bottom-left, as
// the engine's input and camera conversions use them.

#include "platform/core/Math.h"

namespace bagfire::platform {

class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 720;

    static int width();
    static int height();
    /// Set by the window when it opens or is resized, and by offscreen captures.
    static void SetResolution(int width, int height);
    /// Part of the screen free of notches and rounded corners; the whole screen on desktop.
    static Rect safeArea();
    static void SetSafeArea(const Rect& area);
    static float dpi() { return 96.0f; }
};

} // namespace bagfire::platform

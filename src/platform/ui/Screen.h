#pragma once
// The screen the UI lays itself out on: its size in pixels and the safe area
// (the part not covered by notches and rounded corners). Screen coordinates
// start at the lower left corner with y going up; a window backend flips its
// mouse positions into this space before handing them to the EventSystem.

#include "platform/core/Math.h"

namespace bagfire::platform {

class Screen {
public:
    static int width();
    static int height();
    /// Changes the screen size (window resize, tests). The safe area follows the
    /// whole screen unless one was set with SetSafeArea.
    static void SetResolution(int width, int height);
    /// In pixels from the lower left corner.
    static Rect safeArea();
    static void SetSafeArea(Rect area);
    /// Back to 640 x 1136 with the whole screen safe (part of the global reset).
    static void Reset();
    /// Bumped by every change, so layouts that depend on the screen can notice one.
    static int version();
};

} // namespace bagfire::platform

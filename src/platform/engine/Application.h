#pragma once
// Application-wide settings and the quit request.

namespace bagfire::platform {

class Application {
public:
    /// Frames per second the loop aims at; -1 (default) means 60 when headless.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    /// Asks the main loop to stop after the current frame.
    static void Quit();
    static bool isQuitRequested();
    static bool isHeadless();
};

} // namespace bagfire::platform

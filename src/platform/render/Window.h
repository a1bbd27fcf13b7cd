#pragma once
// The desktop window: resizable, drawing the current scene (and the overlays)
// every frame, mouse and touch mapped to PointerInput, closing cleanly when the
// user closes it (the main loop sees Application::isQuitRequested()).

#include <string>

namespace bagfire::platform {

class Window {
public:
    /// Opens the window and makes it the frame's renderer. False (logged) when no
    /// display or video driver is available; the game then runs headless.
    static bool Open(const std::string& title, int width, int height);
    /// Closes the window and puts the null renderer back. Safe to call twice.
    static void Close();
    static bool isOpen();
    /// Reads pending window, mouse and touch events (the window does it at the start of each frame).
    static void PumpEvents();
    /// Asks the window to close as if the user had clicked its close button.
    static void RequestClose();
};

} // namespace bagfire::platform

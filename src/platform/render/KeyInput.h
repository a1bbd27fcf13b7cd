#pragma once
// Keys as the game sees them: the window's keyboard (Escape doubles as the
// phone's back key) or events injected by tests. Held, went down this frame,
// went up this frame; a key event between two frames counts for the next one.

namespace bagfire::platform {

enum class KeyCode { Escape, Return, Space, Backspace, Tab, LeftArrow, RightArrow, UpArrow, DownArrow, W, A, S, D };

class KeyInput {
public:
    static void Inject(KeyCode key, bool down);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Lets go of every key (the window lost focus).
    static void ReleaseAll();
};

} // namespace bagfire::platform

#pragma once
// Puts the menu manager among the services that survive scene loads, and a sample of
// every toast style for looking at the toasts (the --show-toasts option).

namespace bagfire {

class UIStartup {
public:
    /// Adds the menu manager to the start-up scene's services (call after AppFlow::RegisterScenes).
    static void AddMenuManager();
    /// Shows one toast of each style, translated, once the toast's view has loaded.
    static void ShowToastSamples();
};

} // namespace bagfire

#pragma once
// Build-wide constants.

namespace bagfire {

struct DevConfig {
    /// Distribution channel of the build; 4 is the TapTap store. The channel account
    /// manager picks its login, exit and analytics routes by it.
    static int DownloadSources;
    /// Set once start-up is done, in the step that asks for the "Menu" scene; the channel
    /// account manager waits for it before it starts a login.
    static bool InitConfigOver;

    /// Back to the start values (part of the global reset).
    static void Reset();
};

} // namespace bagfire

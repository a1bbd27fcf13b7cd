#pragma once
// What the framework needs of the ad manager, which is built later, on top of it. The ad
// bridges fill these in when they start; until then the framework logs and goes on.

#include <functional>
#include <string>

namespace bagfire {

struct AdManagerSeam {
    /// `ADMgr::InitSDK`: builds the ad adapters from the configuration document's text.
    static std::function<void(const std::string& configText)> InitSDK;
    /// Sets the forced-ad switch `Advertisement::NOAD` (true: forced ads are off).
    static std::function<void(bool)> SetNoAD;

    /// Empties both hooks (part of the global reset).
    static void Reset();
};

} // namespace bagfire

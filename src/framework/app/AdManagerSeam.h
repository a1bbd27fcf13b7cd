#pragma once
// What the framework and the game's screens need of the ad manager, which is built later,
// on top of them. The ad bridges fill these in when they start; until then the framework
// logs and goes on. (The menus' ad hooks are in UIServices.)

#include <functional>
#include <string>

namespace bagfire::platform {
class Component;
}

namespace bagfire {

struct AdManagerSeam {
    /// `ADMgr::InitSDK`: builds the ad adapters from the configuration document's text.
    static std::function<void(const std::string& configText)> InitSDK;
    /// Sets the forced-ad switch `Advertisement::NOAD` (true: forced ads are off).
    static std::function<void(bool)> SetNoAD;
    /// `Advertisement::PlayAD`: the forced-ad gate as a task started on `owner`; it calls
    /// `callback` at a frame's end unless forced ads are off for the day.
    static std::function<void(platform::Component& owner, std::function<void()> callback)> PlayAD;

    /// Empties every hook (part of the global reset).
    static void Reset();
};

} // namespace bagfire

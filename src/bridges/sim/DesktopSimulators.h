#pragma once
// The SDK stand-ins the desktop game runs on: the ad networks' bridge classes and the
// analytics services, registered with the Android bridge, and the ad panel as the
// presenter of shown ads. Tests make the same simulators and set their behaviour.

#include <memory>

#include "bridges/sim/AdNetworkSimulator.h"

namespace bagfire {

class DesktopSimulators {
public:
    /// Registers every stand-in. `headless`: shown ads close by themselves once their
    /// countdown ran out; in a window they wait for the player's close button.
    static void Install(bool headless);

    /// The CSJ network's bridge class with its six ad kinds ("reward", "fullscreen",
    /// "banner", "interstitial", "newinterstitial", "native").
    static std::shared_ptr<AdNetworkSimulator> MakeCSJ();
    /// The analytics services' classes: every call is recorded and answers nothing.
    static std::shared_ptr<platform::JavaClassSimulator> MakeAnalyticsA();
    static std::shared_ptr<platform::JavaClassSimulator> MakeAnalyticsB();
};

} // namespace bagfire

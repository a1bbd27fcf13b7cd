#pragma once
// The SDK stand-ins the desktop game runs on: the ad networks' bridge classes and the
// analytics services, registered with the Android bridge, and the ad panel as the
// presenter of shown ads. Tests make the same simulators and set their behaviour.

#include <memory>
#include <vector>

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
    // The other networks' bridge classes (DesktopSimulators_Networks.cpp), each with the ad
    // kinds its adapters use, named by kind ("reward", "video", "interstitial", "fullscreen",
    // "banner", "native", "splash").
    static std::shared_ptr<AdNetworkSimulator> MakeADUnion();
    static std::shared_ptr<AdNetworkSimulator> MakeGDT();
    static std::shared_ptr<AdNetworkSimulator> MakeHuawei();
    static std::shared_ptr<AdNetworkSimulator> MakeKS();
    static std::shared_ptr<AdNetworkSimulator> MakeWq();
    static std::shared_ptr<AdNetworkSimulator> MakeMetaAd();
    static std::shared_ptr<AdNetworkSimulator> MakeXM();
    /// Every ad network's bridge class, CSJ's first.
    static std::vector<std::shared_ptr<AdNetworkSimulator>> MakeAdNetworks();
    /// The analytics services' classes: every call is recorded and answers nothing.
    static std::shared_ptr<platform::JavaClassSimulator> MakeAnalyticsA();
    static std::shared_ptr<platform::JavaClassSimulator> MakeAnalyticsB();
};

} // namespace bagfire

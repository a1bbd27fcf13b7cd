#pragma once
// How the shipped game brings the bridges up: the framework's ad, analytics and reporting
// hooks are pointed at the real services, and the start-up scene's surviving services
// object gets the ad registry and its listener and the analytics hosts (and the
// publisher reporter when the settings name its service). On the desktop the SDKs are
// the simulators of DesktopSimulators.

namespace bagfire {

class BridgeServices {
public:
    /// All of it; call before AppFlow::Start. `headless`: simulated ads close by themselves.
    static void Start(bool headless);

    /// Points UIServices' ad and analytics hooks and AdManagerSeam at the bridges.
    static void InstallSeams();
    /// Adds the bridges' components to the start-up services (AppFlow::AddStartupService).
    static void AddStartupServices();
    /// Whether the settings name the publisher's service, app id and signing secret.
    static bool PublisherConfigured();
};

} // namespace bagfire

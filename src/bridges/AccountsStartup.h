#pragma once
// How the shipped game takes in the account, identity, device and mini-game bridges: the
// menus' component types for their views, the desktop stand-ins of the store kits and the
// device bridge, and the components that live with the start-up services (the channel
// account manager, the per-store components and the device helper).

namespace bagfire {

class AccountsStartup {
public:
    /// Names the bridge menus' and components' types for views and templates. Cheap to repeat.
    static void RegisterViewTypes();
    /// Registers the desktop stand-ins of the store kits and the device-identifier bridge
    /// (only classes nobody registered yet).
    static void RegisterDesktopKits();
    /// Adds the account manager, the store components and the device helper to the
    /// start-up services (call after AppFlow::RegisterScenes, once per start).
    static void AddStartupServices();
    /// All of the above: the shipped game's wiring.
    static void Install();
};

} // namespace bagfire

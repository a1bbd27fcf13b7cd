#pragma once
// The tutorial in the start-up wiring: the battle's and the grants' questions to the
// scene's tutorial driver (TeachManager), and the first launch's way from start-up
// through the cutscene and its tutorial fight to the lobby.

namespace bagfire {

class TeachWiring {
public:
    /// Fills in the hooks and the scene start-up goes on to (from PeripheryWiring::Install).
    static void Install();
    /// The battle scene's share: the tutorial fight's driver, when the battle is that fight.
    static void BuildScreens();
};

} // namespace bagfire

#pragma once
// The bots' share of the start-up wiring: what the run director asks of the bot players
// through its hooks (their set-up when made and at each wave, the round over and the live
// mode's growth) is answered by AIPlayerController.

namespace bagfire {

class CombatWiring {
public:
    /// Fills in those hooks; after the director's own services are installed.
    static void Install();
};

} // namespace bagfire

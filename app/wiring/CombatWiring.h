#pragma once
// The combat pieces' share of the start-up wiring: what the run director asks of the bot
// players (their set-up when made and at each wave, the round over, the live mode's growth
// and their end-of-wave clean-up) is answered by AIPlayerController, and the NPC panel's
// use of a crate's card by the crate (PickupItem::OnUsed).

namespace bagfire {

class CombatWiring {
public:
    /// Fills in those hooks; after the director's own services are installed.
    static void Install();
};

} // namespace bagfire

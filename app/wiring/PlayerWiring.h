#pragma once
// The players' share of the start-up wiring: what the run director asks of the local
// player and its weapons (a wave's set-up and clean-up, revive, stats, poses, the player
// display, the live-mode circle, the kill projectiles of the run's rules), and the arena
// the local player walks on. The director sees a player only as a Unit; these hooks reach
// the player's own operations.

namespace bagfire {

class PlayerWiring {
public:
    /// Fills in the director's player hooks; with the battle's wiring, at start-up.
    static void Install();
};

} // namespace bagfire

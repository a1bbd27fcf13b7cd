#pragma once
// The players' share of the start-up wiring: the arena the local player walks on (the
// loaded map's spawn zone bounds its steps).

namespace bagfire {

class PlayerWiring {
public:
    /// Fills in the players' hooks on the battle; with the battle's wiring, at start-up.
    static void Install();
};

} // namespace bagfire

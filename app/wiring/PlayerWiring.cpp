#include "wiring/PlayerWiring.h"

#include "combat/player/PlayerHooks.h"
#include "director/spawn/SpawnZone.h"

namespace bagfire {

void PlayerWiring::Install() {
    // The arena's outline bounds the local player's walk (no zone: no bound).
    PlayerHooks::Get().InsideArena = [](platform::Vector2 point) {
        SpawnZone* zone = SpawnZone::Instance();
        return !zone || zone->Contains(point);
    };
}

} // namespace bagfire

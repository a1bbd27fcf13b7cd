#pragma once
// Seams from the things on the arena floor (loot, crates, structures) to the services
// after them: the run service (crate cards, fruit of gardens), the NPC panel that shows
// a crate's card, and the healing of whoever picks food up. Each hook has a sound
// default; the later service installs its function at start-up. Reset between tests.

#include <functional>

#include "platform/core/Math.h"

namespace bagfire {

namespace platform {
class SeamList;
}

class PickupItem;
class PropCard;
class Unit;

struct MapHooks {
    /// The NPC panel shows a crate's card (UIWarehouse::ShowCardInfor with the menu name
    /// "Box"). Default: nothing.
    std::function<void(PropCard* card, int index, PickupItem* crate)> ShowCardInfor;
    /// The NPC panel hides that card (UIWarehouse::HideCardInfor). Default: nothing.
    std::function<void(PropCard* card)> HideCardInfor;
    /// The card leaves the run service's crate cards (MainService::BoxItems). Default: nothing.
    std::function<void(PropCard* card)> RemoveBoxItem;
    /// A food pickup dropped at the point (MainService::OnStructureWantedToSpawnFruit).
    /// Default: nothing.
    std::function<void(platform::Vector2 at)> SpawnFruit;
    /// Heals the unit that picked loot up by `amount`: the local player answers the
    /// healing event; any other player heals through its own healing rule. Default:
    /// the event for the local player (or nobody), Unit::Heal for another unit.
    std::function<void(Unit* collector, int amount)> HealCollector;

    static MapHooks& Get();
    static void InstallDefaults();
    static void ListSeams(platform::SeamList& list);
};

} // namespace bagfire

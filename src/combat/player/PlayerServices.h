#pragma once
// The start-up wiring of the players and their weapons: the hooks of the run state,
// the stat tooltips and the bodies that they answer, and their object templates.

namespace bagfire::platform {
class SeamList;
}

namespace bagfire {

class PlayerServices {
public:
    /// Fills in the hooks the players and the weapon stat service answer (before any
    /// content is read; tests call it after a reset).
    static void Install();
    /// Registers the player and weapon templates (after the engine is up, and after
    /// each reset, which forgets templates).
    static void RegisterTemplates();
    /// The players' own seams to later services, for the check of the start-up wiring.
    static void ListSeams(platform::SeamList& list);
};

} // namespace bagfire

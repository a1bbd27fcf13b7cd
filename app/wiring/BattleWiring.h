#pragma once
// The battle's share of the start-up wiring: the "GameLevel" scene with the director's
// services, the in-run screens the scene carries (the backpack, the revive panel), and
// the hooks between the director and the screens above it: the director's view of the
// screens (DirectorHooks) and the backpack's view of the battle (BackpackBattleLink).

namespace bagfire::platform {
class SeamList;
}

namespace bagfire {

class ADBuyUI;

class BattleWiring {
public:
    /// Registers the battle scene and fills in the hooks; before AppFlow::RegisterScenes.
    static void Install();
    /// The director's and the backpack's hooks, with whether each is filled in.
    static void ListSeams(platform::SeamList& list);
    /// The battle scene's revive panel (shown or not); none outside a battle.
    static ADBuyUI* RevivePanel();
};

} // namespace bagfire

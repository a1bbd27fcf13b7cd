#pragma once
// The battle's periphery in the start-up wiring: the in-battle NPCs and the portal with
// the NPC panel they open, the crates' cards on that panel, the move joystick that steers
// the local player (with the arrow and WASD keys beside it on a desktop), the frame-rate
// display, the home base's towers and miners, and the tutorial with the first launch's
// way through the cutscene (TeachWiring).

namespace bagfire::platform {
class SeamList;
}

namespace bagfire {

namespace PlayerUIInput {
class UIJoystick;
}

class PeripheryWiring {
public:
    /// Fills in the hooks (from BattleWiring::Install).
    static void Install();
    /// The battle scene's share: the NPC manager, the NPC panel, the joystick and the
    /// frame-rate display (from the battle scene's screen builder).
    static void BuildScreens();
    static void ListSeams(platform::SeamList& list);
    /// The battle scene's movement joystick (shown or not); none outside a battle.
    static PlayerUIInput::UIJoystick* Joystick();
};

} // namespace bagfire

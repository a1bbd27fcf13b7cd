#pragma once
// The object templates of the players and their weapons, built in code:
//   "units/Player"          the local player (FirstPlayerController, GameData's LocalPlayerTemplate)
//   "weapons/MeleeWeapon"   a melee weapon (MeleeWeapon with a thrust or sweep motion)
//   "weapons/RangedWeapon"  a ranged weapon (RangeWeapon with a recoil motion)
// BuildPlayerBody puts together what every playable character carries, so a bot's
// template adds only its own controller and steering.

#include <string>

namespace bagfire {

namespace platform {
class GameObject;
}

class PlayerTemplates {
public:
    static constexpr const char* LOCAL_PLAYER = "units/Player";
    static constexpr const char* MELEE_WEAPON = "weapons/MeleeWeapon";
    static constexpr const char* RANGED_WEAPON = "weapons/RangedWeapon";
    /// How far the figure's container sits above the player's node (world units).
    static constexpr float FIGURE_LIFT = 72;

    /// Registers the three templates (start-up, and after each reset in tests).
    static void Register();
    /// A kinematic body on `layer` with its body collider, a hurt box, the figure's
    /// container with the appearance template, the weapon container, the attract and
    /// pickup areas and the health bar; the controller is added after it, last.
    static void BuildPlayerBody(platform::GameObject& root, const std::string& layer);
};

} // namespace bagfire

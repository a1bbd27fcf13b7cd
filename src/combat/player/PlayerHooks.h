#pragma once
// Seams from the players and their weapons to the services built after them: the
// battle controller (pause, the kill-all skill), the spawner (its live enemies), the
// head-up display (weapon icons, the skill button, the move joystick), the floating
// texts and the monsters. Each has a sound default so that a player fights on its
// own (tests, tools); the later service installs its own function at start-up.
// Reset to the defaults between tests.

#include <functional>
#include <optional>

#include "platform/core/Math.h"

namespace bagfire::platform {
class SeamList;
}

namespace bagfire {

class PlayerController;
class Unit;

struct PlayerHooks {
    // ---- Battle controller (GameManager).
    /// GameManager::GamePause: true pauses the battle, false resumes it. Default: the
    /// time scale goes to 0 and back to 1.
    std::function<void(bool pause)> GamePause;
    /// GameManager::UseSkill(false): kills every living enemy that is not a boss
    /// without counting a use. Default: nothing (no enemies are known).
    std::function<void()> KillAllEnemies;

    // ---- Spawner (EntitySpawnerManager).
    /// How many enemies and bosses are alive; none without a spawner (the default).
    std::function<std::optional<int>()> LivingEnemies;
    /// A uniformly random live enemy (never a boss), not `ignore` when another exists;
    /// none when there is none (the default).
    std::function<Unit*(const Unit* ignore)> RandomEnemy;

    // ---- Head-up display (MenuGame) and its move joystick.
    /// MenuGame::InitWeapon: the weapon row rebuilt from the local player's weapons.
    /// Default: nothing.
    std::function<void(PlayerController& player)> RefreshWeaponIcons;
    /// MenuGame::ShowSkillBtn: the skill button after the last-chance skill. Default: nothing.
    std::function<void()> ShowSkillButton;
    /// The move joystick's input (MoveInput), none while the display has no joystick
    /// (the default).
    std::function<std::optional<platform::Vector2>()> MoveJoystickInput;
    /// Lets go of the move joystick (its pointer-up). Default: nothing.
    std::function<void()> ReleaseMoveJoystick;

    /// Whether a point lies inside the arena the player may walk (the spawn zone's
    /// outline). Default: everywhere.
    std::function<bool(platform::Vector2 point)> InsideArena;

    // ---- Floating texts (TipManager).
    /// A green heal number over the player. Default: nothing.
    std::function<void(int amount, platform::Vector2 at, PlayerController* player)> ShowHealTip;

    // ---- Monsters (MonsterController).
    /// The attack cooling of a monster (AttackCooling, seconds); 0 for other units
    /// and by default.
    std::function<float(const Unit& unit)> MonsterAttackCooling;

    /// The installed hooks; reset to the defaults between tests.
    static PlayerHooks& Get();
    static PlayerHooks Defaults();
    /// The hooks a later service fills in, for the check of the start-up wiring.
    static void ListSeams(platform::SeamList& list);
};

} // namespace bagfire

#pragma once
// How the director drives the players' bodies: the local player and the live mode's bots
// are player controllers (PlayerController, FirstPlayerController), whose operations the
// battle controller and the run service call at the wave's edges, after stat changes and
// on a revive. A body that is a plain unit (a tool's stand-in) has none of them: it is
// initialised as a unit, takes no poses (the standard 0.6 s) and keeps its stats.

#include <string_view>

#include "combat/units/CombatTypes.h"
#include "platform/core/Math.h"

namespace bagfire {

namespace platform {
class Component;
}

class PlayerController;
class Unit;

class BattlePlayers {
public:
    /// The standard length of a pose the figure lacks.
    static constexpr float DEFAULT_POSE_SECONDS = 0.6f;

    /// The player controller of the body, none for a plain unit.
    static PlayerController* Of(Unit* body);
    /// Plays the pose once and returns its length (0.6 s without one or without a body).
    static float PlayCutscene(Unit* body, MoveState state);
    /// The figure's idle loop.
    static void PlayIdle(Unit& body);
    /// The wave's clearing: timers, smoke and tasks stop, the end pose.
    static void CleanUp(Unit& body);
    /// Alive again at the centre with full stats (the local player: 2 s invincible).
    static void Rebirth(Unit& body);
    /// Stats from the run state again, then every weapon's stats, the last weapon first.
    static void UpdateStats(Unit& body);
    static void ReloadWeaponStats(Unit& body);
    /// A stored run resumed: stats from the run state and full health.
    static void ResumedGameSetStats(Unit& body);
    /// The chance damages of the run's list under `key`, dealt to one random enemy.
    static void HandleStatDamages(Unit& body, std::string_view key);
    /// The start colour of the run-smoke particles.
    static void SetRunSmokeColor(Unit& body, platform::Color color);
    /// Inside or outside the live mode's circle.
    static void SetInMoveArea(Unit& body, bool inside);
    /// Binds the head-up display's player display (a component that is one), none unbinds.
    static void SetPlayerBank(Unit& body, platform::Component* bank);
};

} // namespace bagfire

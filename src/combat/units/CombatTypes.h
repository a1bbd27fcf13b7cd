#pragma once
// Small types every fighting body shares: what kind of entity a body is, the
// movement and targeting modes, the status kinds a hit asks about, and the two
// records a hit produces (its outcome and the damage report the listeners get).

#include <array>
#include <cstdint>

#include "data/content/CardTypes.h"  // EntityType, the spawner's kinds of entity
#include "platform/core/Math.h"

namespace bagfire {

class HitBox;
class Unit;

/// The movement and pose states of a player.
enum class MoveState : int { Idle = 0, Move = 1, CutsceneStart = 2, CutsceneEnd = 3, CutsceneWin = 4 };

/// Where a charging or aiming behaviour heads.
enum class TargetType : int { PLAYER = 0, RAND_POINT_AROUND_PLAYER = 1 };

/// The last argument of every damage report.
enum class HitType : int { NORMAL = 0, GOLD_ON_CRIT_KILL = 1 };

/// The states a hit rule may ask a unit about (Unit::CheckDebuffState). The numbers
/// differ from BurningType's: DonotMove sits between Deceleration and Poisoning.
enum class BuffState : int { Burning = 0, Bleeding = 1, Deceleration = 2, DonotMove = 3, Poisoning = 4, Slowing = 5 };

/// Extras a hit box carries for the floating texts: AttackSameTarget's number is the
/// damage bonus in percent that a repeated attack on the same target added.
enum class PropType : int { AttackSameTarget = 0 };

/// What one hit did: the damage dealt after armour (shield part included; 0 when
/// dodged, blocked or the unit was already dead), the health and shield it cost (the
/// health part at most the health left), and 1 when it was dodged. Indexable as the
/// three integers the damage pipeline returns.
struct HitOutcome {
    int Dealt = 0;
    int Lost = 0;
    int Dodged = 0;

    int operator[](int i) const { return i == 0 ? Dealt : (i == 1 ? Lost : Dodged); }
    std::array<int, 3> ToArray() const { return {Dealt, Lost, Dodged}; }
    bool operator==(const HitOutcome&) const = default;
};

/// The damage report raised at the end of every damage intake (Unit::OnTookDamage and
/// the handlers every unit carries from creation). Pointers are valid during the call only.
struct TookDamageInfo {
    Unit* unit = nullptr;
    HitBox* hitBox = nullptr;  ///< none for status ticks and direct damage
    int value = 0;             ///< the dealt damage (HitOutcome::Dealt)
    platform::Vector3 knockback_direction;  ///< the hit box's direction with z 0; zero without one
    float knockback_amount = 0;
    bool is_crit = false;
    bool is_miss = false;   ///< true exactly when the hit was dodged
    bool is_dodge = false;  ///< same as is_miss
    bool is_protected = false;  ///< a hit-protection charge blocked it
    float effect_scale = 1;     ///< the caller's base effect scale (0.1 for status ticks)
    HitType hitType = HitType::NORMAL;
};

/// How long a listener added to a unit stays. Listeners added during a life (weapons
/// and turrets that have the unit in range, projectiles tied to their shooter) end with
/// it: the unit's next Init drops them. The owner of a pool, which registers once when
/// it makes the object, asks for AllLives.
enum class ListenerScope : uint8_t { ThisLife, AllLives };

} // namespace bagfire

/*
 * Works out, per kind of behaviour, the vector from the unit to the point it wants to reach. Init
 * draws the random radius or offset, and GetMovement then measures against the current positions
 * each time it is asked. The kinds that walk from spot to spot also keep a target between calls,
 * where the zero vector stands for "none chosen yet". Points that could lie outside the arena go
 * through CombatHooks first.
 */
#include "combat/units/MovementBehavior.h"

#include "combat/units/CombatHooks.h"
#include "combat/units/Unit.h"
#include "data/content/ServerGameConfig.h"
#include "platform/core/Random.h"

namespace bagfire {

using platform::Random;
using platform::Vector2;
using platform::Vector3;

namespace {
constexpr float ZERO_SQR = 1e-10f;
constexpr int ARENA_EDGE = 50;
} // namespace

bool MovementBehavior::Near(Vector2 a, Vector2 b) {
    // Compared as squares to spare the root: the limit is 10 * 10 = 100, so (0, 0) and (6, 8),
    // exactly 10 apart, still count as equal.
    return (a - b).sqrMagnitude() <= static_cast<float>(EQUALITY_PRECISION * EQUALITY_PRECISION);
}

Vector2 MovementBehavior::GetRepelDir() { return ParentPosition() - PlayerPosition(); }

void FollowPlayerMovementBehavior::Init(Unit* parent) {
    MovementBehavior::Init(parent);
    // The ends are squared before the draw because GetMovement compares squared distances. With
    // 150 and 240 the result lies between 22500 and 57600.
    StopSqr = Random::Range(RandomStop.first * RandomStop.first, RandomStop.second * RandomStop.second);
    DirSqr = Random::Range(RandomDir.first * RandomDir.first, RandomDir.second * RandomDir.second);
}

Vector2 FollowPlayerMovementBehavior::GetMovement() {
    Vector2 d = PlayerPosition() - ParentPosition();
    if (d.sqrMagnitude() < static_cast<float>(StopSqr)) return {};
    return d;
}

void FollowRandPosAroundPlayerMovementBehavior::Init(Unit* parent) {
    MovementBehavior::Init(parent);
    // The spread is the range itself, so the default 200 gives anything from 0 to 400.
    m_Actual = RangeAroundPlayer + Random::Range(-RangeAroundPlayer, RangeAroundPlayer);
    const int x = Random::Range(-m_Actual, m_Actual);
    const int y = Random::Range(-m_Actual, m_Actual);
    m_DistanceFormPlayer = {static_cast<float>(x), static_cast<float>(y), 0};
    // Stretching the offset to the drawn length moves it from inside the square onto the circle.
    if (!AllowWithin) m_DistanceFormPlayer = m_DistanceFormPlayer.normalized() * static_cast<float>(m_Actual);
}

Vector2 FollowRandPosAroundPlayerMovementBehavior::GetMovement() {
    // A spot off the arena would hold the unit where neither the player nor its weapons
    // ever get, and the wave waits for every enemy to die.
    const Vector2 spot = CombatHooks::Get().KeepInsideArena(PlayerPosition() + Vector2(m_DistanceFormPlayer), ARENA_EDGE);
    const Vector2 here = ParentPosition();
    if (Near(here, spot)) return {};
    return spot - here;
}

void PatrolEdgesOfMapMovementBehavior::Init(Unit* parent) {
    MovementBehavior::Init(parent);
    m_Actual = EdgeDistance + Random::Range(-EdgeRandomization, EdgeRandomization);
}

Vector2 PatrolEdgesOfMapMovementBehavior::GetMovement() {
    const Vector2 player = PlayerPosition();
    if (m_CurretnTarget.sqrMagnitude() < ZERO_SQR || Near(Vector2(m_CurretnTarget), player))
        m_CurretnTarget = NewTarget();
    // Measured from the player, not the unit, as the patrol was written.
    return Vector2(m_CurretnTarget) - player;
}

void StayInRangeFromPlayerMovementBehavior::Init(Unit* parent) {
    MovementBehavior::Init(parent);
    m_ActualTargetRange =
        static_cast<float>(TargetRange + Random::Range(-TargetRangeRandomization, TargetRangeRandomization));
}

Vector2 StayInRangeFromPlayerMovementBehavior::GetMovement() {
    const Vector2 player = PlayerPosition();
    const Vector2 here = ParentPosition();
    // Points from the player to the unit. With a range of 300, a unit 500 away gets a spot 200
    // closer, and one 100 away gets a spot 200 farther out.
    const Vector2 u = (here - player).normalized();
    // Backing off stops at the arena's edge (see FollowRandPosAroundPlayer).
    const Vector2 spot = CombatHooks::Get().KeepInsideArena(player + u * m_ActualTargetRange, ARENA_EDGE);
    if (Near(here, spot)) return {};
    return spot - here;
}

void TargetRandPosAroundPlayerMovementBehavior::Init(Unit* parent) {
    MovementBehavior::Init(parent);
    // The defaults give a radius between 200 and 400, kept for every later spot.
    m_Actual = RangeAroundPlayer + Random::Range(-RangeRandomization, RangeRandomization);
}

Vector2 TargetRandPosAroundPlayerMovementBehavior::GetMovement() {
    const Vector2 here = ParentPosition();
    // A new spot is drawn on the first call and whenever the last one is reached; it is placed
    // around where the player stands at that moment and does not follow the player afterwards.
    if (m_CurrentTarget.sqrMagnitude() < ZERO_SQR || Near(here, Vector2(m_CurrentTarget)))
        m_CurrentTarget = CombatHooks::Get().RandomPointInsideCircle(PlayerPosition(), static_cast<float>(m_Actual),
                                                                     ARENA_EDGE);
    return Vector2(m_CurrentTarget) - here;
}

Vector2 TargetRandPosMovementBehavior::GetMovement() {
    const Vector2 here = ParentPosition();
    CombatHooks& hooks = CombatHooks::Get();
    const bool live = ServerGameConfig::ins().mGameMode == ServerGameConfig::GameMode::Live;
    const Vector2 target(m_CurrentTarget);
    // In live mode a target that the circle no longer contains is given up before it is reached.
    // The circle is only asked in that mode.
    if (m_CurrentTarget.sqrMagnitude() < ZERO_SQR || Near(here, target) || (live && !hooks.LiveCircleContains(target)))
        m_CurrentTarget = live ? hooks.LiveCircleRandomPoint() : hooks.ArenaRandomPoint(ARENA_EDGE);
    return Vector2(m_CurrentTarget) - here;
}

} // namespace bagfire

#pragma once
// Steering: every frame a unit asks its movement behaviour which way it wants to
// go. The unit normalises the answer and scales it by its speed, so only the
// direction counts; a zero vector means "stand". The kinds differ in the point
// they head for; each draws its random values once, in Init, and a pooled unit
// keeps them from life to life.

#include <memory>
#include <utility>

#include "combat/units/Behavior.h"

namespace bagfire {

class MovementBehavior : public Behavior {
public:
    /// Two points closer than this count as the same point.
    static constexpr int EQUALITY_PRECISION = 10;

    /// The desired movement of the unit this frame (a direction, not normalised).
    virtual platform::Vector2 GetMovement() { return {}; }
    /// The direction a repel pushes the unit: from the local player to the unit.
    virtual platform::Vector2 GetRepelDir();

    /// Whether two points count as equal (no farther apart than EQUALITY_PRECISION).
    static bool Near(platform::Vector2 a, platform::Vector2 b);
};

/// Heads straight for the player and stops at its own random radius from it.
class FollowPlayerMovementBehavior : public MovementBehavior {
public:
    std::pair<int, int> RandomStop{150, 240};
    std::pair<int, int> RandomDir{500, 550};
    int StopSqr = 40000;
    int DirSqr = 8900000;  ///< drawn, not read

    void Init(Unit* parent) override;
    platform::Vector2 GetMovement() override;

    template <class V>
    void Fields(V& v) {
        v("RandomStop", RandomStop);
        v("RandomDir", RandomDir);
    }
};

/// Goes to one fixed spot around the player (inside the square of the drawn size, or
/// on the circle when AllowWithin is off).
class FollowRandPosAroundPlayerMovementBehavior : public MovementBehavior {
public:
    int RangeAroundPlayer = 200;
    int RangeRandomization = 0;  ///< not read
    bool AllowWithin = true;
    int m_Actual = 0;
    platform::Vector3 m_DistanceFormPlayer;

    void Init(Unit* parent) override;
    platform::Vector2 GetMovement() override;

    template <class V>
    void Fields(V& v) {
        v("RangeAroundPlayer", RangeAroundPlayer);
        v("RangeRandomization", RangeRandomization);
        v("AllowWithin", AllowWithin);
    }
};

/// Moves along a constant direction (bullet-like enemies write it when fired).
class MovementForwardBehavior : public MovementBehavior {
public:
    platform::Vector2 Dir;

    platform::Vector2 GetMovement() override { return Dir; }
};

/// Would patrol the arena's edges; its target never leaves the zero point, so with
/// the player at the centre the unit stands.
class PatrolEdgesOfMapMovementBehavior : public MovementBehavior {
public:
    int EdgeDistance = 300;
    int EdgeRandomization = 100;
    int DetectionRange = 300;     ///< not read
    int MaxTargetDistance = 300;  ///< not read
    bool m_DetectedPlayer = false;  ///< not read
    int m_Actual = 0;
    platform::Vector3 m_CurretnTarget;

    void Init(Unit* parent) override;
    platform::Vector2 GetMovement() override;

    template <class V>
    void Fields(V& v) {
        v("EdgeDistance", EdgeDistance);
        v("EdgeRandomization", EdgeRandomization);
        v("DetectionRange", DetectionRange);
        v("MaxTargetDistance", MaxTargetDistance);
    }

private:
    platform::Vector3 NewTarget() const { return {}; }
};

/// Keeps its own distance from the player, approaching or backing off along the
/// line between them.
class StayInRangeFromPlayerMovementBehavior : public MovementBehavior {
public:
    int TargetRange = 300;
    int TargetRangeRandomization = 100;
    float m_ActualTargetRange = 0;

    void Init(Unit* parent) override;
    platform::Vector2 GetMovement() override;

    template <class V>
    void Fields(V& v) {
        v("TargetRange", TargetRange);
        v("TargetRangeRandomization", TargetRangeRandomization);
    }
};

/// Walks from one random spot around the player to the next.
class TargetRandPosAroundPlayerMovementBehavior : public MovementBehavior {
public:
    int RangeAroundPlayer = 300;
    int RangeRandomization = 100;
    int m_Actual = 0;
    platform::Vector3 m_CurrentTarget;

    void Init(Unit* parent) override;
    platform::Vector2 GetMovement() override;

    template <class V>
    void Fields(V& v) {
        v("RangeAroundPlayer", RangeAroundPlayer);
        v("RangeRandomization", RangeRandomization);
    }
};

/// Walks from one random spot of the arena to the next (inside the shrinking circle
/// in the live mode).
class TargetRandPosMovementBehavior : public MovementBehavior {
public:
    platform::Vector3 m_CurrentTarget;

    platform::Vector2 GetMovement() override;
};

} // namespace bagfire

#pragma once
// The attack motion of a player weapon: it moves and turns the weapon's sprite to show
// a stroke or a recoil, switches the melee hit box on for the damaging stage, and for a
// ranged weapon fires the fan of projectiles of one shot. While a motion runs the
// weapon's m_IsShooting is set: the weapon keeps its aim and its cooldown waits.
//
// A motion is a chain of stages, each a move of the sprite's local position (and, for
// a sweep, a turn of its rotation, the shortest way round) with an ease; a stage
// starts when the one before completes. The stages are stepped here on scaled game
// time and belong to this component, so a weapon that goes takes its motion with it
// and a motion never allocates.

#include <vector>

#include "combat/weapons/ShootingData.h"
#include "framework/audio/SoundSource.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"

namespace bagfire {

namespace platform {
class Transform;
}

class MeleeWeapon;
class RangeWeapon;
class WeaponBase;

class WeaponShootingBehavior : public platform::Component {
public:
    std::unique_ptr<platform::Component> Clone() const override { return nullptr; }

    /// The weapon's sprite transform: the part that moves.
    platform::Ref<platform::Transform> m_SpriteTrans;
    /// Target of the current move and of the current turn (degrees).
    platform::Vector2 m_EndPos;
    platform::Vector3 m_EndAngle;

    /// Keeps the weapon and its sprite (called when the weapon is created).
    virtual void Init(WeaponBase* weapon);
    /// Starts one attack motion; `distance` is the weapon's distance to its target.
    virtual void Shoot(float distance) { (void)distance; }

    /// Moves the sprite to (end, 0) over `duration`; the motion's next stage starts
    /// when it completes.
    void DoMoveAnimation(platform::Vector2 end, float duration, platform::Ease ease);
    /// Turns the sprite to the Euler angles `end` over `duration`, the shortest way.
    void DoRotationAnimation(platform::Vector3 end, float duration, platform::Ease ease);
    /// True while a stage runs.
    bool InMotion() const { return m_move.active || m_turn.active; }
    /// Drops the running motion (the sprite stays where it is); the weapon clears its
    /// shooting flag itself.
    void StopMotion();

    /// The sound the stroke or shot plays: one of the weapon's shooting sounds.
    void PlayShootSound();

protected:
    void Update() override;
    /// The stage that just completed; starts the next one or ends the motion.
    virtual void OnStageDone(int stage) { (void)stage; }
    /// The stage the next completed move reports.
    int m_Stage = 0;
    platform::Ref<WeaponBase> m_Weapon;

private:
    struct Track {
        bool active = false;
        platform::Vector2 fromPos, toPos;
        float fromAngle = 0, toAngle = 0;
        float duration = 0, elapsed = 0;
        platform::Ease ease = platform::Ease::Linear;
    };
    /// Advances one track; true when it finished this step.
    bool Step(Track& track, float dt, bool isTurn);

    Track m_move, m_turn;
};

class MeleeWeaponShootingBehavior : public WeaponShootingBehavior {
public:
    static constexpr int MIN_SWEEP_DISTANCE = 250;

    MeleeWeapon* Parent() const;
    const MeleeShootingData& ShootingData() const { return m_ShootingData; }

    void Shoot(float distance) override;

protected:
    void OnStageDone(int stage) override;

private:
    enum Stage { THRUST_STRIKE = 1, THRUST_BACK, THRUST_END, SWEEP_STRIKE = 11, SWEEP_SWING, SWEEP_BACK, SWEEP_END };
    void Thrust();
    void Sweep(float distance);

    MeleeShootingData m_ShootingData;
    // The captured values of the running stroke; its stages reuse them.
    platform::Vector2 m_P0;
    float m_Length = 0, m_Side = 0, m_SwingAngle = 0, m_Q = 0;
};

class RangedWeaponShootingBehavior : public WeaponShootingBehavior {
public:
    RangeWeapon* Parent() const;

    void Shoot(float distance) override;

protected:
    void OnStageDone(int stage) override;

private:
    RangedShootingData m_ShootingData;  ///< kept for its kind; the recoil reads the stats
    platform::Vector2 m_P0;
};

} // namespace bagfire

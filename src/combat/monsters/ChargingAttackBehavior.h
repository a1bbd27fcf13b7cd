#pragma once
// Charges: the enemy aims at the player ("StartShoot": rooted, the direction set),
// then rushes along that direction at ChargeSpeed for ChargeDuration seconds
// ("Shoot": movement locked), bouncing off the edges of the view once it has been
// inside it. A touch during the charge turns it toward a random point of the
// arena's edge. The frozen charge may freeze what it touches; the grass charge
// leaves grass behind it.

#include <string>

#include "combat/monsters/AttackBehavior.h"
#include "combat/monsters/MonsterAssets.h"
#include "combat/units/CombatTypes.h"
#include "platform/core/Math.h"

namespace bagfire {

class ChargingAttackBehavior : public AttackBehavior {
public:
    // ---- Authored.
    float ChargeDuration = 1;  ///< seconds
    float ChargeSpeed = 500;
    bagfire::TargetType TargetType = bagfire::TargetType::PLAYER;

    // ---- State.
    platform::Vector2 m_ChargeDirection;
    bool IsCharge = false;
    bool IsEdge = false;  ///< the enemy has been inside the view during this charge

    void Init(Unit* parent) override;
    void OnFixUpdate() override;
    void StartShoot() override;
    void Shoot() override;
    void AnimationFinished(const std::string& anim_name) override;
    void OnHitSomething(Unit* hit) override;
    /// A charge under way ends at once (it is no longer stepped to its end).
    void Interrupt() override;

    template <class V>
    void Fields(V& v) {
        AttackBehavior::Fields(v);
        v("ChargeDuration", ChargeDuration);
        v("ChargeSpeed", ChargeSpeed);
        v("TargetType", TargetType);
    }

protected:
    /// The charge's end, `ChargeDuration` seconds after it started.
    void EndCharge(Unit& parent);
    /// The bounce off the view's edges, one physics step.
    void Bounce();

private:
    /// Seconds of the charge left, counted down each physics step (on game time, as a
    /// timer would, but with nothing made per charge).
    float m_ChargeTimeLeft = 0;
};

class ChargingFrozenAttackBehavior : public ChargingAttackBehavior {
public:
    float FreezeChance = 1;
    float FreezeTime = 1;  ///< seconds

    void OnHitSomething(Unit* hit) override;

    template <class V>
    void Fields(V& v) {
        ChargingAttackBehavior::Fields(v);
        v("FreezeChance", FreezeChance);
        v("FreezeTime", FreezeTime);
    }
};

class CreateGrassChargingAttackBehavior : public ChargingAttackBehavior {
public:
    float CreateCoolDown = 0.1f;  ///< seconds between two grass while charging
    NamedMonster EnemyToSpawnName;
    float m_GrassTimer = 0;

    void Init(Unit* parent) override;
    void OnFixUpdate() override;

    template <class V>
    void Fields(V& v) {
        ChargingAttackBehavior::Fields(v);
        v("CreateCoolDown", CreateCoolDown);
        v("EnemyToSpawnName", EnemyToSpawnName.Name);
    }
};

} // namespace bagfire

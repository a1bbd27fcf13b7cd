#pragma once
// The wild boar's charge. The boar itself decides when to charge (its shield, then
// "Shoot"); this behaviour aims ("StartShoot"), rushes ("Shoot") and, when the charge
// hits, turns toward a point of the arena's edge at twice the speed and rebounds until
// it is MaxRange away from the player, or else ends when its time is up.

#include <string>

#include "combat/monsters/AttackBehavior.h"
#include "platform/core/Math.h"

namespace bagfire {

class WildBoarBossAttackBehavior : public AttackBehavior {
public:
    enum HitStates : int { Idle = 0, Charging = 1, Rebounding = 2 };

    float ChargeDuration = 1;  ///< seconds
    float ChargeSpeed = 500;
    platform::Vector2 m_ChargeDirection;
    int HitState = Idle;

    void Init(Unit* parent) override;
    void OnFixUpdate() override;
    void StartShoot() override;
    void Shoot() override;
    void AnimationFinished(const std::string& anim_name) override;
    void OnHitSomething(Unit* hit) override;
    /// A charge or rebound under way ends at once.
    void Interrupt() override;

    template <class V>
    void Fields(V& v) {
        AttackBehavior::Fields(v);
        v("ChargeDuration", ChargeDuration);
        v("ChargeSpeed", ChargeSpeed);
    }

private:
    void EndCharge();
    /// Seconds of the charge left (physics steps of game time); a rebound stops it.
    float m_ChargeTimeLeft = 0;
};

} // namespace bagfire

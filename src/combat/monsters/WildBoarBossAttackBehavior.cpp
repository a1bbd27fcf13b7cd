/*
 * Carries out the boar's charge and tells the boar when it is over. HitState goes from Idle to
 * Charging in Shoot, to Rebounding on a hit, and back to Idle in EndCharge, the one way out for
 * time, distance and interruption. StartShoot must come before Shoot, since it stores the
 * direction that the rush uses.
 */
#include "combat/monsters/WildBoarBossAttackBehavior.h"

#include <cmath>

#include "combat/units/CombatHooks.h"
#include "combat/units/Unit.h"
#include "platform/engine/Time.h"

namespace bagfire {

void WildBoarBossAttackBehavior::Init(Unit* parent) {
    AttackBehavior::Init(parent);
    HitState = Idle;
    m_ChargeTimeLeft = 0;
}

void WildBoarBossAttackBehavior::OnFixUpdate() {
    // It never starts an attack by itself; it only ends its charges: by time, or a
    // rebound far enough away.
    if (HitState == Charging) {
        m_ChargeTimeLeft -= platform::Time::fixedDeltaTime();
        if (m_ChargeTimeLeft <= 0) EndCharge();
        return;
    }
    if (HitState != Rebounding) return;
    Unit* parent = m_Parent.get();
    if (!parent) return;
    platform::Transform* player = LocalPlayerRef();
    // With no local player the distance is measured from the zero point.
    const platform::Vector3 p = player ? player->position() : platform::Vector3{};
    if ((p - parent->transform()->position()).magnitude() >= static_cast<float>(MaxRange)) EndCharge();
}

void WildBoarBossAttackBehavior::StartShoot() {
    // The aim is fixed here, so a player who moves before Shoot is not followed.
    if (m_Parent) m_ChargeDirection = AimRush(PlayerPosition());
}

void WildBoarBossAttackBehavior::Shoot() {
    Unit* parent = m_Parent.get();
    if (!parent) return;
    HitState = Charging;
    BeginRush(m_ChargeDirection, ChargeSpeed);
    m_ChargeTimeLeft = ChargeDuration;
}

void WildBoarBossAttackBehavior::OnHitSomething(Unit* hit) {
    (void)hit;
    // Only the first hit of a charge counts; later ones find the state Rebounding and change
    // nothing.
    if (HitState != Charging) return;
    Unit* parent = m_Parent.get();
    if (!parent) return;
    HitState = Rebounding;
    m_ChargeDirection = CombatHooks::Get().ArenaRandomPoint(0) - ParentPosition();
    parent->CurrentMovement = m_ChargeDirection;
    // Truncated before doubling: 500.7 gives 1000, not 1001.
    parent->BonusSpeed = static_cast<int>(std::trunc(ChargeSpeed)) * 2;
    // The rebound ends by distance, not by the charge's time.
    m_ChargeTimeLeft = 0;
}

void WildBoarBossAttackBehavior::Interrupt() {
    // Without this test an interruption while idle would run CallBack and drop the boar out of its
    // shield.
    if (HitState != Idle) EndCharge();
}

void WildBoarBossAttackBehavior::EndCharge() {
    m_ChargeTimeLeft = 0;
    if (Unit* parent = m_Parent.get()) EndRush(*parent);
    // Set before CallBack, so code run by the callback finds the charge over, and an Interrupt
    // from there does nothing.
    HitState = Idle;
    if (CallBack) CallBack(0);
}

void WildBoarBossAttackBehavior::AnimationFinished(const std::string& anim_name) {
    if (anim_name == "Shoot") SetAnimTimeScale(AnimTimeScale() * 2.0f);
}

} // namespace bagfire

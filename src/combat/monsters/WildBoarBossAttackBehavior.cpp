#include "combat/monsters/WildBoarBossAttackBehavior.h"

#include <cmath>

#include "combat/units/CombatHooks.h"
#include "combat/units/Unit.h"

namespace bagfire {

void WildBoarBossAttackBehavior::Init(Unit* parent) {
    AttackBehavior::Init(parent);
    HitState = Idle;
    m_ChargeTimer.Cancel();
}

void WildBoarBossAttackBehavior::OnFixUpdate() {
    // It never starts an attack by itself; it only ends a rebound far enough away.
    if (HitState != Rebounding) return;
    Unit* parent = m_Parent.get();
    if (!parent) return;
    platform::Transform* player = LocalPlayerRef();
    const platform::Vector3 p = player ? player->position() : platform::Vector3{};
    if ((p - parent->transform()->position()).magnitude() >= static_cast<float>(MaxRange)) EndCharge();
}

void WildBoarBossAttackBehavior::StartShoot() {
    if (m_Parent) m_ChargeDirection = AimRush(PlayerPosition());
}

void WildBoarBossAttackBehavior::Shoot() {
    Unit* parent = m_Parent.get();
    if (!parent) return;
    HitState = Charging;
    BeginRush(m_ChargeDirection, ChargeSpeed);
    m_ChargeTimer.Cancel();
    platform::Ref<WildBoarBossAttackBehavior> self(this);
    m_ChargeTimer = parent->StartLifeTimer(ChargeDuration, [self](Unit&) {
        if (WildBoarBossAttackBehavior* b = self.get()) b->EndCharge();
    });
}

void WildBoarBossAttackBehavior::OnHitSomething(Unit* hit) {
    (void)hit;
    if (HitState != Charging) return;
    Unit* parent = m_Parent.get();
    if (!parent) return;
    HitState = Rebounding;
    m_ChargeDirection = CombatHooks::Get().ArenaRandomPoint(0) - ParentPosition();
    parent->CurrentMovement = m_ChargeDirection;
    parent->BonusSpeed = static_cast<int>(std::trunc(ChargeSpeed)) * 2;
    // The rebound ends by distance, not by the charge's time.
    m_ChargeTimer.Cancel();
}

void WildBoarBossAttackBehavior::EndCharge() {
    m_ChargeTimer.Cancel();
    if (Unit* parent = m_Parent.get()) EndRush(*parent);
    HitState = Idle;
    if (CallBack) CallBack(0);
}

void WildBoarBossAttackBehavior::AnimationFinished(const std::string& anim_name) {
    if (anim_name == "Shoot") SetAnimTimeScale(AnimTimeScale() * 2.0f);
}

} // namespace bagfire

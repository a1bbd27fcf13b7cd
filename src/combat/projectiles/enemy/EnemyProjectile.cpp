/*
 * Decides what becomes of an enemy projectile when its hit box reports a unit, and moves the
 * blades. Start subscribes once through the virtual OnHitBoxHitSomething, so each derived kind
 * gets its own reaction from the same listener. The blade also replaces the flight and the
 * retirement, and at each activation it draws a new distance and takes its carrier's damage again.
 */
#include "combat/projectiles/enemy/EnemyProjectile.h"

#include "combat/projectiles/enemy/Pivot.h"
#include "combat/units/HitBox.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Task.h"

namespace bagfire {

// ---- EnemyProjectile.

void EnemyProjectile::Start() {
    // AllLives keeps this listener when the list drops its ThisLife entries.
    if (HitBox* hit = GetHitBox())
        hit->OnHitSomeThins.Add(CombatCallback<Unit*>::Bind<&EnemyProjectile::OnHitBoxHitSomething>(this),
                                ListenerScope::AllLives);
}

void EnemyProjectile::OnHitBoxHitSomething(Unit* unit) { SetTobeDisabled(unit); }

// ---- EnemyFrozenProjectile.

void EnemyFrozenProjectile::OnHitBoxHitSomething(Unit* unit) {
    // The shot retires whether or not the freeze draw succeeds, and also for a null unit.
    SetTobeDisabled(unit);
    // SetFreeze refuses units that ignore debuffs or freezing.
    if (unit && platform::Random::value() <= FreezeChance) unit->SetFreeze(FreezeTime);
}

// ---- EnemyProjectileRotating.

void EnemyProjectileRotating::OnEnable() {
    Projectile::OnEnable();
    m_ActualTargetDistance = static_cast<float>(platform::Random::Range(MinTargetDistance, MaxTargetDistance));
    m_ToBeDetroy = false;
    StartTask([this]() -> platform::Task {
        co_await platform::NextFrame();
        TakeCarriersDamage();
    });
}

void EnemyProjectileRotating::TakeCarriersDamage() {
    // The carrier is found among the parents of the blade's holder.
    Pivot* holder = GetComponentInParent<Pivot>(true);
    // The search for the unit starts at the holder's parent, so a Unit on the holder itself is not
    // taken.
    platform::Transform* above = holder ? holder->transform()->parent() : nullptr;
    Unit* carrier = above ? above->gameObject()->GetComponentInParent<Unit>(true) : nullptr;
    if (!carrier) return;
    if (HitBox* hit = GetHitBox()) {
        hit->From = carrier;
        hit->Active = true;
    }
    SetDamage(carrier->CurrentStats.damage, 1, 0, 0, nullptr, false);
}

void EnemyProjectileRotating::OnUpdate(float dt) {
    platform::Transform* t = transform();
    platform::Vector3 p = t->localPosition();
    // The distance is tested before the step, so the blade can stop up to one step past it: from
    // 98 with a target of 100, speed 100 and dt 0.05, it ends at 103.
    if (p.x < m_ActualTargetDistance) p.x += static_cast<float>(Speed) * dt;
    t->SetLocalPosition({p.x, p.y, 0});
}

void EnemyProjectileRotating::OnHitBoxHitSomething(Unit* unit) {
    if (DetroyOnHit) SetTobeDisabled(unit);
}

void EnemyProjectileRotating::SetTobeDisabled(Unit* hit) {
    (void)hit;
    if (m_ToBeDetroy) return;
    // Later hits in the same activation return early above; OnEnable clears the flag, and
    // TakeCarriersDamage sets the box Active again one frame later.
    m_ToBeDetroy = true;
    if (HitBox* box = GetHitBox()) {
        box->Active = false;
        box->DisableCollider();
        box->IgnoredObjects.clear();
    }
    gameObject()->SetActive(false);
}

} // namespace bagfire

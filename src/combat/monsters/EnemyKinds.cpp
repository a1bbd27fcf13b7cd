/*
 * Adds one extra step to the shared monster controller's hooks for each of three enemies, after
 * the base version has run. One may fire its current attack when hurt, one fires a second weapon
 * on its own tick cooldown while its movement is locked, and one gains speed from a repeating
 * timer until a touch resets it or death cancels the timer.
 */
#include "combat/monsters/EnemyKinds.h"

#include <algorithm>

#include "combat/monsters/AttackBehavior.h"
#include "framework/events/EventHelper.h"
#include "platform/core/Random.h"
#include "platform/engine/Time.h"

namespace bagfire {

namespace {
constexpr float BOOST_INTERVAL = 1.0f;
} // namespace

// ---- Fly.

void Fly::OnHurt() {
    MonsterController::OnHurt();
    if (platform::Random::value() < ProjChance)
        if (AttackBehavior* ab = CurrentAttackBehavior()) ab->Shoot();
}

// ---- LampreyEnemy.

void LampreyEnemy::Awake() {
    MonsterController::Awake();
    if (!CharginShootProjectilesBehavior)
        CharginShootProjectilesBehavior = FindComponentBelow<AttackBehavior>(*this, CharginShootProjectilesBehaviorPath);
}

void LampreyEnemy::Init() {
    MonsterController::Init();
    m_CurrentProjectilesCooldown = 0;
    m_CurrentCharginProjectileBehavior = CharginShootProjectilesBehavior;
    if (AttackBehavior* ab = CharginShootProjectilesBehavior.get()) ab->Init(this);
}

void LampreyEnemy::OnFixUpdate() {
    MonsterController::OnFixUpdate();
    // The clamp at zero lets the exact comparison below succeed: 0.5 ticks left minus a step of 1
    // gives 0, not -0.5.
    m_CurrentProjectilesCooldown = std::max(m_CurrentProjectilesCooldown - AttackBehavior::StepTicks(), 0.0f);
    AttackBehavior* weapon = m_CurrentCharginProjectileBehavior.get();
    // Shoots only while its movement is locked: during a charge.
    if (weapon && MoveLocked && m_CurrentProjectilesCooldown == 0) {
        m_CurrentProjectilesCooldown = weapon->CoolDown;
        weapon->Shoot();
    }
}

// ---- Pursuer.

void Pursuer::Init() {
    MonsterController::Init();
    nb_times_boosted = 0;
    BonusSpeed = 0;
    // Without this, a second Init would leave two timers boosting the same monster.
    m_BoostTimer.Cancel();
    platform::Ref<Pursuer> self(this);
    m_BoostTimer = platform::Timers::Register(
        BOOST_INTERVAL,
        [self] {
            if (Pursuer* p = self.get()) p->Boost();
        },
        {}, true, false, this);
}

void Pursuer::Boost() {
    // With the defaults, 10 boosts of 45 cap the bonus at 450. A touch clears the count but not
    // the timer, so the next boost can follow in under a second.
    if (nb_times_boosted >= static_cast<float>(MaxSpeedBoosts) || IsDead) return;
    BonusSpeed += SpeedOnBoost;
    nb_times_boosted += 1;
    EventHelper::DispatchOnStatsBoosted(this);
    SpeedBoostSound.PlayAt(Position2D(), -0.1f, 0.2f);
}

void Pursuer::OnHitSomething(Unit* hit) {
    MonsterController::OnHitSomething(hit);
    nb_times_boosted = 0;
    BonusSpeed = 0;
}

void Pursuer::Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) {
    if (IsDead) return;
    MonsterController::Die(Killer, knockback_vector, isClearUp);
    m_BoostTimer.Cancel();
}

} // namespace bagfire

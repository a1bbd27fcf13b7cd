/*
 * Gives each boss kind its reaction to a phase change, its extra weapons and its pose rule. Awake,
 * Init, OnUpdate and Die run the Boss version first, then act on the weapons that Awake finds by
 * path and Init sets up with the boss as parent. The OnStateChange overrides replace the base one
 * instead, so each of them frees movement itself. An empty weapon reference is skipped, and the
 * boss goes on without that shot.
 */
#include "combat/monsters/BossKinds.h"

#include <algorithm>

#include "combat/monsters/AttackBehavior.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/engine/Time.h"

namespace bagfire {

namespace {
constexpr float MONK_SPEEDS[] = {-0.5f, 0.5f, -0.5f};
constexpr float INVOKER_PHASE_1_SPEED = 1.5f;
} // namespace

// With no armature animation there is no pose to hold, so the answer is false. "Shoot03" holds the
// pose only when includeShoot is set.
bool BossHoldsPose(const MonsterController& boss, bool includeShoot) {
    platform::ArmatureAnimation* anim = boss.ArmatureAnimation();
    if (!anim) return false;
    const std::string& last = anim->lastAnimationName();
    return last == "Charge" || last == "Vertigo" || (includeShoot && std::string_view(last).starts_with("Shoot"));
}

// ---- InvokeBoss and MonkBoss.

void InvokeBoss::OnStateChange(int newState) {
    CanMove = true;
    // Two and a half times its speed from its second phase on.
    if (newState == 1) ResetStats(0, INVOKER_PHASE_1_SPEED, 0);
}

// The range check keeps the index inside the three-entry table: newState 3 only frees movement.
void MonkBoss::OnStateChange(int newState) {
    CanMove = true;
    // Half, one and a half, half speed; later phases keep the last.
    if (newState >= 0 && newState < 3) ResetStats(0, MONK_SPEEDS[newState], 0);
}

// ---- MortarTitanBoss.

void MortarTitanBoss::Awake() {
    Boss::Awake();
    if (!CharginShootProjectilesBehavior)
        CharginShootProjectilesBehavior = FindComponentBelow<AttackBehavior>(*this, CharginShootProjectilesBehaviorPath);
}

void MortarTitanBoss::Init() {
    Boss::Init();
    if (AttackBehavior* ab = CharginShootProjectilesBehavior.get()) ab->Init(this);
}

void MortarTitanBoss::Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) {
    // Without this check a repeated call would fire the volley again.
    if (IsDead) return;
    Boss::Die(Killer, knockback_vector, isClearUp);
    // A last volley.
    if (AttackBehavior* ab = CharginShootProjectilesBehavior.get()) ab->Shoot();
}

// ---- RhinoBoss.

void RhinoBoss::Awake() {
    Boss::Awake();
    if (!CharginShootProjectilesBehavior)
        CharginShootProjectilesBehavior = FindComponentBelow<AttackBehavior>(*this, CharginShootProjectilesBehaviorPath);
    if (!CharginShootProjectilesBehavior_2)
        CharginShootProjectilesBehavior_2 =
            FindComponentBelow<AttackBehavior>(*this, CharginShootProjectilesBehavior_2Path);
}

void RhinoBoss::Init() {
    Boss::Init();
    if (AttackBehavior* ab = CharginShootProjectilesBehavior.get()) ab->Init(this);
    if (AttackBehavior* ab = CharginShootProjectilesBehavior_2.get()) ab->Init(this);
    // The first phase swaps the weapon, so a reused boss must get its first one back here.
    m_CurrentCharginProjectileBehavior = CharginShootProjectilesBehavior;
    m_CurrentProjectilesCooldown = 0;
}

void RhinoBoss::OnUpdate() {
    Boss::OnUpdate();
    // Counts 60 ticks a second and stops at exactly 0, which the equality test below relies on.
    // With frames of 0.1 s the 15 ticks go 9, 3, 0, so the third frame may shoot again.
    m_CurrentProjectilesCooldown =
        std::max(m_CurrentProjectilesCooldown - 60.0f * platform::Time::deltaTime(), 0.0f);
    AttackBehavior* weapon = m_CurrentCharginProjectileBehavior.get();
    if (weapon && MoveLocked && m_CurrentProjectilesCooldown == 0) {
        m_CurrentProjectilesCooldown = CHARGING_PROJECTILES_COOLDOWN;
        weapon->Shoot();
    }
}

void RhinoBoss::OnStateChange(int newState) {
    CanMove = true;
    // State 0 is the first phase entered, not the start of the life. If no second weapon was
    // found, the rhino stops shooting from here on.
    if (newState == 0) m_CurrentCharginProjectileBehavior = CharginShootProjectilesBehavior_2;
}

// ---- JadeMagicQueenBoss.

bool JadeMagicQueenBoss::CanUpdateAnimation() {
    return !BossHoldsPose(*this, true) && MonsterController::CanUpdateAnimation();
}

// Asks Unit directly, past any override in the classes between. Without an armature animation the
// boss doesn't attack.
bool JadeMagicQueenBoss::CanAttack() {
    platform::ArmatureAnimation* anim = ArmatureAnimation();
    return Unit::CanAttack() && anim && anim->lastAnimationName() == "Idle";
}

} // namespace bagfire

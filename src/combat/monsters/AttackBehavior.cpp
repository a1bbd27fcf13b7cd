/*
 * Runs an enemy's attack as a cycle of countdown, animation and new countdown. OnFixUpdate counts
 * down and starts the attack, which raises m_IsShooting; AnimationFinished lowers it and rolls the
 * next cooldown, and until then the countdown stands still. The rush helpers serve charging kinds
 * and go in the order AimRush, BeginRush, EndRush, since each one changes movement flags the next
 * relies on or undoes.
 */
#include "combat/monsters/AttackBehavior.h"

#include <algorithm>
#include <cmath>

#include "combat/monsters/MonsterController.h"
#include "combat/units/HitBox.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Time.h"

namespace bagfire {

MonsterController* AttackBehavior::m_Monster() const { return dynamic_cast<MonsterController*>(m_Parent.get()); }

void AttackBehavior::Init(Unit* parent) {
    Behavior::Init(parent);
    // A fresh unit also waits out a full roll before its first attack.
    m_CurretnCD = GetCD();
    m_IsShooting = false;
}

float AttackBehavior::StepTicks() { return 60.0f * platform::Time::fixedDeltaTime(); }

void AttackBehavior::OnFixUpdate() {
    // The cooldown does not run during an attack.
    if (m_IsShooting) return;
    // With a physics step of 0.02 s this takes off 1.2 ticks, so 180 ticks last 150 steps, or 3
    // seconds. The clamp makes the exact test for 0 below work.
    m_CurretnCD = std::max(m_CurretnCD - StepTicks(), 0.0f);
    // The cooldown rests at 0 while the player is out of range or the parent cannot attack, so the
    // attack starts on the first step that allows it.
    if (m_CurretnCD == 0 && ParentCanAttack() && PlayerInRange()) PlayAttackAnimation("Shoot", 1, true);
}

void AttackBehavior::Shoot() { StrikeLocalPlayer(); }

void AttackBehavior::AnimationFinished(const std::string& anim_name) {
    if (anim_name != "Shoot") return;
    m_CurretnCD = GetCD();
    m_IsShooting = false;
}

float AttackBehavior::GetCD() {
    const float spread = static_cast<float>(MaxCDRandomization);
    // With 180 and 10 this gives 170 to 190 ticks. With a cooldown of 5 and the same spread the
    // low end would be -5, and is raised to 1.
    return platform::Random::Range(std::max(CoolDown - spread, 1.0f), CoolDown + spread);
}

bool AttackBehavior::PlayerInRange() const {
    const float d = (PlayerPosition() - ParentPosition()).magnitude();
    return ExtensionsStatic::IsBetween(d, MinRange, MaxRange, true);
}

bool AttackBehavior::ParentCanAttack() const {
    Unit* u = m_Parent.get();
    return u && !u->IsDead && u->CanAttack();
}

void AttackBehavior::PlayAttackAnimation(std::string_view name, int playTimes, bool setShooting) {
    Unit* u = m_Parent.get();
    if (!u) return;
    platform::ArmatureAnimation* anim = u->ArmatureAnimation();
    // Must come before the animation is looked up: without one, AnimationFinished runs inside this
    // same call, and a flag raised after it would stop the cooldown for good.
    if (setShooting) m_IsShooting = true;
    if (anim && anim->HasAnimation(name)) {
        anim->timeScale = AttackAnimSpeed;
        anim->Play(name, playTimes);
        return;
    }
    // No such animation: the attack happens now, as its frame events and end would make it.
    const std::string finished(name);
    StartShoot();
    Shoot();
    AnimationFinished(finished);
}

void AttackBehavior::StrikeLocalPlayer() {
    Unit* player = Unit::LocalPlayer();
    MonsterController* monster = m_Monster();
    HitBox* hit = monster ? monster->GetHitBox() : nullptr;
    // A parent that is no monster or has no hit box strikes nothing, but its attack cycle still
    // goes on.
    if (!player || !hit) return;
    player->OnHurtBoxAreaEntered(hit, 1.0f);
}

void AttackBehavior::SetAnimTimeScale(float scale) {
    Unit* u = m_Parent.get();
    if (platform::ArmatureAnimation* anim = u ? u->ArmatureAnimation() : nullptr) anim->timeScale = scale;
}

float AttackBehavior::AnimTimeScale() const {
    Unit* u = m_Parent.get();
    platform::ArmatureAnimation* anim = u ? u->ArmatureAnimation() : nullptr;
    return anim ? anim->timeScale : 1.0f;
}

void AttackBehavior::PlayIdle() {
    Unit* u = m_Parent.get();
    if (platform::ArmatureAnimation* anim = u ? u->ArmatureAnimation() : nullptr) {
        // The attack left its own speed on the figure, so the idle one is set again before
        // playing.
        anim->timeScale = u->IdlePlaybackSpeed;
        anim->Play("Idle", -1);
    }
}

platform::Vector2 AttackBehavior::AimRush(platform::Vector2 target) {
    Unit* parent = m_Parent.get();
    if (parent) parent->CanMove = false;
    // Not normalised: from (40, 50) to a target at (100, 50) it is (60, 0), so its length is the
    // distance.
    return target - ParentPosition();
}

void AttackBehavior::BeginRush(platform::Vector2 direction, float speed) {
    Unit* parent = m_Parent.get();
    if (!parent) return;
    // Undoes the rooting from AimRush; otherwise the parent would stay where it aimed.
    parent->CanMove = true;
    parent->MoveLocked = true;
    // The bonus is a whole number, so the fraction is cut off: 250.7 becomes 250.
    parent->BonusSpeed = static_cast<int>(std::trunc(speed));
    parent->CurrentMovement = direction;
}

void AttackBehavior::EndRush(Unit& parent) {
    parent.MoveLocked = false;
    parent.BonusSpeed = 0;
    if (platform::ArmatureAnimation* anim = parent.ArmatureAnimation()) anim->timeScale = parent.IdlePlaybackSpeed;
    if (auto* monster = dynamic_cast<MonsterController*>(&parent)) monster->SetFaceRight();
}

} // namespace bagfire

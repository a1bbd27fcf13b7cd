/*
 * Runs the life of a monster on top of Unit: Awake gathers the parts once per object, Init readies
 * them for each new life, the update methods drive them, and Die ends the life. Contacts and
 * figure events arrive through callbacks and are passed on to the current attack behaviour, while
 * incoming damage passes EnemyDamageRules before and after Unit's own handling. The hit box holds
 * its own copy of the damage, which has to follow the stats. IsDead is the gate that stops physics
 * steps, movement animations and a second death.
 */
#include "combat/monsters/MonsterController.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "combat/monsters/AttackBehavior.h"
#include "combat/units/CombatHooks.h"
#include "combat/units/EnemyDamageRules.h"
#include "combat/units/HitBox.h"
#include "combat/units/MovementBehavior.h"
#include "combat/units/ParticleObj.h"
#include "combat/units/UnitMaterials.h"
#include "framework/events/EventHelper.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "run/RunData.h"

namespace bagfire {

using platform::Vector2;

namespace {
// Compared with a squared length, so movement shorter than 0.00001 counts as standing still.
constexpr float STILL_SQR = 1e-10f;
// Negative, so the decaying speed added on contact works against the monster's movement.
constexpr float HIT_SLOWDOWN = -200.0f;
constexpr int PUSHED_DECELERATION = -20;
} // namespace

MonsterController::MonsterController() = default;
MonsterController::~MonsterController() = default;

// ---- Creation.

void MonsterController::Awake() {
    Unit::Awake();
    platform::GameObject* container = BoneContainer.get();
    // Without a bone container the monster's own transform is mirrored instead, and its children
    // with it.
    m_CachedBoneContainerTransform = container ? container->transform() : transform();
    const platform::Vector3 s = m_CachedBoneContainerTransform->localScale();
    // The sign of x is dropped because Face puts it back: an authored x of -1.5 is kept as 1.5 and
    // becomes 1.5 facing right, -1.5 facing left.
    m_BoneContainerScale = {std::fabs(s.x), s.y, s.z};
    if (MovementBehavior* mb = CurrentMovementBehavior()) mb->Init(this);
    // Drawn once per object and kept for all its lives, so monsters side by side idle at different
    // paces.
    IdlePlaybackSpeed = platform::Random::Range(1.0f, 2.0f);
    m_HitBox = GetComponentInChildren<HitBox>(true);
    if (HitBox* hit = m_HitBox.get()) {
        hit->From = this;
        // Every unit the contact hit box touches, for every life of the monster.
        hit->OnHitSomeThins.Add(CombatCallback<Unit*>::Bind<&MonsterController::OnHitSomething>(this),
                                ListenerScope::AllLives);
    }
    m_CurrentAttackBehavior = GetComponentInChildren<AttackBehavior>(true);
    ListenToArmature(platform::ArmatureEventType::COMPLETE);
}

void MonsterController::OnDisable() {
    Unit::OnDisable();
    // A monster switched off without Die counts as dead too: physics steps stop, and a later Die
    // returns at once without running the death listeners.
    IsDead = true;
}

// ---- A new life.

void MonsterController::Init() {
    Unit::Init();
    if (CanBeOutLine) SetOutLineColor(OutLineColor, 2);
    HitBox* hit = m_HitBox.get();
    if (hit) hit->From = this;
    m_MoveState = MoveState::Idle;
    m_IsBoosted = false;
    m_MonsterEnable = true;

    // The stats come first because the hit box copies CurrentStats.damage and ApplyShield reads
    // MaxStats.health.
    InitCurrentStats();
    if (hit) {
        hit->Damage = CurrentStats.damage;
        // The collider may still be off from the last life, since both Die and a strong push
        // disable it.
        hit->EnableCollider();
    }
    if (AttackBehavior* ab = m_CurrentAttackBehavior.get()) ab->Init(this);
    AttackCooling = 0;
    m_AttackTarget = {};
    ApplyShield();

    // Undoes the mirroring left by a former life until SetFaceRight picks the real side.
    FaceRight = true;
    Face(true);
    // Turned to the player one frame later, once the spawner has placed it.
    m_FaceRightFrame = platform::Time::frameCount() + 1;
}

// The run's "enemy_def" and the monster's own m_Def add up to one percentage. With 12.5 and 10 the
// sum 22.5 is cut to 22, and a max health of 50 gives 50 × 22 / 100 = 11 shield.
void MonsterController::ApplyShield() {
    RunData* run = RunData::ins();
    const float enemyDef = run ? run->GetAllStat("enemy_def") : 0.0f;
    const int p = static_cast<int>(std::trunc(enemyDef + static_cast<float>(m_Def)));
    if (IgnoreDebuff || p <= 0) return;
    const int q = MaxStats.health * p;
    // A shield is worth at least 1: a max health of 5 at 10 % would give 0.5 and is raised to 1.
    CurrentStats.def = std::max(static_cast<float>(q) / 100.0f, 1.0f);
    if (ParticleObj* look = DefParticle()) {
        look->gameObject()->SetActive(true);
        look->Play(true);
    }
}

// ---- The frame and the physics step.

void MonsterController::OnUpdate() {
    // An Init in frame 120 stores 121, so an update still in frame 120 skips this and the first
    // one from 121 on turns the monster. The comparison is not an equality, so a missed frame does
    // no harm. Setting 0 makes it happen once per life.
    if (m_FaceRightFrame != 0 && platform::Time::frameCount() >= m_FaceRightFrame) {
        m_FaceRightFrame = 0;
        SetFaceRight();
    }
    Unit::OnUpdate();
}

void MonsterController::OnFixUpdate() {
    // Pooled monsters skip both the contact check and the attack behaviour's physics step.
    if (IsDead || UseBulletPool) return;
    HitBox* hit = m_HitBox.get();
    if (hit) {
        // A monster pushed back harder than it walks cannot hurt by contact.
        const float k = GetKnockBackValue().magnitude();
        const float m = GetMoveInput().magnitude();
        // Testing the collider's state as well makes each switch happen once, at the change, and
        // not on each step. With a walk of 80, a push of 300 disables contact; when it has faded
        // to 80 or less, contact returns.
        if (k > m && !hit->ColliderIsDisabled()) {
            SetDeceleration(PUSHED_DECELERATION);
            hit->DisableCollider();
        } else if (k <= m && hit->ColliderIsDisabled()) {
            hit->EnableCollider();
        }
    }
    if (AttackBehavior* ab = m_CurrentAttackBehavior.get()) ab->OnFixUpdate();
}

// ---- Death.

void MonsterController::Die(Unit* Killer, Vector2 knockback_vector, bool isClearUp) {
    // A second kill (the arena's clear-up of a dead unit still listed) changes nothing:
    // the death listeners, which count kills, run once per life.
    if (IsDead) return;
    Unit::Die(Killer, knockback_vector, isClearUp);
    RunDeathListeners(Killer);
    // A body still playing its death must not hurt by contact; the next Init enables the collider
    // again.
    if (HitBox* hit = m_HitBox.get()) hit->DisableCollider();
    m_MonsterEnable = false;
}

// ---- Stats and damage.

void MonsterController::UpdateStats(float hp_coef, float damage_coef, float speed_coef) {
    Unit::UpdateStats(hp_coef, damage_coef, speed_coef);
    // Without this copy, contact would go on dealing the damage from before the change.
    if (HitBox* hit = m_HitBox.get()) hit->Damage = CurrentStats.damage;
}

HitOutcome MonsterController::TakeDamage(int value, HitBox* hitbox, bool dodgeable, bool armor_applied,
                                         const ClipRef& custom_sound, float base_effect_scale,
                                         bool bypass_invincibility, bool usedef) {
    const HitOutcome r = Unit::TakeDamage(value, hitbox, dodgeable, armor_applied, custom_sound, base_effect_scale,
                                          bypass_invincibility, usedef);
    // Runs once Unit has dealt with the hit, whatever the outcome. The outcome is stored
    // beforehand and returned unchanged.
    EnemyDamageRules::AfterIntake(*this);
    return r;
}

int MonsterController::GetDamageValue(int damagevalue, HitBox* hit, bool armor_applied, bool is_crit) {
    // The enemy-side increase comes first, so Unit's calculation works on the raised value.
    // GetGiantFactor is virtual, so a kind's own factor applies here.
    const int raised = EnemyDamageRules::ExtraDamageTaken(*this, damagevalue, hit, is_crit, GetGiantFactor());
    return Unit::GetDamageValue(raised, hit, armor_applied, is_crit);
}

float MonsterController::GetGiantFactor() { return EnemyDamageRules::GiantFactor(false); }

void MonsterController::OnHurt() {
    RunData* run = RunData::ins();
    if (!run) return;
    const EffectTable::Value* slot = run->GetEffects().Find("remove_speed");
    // A missing effect, or one stored as another type than a pair, leaves the speed alone.
    const IntPair* pair = slot ? std::get_if<IntPair>(slot) : nullptr;
    if (!pair) return;
    const int p = (*pair)[0];
    const int c = (*pair)[1];
    // Example with max speed 200, p = 10 and c = 25: the limit is 150 and each hit takes 20, so
    // the speed goes 200, 180, 160, 140 and then stays. The limit is checked before the
    // subtraction, so the last step may end below it.
    const float maxSpeed = static_cast<float>(MaxStats.speed);
    // Each hit takes p % of max speed away while the speed is above (100 − c) % of it.
    if (p > 0 && (1.0f - static_cast<float>(c) * 0.01f) * maxSpeed < static_cast<float>(CurrentStats.speed))
        // In double precision: p % of the speed is whole when it should be (10 % of 200 is 20).
        CurrentStats.speed -= static_cast<int>(std::trunc(static_cast<double>(p) * 0.01 * maxSpeed));
}

void MonsterController::SetAttackCooling(Unit* unit) {
    (void)unit;
    AttackCooling = 0;
}

void MonsterController::AddAttackTarget(Unit* unit) { m_AttackTarget = unit; }

void MonsterController::RemoveAttackTarget(Unit* unit) {
    (void)unit;
    m_AttackTarget = {};
}

// ---- Hits, spawns and boosts.

void MonsterController::OnHitSomething(Unit* hit) {
    AddDecayingSpeed(HIT_SLOWDOWN);
    if (AttackBehavior* ab = m_CurrentAttackBehavior.get()) ab->OnHitSomething(hit);
}

void MonsterController::OnAttackBehaviorWantedToSpawnAnEnemy(UnitStats* unit, Vector2 at_position) {
    // Only sends the request; creating the enemy is left to whoever handles the event.
    EventHelper::DispatchWantedSpawnAnEnemy(unit, at_position);
}

void MonsterController::StartShoot() {
    if (AttackBehavior* ab = m_CurrentAttackBehavior.get()) ab->StartShoot();
}

void MonsterController::Shoot() {
    if (AttackBehavior* ab = m_CurrentAttackBehavior.get()) ab->Shoot();
}

void MonsterController::SetBoosted() {
    // Set even when the material stays as it is, because TheEnemyCanBeBoosted relies on it to
    // refuse a second boost.
    m_IsBoosted = true;
    if (CanSwitchToOutLineShader) SwitchMaterial(UnitMaterials::OutLine());
}

bool MonsterController::TheEnemyCanBeBoosted() const { return CanBeBoosted && !m_IsBoosted; }

// ---- Facing and animations.

void MonsterController::UpdateAnimation(Vector2 movement) {
    if (IsDead) return;
    // Facing comes before the animation check, so a monster still turns while it shoots. Purely
    // vertical movement keeps the last side.
    if (movement.x > 0) Face(true);
    else if (movement.x < 0) Face(false);
    if (!CanUpdateAnimation() || !mirro_sprite_with_movement) return;
    // The animation restarts only on a change of state.
    if (movement.sqrMagnitude() < STILL_SQR) {
        if (m_MoveState == MoveState::Move) {
            PlayLoop("Idle", true);
            m_MoveState = MoveState::Idle;
        }
    } else if (m_MoveState == MoveState::Idle) {
        PlayLoop("Walk", false);
        m_MoveState = MoveState::Move;
    }
}

// Judges by the last name played, not by whether it is still running. The block ends when another
// animation is played, which AnimationListener does as "Shoot" completes.
bool MonsterController::CanUpdateAnimation() { return !LastAnimationIs("Shoot"); }

void MonsterController::SetFaceRight() {
    if (UseBulletPool) return;
    const float px = LocalPlayerPosition().x;
    const float x = Position2D().x;
    if (px > x) Face(true);
    else if (px < x) Face(false);
}

void MonsterController::Face(bool right) {
    FaceRight = right;
    // The figure keeps its authored size: only the sign of its x scale mirrors it.
    const platform::Vector3 s = m_BoneContainerScale;
    if (m_CachedBoneContainerTransform) m_CachedBoneContainerTransform->SetLocalScale({right ? s.x : -s.x, s.y, s.z});
}

void MonsterController::PlayLoop(const char* name, bool idleSpeed) {
    platform::ArmatureAnimation* anim = ArmatureAnimation();
    if (!anim) return;
    // For other animations the time scale is left as it stands.
    if (idleSpeed) anim->timeScale = IdlePlaybackSpeed;
    anim->Play(name, -1);
}

bool MonsterController::LastAnimationIs(std::string_view name) const {
    platform::ArmatureAnimation* anim = ArmatureAnimation();
    return anim && anim->lastAnimationName() == name;
}

bool MonsterController::LastAnimationStartsWith(std::string_view prefix) const {
    platform::ArmatureAnimation* anim = ArmatureAnimation();
    return anim && std::string_view(anim->lastAnimationName()).starts_with(prefix);
}

void MonsterController::AnimationListener(const std::string& type, const platform::ArmatureEvent& event) {
    AttackBehavior* ab = m_CurrentAttackBehavior.get();
    if (type == platform::ArmatureEventType::COMPLETE) {
        // A dead monster must not return to idling when an animation ends. The named events
        // further down are not stopped by this, so the end of the death animation still gets
        // through.
        if (IsDead) return;
        if (event.name == "Shoot") {
            // Has to change together with the animation: if it stayed at Move, UpdateAnimation
            // would see no change for a walking monster and leave it sliding along in "Idle".
            m_MoveState = MoveState::Idle;
            PlayLoop("Idle", true);
        }
        // Told after "Idle" has started, so an animation the behaviour plays in response is not
        // overwritten by it.
        if (ab) ab->AnimationFinished(event.name);
        return;
    }
    if (event.name == "StartShoot") {
        if (ab) ab->StartShoot();
    } else if (event.name == "Shoot") {
        if (ab) ab->Shoot();
    } else if (event.name == "DeathAniamtionFinished") {
        DeathAniamtionFinished();
    } else if (event.name == "DeactivateBurningSpread") {
        DeactivateBurningSpread();
    }
}

// ---- Parts.

HitBox* MonsterController::GetHitBox() const { return m_HitBox.get(); }
AttackBehavior* MonsterController::CurrentAttackBehavior() const { return m_CurrentAttackBehavior.get(); }
// Only swaps the reference. Init prepares the behaviour that is current at that moment, so one set
// later in the life is not initialised here.
void MonsterController::SetAttackBehavior(AttackBehavior* behavior) { m_CurrentAttackBehavior = behavior; }

Vector2 MonsterController::LocalPlayerPosition() {
    platform::Transform* t = CombatHooks::Get().LocalPlayerHolder();
    // With no player the result is the zero vector, so SetFaceRight then turns the monster towards
    // x = 0.
    return t ? Vector2(t->position()) : Vector2{};
}

Vector2 MonsterController::Position2D() const { return Vector2(transform()->position()); }

} // namespace bagfire

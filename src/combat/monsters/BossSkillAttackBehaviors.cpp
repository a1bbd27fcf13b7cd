/*
 * Runs the ordinary attacks and the charged skill of two boss attack behaviours from one shared
 * timer loop. Each fixed step advances a charge-up, waits for a running attack, or counts both
 * cooldowns and then starts whichever attack is due. Shoot chooses its effect from AttackType, so
 * that must be set before the shot comes. AnimationFinished ends the attack and restarts the
 * ordinary cooldown; as long as m_IsShooting is set, no new attack begins.
 */
#include "combat/monsters/BossSkillAttackBehaviors.h"

#include <algorithm>

#include "combat/monsters/Grass.h"
#include "combat/monsters/MonsterAssets.h"
#include "combat/monsters/MonsterController.h"
#include "combat/monsters/ShootingAttackBehavior.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace bagfire {

namespace {
// "Shoot0" followed by the attack's number.
constexpr const char* ATTACK_ANIMATIONS[] = {"Shoot00", "Shoot01", "Shoot02", "Shoot03", "Shoot04", "Shoot05"};
} // namespace

// ---- The shared timers.

void BossSkillAttackBehavior::OnFixUpdate() {
    const float step = platform::Time::fixedDeltaTime();
    // Tested ahead of m_IsShooting, so the charge-up goes on while its own animation plays. Both
    // cooldowns stand still during a charge-up or an attack.
    if (ChargingTime > 0) {
        StepCharging(step);
        return;
    }
    if (m_IsShooting) return;
    const float ticks = StepTicks();
    // Clamped to exactly 0, because the tests below compare with 0. A timer that has run out stays
    // there until the boss can attack and the player is in range.
    SkillTime = std::max(SkillTime - ticks, 0.0f);
    m_CurretnCD = std::max(m_CurretnCD - ticks, 0.0f);
    if (!ParentCanAttack() || !PlayerInRange()) return;
    // When both timers are out, the skill goes first.
    if (SkillTime == 0) {
        StartSkill();
    } else if (m_CurretnCD == 0) {
        // The upper bound is exclusive: with 3 ordinary attacks this draws from Range(1, 4),
        // giving 1, 2 or 3.
        AttackType = platform::Random::Range(1, OrdinaryAttacks() + 1);
        PlayAttack(AttackType);
    }
}

void BossSkillAttackBehavior::PlayAttack(int n) {
    // A number outside the table plays the nearest entry: 7 gives "Shoot05", −1 gives "Shoot00".
    const int i = std::clamp(n, 0, static_cast<int>(std::size(ATTACK_ANIMATIONS)) - 1);
    PlayAttackAnimation(ATTACK_ANIMATIONS[i], 1, true);
}

void BossSkillAttackBehavior::AnimationFinished(const std::string& anim_name) {
    // The end of any other animation, such as "Idle", must not end a running attack or restart its
    // cooldown.
    if (!std::string_view(anim_name).starts_with("Shoot")) return;
    PlayIdle();
    m_CurretnCD = GetCD();
    m_IsShooting = false;
}

void BossSkillAttackBehavior::FailSkill() {
    // The wyrm can fail with seconds of charge left; clearing them lets the next fixed step return
    // to the cooldowns.
    ChargingTime = 0;
    PlayIdle();
    // Should the charge-up animation still be running, its end would never come: the
    // boss would never attack again.
    m_IsShooting = false;
}

// ---- FrostWyrmsBossAttackBehavior.

void FrostWyrmsBossAttackBehavior::Awake() {
    if (!IceShieldParticle && !IceShieldParticlePath.empty())
        if (platform::Transform* t = transform()->Find(IceShieldParticlePath)) IceShieldParticle = t->gameObject();
    if (!CharginShootProjectilesBehavior)
        CharginShootProjectilesBehavior = FindComponentBelow<AttackBehavior>(*this, CharginShootProjectilesBehaviorPath);
    if (!CharginShootProjectilesBehavior2)
        CharginShootProjectilesBehavior2 =
            FindComponentBelow<ShootingAttackBehavior>(*this, CharginShootProjectilesBehavior2Path);
}

void FrostWyrmsBossAttackBehavior::Init(Unit* parent) {
    AttackBehavior::Init(parent);
    UseSkillTimes = 0;
    // A life starts with the full skill cooldown, so the skill cannot come at once.
    SkillTime = SkillCoolDown;
    ChargingTime = 0;
    AttackType = 0;
    if (AttackBehavior* a = CharginShootProjectilesBehavior.get()) a->Init(parent);
    if (ShootingAttackBehavior* b = CharginShootProjectilesBehavior2.get()) b->Init(parent);
    SetIceShield(false);
}

void FrostWyrmsBossAttackBehavior::SetIceShield(bool on) {
    if (platform::GameObject* go = IceShieldParticle.get()) go->SetActive(on);
}

void FrostWyrmsBossAttackBehavior::StartSkill() {
    Unit* parent = m_Parent.get();
    ChargingTime = SKILL_CHARGE_SECONDS;
    SkillTime = SkillCoolDown;
    // The shield is held in the defence stat, where StepCharging watches it. A maximum health of
    // 2500 gives 250; a maximum of 5 would give 0.5 and is raised to 1.
    if (parent)
        parent->CurrentStats.def =
            std::max(static_cast<float>(parent->MaxStats.health * SHIELD_PERCENT) / 100.0f, 1.0f);
    AttackType = 4;
    PlayAttack(4);
}

void FrostWyrmsBossAttackBehavior::StepCharging(float step) {
    ChargingTime -= step;
    // The end of the charge is handled before the shield is looked at, so a shield that breaks on
    // the very last step still counts as held.
    if (ChargingTime <= 0) {
        SetIceShield(false);
        AttackType = 5;
        // From the second completed skill on, the final volley carries the added damage.
        if (AddDamage && UseSkillTimes == 1)
            if (ShootingAttackBehavior* b = CharginShootProjectilesBehavior2.get()) b->Damage = ADDED_DAMAGE;
        PlayAttack(5);
        // Counts completed skills only, since a broken shield leaves through FailSkill. The first
        // completion raises it from 0 to 1, so the second one meets the test above.
        UseSkillTimes += 1;
        return;
    }
    Unit* parent = m_Parent.get();
    if (parent && parent->CurrentStats.def <= 0) {
        // The shield broke: the skill fails.
        SetIceShield(false);
        FailSkill();
    }
}

void FrostWyrmsBossAttackBehavior::Shoot() {
    switch (AttackType) {
        case 3:
            if (AttackBehavior* a = CharginShootProjectilesBehavior.get()) a->Shoot();
            break;
        case 4:
            // The defence rises in StartSkill, but the shield becomes visible only with the shot
            // of attack 4.
            SetIceShield(true);
            break;
        case 5:
            if (ShootingAttackBehavior* b = CharginShootProjectilesBehavior2.get()) b->Shoot();
            break;
        default:
            StrikeLocalPlayer();
            break;
    }
}

// ---- JadeMagicQueenBossAttackBehavior.

void JadeMagicQueenBossAttackBehavior::Awake() {
    if (!CurAttackBehaviors.empty()) return;
    // A path that finds nothing still adds an empty entry, which keeps the positions in line with
    // the attack numbers.
    for (const std::string& path : CurAttackBehaviorPaths)
        CurAttackBehaviors.emplace_back(FindComponentBelow<AttackBehavior>(*this, path));
}

void JadeMagicQueenBossAttackBehavior::Init(Unit* parent) {
    AttackBehavior::Init(parent);
    SkillTime = SkillCoolDown;
    ChargingTime = 0;
    AttackType = 0;
    for (auto& ref : CurAttackBehaviors)
        if (AttackBehavior* a = ref.get()) a->Init(parent);
}

void JadeMagicQueenBossAttackBehavior::StartSkill() {
    ChargingTime = SKILL_CHARGE_SECONDS;
    SkillTime = SkillCoolDown;
    AttackType = 3;
    PlayAttack(3);
}

void JadeMagicQueenBossAttackBehavior::StepCharging(float step) {
    ChargingTime -= step;
    if (ChargingTime > 0) return;
    // The grass is counted once, when the charge runs out: 14 fails the skill, 15 lets attack 4
    // follow.
    if (Grass::GetGrassNum() < GRASS_NEEDED) {
        FailSkill();
        return;
    }
    AttackType = 4;
    PlayAttack(4);
}

void JadeMagicQueenBossAttackBehavior::Shoot() {
    // Attack numbers start at 1 and entries at 0, so attack 4 fires entry 3. Before the first
    // attack AttackType is 0, which gives −1 and fires nothing.
    const int i = AttackType - 1;
    if (i < 0 || i >= static_cast<int>(CurAttackBehaviors.size())) return;
    if (AttackBehavior* a = CurAttackBehaviors[static_cast<size_t>(i)].get()) a->Shoot();
}

} // namespace bagfire

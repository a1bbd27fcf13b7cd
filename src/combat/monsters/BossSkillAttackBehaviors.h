#pragma once
// The attacks of the bosses with a skill: ordinary attacks on the cooldown, and a
// skill on its own longer cooldown that charges up for some seconds before its
// final attack. Both count their timers in ticks except the charge-up, in seconds.
//
// The frost wyrm: ordinary attacks 1 and 2 (contact strikes) and 3 (its first inner
// behaviour); the skill raises an ice shield of a tenth of its health for 6 s (attack
// 4) and, when the shield holds, ends with its second inner behaviour (attack 5).
// The jade queen: ordinary attacks 1 and 2, the skill (attack 3) plants grass and,
// after 3 s with at least 15 grass standing, ends with attack 4; each attack is the
// entry of CurAttackBehaviors of its number. A skill that fails returns the boss to
// "Idle" and to its ordinary attacks.

#include <string>
#include <vector>

#include "combat/monsters/AttackBehavior.h"
#include "platform/engine/Ref.h"

namespace bagfire {

class ShootingAttackBehavior;

class BossSkillAttackBehavior : public AttackBehavior {
public:
    float SkillCoolDown = 180;  ///< ticks
    int AttackType = 0;
    float SkillTime = 0;     ///< ticks until the skill may come
    float ChargingTime = 0;  ///< seconds of charge-up left

    void OnFixUpdate() override;
    void AnimationFinished(const std::string& anim_name) override;

    template <class V>
    void Fields(V& v) {
        AttackBehavior::Fields(v);
        v("SkillCoolDown", SkillCoolDown);
    }

protected:
    /// The charge-up of the skill, one step (ChargingTime > 0).
    virtual void StepCharging(float step) = 0;
    /// The skill begins.
    virtual void StartSkill() = 0;
    /// How many ordinary attacks it draws from (1 to n).
    virtual int OrdinaryAttacks() const = 0;
    /// Plays "Shoot0" followed by `n` once at the attack speed; the attack runs.
    void PlayAttack(int n);
    /// A failed skill: back to "Idle" and to the ordinary attacks.
    void FailSkill();
};

class FrostWyrmsBossAttackBehavior : public BossSkillAttackBehavior {
public:
    static constexpr float SKILL_CHARGE_SECONDS = 6;
    static constexpr int SHIELD_PERCENT = 10;
    static constexpr int ADDED_DAMAGE = 999999;

    platform::Ref<platform::GameObject> IceShieldParticle;
    bool AddDamage = false;
    platform::Ref<AttackBehavior> CharginShootProjectilesBehavior;
    platform::Ref<ShootingAttackBehavior> CharginShootProjectilesBehavior2;
    int UseSkillTimes = 0;

    std::string IceShieldParticlePath, CharginShootProjectilesBehaviorPath, CharginShootProjectilesBehavior2Path;

    void Init(Unit* parent) override;
    void Shoot() override;

    template <class V>
    void Fields(V& v) {
        BossSkillAttackBehavior::Fields(v);
        v("IceShieldParticle", IceShieldParticlePath);
        v("AddDamage", AddDamage);
        v("CharginShootProjectilesBehavior", CharginShootProjectilesBehaviorPath);
        v("CharginShootProjectilesBehavior2", CharginShootProjectilesBehavior2Path);
    }

protected:
    void Awake() override;
    void StepCharging(float step) override;
    void StartSkill() override;
    int OrdinaryAttacks() const override { return 3; }

private:
    void SetIceShield(bool on);
};

class JadeMagicQueenBossAttackBehavior : public BossSkillAttackBehavior {
public:
    static constexpr float SKILL_CHARGE_SECONDS = 3;
    static constexpr int GRASS_NEEDED = 15;

    std::vector<platform::Ref<AttackBehavior>> CurAttackBehaviors;
    std::vector<std::string> CurAttackBehaviorPaths;

    void Init(Unit* parent) override;
    void Shoot() override;

    template <class V>
    void Fields(V& v) {
        BossSkillAttackBehavior::Fields(v);
        v("CurAttackBehaviors", CurAttackBehaviorPaths);
    }

protected:
    void Awake() override;
    void StepCharging(float step) override;
    void StartSkill() override;
    int OrdinaryAttacks() const override { return 2; }
};

} // namespace bagfire

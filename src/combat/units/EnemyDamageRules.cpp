/*
 * Adjusts damage numbers before the common intake and the shield's look after it. ExtraDamageTaken
 * raises the value in steps whose order matters, since each status percentage works on the sum so
 * far; GiantFactor gives the factor meant for its critical step, and BossDamage scales a value
 * separately. Bonuses read from the run count as zero when there is no run.
 */
#include "combat/units/EnemyDamageRules.h"

#include <algorithm>
#include <cmath>

#include "combat/units/HitBox.h"
#include "combat/units/IHitWeapon.h"
#include "combat/units/ParticleObj.h"
#include "combat/units/Unit.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "run/RunData.h"
#include "run/effects/LevelUpEffect.h"

namespace bagfire {

namespace {

struct StatusBonus {
    const char* key;
    BuffState state;
};

constexpr StatusBonus STATUS_BONUSES[] = {
    {"effect_enemyburning_damage", BuffState::Burning},
    {"effect_enemybleeding_damage", BuffState::Bleeding},
    {"effect_enemydeceleration_damage", BuffState::Deceleration},
};


const EffectKey kGiantCritDamage{"giant_crit_damage"};
const EffectKey kDamageAgainstBosses{"damage_against_bosses"};
const StatKey kEnemySeckill{"enemy_seckill"};

} // namespace

int EnemyDamageRules::ExtraDamageTaken(Unit& unit, int damagevalue, HitBox* hit, bool is_crit, float giantFactor) {
    RunData* run = RunData::ins();
    if (IHitWeapon* weapon = hit ? hit->WeaponBase.get() : nullptr) {
        for (const StatusBonus& bonus : STATUS_BONUSES) {
            // The unit's state first: most units hit carry no status, and the effect
            // lookup only matters for one that does.
            if (!unit.CheckDebuffState(bonus.state)) continue;
            // With damage 100 and effects of 20 and 10, the first makes 120 and the second adds
            // 12, giving 132.
            if (LevelUpEffect* e = weapon->FindPieceLevelUpEffect(bonus.key))
                damagevalue += static_cast<int>(std::trunc(static_cast<float>(e->value * damagevalue) * 0.01f));
        }
    }
    if (is_crit && run && run->GetInt(kGiantCritDamage) > 0) {
        const float E = RunData::GetEndLessFactor(-1);
        // With factor 0.05, health 1000 and E 10 this adds 0.05 × 1000 / 2 = 25. The lower limit
        // of 1 keeps an E below 5 from enlarging the bonus.
        damagevalue += static_cast<int>(
            std::trunc(giantFactor * static_cast<float>(unit.CurrentStats.health) / std::max(E * 0.2f, 1.0f)));
    }
    if (unit.GetEntityType() != EntityType::BOSS) {
        const float chance = run ? run->GetAllStat(kEnemySeckill) * 0.01f : 0.0f;
        // The draw is made even at chance 0, so the random sequence does not depend on the bonus;
        // the strict comparison then never passes.
        if (platform::Random::value() < chance) damagevalue += unit.CurrentStats.health;
    }
    return damagevalue;
}

float EnemyDamageRules::GiantFactor(bool boss) {
    RunData* run = RunData::ins();
    const float giant = run ? static_cast<float>(run->GetInt(kGiantCritDamage)) : 0.0f;
    return giant * (boss ? 0.001f : 0.01f);
}

int EnemyDamageRules::BossDamage(int value) {
    RunData* run = RunData::ins();
    const int bonus = run ? run->GetInt(kDamageAgainstBosses) : 0;
    if (bonus <= 0) return value;
    // A bonus of 15 turns 33 into 37.95, cut to 37.
    return static_cast<int>(std::trunc((1.0f + static_cast<float>(bonus) * 0.01f) * static_cast<float>(value)));
}

void EnemyDamageRules::AfterIntake(Unit& unit) {
    if (unit.CurrentStats.def <= 0)
        if (ParticleObj* shield = unit.DefParticle()) shield->gameObject()->SetActive(false);
}

} // namespace bagfire

/*
 * Turns the run's attack speed into stroke and recoil times. Init stores the speed first, since
 * the melee durations computed after it depend on it. A melee stroke lengthens with its distance,
 * while a ranged attack takes twice the recoil whatever the speed.
 */
#include "combat/weapons/ShootingData.h"

#include <algorithm>

#include "data/content/WeaponStats.h"
#include "run/RunData.h"

namespace bagfire {

// The cap of 120 is reached at a fraction of about 2.14; negative fractions stay at 70.
float ShootingData::StrokeSpeed(float attackSpeed) { return std::clamp((attackSpeed / 3.0f + 1.0f) * 70.0f, 70.0f, 120.0f); }

float ShootingData::AttackSpeedOf(const RunData* run, const WeaponStats& stats, bool useGlobalStats) {
    if (!useGlobalStats || !run) return 0;
    return (run->GetAllStat("stat_attack_speed") + stats.AttackSpeedMod) * 0.01f;
}

void MeleeShootingData::Init(const RunData* run, const WeaponStats& stats, bool useGlobalStats) {
    AttackSpeed = AttackSpeedOf(run, stats, useGlobalStats);
    UpdateAttackDuration(static_cast<float>(stats.MaxRange()));
    RecoilDuration = stats.RecoilDuration;
    // At 0.5 the way back takes 0.2 / 2.5 = 0.08 s. Speeds of 0 or less keep 0.2, so the divisor
    // cannot reach zero.
    BackDuration = AttackSpeed > 0 ? 0.2f / (3.0f * AttackSpeed + 1.0f) : 0.2f;
}

float MeleeShootingData::GetShootingTotalDuration() const { return AttackDuration * 0.5f + BackDuration + RecoilDuration; }

float MeleeShootingData::GetRangeFactor(float distance) const {
    return std::max(distance / StrokeSpeed(AttackSpeed), 0.0f);
}

float MeleeShootingData::GetAttackDuration(float distance) const {
    // Distance 140 at speed 0 gives 0.2 + 0.15 x 2 = 0.5 s. The first term bottoms out at 0.01
    // from a fraction of 1.9 on.
    return std::max(BASE_ATK_DURATION - 0.1f * AttackSpeed, 0.01f) + 0.15f * GetRangeFactor(distance);
}

void MeleeShootingData::UpdateAttackDuration(float distance) {
    RangeFactor = GetRangeFactor(distance);
    AttackDuration = GetAttackDuration(distance);
}

void RangedShootingData::Init(const RunData* run, const WeaponStats& stats, bool useGlobalStats) {
    AttackSpeed = AttackSpeedOf(run, stats, useGlobalStats);
    AttackDuration = GetAttackDuration(stats);
}

float RangedShootingData::GetAttackDuration(const WeaponStats& stats) { return 2.0f * stats.RecoilDuration; }

} // namespace bagfire

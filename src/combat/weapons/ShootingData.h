#pragma once
// The attack timing of a weapon: how long a melee stroke or a ranged recoil lasts
// for a run's attack speed. Every shooting behaviour owns one record of its kind;
// the stat tooltips build one on the spot (WeaponStatsHooks::AttackDuration).

namespace bagfire {

class RunData;
class WeaponStats;

class ShootingData {
public:
    virtual ~ShootingData() = default;

    /// The run's attack speed as a fraction (0.5 is +50 %).
    float AttackSpeed = 0;
    /// Seconds of the damaging stage (melee) or of the whole recoil (ranged).
    float AttackDuration = 0;

    /// Takes the attack speed from `run` (its "stat_attack_speed" plus the stats'
    /// AttackSpeedMod) when `useGlobalStats` is set and a run is given, else 0.
    virtual void Init(const RunData* run, const WeaponStats& stats, bool useGlobalStats) = 0;
    /// The whole attack cycle the tooltips show.
    virtual float GetShootingTotalDuration() const = 0;

    /// The stroke speed in distance units per second for an attack speed fraction:
    /// (a / 3 + 1) x 70, held between 70 and 120.
    static float StrokeSpeed(float attackSpeed);
    static float AttackSpeedOf(const RunData* run, const WeaponStats& stats, bool useGlobalStats);
};

class MeleeShootingData : public ShootingData {
public:
    static constexpr float BASE_ATK_DURATION = 0.2f;

    float RangeFactor = 0;
    float RecoilDuration = 0;
    float BackDuration = 0;

    void Init(const RunData* run, const WeaponStats& stats, bool useGlobalStats) override;
    /// Half the stroke, the way back and the recoil.
    float GetShootingTotalDuration() const override;

    /// The range factor and stroke duration of a stroke of length `distance` at the
    /// recorded attack speed.
    float GetRangeFactor(float distance) const;
    float GetAttackDuration(float distance) const;
    /// Sets RangeFactor and AttackDuration for a stroke of length `distance`.
    void UpdateAttackDuration(float distance);
};

class RangedShootingData : public ShootingData {
public:
    void Init(const RunData* run, const WeaponStats& stats, bool useGlobalStats) override;
    float GetShootingTotalDuration() const override { return AttackDuration; }
    /// The recoil there and back.
    static float GetAttackDuration(const WeaponStats& stats);
};

} // namespace bagfire

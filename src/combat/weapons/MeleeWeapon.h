#pragma once
// A weapon that strikes with its own hit box: a thrust forward or a sweep across its
// front, alternating between the two when its stats say so.

#include "combat/weapons/WeaponBase.h"
#include "data/content/CardTypes.h"

namespace bagfire {

class MeleeWeaponStats;

class MeleeWeapon : public WeaponBase {
public:
    /// CurrentStats seen as melee stats; none before the stats are built.
    MeleeWeaponStats* MeleeStats() const;
    /// The style of the next stroke: THRUST or SWEEP.
    AttackType NextAttackType = AttackType::THRUST;

    void WeaponEnable(PlayerController* player, std::shared_ptr<WeaponCard> card) override;
    void InitWeaponStats(PlayerController* player, bool atWaveBegin) override;
    /// MaxRange + 50 before a thrust, MaxRange before a sweep.
    int GetMaxRange() const override;
    void Shoot() override;

    /// The distance truncated toward zero (no caller).
    static int GetSweepRange(float distance);

private:
    /// The hit box's collider fitted to the in-game sprite.
    void SizeHitCollider(const platform::Sprite* sprite);
};

} // namespace bagfire

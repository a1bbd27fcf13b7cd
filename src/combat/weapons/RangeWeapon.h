#pragma once
// A weapon that fires projectiles through the weapon stat service: bursts of
// MultShoot shots, each a fan of NbProjectiles.

#include "combat/weapons/WeaponBase.h"

namespace bagfire {

class Projectile;
class RangedWeaponStats;

class RangeWeapon : public WeaponBase {
public:
    /// The ranged working stats (the same object as CurrentStats).
    std::shared_ptr<bagfire::RangedWeaponStats> RangedStats;

    void WeaponEnable(PlayerController* player, std::shared_ptr<WeaponCard> card) override;
    void InitWeaponStats(PlayerController* player, bool atWaveBegin) override;
    /// Every projectile the weapon fires reports its kills to the weapon.
    void OnProjectileShot(Projectile* projectile);

private:
    /// The hit box's collider fitted to the in-game sprite.
    void SizeHitCollider(const platform::Sprite* sprite);
    /// The burst and fan bonuses of the piece and the card, worked out once when the
    /// weapon is enabled and given to every rebuilt stat copy.
    void ApplyShotBonuses();

    int m_MultShootBonus = 0, m_MultShootCardBonus = 0;
    bool m_MultShootFromPiece = false, m_MultShootFromCard = false;
    int m_ExtraProjectiles = 0;
    bool m_FanFromCard = false;
};

} // namespace bagfire

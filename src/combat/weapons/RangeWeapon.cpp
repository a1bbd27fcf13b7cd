/*
 * Builds the shot stats of a projectile weapon: burst length, fan size, effect scale and crit
 * chance on top of what the base class works out. WeaponEnable clears the stored bonuses and calls
 * the base, which calls InitWeaponStats back with the wave flag set; that call stores the piece
 * and card bonuses. Rebuilds without the flag skip this lookup and apply the stored values.
 * RangedStats and CurrentStats share one object, so readers of either see the bonuses.
 */
#include "combat/weapons/RangeWeapon.h"

#include <algorithm>

#include "combat/projectiles/Projectile.h"
#include "combat/units/HitBox.h"
#include "data/content/WeaponCard.h"
#include "data/content/WeaponStats.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Image.h"
#include "run/effects/Effect.h"
#include "run/effects/LevelUpEffect.h"

namespace bagfire {

void RangeWeapon::WeaponEnable(PlayerController* player, std::shared_ptr<WeaponCard> card) {
    // The burst and fan bonuses are worked out once, when the weapon is enabled; the
    // stat rebuild below and every later one keep them.
    m_MultShootFromPiece = m_MultShootFromCard = m_FanFromCard = false;
    m_MultShootBonus = m_ExtraProjectiles = 0;
    WeaponBase::WeaponEnable(player, std::move(card));
    SizeHitCollider(m_OriginalSprite.get());
}

void RangeWeapon::SizeHitCollider(const platform::Sprite* sprite) {
    platform::BoxCollider2D* box = BoxCollider.get();
    if (!sprite || !box) return;
    const platform::Rect r = sprite->rectFromBottom();
    const platform::Vector2 pivot = sprite->pivotPixels();
    // Centred at three quarters of the picture's height: a 100 x 80 rect at the origin with pivot
    // (50, 40) gives offset (0, 5) and size (20, 6).
    box->SetOffset({(r.x + 0.5f * r.width - pivot.x) * 0.25f, (0.25f * r.height + r.y + 0.5f * r.height - pivot.y) * 0.25f});
    box->SetSize({r.width * 0.2f, r.height * 0.075f});
}

void RangeWeapon::InitWeaponStats(PlayerController* player, bool atWaveBegin) {
    if (atWaveBegin) {
        if (LevelUpEffect* e = FindPieceLevelUpEffect("effect_multi_shot")) {
            m_MultShootFromPiece = true;
            m_MultShootBonus = e->value;
        }
        if (const Effect* e = PieceWeaponEffect("effect_multi_shot")) {
            m_MultShootFromCard = true;
            m_MultShootCardBonus = e->value;
        }
        if (const Effect* e = PieceWeaponEffect("projectile_num")) {
            m_FanFromCard = true;
            m_ExtraProjectiles = e->value;
        }
    }
    WeaponBase::InitWeaponStats(player, atWaveBegin);
    // The cast gives null for stats of another kind, and the ranged bonuses are then left out.
    RangedStats = std::dynamic_pointer_cast<bagfire::RangedWeaponStats>(CurrentStats);
    if (!RangedStats) return;
    ApplyShotBonuses();
    // Sets the scale outright, so a value of 20 makes it 1.2; the crit effect below adds instead,
    // 15 raising the chance by 0.15.
    if (const Effect* range = PieceWeaponEffect("effect_increased_attack_range"))
        RangedStats->SetEffectScale(1 + static_cast<float>(range->value) * 0.01f);
    if (const Effect* crit = PieceWeaponEffect("effect_extra_crit"))
        RangedStats->SetCritChance(RangedStats->CritChance() + static_cast<float>(crit->value) * 0.01f);
}

void RangeWeapon::ApplyShotBonuses() {
    RangedWeaponStats& s = *RangedStats;
    // Both steps hold the burst at one shot or more: 1 with a piece bonus of -3 stays 1, and a
    // card bonus of 2 then makes it 3.
    if (m_MultShootFromPiece) s.MultShoot = std::max(1, s.MultShoot + m_MultShootBonus);
    if (m_MultShootFromCard) s.MultShoot = std::max(1, s.MultShoot + m_MultShootCardBonus);
    if (m_FanFromCard) {
        s.ProjectileSpread = 0.3f;
        s.NbProjectiles += m_ExtraProjectiles;
    }
}

void RangeWeapon::OnProjectileShot(Projectile* projectile) {
    HitBox* hit = projectile ? projectile->GetHitBox() : nullptr;
    if (!hit) return;
    // A pooled shot may have served another weapon: its kills are this weapon's now.
    hit->OnKilledThins.Clear();
    hit->OnKilledThins.Add(CombatCallback<Unit*>::Bind<&WeaponBase::OnKilledSomething>(static_cast<WeaponBase*>(this)));
}

} // namespace bagfire

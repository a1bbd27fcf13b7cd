/*
 * Alternates a melee weapon between thrust and sweep and fits its hit box to the card's picture.
 * Enabling goes through the base class first, which sets the card, the sprite and the working
 * stats read afterwards. NextAttackType is the shared state: it can change after a shot and feeds
 * GetMaxRange, so the reach tests follow the coming stroke.
 */
#include "combat/weapons/MeleeWeapon.h"

#include <cmath>

#include "data/content/WeaponCard.h"
#include "data/content/WeaponStats.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Image.h"

namespace bagfire {

MeleeWeaponStats* MeleeWeapon::MeleeStats() const { return dynamic_cast<MeleeWeaponStats*>(CurrentStats.get()); }

void MeleeWeapon::WeaponEnable(PlayerController* player, std::shared_ptr<WeaponCard> card) {
    WeaponBase::WeaponEnable(player, std::move(card));
    if (WeaponStats) NextAttackType = WeaponStats->AttackType == AttackType::SWEEP ? AttackType::SWEEP : AttackType::THRUST;
    SizeHitCollider(m_OriginalSprite.get());
}

void MeleeWeapon::SizeHitCollider(const platform::Sprite* sprite) {
    platform::BoxCollider2D* box = BoxCollider.get();
    if (!sprite || !box) return;
    const platform::Rect r = sprite->rectFromBottom();
    const platform::Vector2 pivot = sprite->pivotPixels();
    // Pixels are scaled by 0.25: a 100 x 40 rect at the origin with pivot (50, 20) gives offset
    // (-1.25, 0) and size (30, 10).
    box->SetOffset({(r.x + 0.45f * r.width - pivot.x) * 0.25f, (r.y + 0.5f * r.height - pivot.y) * 0.25f});
    box->SetSize({r.width * 0.3f, r.height * 0.25f});
}

void MeleeWeapon::InitWeaponStats(PlayerController* player, bool atWaveBegin) {
    WeaponBase::InitWeaponStats(player, atWaveBegin);
}

int MeleeWeapon::GetMaxRange() const {
    const int range = CurrentStats ? CurrentStats->MaxRange() : 0;
    return NextAttackType == AttackType::THRUST ? range + 50 : range;
}

void MeleeWeapon::Shoot() {
    WeaponBase::Shoot();
    // Flipped after the base shot, so that call still finds the type of the stroke being made.
    if (const MeleeWeaponStats* stats = MeleeStats(); stats && stats->AlternateAttackType)
        NextAttackType = NextAttackType == AttackType::SWEEP ? AttackType::THRUST : AttackType::SWEEP;
}

int MeleeWeapon::GetSweepRange(float distance) { return static_cast<int>(std::trunc(distance)); }

} // namespace bagfire

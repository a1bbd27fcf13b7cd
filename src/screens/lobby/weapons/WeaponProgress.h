#pragma once
// What a tier-1 weapon card's level-up and star-up need and whether the account holds it,
// as the loadout rows and the page bar's weapon tab both show it; and the icon of the tier
// a weapon's level has reached.

#include <memory>

namespace bagfire {

class WeaponCard;

class WeaponProgress {
public:
    static constexpr int MAX_LEVEL = 100;
    static constexpr int MAX_STARS = 15;

    static int HeldDebris(const WeaponCard& weapon);
    /// Draw goods of the weapon's footprint shape.
    static int HeldDraws(const WeaponCard& weapon);
    /// Rising-star goods.
    static int HeldStars();
    static bool CanLevelUp(const WeaponCard& weapon);
    static bool CanStarUp(const WeaponCard& weapon);
    static bool IsReady(const WeaponCard& weapon) { return CanLevelUp(weapon) || CanStarUp(weapon); }
    static bool IsMax(const WeaponCard& weapon);
    /// The card whose icon stands for the weapon: the same weapon at tier 4, 3 or 2 once its
    /// level reaches 30, 20 or 10 (when the content has that tier), else the card itself.
    static const WeaponCard& TierIconCard(const WeaponCard& weapon);
};

} // namespace bagfire

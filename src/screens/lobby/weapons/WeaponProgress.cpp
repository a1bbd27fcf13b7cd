/*
 * Compares what the save holds with the costs the weapon card reports. It keeps no state, so each
 * answer reflects the save at the time of the call. Without a SaveManager the held amounts are 0,
 * which rules out any upgrade with a positive cost.
 */
#include "screens/lobby/weapons/WeaponProgress.h"

#include "data/content/GameData.h"
#include "data/content/GoodsConfig.h"
#include "data/content/WeaponCard.h"
#include "data/save/SaveManager.h"

namespace bagfire {

int WeaponProgress::HeldDebris(const WeaponCard& weapon) {
    SaveManager* sm = SaveManager::Instance();
    return sm ? sm->GetWeaponDebrisCount(weapon) : 0;
}

int WeaponProgress::HeldDraws(const WeaponCard& weapon) {
    SaveManager* sm = SaveManager::Instance();
    return sm ? sm->GetGoodsNum(SaveManager::ChangeDrawId(weapon.ShapeType)) : 0;
}

int WeaponProgress::HeldStars() {
    SaveManager* sm = SaveManager::Instance();
    return sm ? sm->GetGoodsNum(GoodsType::RisingStar) : 0;
}

// The cap is tested first, so at MAX_LEVEL neither the costs nor the save are consulted.
bool WeaponProgress::CanLevelUp(const WeaponCard& weapon) {
    return weapon.LevelUp() < MAX_LEVEL && HeldDebris(weapon) >= weapon.GetLvUpCostDebris(false) &&
           HeldDraws(weapon) >= weapon.GetLvUpCostDraw(false);
}

bool WeaponProgress::CanStarUp(const WeaponCard& weapon) {
    return weapon.StarUp() < MAX_STARS && HeldDebris(weapon) >= weapon.GetStarUpCostDebris() &&
           HeldStars() >= weapon.GetStarUpCostStars(false);
}

bool WeaponProgress::IsMax(const WeaponCard& weapon) {
    return weapon.LevelUp() >= MAX_LEVEL && weapon.StarUp() >= MAX_STARS;
}

// Level 25 looks up tier 3; if that card is absent, the argument itself is returned, not tier 2.
// The result can therefore refer to the argument and must not outlive it.
const WeaponCard& WeaponProgress::TierIconCard(const WeaponCard& weapon) {
    const int level = weapon.LevelUp();
    const int tier = level >= 30 ? 4 : level >= 20 ? 3 : level >= 10 ? 2 : 1;
    if (tier == 1) return weapon;
    auto content = GameData::Instance();
    if (!content) return weapon;
    auto higher = content->GetWeaponCardByName(weapon.ItemName, tier);
    return higher ? *higher : weapon;
}

} // namespace bagfire

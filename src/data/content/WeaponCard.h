#pragma once
// One weapon at one level. All levels of a weapon share their ItemName, and so
// their stored progress keys.

#include <memory>
#include <string>
#include <vector>

#include "data/content/EquipCard.h"

namespace bagfire {

class WeaponStats;
class PropCard;

class WeaponCard : public EquipCard {
public:
    static constexpr const char* EquipedKey = "_Equiped";

    bagfire::AttackType AttackType = bagfire::AttackType::SHOOT;
    std::string InGameSpritePath;
    int BaseWeaponPrice = 0;
    bool WeaponDefaultLock = false;
    std::shared_ptr<WeaponStats> Stats;
    std::shared_ptr<WeaponCard> HigherLevelCard;
    std::vector<std::string> RecommendWeapons;
    std::vector<std::string> RecommendProps;
    std::vector<std::string> RecommendLevelUps;
    std::vector<int> UpgradePrices;
    bagfire::ShapeType ShapeType = bagfire::ShapeType::None;
    bagfire::WeaponType WeaponType = bagfire::WeaponType::Glove;
    bagfire::WeaponAttackType WeaponAttackType = bagfire::WeaponAttackType::Melee;
    std::vector<std::shared_ptr<PropCard>> LevelUpProps;
    int Rarity = 0;
    std::vector<int> UpgradeDebris;
    int UnLockCondition = 0;
    std::vector<int> UpgradeBlueprints;
    std::vector<int> UpgradeStars;
    std::vector<std::string> LevelUpEffectIds;
    /// Effects of the WeaponEffect family unlocked by level-up thresholds.
    std::vector<std::shared_ptr<Effect>> LevelUpEffects;
    std::vector<std::string> StarUpEffectIds;
    /// Effects of the WeaponEffect family; entry i applies while StarUp > i.
    std::vector<std::shared_ptr<Effect>> StarlUpEffects;
    std::vector<std::shared_ptr<Effect>> WeaponEffects;

    template <class V>
    void Fields(V& v) {
        EquipCard::Fields(v);
        v("AttackType", AttackType);
        v("InGameSpritePath", InGameSpritePath);
        v("BaseWeaponPrice", BaseWeaponPrice);
        v("WeaponDefaultLock", WeaponDefaultLock);
        v("Stats", Stats);
        v("HigherLevelCard", HigherLevelCard);
        v("RecommendWeapons", RecommendWeapons);
        v("RecommendProps", RecommendProps);
        v("RecommendLevelUps", RecommendLevelUps);
        v("UpgradePrices", UpgradePrices);
        v("ShapeType", ShapeType);
        v("WeaponType", WeaponType);
        v("WeaponAttackType", WeaponAttackType);
        v("LevelUpProps", LevelUpProps);
        v("Rarity", Rarity);
        v("UpgradeDebris", UpgradeDebris);
        v("UnLockCondition", UnLockCondition);
        v("UpgradeBlueprints", UpgradeBlueprints);
        v("UpgradeStars", UpgradeStars);
        v("LevelUpEffectIds", LevelUpEffectIds);
        v("LevelUpEffects", LevelUpEffects);
        v("StarUpEffectIds", StarUpEffectIds);
        v("StarlUpEffects", StarlUpEffects);
        v("WeaponEffects", WeaponEffects);
    }

    const char* KindName() const override { return "WeaponCard"; }
    int Level() const override { return EquipLevel; }
    bool IsLock() const override;
    bool IsDefaultLock() const override { return WeaponDefaultLock; }
    int CardPrice() const override { return BaseWeaponPrice; }
    void EquipThis(RunData& run, int) override { BaseEquip(run, -1); }
    void DiscardThis(RunData& run, int) override { BaseDiscard(run, -1); }
    void ClearCache() override;

    bool IsRangedWeapon() const { return AttackType == bagfire::AttackType::SHOOT; }
    int StarUp() const { return StoredKey(StarUpKey, 0); }
    void SetStarUp(int value);
    bool IsEquiped() const { return StoredKey(EquipedKey, 0) == 1; }
    void SetIsEquiped(bool value);

    /// Max-HP bonus from level-ups: the first LevelUp entries of UpgradeValues
    /// summed, rounded half to even.
    int GetLevelUpProp() const;
    /// The value of the first effect with that key (+ GetLevelUpProp for "stat_max_hp").
    int GetStat(const std::string& statKey) const;
    /// The first of WeaponEffects with that key and kind; null otherwise.
    std::shared_ptr<Effect> GetWeaponEffect(const std::string& kind, const std::string& key) const;
    int GetLvUpCostDebris(bool useTable) const;
    int GetStarUpCostDebris() const;
    int GetLvUpCostDraw(bool useTable) const;
    int GetStarUpCostStars(bool useTable) const;
    /// The tooltip of the weapon's run stats at an upgrade level, compared with the
    /// authored stat asset; empty when the card has no stats.
    std::string GetWeaponStatsText(RunData* run, int upgradeLevel, int equipId) const;
    /// The in-battle sprite, loaded once from InGameSpritePath.
    std::shared_ptr<void> InGameSprite();

private:
    std::shared_ptr<void> m_inGameSprite;
    bool m_inGameSpriteLoaded = false;
};

} // namespace bagfire

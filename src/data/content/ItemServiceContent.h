#pragma once
// The authored half of the offer service asset (Singletons/ItemService.json):
// elites, set bonuses, pictures, templates and the goods definitions. The offer
// rolls themselves belong to the run code, which reads this record.

#include <memory>
#include <string>
#include <vector>

#include "data/content/CardTypes.h"
#include "data/content/GoodsConfig.h"
#include "data/content/UnitStats.h"

namespace bagfire {

class Effect;

/// The bonus of one step of a weapon-class set (2, 3, ... weapons of the class).
struct SetBonusContent {
    std::vector<std::shared_ptr<Effect>> Effects;

    template <class V>
    void Fields(V& v) {
        v("Effects", Effects);
    }
};

/// The set bonuses of one weapon class.
struct SetContent {
    CardType WeaponClass = CardType::Character;
    std::vector<SetBonusContent> SetBonuses;
    std::string Remarks;

    template <class V>
    void Fields(V& v) {
        v("WeaponClass", WeaponClass);
        v("SetBonuses", SetBonuses);
        v("Remarks", Remarks);
    }
};

/// The indices of ItemServiceContent::PropSprites.
enum class PropSprite { Attack = 0, Health = 1, Healing = 2, Defence = 3, Range = 4, Money = 5 };

class ItemServiceContent {
public:
    static constexpr const char* TypeName = "ItemService";

    std::vector<std::shared_ptr<MonsterSettings>> Elites;
    std::string PickTemplate;
    std::string PickupItem;
    std::vector<SetContent> Sets;
    std::string StatMaxHpSprite;
    std::string BoxSprite;
    std::string LegendaryBoxSprite;
    std::string GoldsSprite;
    /// The price icons of the offer screens: a rewarded ad, diamonds.
    std::string ADSprite;
    std::string DiamondSprite;
    std::string ShopNPC;
    std::string LevelNPC;
    std::string GhostBurningParticles;
    std::string TorchBurningParticles;
    std::string BurningParticles;
    std::string FreezingParticle;
    std::string DefParticle;
    std::string RunSmoke;
    std::vector<std::string> LevelHeadBackground;
    std::vector<std::string> LevelMaskBackground;
    std::vector<std::string> LevelSmallMaskBackground;
    std::string UnlockSprite;
    std::string LockSprite;
    std::string ForkSprite;
    std::vector<std::shared_ptr<GoodsConfig>> GoodsConfigs;
    std::vector<std::string> WeaponRarityPlatforms;
    std::vector<std::string> WeaponLevelSprite;
    /// The stat icons, by PropSprite.
    std::vector<std::string> PropSprites;

    template <class V>
    void Fields(V& v) {
        v("Elites", Elites);
        v("PickTemplate", PickTemplate);
        v("PickupItem", PickupItem);
        v("Sets", Sets);
        v("StatMaxHpSprite", StatMaxHpSprite);
        v("BoxSprite", BoxSprite);
        v("LegendaryBoxSprite", LegendaryBoxSprite);
        v("GoldsSprite", GoldsSprite);
        v("ADSprite", ADSprite);
        v("DiamondSprite", DiamondSprite);
        v("ShopNPC", ShopNPC);
        v("LevelNPC", LevelNPC);
        v("GhostBurningParticles", GhostBurningParticles);
        v("TorchBurningParticles", TorchBurningParticles);
        v("BurningParticles", BurningParticles);
        v("FreezingParticle", FreezingParticle);
        v("DefParticle", DefParticle);
        v("RunSmoke", RunSmoke);
        v("LevelHeadBackground", LevelHeadBackground);
        v("LevelMaskBackground", LevelMaskBackground);
        v("LevelSmallMaskBackground", LevelSmallMaskBackground);
        v("UnlockSprite", UnlockSprite);
        v("LockSprite", LockSprite);
        v("ForkSprite", ForkSprite);
        v("GoodsConfigs", GoodsConfigs);
        v("WeaponRarityPlatforms", WeaponRarityPlatforms);
        v("WeaponLevelSprite", WeaponLevelSprite);
        v("PropSprites", PropSprites);
    }

    static std::shared_ptr<ItemServiceContent> Instance();
    /// The goods definition with that id, else null.
    std::shared_ptr<GoodsConfig> GetGoodsConfig(int id) const;
};

} // namespace bagfire

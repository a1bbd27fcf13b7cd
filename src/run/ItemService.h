#pragma once
// What a run is offered: the unlocked cards sorted into four rarity tiers, the
// rarity roll from the wave and the player's luck, the filtered draws of shop rows,
// crates, level-up picks and the level NPC, and the prices. The authored half of the
// asset (elites, sets, pictures, goods) is ItemServiceContent; this is the rules.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/content/CardTypes.h"
#include "run/EffectTable.h"
#include "run/RunData.h"
#include "run/TierData.h"
#include "run/stats/SetEffects.h"

namespace bagfire {

class GameData;
class ItemServiceContent;
class LevelUpCard;
class MonsterSettings;
class PropCard;
class GoodsConfig;
enum class GoodsType;

/// The kind of pick-up that asks for a crate prop.
enum class PickupType { None = 0, Box = 1, LegendaryBox = 2 };

/// One rarity tier: its pools and the parameters of its chance.
class TiersData {
public:
    TiersData(float minWave, float baseChance, float waveBonusChance, float maxChance);

    std::map<TierData, std::vector<CardPtr>> AllCard;
    float MinWave = 0;
    float BaseChance = 0;
    float WaveBonusChance = 0;
    float MaxChance = 0;
};

class ItemService {
public:
    static constexpr float CHANCE_WEAPON = 0.35f;
    static constexpr float CHANCE_SAME_WEAPON_CLASS = 0.0f;
    static constexpr float CHANCE_WANTED_ITEM_TAG = 0.05f;
    /// Redraws of one level-up card before the draw gives up (content that bans every card).
    static constexpr int MAX_UPGRADE_DRAWS = 50;

    struct LimiteItem {
        std::shared_ptr<PropCard> Card;
        int Number = 0;
    };

    static ItemService& ins();

    /// The authored asset read by the service; tests may put their own in place (null
    /// goes back to the loaded one).
    void SetContent(std::shared_ptr<ItemServiceContent> content);
    std::shared_ptr<ItemServiceContent> Content() const;

    void ResetTiersData();
    /// Sorts the unlocked cards of the master content into the tiers.
    void InitUnlockedPool();
    /// Adds a card to a tier's pools as InitUnlockedPool does (by its level); false when
    /// the level has no tier.
    bool AddToPool(const CardPtr& card, TierData kind);
    const TiersData& Tier(int index) const { return m_TiersData[static_cast<size_t>(index)]; }

    int GetTierFormWave(int wave) const;
    std::vector<CardPtr> GetPool(int item_tier, TierData type) const;
    /// One card; none when the tier has no card of the kind at all.
    CardPtr GetRandItemFromWave(int wave, TierData type, const std::vector<ShopItem>& shop_items,
                                const std::vector<ShopItem>* prev_shop_items, PickupType pickupType, int Tag,
                                bool isFirst) const;
    /// A shop row; slots whose draw found no card are left out.
    std::vector<ShopItem> GetShopItems(int wave, int number, const std::vector<ShopItem>& shop_items,
                                       const std::vector<ShopItem>* locked_items, bool isFirst) const;
    std::vector<ShopItem> GetSelectShopItems(int wave, int Num) const;
    std::shared_ptr<PropCard> ProcessItemBox(int wave, PickupType pickupType) const;
    /// The level NPC's four cards; a slot whose pool is empty stays none.
    std::array<std::shared_ptr<LevelUpCard>, 4> GetUpgrades(int level,
                                                             const std::vector<std::shared_ptr<LevelUpCard>>& old_upgrades) const;
    /// One level-up card; none when the pool is empty or every draw was refused.
    std::shared_ptr<LevelUpCard> GetUpgradeData(int level) const;

    int GetValue(int wave, int base_value, bool affected_by_items_price_stat, bool isWeapon) const;
    int GetRerollPrice(int wave, int last_reroll_value) const;
    int GetRecyclingValue(int wave, int from_value, bool isWeapon, bool affected_by_items_price_stat) const;

    std::string GetLevelSprite(bool isIcon, int level, bool isSmall) const;
    std::string GetWeaponRarityPlatform(int rarity) const;
    std::string GetWeaponLevelSprite(int level) const;
    /// The stat icon of a kind (`PropSprites`); empty, logged, when the content has none for it.
    std::string PropSprites(PropSprite kind) const;
    const SuitCardEffect* GetSet(CardType type);
    std::shared_ptr<GoodsConfig> GetGoodsConfig(int id) const;
    std::shared_ptr<GoodsConfig> GetGoodsConfig(GoodsType type) const;
    std::shared_ptr<GoodsConfig> GetGoodsConfig(GoodsType type, int prop) const;
    std::vector<std::shared_ptr<MonsterSettings>> Elites() const;

private:
    ItemService();
    static RunData& Run();

    std::vector<TiersData> m_TiersData;
    std::shared_ptr<ItemServiceContent> m_content;
    /// The sets of the content in the run's own record, made on first use.
};

} // namespace bagfire

#pragma once
// The authored offers and reward tracks of the lobby: activities, growth funds,
// gift packs, monthly cards, level-pass rewards, the shop, sign-in rewards and
// the season-pass store data. The assets only hold data; the screens own the
// behaviour.

#include <memory>
#include <string>
#include <vector>

#include "data/content/GoodsConfig.h"

namespace bagfire {

class ActivityData {
public:
    static constexpr const char* TypeName = "ActivityData";

    struct ActivityScoreReward {
        int Score = 0;
        RewardDatas Rewards;
        template <class V>
        void Fields(V& v) {
            v("Score", Score);
            v("Rewards", Rewards);
        }
    };

    struct ActivityConfig {
        int Id = 0;
        std::string Name;
        int DayMaxTimes = 0;
        RewardDatas Rewards;
        std::vector<ActivityScoreReward> ScoreRewards;
        template <class V>
        void Fields(V& v) {
            v("Id", Id);
            v("Name", Name);
            v("DayMaxTimes", DayMaxTimes);
            v("Rewards", Rewards);
            v("ScoreRewards", ScoreRewards);
        }
    };

    std::vector<ActivityConfig> Activitys;

    template <class V>
    void Fields(V& v) {
        v("Activitys", Activitys);
    }

    static std::shared_ptr<ActivityData> Instance();
    /// The first activity of the loaded asset with that Id, else null.
    static const ActivityConfig* GetActivityConfigById(int id);
};

class FundData {
public:
    static constexpr const char* TypeName = "FundData";

    struct FundRewardData {
        RewardDatas Datas;
        int Progress = 0;
        template <class V>
        void Fields(V& v) {
            v("Datas", Datas);
            v("Progress", Progress);
        }
    };

    std::vector<std::string> ProductIds;
    std::vector<int> ProductCustomGem;
    std::vector<FundRewardData> LevelDatas;
    std::vector<FundRewardData> LevelDrawDatas;
    std::vector<FundRewardData> PlayerLevelDrawDatas;

    template <class V>
    void Fields(V& v) {
        v("ProductIds", ProductIds);
        v("ProductCustomGem", ProductCustomGem);
        v("LevelDatas", LevelDatas);
        v("LevelDrawDatas", LevelDrawDatas);
        v("PlayerLevelDrawDatas", PlayerLevelDrawDatas);
    }

    static std::shared_ptr<FundData> Instance();
};

class ShopData {
public:
    static constexpr const char* TypeName = "ShopData";

    /// How an offer is taken (1 is reserved).
    enum class BuyType { ADFree = 0, Gold = 2, Gem = 3, Free = 4 };

    struct ShopItem {
        RewardData Data;
        ShopData::BuyType BuyType = ShopData::BuyType::Gold;
        int Price = 0;
        int RandomMinNum = 0;
        int RandomMaxNum = 0;
        /// Stock per period; -1 for no limit.
        int Inventory = -1;
        template <class V>
        void Fields(V& v) {
            v("Data", Data);
            v("BuyType", BuyType);
            v("Price", Price);
            v("RandomMinNum", RandomMinNum);
            v("RandomMaxNum", RandomMaxNum);
            v("Inventory", Inventory);
        }
        bool HasStockLimit() const { return Inventory != -1; }
    };

    struct ShopGiftBox {
        RewardDatas Rewards;
        std::string Name;
        int Id = 0;
        ShopData::BuyType BuyType = ShopData::BuyType::Gem;
        int Price = 0;
        int DiscountPrice = 0;
        int Inventory = 1;
        std::string ProductId;
        std::string Bg;
        std::string Icon;
        template <class V>
        void Fields(V& v) {
            v("Rewards", Rewards);
            v("Name", Name);
            v("Id", Id);
            v("BuyType", BuyType);
            v("Price", Price);
            v("DiscountPrice", DiscountPrice);
            v("Inventory", Inventory);
            v("ProductId", ProductId);
            v("Bg", Bg);
            v("Icon", Icon);
        }
    };

    std::vector<ShopItem> ShopItems;
    std::vector<ShopItem> ShopItems2;
    std::vector<ShopItem> StoreItems;
    std::vector<ShopGiftBox> GiftDatas;
    std::vector<ShopGiftBox> FreeChapterGifts;
    std::vector<ShopGiftBox> ChapterGifts;

    template <class V>
    void Fields(V& v) {
        v("ShopItems", ShopItems);
        v("ShopItems2", ShopItems2);
        v("StoreItems", StoreItems);
        v("GiftDatas", GiftDatas);
        v("FreeChapterGifts", FreeChapterGifts);
        v("ChapterGifts", ChapterGifts);
    }

    static std::shared_ptr<ShopData> Instance();
};

class GiftPackData {
public:
    static constexpr const char* TypeName = "GiftPackData";

    enum class ConditionType { DayExpendRMB = 0, TotalExpendRMB = 1, CurrencySign = 2, DayExpendGem = 3, TotalExpendGem = 4, TotalAd = 5 };
    enum class GiftType { LevelUpCard = 1 };

    struct GiftPack {
        RewardDatas Rewards;
        std::string ProductId;
        int Id = 0;
        std::string Name;
        ShopData::BuyType BuyType = ShopData::BuyType::Gem;
        int Price = 0;
        int DiscountPrice = 0;
        int Inventory = 1;
        /// Duration of a timed offer in hours; -1 for none.
        int LimitTime = -1;
        std::string Description;
        std::string Icon;
        template <class V>
        void Fields(V& v) {
            v("Rewards", Rewards);
            v("ProductId", ProductId);
            v("Id", Id);
            v("Name", Name);
            v("BuyType", BuyType);
            v("Price", Price);
            v("DiscountPrice", DiscountPrice);
            v("Inventory", Inventory);
            v("LimitTime", LimitTime);
            v("Description", Description);
            v("Icon", Icon);
        }
    };

    struct Condition {
        ConditionType CType = ConditionType::DayExpendRMB;
        int Num = 0;
        template <class V>
        void Fields(V& v) {
            v("CType", CType);
            v("Num", Num);
        }
    };

    struct ConditionGiftPack {
        std::string Name;
        std::string Desc;
        RewardDatas Rewards;
        std::vector<Condition> Conditions;
        template <class V>
        void Fields(V& v) {
            v("Name", Name);
            v("Desc", Desc);
            v("Rewards", Rewards);
            v("Conditions", Conditions);
        }
    };

    std::vector<GiftPack> LimitTimeGifts;
    std::vector<GiftPack> DaySuggestGifts;
    std::vector<GiftPack> DayGifts;
    std::vector<GiftPack> WeekGifts;
    std::vector<ConditionGiftPack> DayShoppingGifts;
    std::vector<ConditionGiftPack> ExpendGifts;
    std::vector<GiftPack> BagGifts;
    std::vector<GiftPack> CommonGifts;

    template <class V>
    void Fields(V& v) {
        v("LimitTimeGifts", LimitTimeGifts);
        v("DaySuggestGifts", DaySuggestGifts);
        v("DayGifts", DayGifts);
        v("WeekGifts", WeekGifts);
        v("DayShoppingGifts", DayShoppingGifts);
        v("ExpendGifts", ExpendGifts);
        v("BagGifts", BagGifts);
        v("CommonGifts", CommonGifts);
    }

    static std::shared_ptr<GiftPackData> Instance();
    const GiftPack* GetGiftPackByID(int id) const;
    const GiftPack* GetCommonGiftPackByID(int id) const;
};

class MonthlyCardData {
public:
    static constexpr const char* TypeName = "MonthlyCardData";

    GiftPackData::GiftPack MonthlyCard1Gift;
    GiftPackData::GiftPack MonthlyCard2Gift;
    GiftPackData::ConditionGiftPack MonthlyCardsGift;

    template <class V>
    void Fields(V& v) {
        v("MonthlyCard1Gift", MonthlyCard1Gift);
        v("MonthlyCard2Gift", MonthlyCard2Gift);
        v("MonthlyCardsGift", MonthlyCardsGift);
    }

    static std::shared_ptr<MonthlyCardData> Instance();
};

class PassLevelData {
public:
    static constexpr const char* TypeName = "PassLevelData";

    struct PassLevelItemData {
        int BigLevel = 0;
        int Level = 0;
        RewardDatas Datas;
        template <class V>
        void Fields(V& v) {
            v("BigLevel", BigLevel);
            v("Level", Level);
            v("Datas", Datas);
        }
    };

    std::vector<PassLevelItemData> LevelData;
    /// Entry L: the reward of passing difficulty level L.
    std::vector<RewardDatas> LevelOverRewards;

    template <class V>
    void Fields(V& v) {
        v("LevelData", LevelData);
        v("LevelOverRewards", LevelOverRewards);
    }

    static std::shared_ptr<PassLevelData> Instance();
    const RewardDatas* GetLevelReward(int bigLevel, int level) const;
    std::vector<const PassLevelItemData*> GetBigLevelReward(int bigLevel) const;
};

class SignData {
public:
    static constexpr const char* TypeName = "SignData";

    struct SignRewardData {
        RewardDatas Datas;
        int Progress = 0;
        template <class V>
        void Fields(V& v) {
            v("Datas", Datas);
            v("Progress", Progress);
        }
    };

    std::vector<SignRewardData> Datas;
    std::vector<RewardDatas> SignDatas;

    template <class V>
    void Fields(V& v) {
        v("Datas", Datas);
        v("SignDatas", SignDatas);
    }

    static std::shared_ptr<SignData> Instance();
};

/// The kind of a season-pass reward.
enum class PassItemType { None = 0, ValueKey = 1, Weapon = 2, Character = 3, Prop = 4, Diamond = 5 };

/// One reward of a season-pass track at one level. The last two members are kept while the
/// pass screen runs (its cells and glow belong to the screen).
struct PassItemData {
    std::string IconPath;
    /// Text key of the name; for ValueKey also the key of the pass counter it adds to.
    std::string NameOrKey;
    /// Text key of the description; for ValueKey and Diamond a format whose {0} is Value.
    std::string Info;
    bool IsLimit = false;
    PassItemType ItemCardType = PassItemType::None;
    /// The amount (ValueKey, Diamond), a card number (Weapon, Prop) or a character's index.
    int Value = 0;

    bool IsLock = false;
    bool IsWaitingGet = false;

    template <class V>
    void Fields(V& v) {
        v("IconPath", IconPath);
        v("NameOrKey", NameOrKey);
        v("Info", Info);
        v("IsLimit", IsLimit);
        v("ItemCardType", ItemCardType);
        v("Value", Value);
    }

    /// The picture at IconPath, loaded on first use and kept; null when it does not load.
    std::shared_ptr<void> Icon();

private:
    std::shared_ptr<void> m_icon;
    bool m_iconTried = false;
};

/// One track of the season pass: entry L of PassItemDatas is the reward of pass level L + 1.
struct PassData {
    bool IsFree = false;
    std::vector<PassItemData> PassItemDatas;
    template <class V>
    void Fields(V& v) {
        v("IsFree", IsFree);
        v("PassItemDatas", PassItemDatas);
    }
};

class GameStoreData {
public:
    static constexpr const char* TypeName = "GameStoreData";

    int LowToMiddleCurrencyRatio = 0;
    int MiddleToHighCurrencyRatio = 0;
    float PassMaxEX = 0;
    /// The tracks; the first one's length is the number of pass levels.
    std::vector<bagfire::PassData> PassData;

    template <class V>
    void Fields(V& v) {
        v("LowToMiddleCurrencyRatio", LowToMiddleCurrencyRatio);
        v("MiddleToHighCurrencyRatio", MiddleToHighCurrencyRatio);
        v("PassMaxEX", PassMaxEX);
        v("PassData", PassData);
    }

    /// Levels of the pass: the length of the first track (0 without tracks).
    int PassLevelCount() const { return PassData.empty() ? 0 : static_cast<int>(PassData.front().PassItemDatas.size()); }

    static std::shared_ptr<GameStoreData> Instance();
};

} // namespace bagfire

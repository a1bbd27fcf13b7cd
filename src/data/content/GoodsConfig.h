#pragma once
// Goods: everything the lobby hands out, and the reward lists that grant them.

#include <memory>
#include <string>
#include <vector>

#include "data/save/GoodsInfo.h"

namespace bagfire {

enum class GoodsType {
    ExpBook = 0, RareExpBook = 1, RandomDraw = 2, SelectDraw = 3, Draw = 4, RisingStar = 5,
    SelectBox3 = 6, SelectBox4 = 7, RandomBox4 = 8, RefreshEquip = 9, RefreshSkill = 10, Revive = 11,
    WeaponDebris = 12, RandomBox3 = 13, Golds = 101, Diamond = 102, Strength = 103, Exp = 104,
};

class GoodsConfig;
class WeaponCard;

/// A goods definition with an amount (granted or shown).
struct GoodsItem {
    std::shared_ptr<GoodsConfig> Config;
    int Value = 0;

    GoodsItem() = default;
    GoodsItem(std::shared_ptr<GoodsConfig> config, int value) : Config(std::move(config)), Value(value) {}
};

class GoodsConfig : public std::enable_shared_from_this<GoodsConfig> {
public:
    int Id = 0;
    bagfire::GoodsType GoodsType = bagfire::GoodsType::ExpBook;
    std::string Name;
    std::string Icon;
    std::string IconTeam;
    std::string Desc;
    int Prop = 0;
    int Quality = 0;

    template <class V>
    void Fields(V& v) {
        v("Id", Id);
        v("GoodsType", GoodsType);
        v("Name", Name);
        v("Icon", Icon);
        v("IconTeam", IconTeam);
        v("Desc", Desc);
        v("Prop", Prop);
        v("Quality", Quality);
    }

    /// The translated name; a weapon fragment is named after its weapon and level.
    std::string ItemName() const;
    /// The icon path (a fragment shows its weapon's icon; IconTeam names a localised icon).
    std::string ItemIcon() const;
    std::string ItemDesc() const;
    bool CanUse() const;
    int Rarity() const;
    /// The weapon card of a fragment; null for other goods or a dangling number.
    std::shared_ptr<WeaponCard> Weapon() const;

    /// Grants n of this goods and returns what was granted (rolled goods for the
    /// random boxes and draws, otherwise this goods with n).
    std::vector<GoodsItem> AddGoods(int n, bool save);

    /// n draws over the goods definitions of a type (of a weapon rarity for fragments).
    static std::vector<GoodsItem> Roll(bagfire::GoodsType type, int rarity, int n);
    /// Every goods definition (the offer service's list).
    static std::vector<std::shared_ptr<GoodsConfig>> AllConfigs();
    static std::shared_ptr<GoodsConfig> Find(int id);
    /// The first definition of a type.
    static std::shared_ptr<GoodsConfig> FindByType(bagfire::GoodsType type);
    /// The fragment definition of a weapon card number.
    static std::shared_ptr<GoodsConfig> FindDebris(int weaponCardNumber);
};

/// One reward inside an authored asset.
struct RewardData {
    std::shared_ptr<GoodsConfig> Config;
    int Value = 0;

    template <class V>
    void Fields(V& v) {
        v("Config", Config);
        v("Value", Value);
    }

    std::vector<GoodsItem> AddGoods(bool save) const;
    GoodsItem GetGoods() const { return GoodsItem(Config, Value); }
};

struct RewardDatas {
    std::vector<RewardData> Datas;

    template <class V>
    void Fields(V& v) {
        v("Datas", Datas);
    }

    /// Grants every entry in order; the granted lists joined.
    std::vector<GoodsItem> AddGoods(bool save) const;
    /// One goods item per entry, granting nothing (previews).
    std::vector<GoodsItem> GetGoods() const;
};

namespace CallBack {
/// The state of a box or an action of the item widgets.
enum class StateResult { Lock = 0, CanGet = 1, Complete = 2, OK = 3 };
} // namespace CallBack

} // namespace bagfire

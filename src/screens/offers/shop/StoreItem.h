#pragma once
// One store row as its screen describes it: the goods of a take, how a take is paid, the
// stock of the day and the stem of the row's stored keys ("<SaveName>_Inventory" takes
// left, "<SaveName>_AdTimes" ads watched toward the next take).

#include <functional>
#include <string>

#include "data/content/GoodsConfig.h"
#include "data/content/LobbyContent.h"

namespace bagfire {

struct StoreItem {
    /// Discount that means "no discount".
    static constexpr int NO_DISCOUNT = 10;

    RewardData Goods;
    std::string SaveName;
    ShopData::BuyType CostType = ShopData::BuyType::Free;
    /// Gold or diamonds per take; for an ADFree row the rewarded ads per take.
    int Price = 0;
    int Discount = NO_DISCOUNT;
    /// Takes left (below 0: no limit). The row replaces it with the stored stock.
    int Inventory = 1;
    /// Written in the same commit as a take of this row (a flag the take sets, such as the
    /// day's free diamonds being gone). Optional.
    std::function<void()> MarkTaken;

    std::string StockKey() const { return SaveName + "_Inventory"; }
    std::string AdTimesKey() const { return SaveName + "_AdTimes"; }
    /// The goods and amount of `takes` takes.
    GoodsItem GoodsOf(int takes) const { return GoodsItem(Goods.Config, Goods.Value * takes); }
};

} // namespace bagfire

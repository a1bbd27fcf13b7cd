#pragma once
// What a purchase in the shop and its stores counts: the shop-purchase mission advances by
// one whatever the amount (written with the purchase, in its commit), and the analytics
// event "Shop_" with the goods type's name (sent afterwards).

#include <string>

#include "data/content/GoodsConfig.h"

namespace bagfire {

class ShopReport {
public:
    /// The shop-purchase mission kind.
    static constexpr int MISSION_SHOP_PURCHASE = 1005;

    /// The name of a goods type as the analytics events spell it ("Golds", "Diamond", ...).
    static std::string GoodsTypeName(GoodsType type);
    /// The shop-purchase mission's step of one purchase; for a claim's Mark.
    static void CountPurchase();
    /// The analytics event of a purchase of these goods.
    static void ReportPurchase(const GoodsConfig* goods);
};

} // namespace bagfire

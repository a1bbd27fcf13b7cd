#pragma once
// A store row: a goods cell with its name, the price of a take (rewarded ads, gold,
// diamonds or free), the day's stock and a sold-out mark. The row takes free and ad offers
// itself and hands gold and diamond rows to the buy-more popup (which sells several takes
// at once, without the stock).
//
// Every take goes through the claim flow: the stock, the ad count, the row's own mark and
// the goods reach the store in one commit, and the reward popup shows what was granted.
// Only then does the row call its screen back; the callback does what follows a take
// (missions, analytics, turning the row into another kind), never the grant.

#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "screens/offers/shop/StoreItem.h"

namespace bagfire {

namespace platform {
class GameObject;
}
namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui

class UIGoodsItem;
struct ClaimResult;

class UIStoreItem : public platform::Component {
public:
    using Callback = std::function<void(UIStoreItem* row)>;
    /// The cost text's left offset beside the currency icon (the icon is this wide).
    static constexpr float COST_TEXT_LEFT = 30.0f;

    UIGoodsItem* item = nullptr;
    platform::ui::Text* TxtName = nullptr;
    platform::ui::Image* CurrencyIcon = nullptr;
    platform::ui::Text* TxtCost = nullptr;
    platform::GameObject* Discount = nullptr;
    platform::ui::Text* TxtDiscount = nullptr;
    platform::GameObject* BuyBtn = nullptr;
    platform::GameObject* RedPoint = nullptr;
    platform::GameObject* SelledObj = nullptr;
    int curAdTimes = 0;

    /// The parts of a row view, by name below the row.
    static std::vector<std::string> BoundNames();

    /// Shows the row and keeps the record and the callback; the stock and the ad count are
    /// read from the store (the record's values are their defaults).
    void SetData(StoreItem data, Callback callback);
    /// Redraws the price, the red point and the buttons.
    void ChanageBtnState();
    /// Turns the row into another kind of offer and redraws it.
    void SetBuyType(ShopData::BuyType type);
    /// The buy button: an ad (counted toward the take), free, or the buy-more popup.
    void OnClickBuy();

    const StoreItem& itemData() const { return m_data; }
    /// An ad of this row is on its way.
    bool AdPending() const { return m_adPending; }

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIStoreItem>(*this); }
    UIStoreItem() = default;
    UIStoreItem(const UIStoreItem& o) : platform::Component(o) {}

protected:
    void Awake() override;

private:
    /// After a take: the stock shown, the sold-out state, the screen's callback, the click sound.
    void BuySuccess();
    void AfterAd(const ClaimResult& result);
    void BindParts();

    StoreItem m_data;
    Callback m_OnClickCallBack;
    bool m_bound = false;
    bool m_adPending = false;
};

} // namespace bagfire

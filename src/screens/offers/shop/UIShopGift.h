#pragma once
// The chapter gift box of the shop's carousel: its background, icon and name, the former
// and the current price, and a row of reward cells. Its buy button takes the box through
// the claim flow at its current price while its stock ("<Name><Id>_Inventory", the box's
// Inventory when not stored) is above 0; the carousel hears of it through the callback.

#include <functional>
#include <memory>

#include "data/content/LobbyContent.h"
#include "platform/engine/Component.h"
#include "screens/offers/RewardCells.h"

namespace bagfire {

namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui

class UIShopGift : public platform::Component {
public:
    platform::ui::Image* ImgBg = nullptr;
    platform::ui::Image* ImgIcon = nullptr;
    platform::ui::Text* TxtName = nullptr;
    platform::ui::Text* TxtPrePrice = nullptr;
    platform::ui::Text* TxtCurPrice = nullptr;
    platform::ui::Image* CurrencyIcon = nullptr;
    ShopData::ShopGiftBox gift;
    std::function<void()> successCB;

    static std::vector<std::string> BoundNames();
    /// The stock key of a box.
    static std::string StockKey(const ShopData::ShopGiftBox& box);
    /// The box's takes left (its Inventory when none is stored).
    static int StockLeft(const ShopData::ShopGiftBox& box);

    /// Shows a box and keeps the callback, which runs after the box was taken.
    void SetData(const ShopData::ShopGiftBox& box, std::function<void()> callback);
    /// The buy button: the box at its current price (or for an ad, or free).
    void OnClickBuy();
    const RewardCells& Cells() const { return m_items; }

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIShopGift>(*this); }
    UIShopGift() = default;
    UIShopGift(const UIShopGift& o) : platform::Component(o) {}

protected:
    void Awake() override;

private:
    /// After the box was taken: its stock kept, the carousel told.
    void BuySuccess();
    void BindParts();

    RewardCells m_items;
    bool m_bound = false;
    bool m_adPending = false;
};

} // namespace bagfire

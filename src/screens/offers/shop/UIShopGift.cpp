/*
 * Shows one gift box and sells it through ClaimService. SetData copies the box and its callback,
 * and a later click builds the offer from that copy. An ad box finishes in a callback after the
 * ad, while the other kinds finish within the click; both meet in BuySuccess, which refreshes the
 * stock before telling the owner.
 */
#include "screens/offers/shop/UIShopGift.h"

#include "framework/helpers/ExtensionsStatic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/lobby/ViewParts.h"
#include "screens/lobby/cells/ItemLook.h"
#include "screens/offers/ClaimService.h"
#include "screens/offers/OfferLook.h"

namespace bagfire {

namespace ui = platform::ui;
using lobby::OptionalPart;

std::vector<std::string> UIShopGift::BoundNames() {
    return {"ImgIcon", "TxtName", "TxtPrePrice", "TxtCurPrice", "ItemParent", "Item", "BuyBtn"};
}

// Reading the stock and taking from it both use this key. If the two built it differently, a
// purchase would not lower the number that is shown.
std::string UIShopGift::StockKey(const ShopData::ShopGiftBox& box) {
    return box.Name + std::to_string(box.Id) + "_Inventory";
}

int UIShopGift::StockLeft(const ShopData::ShopGiftBox& box) { return ClaimService::StockLeft(StockKey(box), box.Inventory); }

void UIShopGift::Awake() { BindParts(); }

void UIShopGift::BindParts() {
    // Awake and SetData both come here, in either order. Without the flag the second pass would
    // add another click listener, and one click would buy twice.
    if (m_bound) return;
    m_bound = true;
    ImgBg = OptionalPart<ui::Image>(this, "ImgBg");
    ImgIcon = OptionalPart<ui::Image>(this, "ImgIcon");
    TxtName = OptionalPart<ui::Text>(this, "TxtName");
    TxtPrePrice = OptionalPart<ui::Text>(this, "TxtPrePrice");
    TxtCurPrice = OptionalPart<ui::Text>(this, "TxtCurPrice");
    CurrencyIcon = OptionalPart<ui::Image>(this, "CurrencyIcon");
    m_items.Bind(this);
    if (auto* buy = OptionalPart<ui::Button>(this, "BuyBtn")) {
        platform::Ref<UIShopGift> self(this);
        buy->onClick.AddListener([self] { if (self) self->OnClickBuy(); });
    }
}

void UIShopGift::SetData(const ShopData::ShopGiftBox& box, std::function<void()> callback) {
    BindParts();
    successCB = std::move(callback);
    gift = box;
    if (ImgBg && !box.Bg.empty()) ItemLook::SetIcon(ImgBg, box.Bg);
    if (ImgIcon && !box.Icon.empty()) ItemLook::SetIcon(ImgIcon, box.Icon);
    OfferLook::SetText(TxtName, ExtensionsStatic::GetTranslation(box.Name, box.Id));
    OfferLook::SetText(TxtPrePrice, OfferLook::PriceText(box.Price));
    OfferLook::SetText(TxtCurPrice, OfferLook::PriceText(box.DiscountPrice));
    if (CurrencyIcon) lobby::Show(CurrencyIcon->gameObject(), OfferLook::ShowCurrency(CurrencyIcon, box.BuyType));
    m_items.Show(box.Rewards, true);
}

void UIShopGift::OnClickBuy() {
    // While an ad for this box is pending, further clicks end here, before a second offer is
    // built.
    if (m_adPending) return;
    ClaimOffer offer;
    offer.Cost = ClaimService::PriceOf(gift.BuyType, gift.DiscountPrice);
    offer.StockKey = StockKey(gift);
    offer.StockDefault = gift.Inventory;
    offer.Goods = gift.Rewards.GetGoods();
    platform::Ref<UIShopGift> self(this);
    if (gift.BuyType == ShopData::BuyType::ADFree) {
        m_adPending = ClaimService::TakeAfterAd("礼包" + std::to_string(gift.Id), std::move(offer),
                                                [self](const ClaimResult& result) {
                                                    // The ad can outlast this component, so the Ref is
                                                    // tested before any member is touched.
                                                    if (!self) return;
                                                    self->m_adPending = false;
                                                    if (result.Ok()) self->BuySuccess();
                                                });
        return;
    }
    const ClaimResult result = ClaimService::Take(offer);
    // A lack of money is the one failure reported from here; other failed results leave the box as
    // it was.
    if (result.Status == ClaimStatus::CannotAfford) ClaimService::ToastShortfall(offer.Cost);
    if (result.Ok()) BuySuccess();
}

void UIShopGift::BuySuccess() {
    // Read again before the callback runs, so whoever it calls finds the reduced stock in gift.
    gift.Inventory = StockLeft(gift);
    if (successCB) successCB();
}

} // namespace bagfire

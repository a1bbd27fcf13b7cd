/*
 * Draws a store row from its record and the stored counters, and decides on a click how the row is
 * sold. SetData loads the stock and ad count first, then ChanageBtnState derives the price text,
 * red point and buttons from them. Free rows are claimed at once, ad rows after the ad through
 * AfterAd, and gold and diamond rows pass a copy of the record to UIMenuBuyMore. Free and ad
 * claims that succeed end in BuySuccess, which redraws the row before it notifies others.
 */
#include "screens/offers/shop/UIStoreItem.h"

#include <algorithm>

#include "data/save/Prefs.h"
#include "data/save/SaveManager.h"
#include "framework/events/ClientMsgListener.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UISFX.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/lobby/LobbyMenus.h"
#include "screens/lobby/ViewParts.h"
#include "screens/lobby/cells/UIGoodsItem.h"
#include "screens/offers/ClaimService.h"
#include "screens/offers/OfferLook.h"
#include "screens/offers/shop/UIMenuBuyMore.h"

namespace bagfire {

namespace ui = platform::ui;
using lobby::OptionalObject;
using lobby::OptionalPart;
using lobby::Show;
using BuyType = ShopData::BuyType;

std::vector<std::string> UIStoreItem::BoundNames() {
    return {"Item", "TxtName", "BuyBtn", "BuyBtn/CurrencyIcon", "BuyBtn/TxtCost", "RedPoint", "SelledObj"};
}

void UIStoreItem::Awake() { BindParts(); }

void UIStoreItem::BindParts() {
    // SetData may run before Awake, so both call this and the first one binds. A second pass would
    // register the click listener twice.
    if (m_bound) return;
    m_bound = true;
    item = OptionalPart<UIGoodsItem>(this, "Item");
    TxtName = OptionalPart<ui::Text>(this, "TxtName");
    CurrencyIcon = OptionalPart<ui::Image>(this, "CurrencyIcon");
    TxtCost = OptionalPart<ui::Text>(this, "TxtCost");
    Discount = OptionalObject(this, "Discount");
    TxtDiscount = OptionalPart<ui::Text>(this, "TxtDiscount");
    BuyBtn = OptionalObject(this, "BuyBtn");
    RedPoint = OptionalObject(this, "RedPoint");
    SelledObj = OptionalObject(this, "SelledObj");
    if (auto* button = BuyBtn ? BuyBtn->GetComponent<ui::Button>() : nullptr) {
        platform::Ref<UIStoreItem> self(this);
        button->onClick.AddListener([self] { if (self) self->OnClickBuy(); });
    }
}

void UIStoreItem::SetData(StoreItem data, Callback callback) {
    BindParts();
    gameObject()->SetActive(true);
    m_data = std::move(data);
    m_OnClickCallBack = std::move(callback);
    // The record's stock is only the default for the lookup and is then replaced by the result.
    // This has to precede ChanageBtnState, which picks between the buy button and the sold-out
    // mark by it.
    m_data.Inventory = ClaimService::StockLeft(m_data.StockKey(), m_data.Inventory);
    curAdTimes = std::max(0, prefs::GetInt(m_data.AdTimesKey(), 0));
    const std::shared_ptr<GoodsConfig>& goods = m_data.Goods.Config;
    OfferLook::SetText(TxtName, goods ? goods->ItemName() : std::string());
    if (item) item->Init(goods, m_data.Goods.Value);
    Show(Discount, m_data.Discount < StoreItem::NO_DISCOUNT);
    if (m_data.Discount <= 9)
        OfferLook::SetText(TxtDiscount, std::to_string(m_data.Discount) +
                                            ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_discount"));
    ChanageBtnState();
}

void UIStoreItem::ChanageBtnState() {
    ui::RectTransform* cost = TxtCost ? ui::RectTransform::Of(TxtCost) : nullptr;
    // The offset is put back first because SetBuyType can change a row's kind: a row that was free
    // would otherwise keep its text at 0, under the icon that is shown again.
    if (cost) cost->SetOffsetMin({COST_TEXT_LEFT, 0});
    const BuyType type = m_data.CostType;
    if (type == BuyType::Free) {
        if (cost) cost->SetOffsetMin({0, 0});
        if (CurrencyIcon) Show(CurrencyIcon->gameObject(), false);
    } else if (type == BuyType::ADFree || type == BuyType::Gold || type == BuyType::Gem) {
        if (CurrencyIcon) Show(CurrencyIcon->gameObject(), true);
        OfferLook::ShowCurrency(CurrencyIcon, type);
    }
    if (type == BuyType::Free || type == BuyType::ADFree) {
        Show(RedPoint, type == BuyType::Free || SaveManager::HasMonthlyCard2);
        // For an ad row Price is a number of ads, not money: one watched of three reads "1/3". A
        // price of 0 or less shows the free text instead.
        OfferLook::SetText(TxtCost, m_data.Price <= 0 ? ExtensionsStatic::GetTranslation("Txt_UIShop_FreeLottery")
                                                      : std::to_string(curAdTimes) + "/" + std::to_string(m_data.Price));
    } else {
        Show(RedPoint, false);
        OfferLook::SetText(TxtCost, OfferLook::PriceText(m_data.Price));
    }
    // Exactly 0 means sold out. A negative stock has no limit and keeps the buy button.
    Show(BuyBtn, m_data.Inventory != 0);
    Show(SelledObj, m_data.Inventory == 0);
}

void UIStoreItem::SetBuyType(ShopData::BuyType type) {
    m_data.CostType = type;
    ChanageBtnState();
}

void UIStoreItem::OnClickBuy() {
    // The stored stock may have changed since the row was drawn, so it is read again before
    // anything is offered.
    m_data.Inventory = ClaimService::StockLeft(m_data.StockKey(), m_data.Inventory);
    if (m_data.Inventory == 0) {
        ChanageBtnState();
        return;
    }
    ClaimOffer offer;
    // A row below 0 has no daily limit; only a counted stock is taken from.
    if (m_data.Inventory > 0) {
        offer.StockKey = m_data.StockKey();
        offer.StockDefault = m_data.Inventory;
    }
    offer.Goods = {m_data.GoodsOf(1)};
    offer.Mark = m_data.MarkTaken;
    switch (m_data.CostType) {
    case BuyType::ADFree: {
        if (m_adPending) return;
        offer.AdTimesKey = m_data.AdTimesKey();
        // At least one ad is asked for, even when the row's price is 0.
        offer.AdsPerTake = std::max(1, m_data.Price);
        platform::Ref<UIStoreItem> self(this);
        m_adPending = ClaimService::TakeAfterAd(m_data.SaveName, std::move(offer), [self](const ClaimResult& result) {
            if (self) self->AfterAd(result);
        });
        return;
    }
    case BuyType::Free:
        if (ClaimService::Take(offer)) BuySuccess();
        else ChanageBtnState();
        return;
    case BuyType::Gold:
    case BuyType::Gem: {
        const Price price = ClaimService::PriceOf(m_data.CostType, m_data.Price);
        // One take must be affordable before the popup opens. The offer built above is not used on
        // this path; the popup builds its own for the chosen amount.
        if (!Purchase::CanAfford(price)) {
            ClaimService::ToastShortfall(price);
            return;
        }
        // The popup's setup captures a copy, so it does not depend on this row still existing or
        // keeping its kind.
        StoreItem sold = m_data;
        LobbyMenus::OpenOverlay<UIMenuBuyMore>(MenuType::UIMenuBuyMore, [sold](UIMenuBuyMore* popup) {
            popup->SetData(sold);
        });
        return;
    }
    }
}

void UIStoreItem::AfterAd(const ClaimResult& result) {
    m_adPending = false;
    // The count is read again whatever the result, because an ad can count without completing the
    // take: after the second of three the row should read "2/3".
    curAdTimes = std::max(0, prefs::GetInt(m_data.AdTimesKey(), 0));
    if (result.Ok()) BuySuccess();
    else ChanageBtnState();
}

// The stock is read and drawn before the callback, which may turn the row into another kind
// through SetBuyType and redraw it. Nothing after the callback uses the row's fields. The
// red-point message goes out only when this take used up the stock.
void UIStoreItem::BuySuccess() {
    m_data.Inventory = ClaimService::StockLeft(m_data.StockKey(), m_data.Inventory);
    ChanageBtnState();
    if (m_data.Inventory == 0) ClientMsgListener::SendMessage(ClientListenerType::UpgradeRedPoint, std::any(1));
    if (m_OnClickCallBack) m_OnClickCallBack(this);
    if (UISFX* sfx = UISFX::Instance()) sfx->PlayrAudio(UISFXType::Click);
}

} // namespace bagfire

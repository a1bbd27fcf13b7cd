/*
 * Draws the gift store's rows and takes their goods. The base binds the shared parts once and
 * redraws texts on a language change, while each row supplies its own parts, texts and button
 * states. SetData stores the gift first, as all later drawing and clicks read it. A click builds a
 * ClaimOffer for ClaimService; on success the row redraws its buttons and then runs the screen's
 * callback. Stock and claim states live in the preferences, not in the row.
 */
#include "screens/offers/shop/UIGiftItem.h"

#include "data/save/Prefs.h"
#include "data/save/SaveManager.h"
#include "framework/events/Callback.h"
#include "framework/events/EventHelper.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIServices.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/ViewParts.h"
#include "screens/lobby/cells/UIGoodsItem.h"
#include "screens/offers/ClaimService.h"
#include "screens/offers/OfferLook.h"

namespace bagfire {

namespace ui = platform::ui;
using lobby::OptionalObject;
using lobby::OptionalPart;
using lobby::Show;
using BuyType = ShopData::BuyType;

void UIGiftRowBase::Awake() {
    EnsureBound();
    platform::Ref<UIGiftRowBase> self(this);
    m_languageSub = EventHelper::onLanguageChanged.Subscribe(
        Callback<>::Owned(*this, "GiftRowLanguage", [self] { if (self) self->ChangeText(); }));
}

// Runs from Awake or from SetData, whichever comes first, and the flag keeps the listeners from
// being added twice. The placed cells must be collected before m_items is bound, as they are
// handed to it.
void UIGiftRowBase::EnsureBound() {
    if (m_bound) return;
    m_bound = true;
    TxtName = OptionalPart<ui::Text>(this, "TxtName");
    GoodsItems.clear();
    // Children without a UIGoodsItem are passed over, so GoodsItems holds no null.
    if (platform::Transform* placed = ui::FindUIChild(this, "GoodsItems", false))
        for (int i = 0; i < placed->childCount(); ++i)
            if (auto* cell = placed->GetChild(i)->GetComponent<UIGoodsItem>()) GoodsItems.push_back(cell);
    BindParts();
    m_items.Bind(this, GoodsItems);
}

void UIGiftRowBase::ShowRewards(const RewardDatas& rewards) { m_items.Show(rewards); }

// ---------------------------------------------------------------- gift packs

std::vector<std::string> UIGiftItem::BoundNames() {
    return {"TxtName", "TxtPrePrice", "TxtCurPrice", "ItemParent", "Item", "BuyBtn", "ADFreeBtn", "Selled", "CurrencyIcon"};
}

// Name and ProductId are joined with nothing between: "Gift" and "p1" give "Giftp1_Inventory".
// Changing either one starts a new stock.
std::string UIGiftItem::StockKey(const GiftPackData::GiftPack& pack) { return pack.Name + pack.ProductId + "_Inventory"; }

int UIGiftItem::StockLeft(const GiftPackData::GiftPack& pack) { return ClaimService::StockLeft(StockKey(pack), 1); }

void UIGiftItem::BindParts() {
    TxtPrePrice = OptionalPart<ui::Text>(this, "TxtPrePrice");
    TxtCurPrice = OptionalPart<ui::Text>(this, "TxtCurPrice");
    BuyBtn = OptionalObject(this, "BuyBtn");
    ADFreeBtn = OptionalObject(this, "ADFreeBtn");
    Selled = OptionalObject(this, "Selled");
    CurrencyIcon = OptionalPart<ui::Image>(this, "CurrencyIcon");
    platform::Ref<UIGiftItem> self(this);
    // Both buttons run the same handler, which picks the way of paying from the pack's BuyType and
    // not from the button pressed.
    for (platform::GameObject* go : {BuyBtn, ADFreeBtn})
        if (auto* b = go ? go->GetComponent<ui::Button>() : nullptr) b->onClick.AddListener([self] { if (self) self->OnClickBuy(); });
}

void UIGiftItem::SetData(const GiftPackData::GiftPack& pack, std::function<void()> callback) {
    EnsureBound();
    gift = pack;
    successCB = std::move(callback);
    ChangeText();
    ShowRewards(gift.Rewards);
    ChangeBtnState();
}

// With a price of 10 and a discount price of 6 both are shown; when they are equal, the former
// price and its strike are hidden. A free pack shows a translated text in place of a number.
void UIGiftItem::ChangeText() {
    OfferLook::SetText(TxtName, ExtensionsStatic::GetTranslation(gift.Name));
    OfferLook::SetText(TxtPrePrice, OfferLook::PriceText(gift.Price));
    // A former price is struck through only when there is a discount to show.
    const bool discounted = gift.Price > gift.DiscountPrice;
    Show(OptionalObject(this, "Strike"), discounted);
    if (TxtPrePrice) Show(TxtPrePrice->gameObject(), discounted);
    OfferLook::SetText(TxtCurPrice, gift.BuyType == BuyType::Free ? ExtensionsStatic::GetTranslation("Txt_UIShop_FreeLottery")
                                                                  : OfferLook::PriceText(gift.DiscountPrice));
}

// Zero alone means sold out, so a negative stock still counts as available. At most one of the two
// buttons is shown. The currency picture is left untouched once the pack is sold out.
void UIGiftItem::ChangeBtnState() {
    const bool inStock = StockLeft(gift) != 0;
    Show(BuyBtn, inStock && gift.BuyType != BuyType::ADFree);
    Show(ADFreeBtn, inStock && gift.BuyType == BuyType::ADFree);
    Show(Selled, !inStock);
    if (inStock && CurrencyIcon) Show(CurrencyIcon->gameObject(), OfferLook::ShowCurrency(CurrencyIcon, gift.BuyType));
}

// The stock is read again at the click, and a second click while an ad is pending does nothing.
void UIGiftItem::OnClickBuy() {
    if (StockLeft(gift) == 0 || m_adPending) return;
    ClaimOffer offer;
    // Key and default must match those in StockLeft, or the claim and the buttons would go by
    // different counts.
    offer.StockKey = StockKey(gift);
    offer.StockDefault = 1;
    offer.Goods = gift.Rewards.GetGoods();
    platform::Ref<UIGiftItem> self(this);
    if (gift.BuyType == BuyType::ADFree) {
        // The name is copied so that the result can still be reported if the row is gone by the
        // time the ad ends.
        const std::string name = gift.Name;
        m_adPending = ClaimService::TakeAfterAd(name, std::move(offer), [self, name](const ClaimResult& result) {
            // Cleared before the result is looked at, so that a failed ad leaves the button
            // usable.
            if (self) self->m_adPending = false;
            if (!result.Ok()) return;
            if (auto& report = UIServices::Get().ReportEvent) report("GiftAD_" + name, "");
            // The goods are already taken here; only the redraw and the screen's callback need the
            // row to be alive.
            if (self) self->BuySuccess();
        });
        return;
    }
    // A gold pack is paid with gold as a diamond pack is with diamonds, at its current price.
    offer.Cost = ClaimService::PriceOf(gift.BuyType, gift.DiscountPrice);
    const ClaimResult result = ClaimService::Take(offer);
    if (result.Status == ClaimStatus::CannotAfford) ClaimService::ToastShortfall(offer.Cost);
    if (result.Ok()) BuySuccess();
}

void UIGiftItem::BuySuccess() {
    ChangeBtnState();
    if (successCB) successCB();
}

// ---------------------------------------------------------------- condition gifts

std::vector<std::string> UIConditionItem::BoundNames() { return {"TxtName", "TxtValue", "ItemParent", "Item", "GetBtn", "IsGot"}; }

// Copies the pack's conditions into the type that SaveManager checks. With no SaveManager nothing
// can be proved, so the gift stays unreached.
bool UIConditionItem::ConditionsHold(const GiftPackData::ConditionGiftPack& pack) {
    const SaveManager* sm = SaveManager::Instance();
    if (!sm) return false;
    std::vector<OfferCondition> conditions;
    for (const auto& c : pack.Conditions) conditions.push_back({static_cast<int>(c.CType), c.Num});
    return sm->CheckConditions(conditions);
}

void UIConditionItem::BindParts() {
    TxtValue = OptionalPart<ui::Text>(this, "TxtValue");
    GetBtn = OptionalObject(this, "GetBtn");
    IsGot = OptionalObject(this, "IsGot");
    platform::Ref<UIConditionItem> self(this);
    if (auto* b = GetBtn ? GetBtn->GetComponent<ui::Button>() : nullptr)
        b->onClick.AddListener([self] { if (self) self->OnClickGet(); });
}

void UIConditionItem::SetData(const GiftPackData::ConditionGiftPack& pack, std::function<void()> callback) {
    EnsureBound();
    gift = pack;
    successCB = std::move(callback);
    ChangeText();
    ShowRewards(gift.Rewards);
    ChangeBtnState();
}

// The first condition's number is put into the description, or 0 when there are no conditions.
// TxtValue is hidden on each call.
void UIConditionItem::ChangeText() {
    const int first = gift.Conditions.empty() ? 0 : gift.Conditions.front().Num;
    OfferLook::SetText(TxtName, ExtensionsStatic::GetTranslation(gift.Desc, first));
    if (TxtValue) Show(TxtValue->gameObject(), false);
}

// Drawing is also what raises the state: 0 becomes 1 here when the conditions hold and is stored
// at once. From then on the conditions are not tested again, so a reached gift stays claimable. At
// 0 the button is visible but can't be pressed.
void UIConditionItem::ChangeBtnState() {
    const std::string key = StateKey(gift);
    int state = prefs::GetInt(key, 0);
    if (state == 0 && ConditionsHold(gift)) {
        prefs::SetInt(key, 1);
        state = 1;
    }
    Show(GetBtn, state != 2);
    Show(IsGot, state == 2);
    if (auto* b = GetBtn ? GetBtn->GetComponent<ui::Button>() : nullptr) b->SetInteractable(state == 1);
}

// Works from the stored state, so a gift can be claimed only after ChangeBtnState has raised it to
// 1. StillClaimable repeats the test within the claim, and Mark moves the state to 2.
void UIConditionItem::OnClickGet() {
    const std::string key = StateKey(gift);
    if (prefs::GetInt(key, 0) != 1) return;
    ClaimOffer offer;
    offer.StillClaimable = [key] { return prefs::GetInt(key, 0) == 1; };
    offer.Mark = [key] { prefs::SetInt(key, 2); };
    offer.Goods = gift.Rewards.GetGoods();
    if (ClaimService::Take(offer)) GetSuccess();
}

// The redraw reads the new state 2 and swaps the button for the mark before the screen is told.
void UIConditionItem::GetSuccess() {
    ChangeBtnState();
    if (successCB) successCB();
}

} // namespace bagfire

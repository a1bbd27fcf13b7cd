/*
 * Sells one-time packs, one tab each, and moves on to another pack after each purchase until none
 * is left. Init clears the callbacks and picks a pack, so SetData has to follow it. A tab click or
 * a new selection runs InitData, which copies the chosen pack into the member that OnClickBuy then
 * sells through ClaimService. A granted claim ends in BuySuccess, while the bought flags in the
 * preference store decide what is still on sale.
 */
#include "screens/offers/shop/MenuBagGift.h"

#include <algorithm>

#include "data/save/Prefs.h"
#include "data/save/SaveManager.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIServices.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/ViewParts.h"
#include "screens/lobby/widgets/UISelectButton.h"
#include "screens/offers/ClaimService.h"
#include "screens/offers/OfferLook.h"

namespace bagfire {

namespace ui = platform::ui;
using lobby::OptionalObject;
using lobby::OptionalPart;
using lobby::Show;
using BuyType = ShopData::BuyType;

std::vector<std::string> MenuBagGift::BoundNames() {
    return {"Wrapper", "TxtPrice", "BuyBtn", "Toggle", "Btns", "Btn0", "ItemPanel0", "ItemParent", "Item", "BtnClose"};
}

bool MenuBagGift::Bought(const GiftPackData::GiftPack& pack) { return prefs::GetInt(BoughtKey(pack), 0) == 1; }

bool MenuBagGift::CheckBagGiftCanShow(int TypeId) {
    if (TypeId == TYPE_BACKPACK && prefs::GetInt(NOT_SHOW_KEY, 0) == 1) return false;
    const SaveManager* sm = SaveManager::Instance();
    if (!sm || sm->GetMaxPassLevel() <= 0) return false;
    auto gifts = GiftPackData::Instance();
    if (!gifts) return false;
    for (const auto& pack : gifts->BagGifts)
        if (!Bought(pack)) return true;
    return false;
}

void MenuBagGift::Setup() {
    UIMenuBase::Setup();
    TxtPrice = OptionalPart<ui::Text>(this, "TxtPrice");
    BuyBtn = OptionalPart<ui::Button>(this, "BuyBtn");
    Toggle = OptionalPart<ui::Toggle>(this, "Toggle");
    Btns.clear();
    ItemPanels.clear();
    // Tabs are numbered without gaps: the search ends at the first missing number, so a Btn3
    // without a Btn2 is not found. A missing panel is still stored as null, which keeps both lists
    // on the same index.
    for (int k = 0;; ++k) {
        auto* tab = OptionalPart<UISelectButton>(this, "Btn" + std::to_string(k));
        if (!tab) break;
        Btns.push_back(tab);
        ItemPanels.push_back(OptionalObject(this, "ItemPanel" + std::to_string(k)));
    }
    m_items.Bind(this);
    platform::Ref<MenuBagGift> self(this);
    for (size_t k = 0; k < Btns.size(); ++k)
        if (auto* b = Btns[k]->gameObject()->GetComponent<ui::Button>())
            b->onClick.AddListener([self, k] { if (self) self->OnClickSelect(static_cast<int>(k)); });
    if (BuyBtn) BuyBtn->onClick.AddListener([self] { if (self) self->OnClickBuy(); });
    if (auto* close = OptionalPart<ui::Button>(this, "BtnClose"))
        close->onClick.AddListener([self] { if (self) self->UIResponse_Close(); });
    // The toggle writes its choice at once and touches no member, so it needs no reference to the
    // popup.
    if (Toggle) Toggle->onValueChanged.AddListener([](bool on) { prefs::SetInt(NOT_SHOW_KEY, on ? 1 : 0); });
}

void MenuBagGift::Init() {
    UIMenuBase::Init();
    ZoomInWrapper();
    SuccessCallback = {};
    CloseCallback = {};
    if (Toggle) {
        // Setting the toggle silently keeps the listener from Setup from writing back the value
        // just read.
        Toggle->SetIsOnWithoutNotify(prefs::GetInt(NOT_SHOW_KEY, 0) == 1);
        Show(Toggle->gameObject(), false);
    }
    InitBagGift();
}

void MenuBagGift::SetData(int TypeId, std::function<void(const GiftPackData::GiftPack&)> success,
                          std::function<void()> close) {
    if (Toggle) Show(Toggle->gameObject(), TypeId == TYPE_BACKPACK);
    SuccessCallback = std::move(success);
    CloseCallback = std::move(close);
}

void MenuBagGift::InitBagGift() {
    // The loop runs to the end, so the last match wins: with packs 0, 1 and 2 and only pack 1
    // bought, the index becomes 0 and then 2.
    if (auto gifts = GiftPackData::Instance())
        for (size_t k = 0; k < gifts->BagGifts.size(); ++k)
            if (!Bought(gifts->BagGifts[k])) CurSelectIndex = static_cast<int>(k);
    InitData();
}

void MenuBagGift::InitData() {
    auto gifts = GiftPackData::Instance();
    if (!gifts || gifts->BagGifts.empty()) {
        m_items.HideAll();
        if (BuyBtn) BuyBtn->SetInteractable(false);
        return;
    }
    // The empty list has to be handled before this, because the upper bound would then be -1,
    // below the lower one. With two packs, an index of 5 becomes 1.
    CurSelectIndex = std::clamp(CurSelectIndex, 0, static_cast<int>(gifts->BagGifts.size()) - 1);
    gift = gifts->BagGifts[static_cast<size_t>(CurSelectIndex)];
    for (size_t k = 0; k < Btns.size(); ++k) {
        Btns[k]->SetOther(false);
        Btns[k]->SetState(static_cast<int>(k) == CurSelectIndex ? 1 : 0);
    }
    for (size_t k = 0; k < ItemPanels.size(); ++k) Show(ItemPanels[k], static_cast<int>(k) == CurSelectIndex);
    const bool bought = Bought(gift);
    if (TxtPrice)
        TxtPrice->SetText(bought ? ExtensionsStatic::GetTranslation("Txt_UI_Purchased") : std::to_string(gift.DiscountPrice));
    if (BuyBtn) BuyBtn->SetInteractable(!bought);
    // The bought test comes first, so ShowCurrency runs only for a pack still on sale; its false
    // for a free pack hides the icon too.
    if (auto* icon = OptionalPart<ui::Image>(this, "BuyBtn/CurrencyIcon"))
        Show(icon->gameObject(), !bought && OfferLook::ShowCurrency(icon, gift.BuyType));
    m_items.Show(gift.Rewards);
}

void MenuBagGift::OnClickSelect(int index) {
    if (index == CurSelectIndex) return;
    CurSelectIndex = index;
    InitData();
}

void MenuBagGift::OnClickBuy() {
    // A pending ad blocks every purchase in this popup, also that of another tab's pack.
    if (Bought(gift) || m_adPending) return;
    // The key is built at the click and copied into both functions, so the check and the mark name
    // the same pack even if another tab is selected while an ad runs.
    const std::string key = BoughtKey(gift);
    ClaimOffer offer;
    offer.StillClaimable = [key] { return prefs::GetInt(key, 0) != 1; };
    offer.Mark = [key] { prefs::SetInt(key, 1); };
    offer.Goods = gift.Rewards.GetGoods();
    platform::Ref<MenuBagGift> self(this);
    if (gift.BuyType == BuyType::ADFree) {
        const std::string name = gift.Name;
        // The flag takes the answer of TakeAfterAd, so it stays false when no ad starts. The
        // callback clears it before looking at the result, which lets the player try again after a
        // failed ad. The report needs only the copied name and goes out even when the popup is
        // gone.
        m_adPending = ClaimService::TakeAfterAd(name, std::move(offer), [self, name](const ClaimResult& result) {
            if (self) self->m_adPending = false;
            if (!result.Ok()) return;
            if (auto& report = UIServices::Get().ReportEvent) report("GiftAD_" + name, "");
            if (self) self->BuySuccess();
        });
        return;
    }
    // A gold pack is paid with gold as a diamond pack is with diamonds.
    offer.Cost = ClaimService::PriceOf(gift.BuyType, gift.DiscountPrice);
    const ClaimResult result = ClaimService::Take(offer);
    if (result.Status == ClaimStatus::CannotAfford) ClaimService::ToastShortfall(offer.Cost);
    if (result.Ok()) BuySuccess();
}

void MenuBagGift::BuySuccess() {
    const GiftPackData::GiftPack bought = gift;
    if (SuccessCallback) SuccessCallback(bought);
    // The lobby type is asked here even if the backpack opened the popup, so that its toggle does
    // not end the sale while packs remain.
    if (CheckBagGiftCanShow(TYPE_LOBBY)) {
        InitBagGift();
        return;
    }
    // Everything is bought: the popup closes without its close callback.
    CloseCallback = {};
    UIMenuBase::UIResponse_Close();
}

void MenuBagGift::UIResponse_Close() {
    UIMenuBase::UIResponse_Close();
    // The callback is moved out and the member emptied before the call. A second close therefore
    // doesn't repeat it, and a callback that hands in a new one through SetData doesn't have it
    // wiped afterwards.
    if (auto close = std::move(CloseCallback)) {
        CloseCallback = {};
        close();
    }
}

} // namespace bagfire

/*
 * Runs the chapter gift carousel on one stored state per chapter. InitGifts turns the states into
 * the list of gifts, and ChangeGiftState shows the entry at curIndex in the single cell. A click
 * in the cell goes through ClaimService, which is given the check and the state change to make. On
 * success the cell's callback leads to AfterClaim, which rebuilds the list from the new states and
 * redraws. The list and maxIndex must change together, as the index is clamped against maxIndex.
 */
#include "screens/offers/shop/UIChapterGift.h"

#include <algorithm>

#include "data/save/Prefs.h"
#include "data/save/SaveManager.h"
#include "framework/events/Callback.h"
#include "framework/events/EventHelper.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/lobby/ViewParts.h"
#include "screens/offers/ClaimService.h"
#include "screens/offers/OfferLook.h"

namespace bagfire {

namespace ui = platform::ui;
using lobby::OptionalObject;
using lobby::OptionalPart;
using lobby::Show;

// ---------------------------------------------------------------- the cell

std::vector<std::string> UIChapterGiftItem::BoundNames() {
    return {"TxtName", "TxtPrePrice", "TxtCurPrice", "ItemParent", "Item", "IconObj", "GetBtn", "GetTips", "GetTxt", "BuyBtn"};
}

// A gift named "Gift" with Id 3 is kept under "Gift3_State". The carousel and the purchase read
// the state through the gift on show, so a priced twin needs the same Name and Id as its free
// gift; with others it would read as locked and could not be bought.
std::string UIChapterGiftItem::StateKey(const ShopData::ShopGiftBox& gift) {
    return gift.Name + std::to_string(gift.Id) + "_State";
}

int UIChapterGiftItem::StoredState(const ShopData::ShopGiftBox& gift) { return prefs::GetInt(StateKey(gift), LOCKED); }

void UIChapterGiftItem::Awake() { BindParts(); }

// Called from both Awake and SetData, so the cell can be filled before it has woken. The flag
// keeps a second call from adding the click listeners twice. The copy constructor doesn't copy it,
// so a clone binds its own parts.
void UIChapterGiftItem::BindParts() {
    if (m_bound) return;
    m_bound = true;
    TxtName = OptionalPart<ui::Text>(this, "TxtName");
    TxtPrePrice = OptionalPart<ui::Text>(this, "TxtPrePrice");
    TxtCurPrice = OptionalPart<ui::Text>(this, "TxtCurPrice");
    IconObj = OptionalObject(this, "IconObj");
    GetBtn = OptionalObject(this, "GetBtn");
    GetTips = OptionalObject(this, "GetTips");
    GetTxt = OptionalPart<ui::Text>(this, "GetTxt");
    m_items.Bind(this);
    platform::Ref<UIChapterGiftItem> self(this);
    if (auto* b = GetBtn ? GetBtn->GetComponent<ui::Button>() : nullptr)
        b->onClick.AddListener([self] { if (self) self->OnClickGet(); });
    if (auto* b = OptionalPart<ui::Button>(this, "BuyBtn")) b->onClick.AddListener([self] { if (self) self->OnClickBuy(); });
}

void UIChapterGiftItem::SetData(const ShopData::ShopGiftBox& shown, std::function<void()> callback) {
    BindParts();
    gift = shown;
    successCB = std::move(callback);
    OfferLook::SetText(TxtName, ExtensionsStatic::GetTranslation(gift.Name, gift.Id));
    OfferLook::SetText(TxtPrePrice, OfferLook::PriceText(gift.Price));
    OfferLook::SetText(TxtCurPrice, OfferLook::PriceText(gift.DiscountPrice));
    m_items.Show(gift.Rewards, true);
}

// States 0 and 1 show the claim button, which can be pressed only at 1; states 2 and 3 show
// IconObj instead. The locked text is given the gift's Id as the level to finish.
void UIChapterGiftItem::SetGetBtnState(int st) {
    state = st;
    Show(GetBtn, st < CLAIMED);
    Show(IconObj, st > CLAIMABLE);
    if (auto* b = GetBtn ? GetBtn->GetComponent<ui::Button>() : nullptr) b->SetInteractable(st == CLAIMABLE);
    if (st == CLAIMABLE) {
        Show(GetTips, true);
        OfferLook::SetText(GetTxt, ExtensionsStatic::GetTranslation("Txt_Get"));
    } else if (st == LOCKED) {
        Show(GetTips, false);
        OfferLook::SetText(GetTxt, ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_FinishTip", gift.Id));
    }
}

// The state field is what was last drawn, so the stored state is tested again through
// StillClaimable. The lambdas take the key by value and do not depend on the cell or on the gift
// it shows.
void UIChapterGiftItem::OnClickGet() {
    if (state != CLAIMABLE) return;
    const std::string key = StateKey(gift);
    ClaimOffer offer;
    offer.StillClaimable = [key] { return prefs::GetInt(key, LOCKED) == CLAIMABLE; };
    offer.Mark = [key] { prefs::SetInt(key, CLAIMED); };
    offer.Goods = gift.Rewards.GetGoods();
    if (ClaimService::Take(offer)) BuySuccess();
}

// The purchase starts from CLAIMED, the state the free claim leaves behind, and moves it to
// CLOSED. A click while an ad is still pending is ignored.
void UIChapterGiftItem::OnClickBuy() {
    if (state != CLAIMED || m_adPending) return;
    const std::string key = StateKey(gift);
    ClaimOffer offer;
    offer.StillClaimable = [key] { return prefs::GetInt(key, LOCKED) == CLAIMED; };
    // The twin is sold once: the chapter closes with it.
    offer.Mark = [key] { prefs::SetInt(key, CLOSED); };
    offer.Goods = gift.Rewards.GetGoods();
    platform::Ref<UIChapterGiftItem> self(this);
    if (gift.BuyType == ShopData::BuyType::ADFree) {
        m_adPending = ClaimService::TakeAfterAd(gift.Name + std::to_string(gift.Id), std::move(offer),
                                                [self](const ClaimResult& r) {
                                                    // The cell may be gone when the ad ends, so it is
                                                    // tested before its fields are touched. The pending
                                                    // flag is cleared on failure too, or the button
                                                    // would stay dead.
                                                    if (!self) return;
                                                    self->m_adPending = false;
                                                    if (r.Ok()) self->BuySuccess();
                                                });
        return;
    }
    offer.Cost = ClaimService::PriceOf(gift.BuyType, gift.DiscountPrice);
    const ClaimResult result = ClaimService::Take(offer);
    // A shortfall is the one failure reported here; after any other the cell just stays as it is.
    if (result.Status == ClaimStatus::CannotAfford) ClaimService::ToastShortfall(offer.Cost);
    if (result.Ok()) BuySuccess();
}

void UIChapterGiftItem::BuySuccess() {
    if (successCB) successCB();
}

// ---------------------------------------------------------------- the carousel

std::vector<std::string> UIChapterGift::BoundNames() { return {"ShopGift", "ShopGiftLeftbtn", "ShopGiftRightbtn"}; }

void UIChapterGift::Awake() {
    ShopGift = OptionalPart<UIChapterGiftItem>(this, "ShopGift");
    ShopGiftLeftbtn = OptionalObject(this, "ShopGiftLeftbtn");
    ShopGiftRightbtn = OptionalObject(this, "ShopGiftRightbtn");
    platform::Ref<UIChapterGift> self(this);
    if (auto* b = OptionalPart<ui::Button>(this, "ShopGiftLeftbtn"))
        b->onClick.AddListener([self] {
            if (!self) return;
            if (self->curIndex > 0) --self->curIndex;
            self->ChangeGiftState();
        });
    if (auto* b = OptionalPart<ui::Button>(this, "ShopGiftRightbtn"))
        b->onClick.AddListener([self] {
            if (!self) return;
            if (self->curIndex < self->maxIndex) ++self->curIndex;
            self->ChangeGiftState();
        });
    // SetGiftIndex may have built the list already, in which case it is kept.
    if (gifts.empty()) InitGifts();
}

// Redraws the list already built, without calling InitGifts. The cell's texts are set in code, so
// a language change needs the same redraw while the carousel is enabled.
void UIChapterGift::OnEnable() {
    ChangeGiftState();
    platform::Ref<UIChapterGift> self(this);
    m_languageSub = EventHelper::onLanguageChanged.Subscribe(
        Callback<>::Owned(*this, "ChapterGiftLanguage", [self] { if (self) self->ChangeGiftState(); }));
}

// Assigning an empty subscription drops the listener; OnEnable makes a new one.
void UIChapterGift::OnDisable() { m_languageSub = {}; }

// Also writes to the preferences: a locked chapter whose level is passed is stored as claimable.
// With a highest passed level of 3, Ids 1 to 3 are raised and Id 4 stays locked, though still
// listed. Without a SaveManager the level counts as -1.
void UIChapterGift::InitGifts() {
    gifts.clear();
    auto shop = ShopData::Instance();
    const SaveManager* sm = SaveManager::Instance();
    const int passed = sm ? sm->GetMaxPassLevel() : -1;
    if (shop) {
        for (size_t i = 0; i < shop->FreeChapterGifts.size(); ++i) {
            const ShopData::ShopGiftBox& free = shop->FreeChapterGifts[i];
            const int st = UIChapterGiftItem::StoredState(free);
            if (st == UIChapterGiftItem::LOCKED) {
                if (passed >= free.Id) prefs::SetInt(UIChapterGiftItem::StateKey(free), UIChapterGiftItem::CLAIMABLE);
                gifts.push_back(free);
            } else if (st == UIChapterGiftItem::CLAIMABLE) {
                gifts.push_back(free);
            } else if (st == UIChapterGiftItem::CLAIMED) {
                // Free gift and twin are paired by position, so both lists must keep the same
                // chapter order. Taking the free gift's place keeps the twin at the same spot in
                // the carousel.
                if (i < shop->ChapterGifts.size()) gifts.push_back(shop->ChapterGifts[i]);
                else platform::Log::WarningF("UIChapterGift: chapter {} has no priced twin; it is left out", free.Id);
            }
        }
    }
    // An empty list gives -1, which ChangeGiftState never clamps against because it returns first.
    maxIndex = static_cast<int>(gifts.size()) - 1;
}

void UIChapterGift::ChangeGiftState() {
    const bool any = !gifts.empty();
    if (ShopGift) Show(ShopGift->gameObject(), any);
    if (!any) {
        Show(ShopGiftLeftbtn, false);
        Show(ShopGiftRightbtn, false);
        return;
    }
    // An index from SetGiftIndex may be out of range: 99 with five gifts shows the last, index 4.
    curIndex = std::clamp(curIndex, 0, maxIndex);
    const ShopData::ShopGiftBox& g = gifts[static_cast<size_t>(curIndex)];
    platform::Ref<UIChapterGift> self(this);
    if (ShopGift) {
        ShopGift->SetData(g, [self] { if (self) self->AfterClaim(); });
        // Reads the state afresh from the preferences, since the copy in the list carries none.
        ShopGift->SetGetBtnState(UIChapterGiftItem::StoredState(g));
    }
    Show(ShopGiftLeftbtn, curIndex > 0);
    Show(ShopGiftRightbtn, curIndex < maxIndex);
}

void UIChapterGift::SetGiftIndex(int index) {
    curIndex = index;
    if (gifts.empty()) InitGifts();
    ChangeGiftState();
}

// After a free claim the twin stands at the same index, so the carousel stays put. After a
// purchase the entry is gone and the next one moves up; buying the last of five, index 4, leaves
// maxIndex 3 and steps back to it.
void UIChapterGift::AfterClaim() {
    InitGifts();
    if (curIndex > maxIndex) curIndex = maxIndex;
    ChangeGiftState();
}

} // namespace bagfire

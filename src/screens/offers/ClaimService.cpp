/*
 * An offer is checked, paid for and granted in one path, whether its price is goods or a watched
 * ad. The ad route clears the price, waits for the ad's outcome and then enters the same path,
 * counting ads first when one take needs several. One flag shared by all offers lets a single ad
 * be pending at a time, and each outcome of the ad lowers it again. Stock and ad counts live in
 * prefs under keys the offer supplies.
 */
#include "screens/offers/ClaimService.h"

#include <algorithm>
#include <utility>

#include "data/save/Prefs.h"
#include "framework/events/ClientMsgListener.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "screens/run/RewardedAd.h"

namespace bagfire {

using platform::Log;

namespace {

// The reset is registered once, on the first use of the flag, through the static's initialiser.
bool& AdOnItsWay() {
    static bool pending = [] {
        platform::RegisterReset("ClaimService", [] { ClaimService::ResetStatics(); });
        return false;
    }();
    return pending;
}

ClaimResult Refused(ClaimStatus status) {
    ClaimResult result;
    result.Status = status;
    return result;
}

// Without a key or with one ad per take there is nothing to count, and a single ad leads straight
// to the take.
bool CountsAds(const ClaimOffer& offer) { return !offer.AdTimesKey.empty() && offer.AdsPerTake > 1; }

} // namespace

void ClaimService::ResetStatics() { AdOnItsWay() = false; }

bool ClaimService::AdPending() { return AdOnItsWay(); }

Price ClaimService::PriceOf(ShopData::BuyType type, int amount) {
    switch (type) {
    case ShopData::BuyType::Gem: return Price::OfDiamonds(amount);
    case ShopData::BuyType::Gold: return Price::OfGold(amount);
    // Other types give the default price, the same value an ad offer is given.
    default: return Price{};
    }
}

int ClaimService::AdsWatched(const ClaimOffer& offer) {
    // A negative stored count is read as 0, so it cannot lengthen the way to the next take.
    return CountsAds(offer) ? std::max(0, prefs::GetInt(offer.AdTimesKey, 0)) : 0;
}

// Take only reports CannotAfford; showing this toast is left to the caller.
void ClaimService::ToastShortfall(const Price& price) {
    UIManagers* mgr = UIManagers::Instance();
    if (!mgr) return;
    std::string text;
    switch (Purchase::Lacking(price)) {
    case GoodsType::Diamond: text = ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_DiamondTip2"); break;
    case GoodsType::Golds: text = ExtensionsStatic::GetTranslation("Txt_Tips_NoGolds"); break;
    case GoodsType::Strength: text = ExtensionsStatic::GetTranslation("Txt_UI_StaminaTip"); break;
    default: text = ExtensionsStatic::GetTranslation("Txt_Tips_NoGoods"); break;
    }
    mgr->ShowToast(ToastType::Tips4, text, 3.0f);
}

int ClaimService::StockLeft(const std::string& key, int defaultStock) {
    if (key.empty()) return defaultStock;
    return prefs::GetInt(key, defaultStock);
}

// Changes nothing. The order decides which reason is reported: a sold-out offer says so even when
// the player also lacks the price. An offer without a stock key is unlimited.
ClaimStatus ClaimService::Check(const ClaimOffer& offer) {
    if (!offer.Cost.IsValid()) {
        Log::Warning("Claim: a price below zero is refused");
        return ClaimStatus::Invalid;
    }
    if (!offer.StockKey.empty() && StockLeft(offer.StockKey, offer.StockDefault) <= 0) return ClaimStatus::SoldOut;
    if (offer.StillClaimable && !offer.StillClaimable()) return ClaimStatus::NotClaimable;
    if (!Purchase::CanAfford(offer.Cost)) return ClaimStatus::CannotAfford;
    return ClaimStatus::Granted;
}

ClaimResult ClaimService::Take(const ClaimOffer& offer, std::function<void()> popupClosed) {
    const ClaimStatus checked = Check(offer);
    if (checked != ClaimStatus::Granted) return Refused(checked);

    // Stock, mark and goods change together inside the purchase's commit. A stock never written
    // with a default of 3 is read as 3 and stored as 2.
    PurchaseResult paid = Purchase::Buy(offer.Cost, [&offer] {
        if (!offer.StockKey.empty())
            prefs::SetInt(offer.StockKey, StockLeft(offer.StockKey, offer.StockDefault) - 1);
        if (offer.Mark) offer.Mark();
        std::vector<GoodsItem> granted = Purchase::GrantInModel(offer.Goods);
        if (offer.GrantExtra) {
            std::vector<GoodsItem> extra = offer.GrantExtra();
            granted.insert(granted.end(), extra.begin(), extra.end());
        }
        return granted;
    });
    if (!paid) {
        return Refused(paid.status == PurchaseResult::Status::CannotAfford ? ClaimStatus::CannotAfford
                                                                           : ClaimStatus::Invalid);
    }

    ClaimResult result;
    result.Status = ClaimStatus::Granted;
    result.Granted = std::move(paid.Granted);
    // The continuation runs either way: handed to the popup, or called at once when the offer
    // shows none.
    if (offer.ShowPopup) Purchase::ShowGranted(result.Granted, std::move(popupClosed));
    else if (popupClosed) popupClosed();
    // Sent last, so listeners refresh their red points from the stock and marks already updated.
    ClientMsgListener::SendMessage(ClientListenerType::UpgradeRedPoint);
    return result;
}

bool ClaimService::TakeAfterAd(const std::string& adName, ClaimOffer offer,
                               std::function<void(const ClaimResult&)> done, ClaimStatus* refused) {
    offer.Cost = Price{};  // an ad offer is paid by the ad
    auto refuse = [refused](ClaimStatus status) {
        if (refused) *refused = status;
        return false;
    };
    if (AdOnItsWay()) return refuse(ClaimStatus::AdPending);
    const ClaimStatus checked = Check(offer);
    if (checked != ClaimStatus::Granted) return refuse(checked);

    // Raised before the ad is requested, so a callback that runs during the call can lower it
    // without being overwritten.
    AdOnItsWay() = true;
    auto rewarded = [offer, done]() mutable {
        // Lowered before anything else, so that done may start another ad.
        AdOnItsWay() = false;
        if (CountsAds(offer)) {
            // With 3 ads per take, the first two store 1 and 2 and report AdCounted; the third
            // goes on to the take. If that take is refused, the stored count stays at 2 and one
            // more ad tries again.
            const int watched = AdsWatched(offer) + 1;
            if (watched < offer.AdsPerTake) {
                prefs::SetInt(offer.AdTimesKey, watched);
                if (done) done(Refused(ClaimStatus::AdCounted));
                return;
            }
            // The take's commit starts the count toward the next take again.
            offer.Mark = [mark = std::move(offer.Mark), key = offer.AdTimesKey] {
                prefs::SetInt(key, 0);
                if (mark) mark();
            };
        }
        // The state is checked again: the day may have turned or the stock run out meanwhile.
        ClaimResult result = Take(offer);
        if (done) done(result);
    };
    auto failed = [done] {
        AdOnItsWay() = false;
        if (done) done(Refused(ClaimStatus::AdUnavailable));
    };
    // An ad that cannot start is reported through the return value and refused, not through done.
    if (!ShowRewardedAd(adName, std::move(rewarded), std::move(failed))) {
        AdOnItsWay() = false;
        return refuse(ClaimStatus::AdUnavailable);
    }
    return true;
}

} // namespace bagfire

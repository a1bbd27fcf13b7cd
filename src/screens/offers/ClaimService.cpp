#include "screens/offers/ClaimService.h"

#include <utility>

#include "data/save/Prefs.h"
#include "framework/events/ClientMsgListener.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "screens/run/RewardedAd.h"

namespace bagfire {

using platform::Log;

namespace {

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

} // namespace

void ClaimService::ResetStatics() { AdOnItsWay() = false; }

bool ClaimService::AdPending() { return AdOnItsWay(); }

int ClaimService::StockLeft(const std::string& key, int defaultStock) {
    if (key.empty()) return defaultStock;
    return prefs::GetInt(key, defaultStock);
}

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
    if (offer.ShowPopup) Purchase::ShowGranted(result.Granted, std::move(popupClosed));
    else if (popupClosed) popupClosed();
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

    AdOnItsWay() = true;
    auto rewarded = [offer, done] {
        AdOnItsWay() = false;
        // The state is checked again: the day may have turned or the stock run out meanwhile.
        ClaimResult result = Take(offer);
        if (done) done(result);
    };
    auto failed = [done] {
        AdOnItsWay() = false;
        if (done) done(Refused(ClaimStatus::AdUnavailable));
    };
    if (!ShowRewardedAd(adName, std::move(rewarded), std::move(failed))) {
        AdOnItsWay() = false;
        return refuse(ClaimStatus::AdUnavailable);
    }
    return true;
}

} // namespace bagfire

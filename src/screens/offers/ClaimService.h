#pragma once
// How every offer screen (shop rows, chests, gift store, tasks, events, gifts, cards, funds,
// passes) sells or grants. One order, so that it holds everywhere by construction:
//   check the stock and the price -> charge (all of it or nothing; a balance never goes
//   below 0) -> mark the stock or the claim state -> grant in the model -> one save ->
//   then the popup shows what was granted (MenuGetGoods, with nothing left to grant) ->
//   the red points are told (UpgradeRedPoint).
// The charge, the mark and the grant are one commit of the store, so a popup that fails to
// load, a quit or a crash between two steps loses neither the payment nor the goods. An ad
// offer charges nothing and goes through the same order only once its ad has rewarded; a
// failed or closed ad changes nothing.
//
// Stock and state keys ("..._Inventory", "..._AdTimes", "..._State") live in the preference
// store and are read with the content's value as default; content records never hold counts.
//
// Using it: describe the offer in a ClaimOffer (PriceOf turns a content offer's buy type and
// price into its Cost; the stock key takes the content's stock as its default; Mark writes the
// state the claim moves on, StillClaimable checks it again at the claim), then Take it, or
// TakeAfterAd for an offer paid by rewarded ads. On CannotAfford, ToastShortfall says what is
// short. Mission steps a claim counts belong in Mark (the same commit); what only shows or
// reports (redraws, analytics) comes after the claim has answered Granted.

#include <functional>
#include <string>
#include <vector>

#include "data/content/LobbyContent.h"
#include "screens/lobby/cells/Purchase.h"

namespace bagfire {

/// One thing on offer.
struct ClaimOffer {
    /// Charged whole before the grant; left empty for free and ad offers.
    Price Cost;
    /// The stock key; empty when the offer has no stock. One unit is taken per claim.
    std::string StockKey;
    /// The stock when the key is not stored yet (the content's value).
    int StockDefault = 0;
    /// Granted through their goods definitions (boxes roll, fragments land on their weapon).
    std::vector<GoodsItem> Goods;
    /// Grants what `Goods` cannot say (a card, a flag, a character) in the same commit and
    /// returns the goods to show; runs after `Goods` are granted. Must not save.
    Purchase::GrantFn GrantExtra;
    /// Writes the claim's state keys (a box taken, a day signed) in the same commit.
    std::function<void()> Mark;
    /// Re-checked at the claim, after the stock and before the charge: a cell's stale state
    /// grants nothing. Empty: always claimable.
    std::function<bool()> StillClaimable;
    /// Shows the reward popup afterwards (off for screens that show their own reveal).
    bool ShowPopup = true;
    /// An ad offer that takes several rewarded ads per take: the ads watched so far live under
    /// this key ("..._AdTimes", 0 when not stored). Each rewarded ad counts one; the one that
    /// reaches `AdsPerTake` takes the offer and sets the count back to 0 in the take's commit.
    /// Empty, or `AdsPerTake` of 1 or less: every rewarded ad takes.
    std::string AdTimesKey;
    int AdsPerTake = 1;
};

enum class ClaimStatus {
    Granted,
    SoldOut,        // the stock is 0
    NotClaimable,   // `StillClaimable` said no
    CannotAfford,   // the price cannot be paid; nothing charged
    Invalid,        // a price below zero, or no account to charge
    AdUnavailable,  // no ad could be started
    AdPending,      // an ad of this offer is on its way already
    AdCounted,      // an ad was counted toward a take of several ads; nothing granted yet
};

struct ClaimResult {
    ClaimStatus Status = ClaimStatus::Invalid;
    std::vector<GoodsItem> Granted;

    bool Ok() const { return Status == ClaimStatus::Granted; }
    explicit operator bool() const { return Ok(); }
};

class ClaimService {
public:
    /// What an offer of the content costs: `amount` diamonds for Gem, gold for Gold, nothing
    /// for Free and ADFree (an ad offer is paid by its ads).
    static Price PriceOf(ShopData::BuyType type, int amount);

    /// The stock left under `key` (`defaultStock` when not stored). An empty key has no
    /// stock limit and answers `defaultStock`.
    static int StockLeft(const std::string& key, int defaultStock);

    /// The whole order for a paid or free offer. `popupClosed` runs when the reward popup
    /// closes, or at once when none is shown.
    static ClaimResult Take(const ClaimOffer& offer, std::function<void()> popupClosed = {});

    /// The ad variant: the stock and `StillClaimable` are checked first, then a rewarded ad
    /// named `adName` is shown; on its reward the offer is taken with nothing charged and
    /// `done` hears the result (AdCounted for an ad that only counts toward a take of several
    /// ads). A failed or closed ad changes nothing and `done` hears AdUnavailable. False (and
    /// `done` not called) when the checks fail or no ad starts; `refused` then says why.
    static bool TakeAfterAd(const std::string& adName, ClaimOffer offer, std::function<void(const ClaimResult&)> done,
                            ClaimStatus* refused = nullptr);
    /// Whether an ad started by `TakeAfterAd` is still on its way (one at a time).
    static bool AdPending();
    /// The ads watched toward the offer's next take (0 for an offer of one ad).
    static int AdsWatched(const ClaimOffer& offer);

    /// The toast of a price the account cannot pay (style Tips4, 3 s): "not enough diamonds"
    /// or "not enough gold" by the part that is short. Screens show it on CannotAfford.
    static void ToastShortfall(const Price& price);

    /// Back to no ad on its way (registered with the global reset).
    static void ResetStatics();

private:
    static ClaimStatus Check(const ClaimOffer& offer);
};

} // namespace bagfire

#pragma once
// The one order every lobby purchase and claim follows:
//   check the price -> charge it whole (every currency and goods of it, or nothing) ->
//   grant in the model -> one save -> only then may a popup show what was granted.
// The charge and the grant reach the disk in the same commit, so a popup that fails to
// load, a reveal that is never closed or a quit afterwards loses neither the payment nor
// the goods. Screens call `Purchase::Buy` (or `Grant` for something free) and hand what it
// returns to `Purchase::ShowGranted`, whose popup grants nothing.

#include <functional>
#include <string>
#include <vector>

#include "data/content/GoodsConfig.h"
#include "data/save/GoodsInfo.h"

namespace bagfire {

/// What a purchase costs. Every part is a non-negative amount; held goods (weapon fragments,
/// experience books, tickets) are named by goods id.
struct Price {
    int Diamonds = 0;
    int Gold = 0;
    int Stamina = 0;
    std::vector<GoodsInfo> Goods;

    static Price OfDiamonds(int amount) { return Price{amount, 0, 0, {}}; }
    static Price OfGold(int amount) { return Price{0, amount, 0, {}}; }
    static Price OfStamina(int amount) { return Price{0, 0, amount, {}}; }
    Price& AndGoods(int goodsId, int amount) {
        GoodsInfo part(goodsId);
        part.Num = amount;
        Goods.push_back(part);
        return *this;
    }

    bool IsFree() const;
    /// No part below zero (a negative price would pay the player).
    bool IsValid() const;
};

/// What `Buy` and `Grant` answer: whether the price was charged (or nothing was owed) and
/// the goods the grant made (rolled boxes and draws as rolled).
struct PurchaseResult {
    enum class Status { Done, CannotAfford, Invalid, NoAccount };
    Status status = Status::Invalid;
    std::vector<GoodsItem> Granted;

    bool Ok() const { return status == Status::Done; }
    explicit operator bool() const { return Ok(); }
};

class Purchase {
public:
    /// Changes the model and returns the goods it granted; it must not save (the purchase
    /// saves once for the charge and the grant).
    using GrantFn = std::function<std::vector<GoodsItem>()>;

    /// Whether the account holds every part of the price (reads only: asking about goods the
    /// account never held makes no entry for them).
    static bool CanAfford(const Price& price);
    /// The part of the price the account lacks first, as a goods type (Diamond, Golds,
    /// Strength) or the goods id's own type; for the "not enough" toast. Diamond when none.
    static GoodsType Lacking(const Price& price);

    /// Charges the price and runs `grant`, all in one commit. Nothing changes when the price
    /// is invalid or cannot be paid.
    static PurchaseResult Buy(const Price& price, const GrantFn& grant);
    /// Charges the price and grants the goods (each through its goods definition, so boxes
    /// roll and fragments land on their weapon); the result holds what was granted.
    static PurchaseResult BuyGoods(const Price& price, const std::vector<GoodsItem>& goods);
    /// A free grant (a claim, an ad's reward) in the same order and with one save.
    static PurchaseResult Grant(const std::vector<GoodsItem>& goods) { return BuyGoods(Price{}, goods); }

    /// Grants the goods in the model without saving; what was granted. For use inside a `GrantFn`.
    static std::vector<GoodsItem> GrantInModel(const std::vector<GoodsItem>& goods);

    /// Shows what was granted in the reward popup (MenuGetGoods), which grants nothing. False
    /// when nothing is shown (an empty list or no popup to be had): `closed` then runs at once,
    /// so a chain waiting for the popup goes on.
    static bool ShowGranted(const std::vector<GoodsItem>& granted, std::function<void()> closed = {});
};

} // namespace bagfire

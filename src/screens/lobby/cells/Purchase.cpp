/*
 * Turns a price and a list of goods into one all-or-nothing change of the account. Buy is the
 * centre: it validates the price, finds the account, asks CanAfford, charges the parts and runs
 * the grant before a single save. BuyGoods supplies GrantInModel as that grant, and ShowGranted
 * takes the resulting list to the popup afterwards. CanAfford and Lacking use the same two
 * helpers, so both count goods alike.
 */
#include "screens/lobby/cells/Purchase.h"

#include <cstdint>

#include "data/save/CurrentSettings.h"
#include "data/save/Prefs.h"
#include "data/save/SaveManager.h"
#include "platform/core/Log.h"
#include "screens/lobby/LobbyMenus.h"
#include "screens/lobby/cells/UIShowGetGoods.h"

namespace bagfire {

using platform::Log;

namespace {

/// The held count of a goods id without making an entry for it.
int HeldGoods(const SaveManager& sm, int goodsId) {
    for (const GoodsInfo& held : sm.state.GoodsDatas)
        if (held.Id == goodsId) return held.Num;
    return 0;
}

/// What the price asks of one goods id in all (a price may name an id twice).
int64_t AskedGoods(const Price& price, int goodsId) {
    // Summed in 64 bits, so repeated large amounts do not overflow and look affordable.
    int64_t total = 0;
    for (const GoodsInfo& part : price.Goods)
        if (part.Id == goodsId) total += part.Num;
    return total;
}

} // namespace

bool Price::IsFree() const {
    if (Diamonds != 0 || Gold != 0 || Stamina != 0) return false;
    for (const GoodsInfo& part : Goods)
        if (part.Num != 0) return false;
    return true;
}

bool Price::IsValid() const {
    if (Diamonds < 0 || Gold < 0 || Stamina < 0) return false;
    for (const GoodsInfo& part : Goods)
        if (part.Num < 0) return false;
    return true;
}

bool Purchase::CanAfford(const Price& price) {
    const SaveManager* sm = SaveManager::Instance();
    if (!sm || !price.IsValid()) return false;
    const PlayerSave& s = sm->state;
    if (s.DiamondNumber < price.Diamonds || s.GoldsNumber < price.Gold || s.StrengthNumber < price.Stamina)
        return false;
    // The held count is set against the whole sum for the id. With 5 held and a price naming the
    // id for 3 and again for 4, each part alone would pass, but 5 is less than 7 and the price is
    // refused.
    for (const GoodsInfo& part : price.Goods)
        if (HeldGoods(*sm, part.Id) < AskedGoods(price, part.Id)) return false;
    return true;
}

GoodsType Purchase::Lacking(const Price& price) {
    const SaveManager* sm = SaveManager::Instance();
    if (!sm) return GoodsType::Diamond;
    const PlayerSave& s = sm->state;
    if (s.DiamondNumber < price.Diamonds) return GoodsType::Diamond;
    if (s.GoldsNumber < price.Gold) return GoodsType::Golds;
    if (s.StrengthNumber < price.Stamina) return GoodsType::Strength;
    for (const GoodsInfo& part : price.Goods) {
        if (HeldGoods(*sm, part.Id) >= AskedGoods(price, part.Id)) continue;
        // A lacking part without a definition has no type to report, so the search moves on.
        if (auto config = part.Config()) return config->GoodsType;
    }
    return GoodsType::Diamond;
}

PurchaseResult Purchase::Buy(const Price& price, const GrantFn& grant) {
    PurchaseResult result;
    if (!price.IsValid()) {
        Log::Warning("Purchase: a price below zero is refused; nothing charged");
        return result;
    }
    SaveManager* sm = SaveManager::Instance();
    CurrentSettings* currency = CurrentSettings::Instance();
    if (!sm || !currency) {
        Log::Warning("Purchase: no account to charge; nothing charged");
        result.status = PurchaseResult::Status::NoAccount;
        return result;
    }
    // Checked in full before the first charge, because nothing below undoes a charge already made.
    if (!CanAfford(price)) {
        result.status = PurchaseResult::Status::CannotAfford;
        return result;
    }
    {
        prefs::Batch batch;  // the charge and the grant reach the disk together
        if (price.Diamonds > 0) currency->UpdateCurrency(-price.Diamonds);
        if (price.Gold > 0) currency->UpdateGolds(-price.Gold);
        if (price.Stamina > 0) currency->UpdateStrength(-price.Stamina, false);
        for (const GoodsInfo& part : price.Goods)
            if (part.Num > 0) sm->ReduceGoods(part.Id, part.Num, false);
        // Runs after the charge, so the grant sees the balances already reduced.
        if (grant) result.Granted = grant();
        sm->Save();
    }
    result.status = PurchaseResult::Status::Done;
    return result;
}

std::vector<GoodsItem> Purchase::GrantInModel(const std::vector<GoodsItem>& goods) {
    std::vector<GoodsItem> granted;
    for (const GoodsItem& item : goods) {
        if (!item.Config) {
            Log::Warning("Purchase: a reward without goods is passed over");
            continue;
        }
        if (item.Value <= 0) continue;
        auto made = item.Config->AddGoods(item.Value, false);
        // One reward may yield several goods, as a rolled box does, so the list holds what
        // AddGoods made and not what was asked.
        granted.insert(granted.end(), made.begin(), made.end());
    }
    return granted;
}

PurchaseResult Purchase::BuyGoods(const Price& price, const std::vector<GoodsItem>& goods) {
    // Capturing by reference is enough, as Buy runs the grant before it returns. The empty price
    // of a free grant charges nothing but still needs an account.
    return Buy(price, [&goods] { return GrantInModel(goods); });
}

bool Purchase::ShowGranted(const std::vector<GoodsItem>& granted, std::function<void()> closed) {
    if (granted.empty() || !LobbyMenus::Available(MenuType::MenuGetGoods)) {
        if (closed) closed();
        return false;
    }
    // The popup may load after this call returns, so the setup function owns a copy of the list
    // and the callback.
    return LobbyMenus::OpenOverlay<UIShowGetGoods>(
        MenuType::MenuGetGoods, [granted, closed = std::move(closed)](UIShowGetGoods* popup) mutable {
            popup->InitData(granted, false, std::move(closed));
        });
}

} // namespace bagfire

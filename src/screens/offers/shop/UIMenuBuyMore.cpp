/*
 * Keeps one number, CurNum, in step with the balance, the input field, the price text and the buy
 * button, and sells that many takes of a store row. The step buttons, the held-button repeat, the
 * maximum button and typed text lead into SetCurNum, which clamps the amount and redraws. Setup
 * has to bind the parts before SetData supplies the row, because SetData already writes to them.
 * The buy click checks the row and the products again, hands a single offer to ClaimService and
 * closes the popup only when the claim succeeded.
 */
#include "screens/offers/shop/UIMenuBuyMore.h"

#include <charconv>
#include <limits>

#include "data/save/SaveManager.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/ViewParts.h"
#include "screens/lobby/cells/UIGoodsItem.h"
#include "screens/offers/ClaimService.h"
#include "screens/offers/OfferLook.h"
#include "screens/offers/shop/ShopReport.h"

namespace bagfire {

namespace ui = platform::ui;
using platform::Log;
using BuyType = ShopData::BuyType;

std::vector<std::string> UIMenuBuyMore::BoundNames() {
    return {"Wrapper", "TxtTitle", "CurItem", "InputNum", "CurrencyIcon", "TxtPrice",
            "BtnAdd",  "BtnReduce", "BtnMax", "BtnBuy", "BtnClose"};
}

// Spaces at both ends and one leading plus are stripped by hand because from_chars accepts
// neither, though it does read a minus. " +12 " gives 12; "12a" stops before the end of the text
// and gives nothing, as does a number too large for an int. "-3" is a valid amount here, and
// SetCurNum later raises it to 1.
std::optional<int> UIMenuBuyMore::ParseAmount(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void UIMenuBuyMore::Setup() {
    UIMenuBase::Setup();
    TxtTitle = lobby::OptionalPart<ui::Text>(this, "TxtTitle");
    CurItem = lobby::OptionalPart<UIGoodsItem>(this, "CurItem");
    InputNum = lobby::OptionalPart<ui::InputField>(this, "InputNum");
    CurrencyIcon = lobby::OptionalPart<ui::Image>(this, "CurrencyIcon");
    TxtPrice = lobby::OptionalPart<ui::Text>(this, "TxtPrice");
    m_add = lobby::OptionalPart<ui::Button>(this, "BtnAdd");
    m_reduce = lobby::OptionalPart<ui::Button>(this, "BtnReduce");
    m_buy = lobby::OptionalPart<ui::Button>(this, "BtnBuy");
    // The listeners hold a Ref and test it on each event, so a late click does nothing once the
    // popup is gone.
    platform::Ref<UIMenuBuyMore> self(this);
    auto bind = [&](ui::Button* button, void (UIMenuBuyMore::*handler)()) {
        if (button) button->onClick.AddListener([self, handler] { if (self) (self.get()->*handler)(); });
    };
    bind(m_add.get(), &UIMenuBuyMore::OnClickAdd);
    bind(m_reduce.get(), &UIMenuBuyMore::OnClickReduce);
    bind(m_buy.get(), &UIMenuBuyMore::OnClickBuy);
    // These two buttons are bound without being kept: the fields exist for buttons that Update
    // polls or RefreshBuyButton switches.
    bind(lobby::OptionalPart<ui::Button>(this, "BtnMax"), &UIMenuBuyMore::OnClickMax);
    bind(lobby::OptionalPart<ui::Button>(this, "BtnClose"), &UIMenuBuyMore::UIResponse_Close);
    if (InputNum)
        InputNum->onEndEdit.AddListener([self](const std::string& text) { if (self) self->OnInputEnd(text); });
}

void UIMenuBuyMore::Init() {
    UIMenuBase::Init();
    ZoomInWrapper();
    // Clears a hold left from an earlier showing, so the amount does not start running by itself.
    PointerDown = 0;
    PointerDownTime = 0;
}

void UIMenuBuyMore::SetData(const StoreItem& info) {
    GoodsInfo = info;
    const std::shared_ptr<GoodsConfig>& goods = GoodsInfo.Goods.Config;
    OfferLook::SetText(TxtTitle, goods ? goods->ItemName() : std::string());
    if (CurItem) CurItem->Init(goods, GoodsInfo.Goods.Value);
    if (GoodsInfo.CostType == BuyType::Gem || GoodsInfo.CostType == BuyType::Gold)
        OfferLook::ShowCurrency(CurrencyIcon, GoodsInfo.CostType);
    // Goes through the clamp as well, so an account that cannot pay for one take starts at 0 with
    // the buy button disabled.
    SetCurNum(1);
}

// Integer division rounds down: 250 held at a price of 80 gives 3. The price is tested before it
// divides, and a negative balance counts as 0.
int UIMenuBuyMore::GetMaxNum() const {
    const SaveManager* sm = SaveManager::Instance();
    if (GoodsInfo.CostType != BuyType::Gem && GoodsInfo.CostType != BuyType::Gold) return 1;
    if (!sm || GoodsInfo.Price <= 0) return 0;
    const int held = GoodsInfo.CostType == BuyType::Gem ? sm->state.DiamondNumber : sm->state.GoldsNumber;
    return std::max(0, held) / GoodsInfo.Price;
}

std::optional<int> UIMenuBuyMore::Total(int amount) const {
    // Multiplied in 64 bits, where the product of two ints always fits: 50000 takes at 50000 make
    // 2500000000, which is then rejected as too large for an int.
    const long long total = static_cast<long long>(amount) * GoodsInfo.Price;
    if (total < 0 || total > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(total);
}

void UIMenuBuyMore::SetCurNum(int n) {
    if (n < 2) n = 1;
    // The cap comes after the floor and wins over it: with a maximum of 3, -4 becomes 1 and 5
    // becomes 3, but with a maximum of 0 the amount is 0.
    CurNum = std::min(GetMaxNum(), n);
    if (InputNum) InputNum->SetTextWithoutNotify(std::to_string(CurNum));
    OfferLook::SetText(TxtPrice, std::to_string(Total(CurNum).value_or(0)));
    RefreshBuyButton();
}

void UIMenuBuyMore::RefreshBuyButton() {
    if (m_buy) m_buy->SetInteractable(GoodsInfo.Price > 0 && CurNum > 0);
}

void UIMenuBuyMore::OnClickAdd() { SetCurNum(CurNum + 1); }

void UIMenuBuyMore::OnClickReduce() { SetCurNum(CurNum - 1); }

void UIMenuBuyMore::OnClickMax() { SetCurNum(GetMaxNum()); }

void UIMenuBuyMore::OnInputEnd(const std::string& text) {
    if (std::optional<int> amount = ParseAmount(text)) {
        SetCurNum(*amount);
        return;
    }
    // Not an amount: the field shows the amount it had.
    if (InputNum) InputNum->SetTextWithoutNotify(std::to_string(CurNum));
}

// The timer starts below zero, so the first repeat comes after about 0.25 seconds (0.2 of delay
// plus 0.05), and the later ones about 0.05 apart.
void UIMenuBuyMore::OnAddPointerDown() {
    PointerDown = 1;
    PointerDownTime = -FIRST_REPEAT_DELAY;
}

void UIMenuBuyMore::OnReducePointerDown() {
    PointerDown = -1;
    PointerDownTime = -FIRST_REPEAT_DELAY;
}

void UIMenuBuyMore::OnAddPointerUp() {
    PointerDown = 0;
    PointerDownTime = 0;
}

void UIMenuBuyMore::OnReducePointerUp() { OnAddPointerUp(); }

void UIMenuBuyMore::Update() {
    // The buttons say whether they are held; their presses and releases drive the repeat.
    const int held = m_add && m_add->isPressed() ? 1 : m_reduce && m_reduce->isPressed() ? -1 : 0;
    // The handlers run only when the held state changes. Calling them every frame would set the
    // timer back each time and the repeat would never fire.
    if (held != PointerDown) {
        if (held == 1) OnAddPointerDown();
        else if (held == -1) OnReducePointerDown();
        else OnAddPointerUp();
    }
    if (PointerDown == 0) return;
    PointerDownTime += platform::Time::unscaledDeltaTime();
    if (PointerDownTime <= REPEAT_SECONDS) return;
    // The timer restarts from 0 and at most one step is made per frame, so a slow frame does not
    // make the amount jump.
    PointerDownTime = 0;
    SetCurNum(CurNum + PointerDown);
}

void UIMenuBuyMore::OnClickBuy() {
    if (GoodsInfo.CostType != BuyType::Gem && GoodsInfo.CostType != BuyType::Gold) {
        Log::Warning("UIMenuBuyMore: only gold and diamond rows are sold here; the sale is refused");
        return;
    }
    // A row without a price would hand out goods for nothing.
    if (GoodsInfo.Price <= 0 || CurNum <= 0) {
        Log::MessageF("UIMenuBuyMore: a sale of {} takes at {} each is refused", CurNum, GoodsInfo.Price);
        return;
    }
    const std::optional<int> total = Total(CurNum);
    // The goods have their own limit beside the price: 500000 per take times 5000 takes is
    // 2500000000. Both products are checked before GoodsOf builds the goods for this amount.
    const long long amount = static_cast<long long>(GoodsInfo.Goods.Value) * CurNum;
    if (!total || amount > std::numeric_limits<int>::max()) {
        Log::Warning("UIMenuBuyMore: the amount is too large; the sale is refused");
        return;
    }
    ClaimOffer offer;
    offer.Cost = ClaimService::PriceOf(GoodsInfo.CostType, *total);
    offer.Goods = {GoodsInfo.GoodsOf(CurNum)};
    offer.Mark = [] { ShopReport::CountPurchase(); };
    const ClaimResult result = ClaimService::Take(offer);
    if (result.Status == ClaimStatus::CannotAfford) {
        // The balance changed since the amount was set.
        ClaimService::ToastShortfall(offer.Cost);
        // Setting the same amount again clamps it to the present balance and redraws it: 5 takes
        // become 3 if only 3 can still be paid. The popup stays open for another try.
        SetCurNum(CurNum);
        return;
    }
    if (!result.Ok()) return;
    ShopReport::ReportPurchase(GoodsInfo.Goods.Config.get());
    UIResponse_Close();
}

} // namespace bagfire

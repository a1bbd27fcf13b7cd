#pragma once
// The buy-more popup: several takes of a gold or diamond store row at once. The amount is
// picked with add and reduce buttons (held down they repeat), the maximum button or by
// typing it, and never exceeds what the account can pay when it is set; the sale checks
// the balance again, charges the whole price and grants the goods in one commit, then the
// reward popup shows them. Such rows are not bound by their daily stock.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/UIMenuBase.h"
#include "platform/engine/Ref.h"
#include "screens/offers/shop/StoreItem.h"

namespace bagfire {

namespace platform::ui {
class Button;
class Image;
class InputField;
class Text;
} // namespace platform::ui

class UIGoodsItem;

class UIMenuBuyMore : public UIMenuBase {
public:
    /// A held button repeats every this many seconds of real time...
    static constexpr float REPEAT_SECONDS = 0.05f;
    /// ...after waiting this much longer before the first repeat.
    static constexpr float FIRST_REPEAT_DELAY = 0.2f;

    platform::ui::Text* TxtTitle = nullptr;
    UIGoodsItem* CurItem = nullptr;
    platform::ui::InputField* InputNum = nullptr;
    platform::ui::Image* CurrencyIcon = nullptr;
    platform::ui::Text* TxtPrice = nullptr;
    StoreItem GoodsInfo;
    int CurNum = 1;
    /// 1 while add is held, -1 while reduce is held, 0 otherwise.
    int PointerDown = 0;
    float PointerDownTime = 0;

    static std::vector<std::string> BoundNames();
    /// A typed amount: a whole decimal number within the integer range, else nothing.
    static std::optional<int> ParseAmount(std::string_view text);

    void Setup() override;
    void Init() override;
    void SetData(const StoreItem& info);
    /// The takes the account can pay now: its diamonds or gold over the price (0 for a price
    /// of 0 or less); 1 for a row of any other kind.
    int GetMaxNum() const;
    /// Sets the amount (below 2 counts as 1, at most GetMaxNum) and shows it with its price.
    void SetCurNum(int n);
    void OnClickAdd();
    void OnClickReduce();
    void OnClickMax();
    /// The typed amount; text that is no amount leaves everything as it was.
    void OnInputEnd(const std::string& text);
    void OnAddPointerDown();
    void OnReducePointerDown();
    void OnAddPointerUp();
    void OnReducePointerUp();
    /// The sale; refused for a price or an amount of 0.
    void OnClickBuy();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIMenuBuyMore>(*this); }
    UIMenuBuyMore() = default;
    UIMenuBuyMore(const UIMenuBuyMore& o) : UIMenuBase(o) {}

protected:
    void Update() override;

private:
    /// What the amount costs; nothing when the amount times the price leaves the integer range.
    std::optional<int> Total(int amount) const;
    void RefreshBuyButton();

    platform::Ref<platform::ui::Button> m_add, m_reduce, m_buy;
};

} // namespace bagfire

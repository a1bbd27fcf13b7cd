#pragma once
// A row of a growth fund: the progress it needs and three reward cells, the first free,
// the other two opened by buying the fund's tiers. A cell can be claimed once its row is
// reached (a cleared difficulty for the level funds, the account level for the player
// fund) and its tier is open; a claimed cell keeps its lock with the claimed mark.
//
// To use it, place a "UIFundItem" view (content/ui/UIFundItem.json): the row carries a
// "UIFundItem" component, a "TxtProgress" text and three children with a
// "UIFundItemDesc" component, each with "Goods" (a goods cell), "RedPoint", "BtnGet"
// (a Button) and "Lock" holding "dui". The fund screen calls Init with the fund type
// (0 and 1 the level funds, 2 the player-level fund), the row's index, its reward record
// and the claim callback, which receives the pressed cell (its Index and UIFundItem say
// which reward); after a claim it calls SetState on the cell. The cells read the claim
// and tier flags of the account save themselves.

#include <functional>
#include <memory>
#include <vector>

#include "data/content/LobbyContent.h"
#include "platform/engine/Component.h"

namespace bagfire {

namespace platform {
class GameObject;
}
namespace platform::ui {
class Text;
}
class UIFundItem;
class UIGoodsItem;

class UIFundItemDesc : public platform::Component {
public:
    using Callback = std::function<void(UIFundItemDesc*)>;

    UIGoodsItem* Goods = nullptr;
    platform::GameObject* RedPoint = nullptr;
    platform::GameObject* BtnGet = nullptr;
    platform::GameObject* Lock = nullptr;

    int Index = 0;
    UIFundItem* Row = nullptr;
    Callback ClickAction;

    /// Shows reward `index` of the row (a row with fewer rewards hides the cell), then its state.
    void Init(UIFundItem* row, int index, Callback callback);
    void SetState();
    /// The get button.
    void OnClickGet();

    /// Where the cell's claim flag sits in the save's fund state; -1 when the save has none.
    int ClaimIndex() const;

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIFundItemDesc>(); }

protected:
    void Awake() override;

private:
    bool TierBought() const;
    bool RowReached() const;
    platform::GameObject* ClaimedMark() const;
};

class UIFundItem : public platform::Component {
public:
    using Callback = std::function<void(UIFundItemDesc*)>;

    std::vector<UIFundItemDesc*> Items;
    platform::ui::Text* TxtProgress = nullptr;

    FundData::FundRewardData Data;
    int FundType = 0;
    int Index = 0;
    Callback ClickAction;

    void Init(int fundType, int index, FundData::FundRewardData data, Callback callback);
    /// A reward cell's press: passed to the row's callback.
    void OnClickItem(UIFundItemDesc* cell);

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIFundItem>(); }

protected:
    void Awake() override;
};

} // namespace bagfire

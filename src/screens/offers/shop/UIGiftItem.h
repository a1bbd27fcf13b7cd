#pragma once
// The rows of the gift store. UIGiftItem sells a gift pack with a stock of one per period
// ("<Name><ProductId>_Inventory", 1 when not stored) for a rewarded ad, diamonds, gold or
// nothing. UIConditionItem is a gift claimed once, for free, when every one of its
// conditions on the player's spending or watched ads holds ("<Name>_State": 0 not yet
// reached, 1 claimable, 2 claimed). Both take through the claim flow and redraw their
// texts when the language changes.

#include <functional>
#include <memory>
#include <vector>

#include "data/content/LobbyContent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "screens/offers/RewardCells.h"

namespace bagfire {

namespace platform {
class GameObject;
}
namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui

class UIGoodsItem;

/// What the gift rows share: the reward cells (placed ones, else copies of a template) and
/// the language listener, from the row's creation to its end.
class UIGiftRowBase : public platform::Component {
public:
    platform::ui::Text* TxtName = nullptr;
    std::vector<UIGoodsItem*> GoodsItems;
    std::function<void()> successCB;

    virtual void ChangeText() = 0;
    virtual void ChangeBtnState() = 0;
    const RewardCells& Cells() const { return m_items; }

protected:
    void Awake() override;
    /// Binds the row's own parts; runs once, before the reward cells are bound.
    virtual void BindParts() = 0;
    /// Shows the rewards. Rewards beyond the placed cells are not shown; the buttons are set
    /// up all the same.
    void ShowRewards(const RewardDatas& rewards);
    void EnsureBound();

    UIGiftRowBase() = default;
    UIGiftRowBase(const UIGiftRowBase& o) : platform::Component(o) {}

private:
    RewardCells m_items;
    platform::Subscription m_languageSub;
    bool m_bound = false;
};

class UIGiftItem : public UIGiftRowBase {
public:
    platform::ui::Text* TxtPrePrice = nullptr;
    platform::ui::Text* TxtCurPrice = nullptr;
    platform::GameObject* BuyBtn = nullptr;
    platform::GameObject* ADFreeBtn = nullptr;
    platform::GameObject* Selled = nullptr;
    platform::ui::Image* CurrencyIcon = nullptr;
    GiftPackData::GiftPack gift;

    static std::vector<std::string> BoundNames();
    static std::string StockKey(const GiftPackData::GiftPack& pack);
    static int StockLeft(const GiftPackData::GiftPack& pack);

    void SetData(const GiftPackData::GiftPack& pack, std::function<void()> callback);
    void ChangeText() override;
    void ChangeBtnState() override;
    /// Both buttons: the pack for its ad, its diamonds or gold (the current price), or free.
    void OnClickBuy();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIGiftItem>(*this); }
    UIGiftItem() = default;
    UIGiftItem(const UIGiftItem& o) : UIGiftRowBase(o) {}

protected:
    void BindParts() override;

private:
    void BuySuccess();
    bool m_adPending = false;
};

class UIConditionItem : public UIGiftRowBase {
public:
    platform::ui::Text* TxtValue = nullptr;
    platform::GameObject* GetBtn = nullptr;
    platform::GameObject* IsGot = nullptr;
    GiftPackData::ConditionGiftPack gift;

    static std::vector<std::string> BoundNames();
    static std::string StateKey(const GiftPackData::ConditionGiftPack& pack) { return pack.Name + "_State"; }
    /// Every condition holds now (an empty list never does).
    static bool ConditionsHold(const GiftPackData::ConditionGiftPack& pack);

    void SetData(const GiftPackData::ConditionGiftPack& pack, std::function<void()> callback);
    void ChangeText() override;
    /// Raises the state to claimable once the conditions hold, and shows the button or the mark.
    void ChangeBtnState() override;
    void OnClickGet();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIConditionItem>(*this); }
    UIConditionItem() = default;
    UIConditionItem(const UIConditionItem& o) : UIGiftRowBase(o) {}

protected:
    void BindParts() override;

private:
    void GetSuccess();
};

} // namespace bagfire

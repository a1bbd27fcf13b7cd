#pragma once
// One day of the sign-in calendar: its rewards as goods cells, a lock over the days
// already signed and a red point on today's day while it is not signed yet.
//
// To use it, place a "UISignItem" view (content/ui/UISignItem.json) or an object with a
// Button, a "UISignItem" component and the children "Items" (holding one goods cell,
// "UIGoodsItem", per reward), "RedPoint" and "Lock". The sign-in page calls Init with the
// day (0 for the first), that day's rewards and the callback that signs in; after signing
// it calls SetState on every day. The day reads the stored sign-in count and today's flag
// itself. A press on the day, or on one of its reward cells, signs in when the day is
// today's and today is not signed yet; otherwise a reward cell shows its goods as usual.

#include <functional>
#include <memory>
#include <vector>

#include "data/content/GoodsConfig.h"
#include "platform/engine/Component.h"

namespace bagfire {

namespace platform {
class GameObject;
}
class UIGoodsItem;

class UISignItem : public platform::Component {
public:
    using Callback = std::function<void(UISignItem*)>;

    std::vector<UIGoodsItem*> Items;
    platform::GameObject* RedPoint = nullptr;
    platform::GameObject* Lock = nullptr;

    int Day = 0;
    RewardDatas Datas;
    Callback CallAction;

    /// Goods cell i shows reward i; cells without a reward are hidden.
    void Init(int day, RewardDatas rewards, Callback callback);
    void SetState();
    /// Signs in through the callback when the day is today's and today is unsigned (OK);
    /// otherwise does nothing (Lock).
    CallBack::StateResult SetClickItem();
    /// The day's button.
    void OnClickItem() { SetClickItem(); }
    const RewardDatas& GetDatas() const { return Datas; }

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UISignItem>(); }

protected:
    void Awake() override;
};

} // namespace bagfire

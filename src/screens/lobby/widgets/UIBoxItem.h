#pragma once
// A reward box with three looks: closed, claimable (with its red point) and claimed.
//
// To use it, place a "UIBoxItem" view (content/ui/UIBoxItem.json) or an object with a
// Button, a "UIBoxItem" component with its "SpItems" (the closed, claimable and claimed
// sprites) and the children "Icon" (Image), "TxtNum" (Text), optionally "RedPoint" and
// "canGetObj" (shown instead of the icon while claimable). The screen calls Init with the
// box's index, its rewards, the number shown under it (the progress or score it needs),
// a state callback that answers from the stored state, and the claim callback; after a
// claim it calls SetState again. A press on a claimable box runs the claim callback, on a
// claimed one nothing, on any other the reward preview (MenuBoxInfo) opens above it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/content/GoodsConfig.h"
#include "platform/engine/Component.h"
#include "screens/lobby/widgets/CallBack.h"

namespace bagfire {

namespace platform {
class GameObject;
}
namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui

class UIBoxItem : public platform::Component {
public:
    using StateCallback = CallBack::Action<UIBoxItem*>;
    using ClickCallback = std::function<void(UIBoxItem*)>;

    platform::ui::Image* Icon = nullptr;
    platform::ui::Text* TxtNum = nullptr;
    platform::GameObject* RedPoint = nullptr;
    /// Sprites of the closed, claimable and claimed box.
    std::vector<std::string> SpItems;
    platform::GameObject* canGetObj = nullptr;

    RewardDatas Datas;
    int Index = 0;
    int Num = 0;
    StateCallback GetState;
    ClickCallback ClickAction;

    void Init(int index, RewardDatas rewards, int num, StateCallback state, ClickCallback click);
    /// Draws the state the callback answers now (closed when there is no callback).
    void SetState();
    void SetTxtNum(const std::string& text);
    const RewardDatas& GetDatas() const { return Datas; }
    /// The box's button.
    void OnClickItem();
    /// The state drawn last.
    CallBack::StateResult ShownState() const { return m_shown; }

    template <class V>
    void Fields(V& v) {
        v("SpItems", SpItems);
    }
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIBoxItem>(*this); }
    UIBoxItem() = default;
    /// A copy keeps the look but not the bindings or callbacks: they belong to the original.
    UIBoxItem(const UIBoxItem& o) : platform::Component(o), SpItems(o.SpItems) {}

protected:
    void Awake() override;

private:
    CallBack::StateResult m_shown = CallBack::StateResult::Lock;
};

} // namespace bagfire

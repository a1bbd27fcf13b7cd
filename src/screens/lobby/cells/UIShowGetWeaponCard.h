#pragma once
// The weapon card reveal of a gem draw: each card shows its back first and turns to its
// front when tapped; the close button (on the front) shows the next card's back, and the
// close after the last card ends the reveal.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/content/GoodsConfig.h"
#include "framework/ui/UIMenuBase.h"
#include "platform/engine/Task.h"

namespace bagfire {

namespace platform {
class GameObject;
}
namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui

class UIShowGetWeaponCard : public UIMenuBase {
public:
    enum class CardState { Front = 0, Back = 1 };

    platform::GameObject* mFront = nullptr;
    platform::GameObject* mBack = nullptr;
    CardState mCardState = CardState::Back;
    float mTime = 0.3f;
    bool isActive = false;
    platform::ui::Image* Icon = nullptr;
    platform::ui::Image* Bg = nullptr;
    platform::ui::Text* TxtName = nullptr;
    platform::ui::Text* TxtWeaponLevel = nullptr;
    platform::GameObject* closeBtnObj = nullptr;
    std::function<void()> CloseAction;
    std::vector<GoodsItem> goodsItems;
    int index = 0;

    static std::vector<std::string> BoundNames();
    void Setup() override;
    /// Starts the reveal with the first card's back up. An empty list ends it at once.
    void InitData(const std::vector<GoodsItem>& datas, std::function<void()> closeAction);
    void InitCard();
    void ShowGoods();
    /// Turns the card to its front (the tap on the card); nothing while a turn runs.
    void StartFront();
    void StartBack();
    void OnToFront();
    void UIResponse_Close() override;

    template <class V>
    void Fields(V& v) {
        UIMenuBase::Fields(v);
        v("mTime", mTime);
    }
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIShowGetWeaponCard>(*this); }
    UIShowGetWeaponCard() = default;
    UIShowGetWeaponCard(const UIShowGetWeaponCard& o) : UIMenuBase(o), mTime(o.mTime) {}

private:
    platform::Task Flip(bool toFront);
    /// A face's turn about the vertical axis: 0 faces the player, 90 is edge on.
    static void SetTurn(platform::GameObject* face, float degrees);
};

} // namespace bagfire

#pragma once
// The bag gift popup: one-time gift packs that, besides their rewards, open extra cells of
// the backpack grid in every later run. The packs are tabs; the selected one sells for a
// rewarded ad, diamonds, gold or nothing. The battle page opens it (type 0); the backpack
// opens it by itself at the start of a new run (type 1), with a toggle that stops that
// offer until the next day. A purchase stores "BuyBagGift<Id>" = 1 with its rewards, in one
// commit; the backpack reads the flags when a run starts.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/content/LobbyContent.h"
#include "framework/ui/UIMenuBase.h"
#include "screens/offers/RewardCells.h"

namespace bagfire {

namespace platform {
class GameObject;
}
namespace platform::ui {
class Button;
class Text;
class Toggle;
} // namespace platform::ui

class UISelectButton;

class MenuBagGift : public UIMenuBase {
public:
    static constexpr const char* NOT_SHOW_KEY = "NotShowBagGift";
    static constexpr int TYPE_LOBBY = 0;
    static constexpr int TYPE_BACKPACK = 1;

    platform::ui::Text* TxtPrice = nullptr;
    platform::ui::Button* BuyBtn = nullptr;
    platform::ui::Toggle* Toggle = nullptr;
    std::vector<UISelectButton*> Btns;
    std::vector<platform::GameObject*> ItemPanels;
    GiftPackData::GiftPack gift;
    std::function<void(const GiftPackData::GiftPack&)> SuccessCallback;
    std::function<void()> CloseCallback;
    int CurSelectIndex = 0;

    static std::vector<std::string> BoundNames();
    static std::string BoughtKey(const GiftPackData::GiftPack& pack) { return "BuyBagGift" + std::to_string(pack.Id); }
    static bool Bought(const GiftPackData::GiftPack& pack);
    /// Whether a bag gift may be offered: a level is passed, some pack is not bought yet, and
    /// for the backpack (type 1) the player has not stopped the offer today.
    static bool CheckBagGiftCanShow(int TypeId);

    void Setup() override;
    void Init() override;
    /// Type 1 shows the toggle; `success` hears each pack bought, `close` the close button.
    /// Each open starts as type 0 without callbacks until this is called.
    void SetData(int TypeId, std::function<void(const GiftPackData::GiftPack&)> success, std::function<void()> close);
    /// Selects the last pack not bought yet (the selection stays when all are bought) and shows it.
    void InitBagGift();
    void InitData();
    void OnClickSelect(int index);
    void OnClickBuy();
    void UIResponse_Close() override;
    const RewardCells& Cells() const { return m_items; }

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<MenuBagGift>(*this); }
    MenuBagGift() = default;
    MenuBagGift(const MenuBagGift& o) : UIMenuBase(o) {}

private:
    void BuySuccess();

    RewardCells m_items;
    bool m_adPending = false;
};

} // namespace bagfire

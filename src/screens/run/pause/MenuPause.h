#pragma once
// The pause menu of a run (menu type 18), laid over the paused battle by the head-up
// display's pause button: the run's equipment, the props owned (one cell per card with a
// count from the second copy on) and the diamonds collected in the run. Pressing a prop
// shows its card beside it, turned towards the screen's middle, until the press ends; an
// equipment cell opens the goods information popup describing that piece. Its buttons
// continue the run, leave it for the lobby (its snapshot stays for the resume offer) or
// start it again.
//
// View parts by name: "TitleText", "BtnExit", "BtnContinue", "BtnNewGame", the template
// "WeaponItemTemplate" (an equipment cell) under "WeaponItemParent", "ResItems" (its
// children are goods cells), the template "ItemTemplate" (a card cell) under
// "PropItemParent", "ItemStatsPanel" and the backdrop "BackItemPanel".

#include <map>
#include <memory>
#include <vector>

#include "framework/ui/UIMenuBase.h"
#include "platform/engine/Task.h"

namespace bagfire {

class CardBase;
class ItemStatsPanel;
class RunCardCell;
class RunEquipCell;
class RunGoodsCell;
namespace platform {
class GameObject;
class Transform;
}
namespace platform::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}

class MenuPause : public UIMenuBase {
public:
    /// The offset of the card tip from the pressed cell, in reference pixels.
    static constexpr float TIP_OFFSET = 30;

    platform::ui::Text* TitleText = nullptr;
    platform::ui::Button* BtnExit = nullptr;
    platform::GameObject* WeaponItemTemplate = nullptr;
    platform::Transform* WeaponItemParent = nullptr;
    std::vector<platform::GameObject*> ResItems;
    std::vector<platform::GameObject*> EquipItems;
    platform::GameObject* ItemTemplate = nullptr;
    platform::Transform* PropItemParent = nullptr;
    bagfire::ItemStatsPanel* ItemStatsPanel = nullptr;
    platform::ui::Image* BackItemPanel = nullptr;
    std::map<int, platform::GameObject*> m_PropItemList;
    std::map<int, int> m_PropItemCount;

    void Setup() override;
    /// Every opening: the equipment and resource cells and the leave button.
    void Init() override;
    /// A card the run gained (`equip`) or gave up: the prop list follows it.
    void UpdateCardList(CardBase* card, bool equip);
    /// A press (true) or its end (false) on a prop cell: the card tip shows or closes.
    void OnItemPointClick(platform::GameObject* cell, bool press);
    void OnItemClick(platform::GameObject* cell);
    void OnClickWeapon(platform::GameObject* cell);
    void OnClickContinue();
    void BackMenu();
    void NewGame();
    void ReStartGame();

    bool TipShown() const;
    /// The count shown for a card number (0 when it is not listed).
    int PropCount(int cardNumber) const;

    std::unique_ptr<platform::Component> Clone() const override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowTip(bool shown);
    platform::GameObject* MakePropCell(const std::shared_ptr<CardBase>& card);
    void SetPropCount(platform::GameObject* cell, int count);
    platform::Task FirstFill();
    platform::Task PlaceTip(platform::GameObject* cell, int pressSerial);
    platform::ui::CanvasGroup* m_tipGroup = nullptr;
    bool m_subscribed = false;
    bool m_loggedMissingWidget = false;
    /// Counts presses, so a tip placed after its press ended stays closed.
    int m_pressSerial = 0;
    bool m_pressing = false;
};

} // namespace bagfire

#pragma once
// The level-up and crate pick (menu type 14), laid over the paused battle once for a
// burst of level-ups: first the crate cards the run service queued (take or discard one
// at a time), then one pick of three offers per queued level, with a refresh paid by a
// refresh goods of the account or by an ad, and an ad that takes all three. It closes,
// resuming the battle, when both queues are empty; levels gained meanwhile are worked
// through in the same opening.
//
// A weapon the pick gives becomes a backpack piece (the run's weapons are the grid's
// pieces); when neither the grid nor the shop row has room the offer is not taken and
// the pick says so.
//
// View parts by name: "BoxItem" (the crate panel) with its "ItemStatsPanel" and the
// buttons "BtnGetBox", "BtnSellBox"; "LevelItem" (the level-up panel) with the offer
// panels "LevelItemPanel0".."LevelItemPanel2", "BtnRefreshAd", "BtnRefresh" (with its
// count text "TxtRefreshTimes") and "BtnGetAll".

#include <array>
#include <memory>
#include <vector>

#include "framework/ui/UIMenuBase.h"
#include "run/RunData.h"

namespace bagfire {

class CardBase;
class ItemStatsPanel;
class PropCard;
namespace platform {
class GameObject;
}
namespace platform::ui {
class Button;
class Text;
}

class MenuSelectProp : public UIMenuBase {
public:
    static constexpr int OFFER_COUNT = 3;
    /// The crate card that gives the run's starting weapon once more.
    static constexpr int EXTRA_STARTING_WEAPON = 100171;

    platform::GameObject* BoxItem = nullptr;
    bagfire::ItemStatsPanel* BoxItemPanel = nullptr;
    platform::GameObject* LevelItem = nullptr;
    std::array<bagfire::ItemStatsPanel*, OFFER_COUNT> LevelItemPanel{};
    /// [0] the ad refresh, [1] the refresh paid with a refresh goods.
    std::array<platform::ui::Button*, 2> RefreshBtns{};
    platform::ui::Text* TxtRefreshTimes = nullptr;
    std::vector<ShopItem> m_ShopItems;

    void Setup() override;
    void Init() override;
    void SetActivePanel();
    void InitBoxItem();
    void InitLevelItems();
    void RefreshBtnState();
    void OnClickGetBox();
    void OnClickSellBox();
    void OnClickShopItem(const std::shared_ptr<CardBase>& card);
    void OnClickRefresh();
    void OnClickGetAll();
    /// Applies a chosen card to the run. False when it could not be taken (a weapon with
    /// no room on the grid nor in the shop row): nothing changed.
    static bool AddShopItem(const std::shared_ptr<CardBase>& card);
    void AddAllShopItem();
    void SetNewShopDatas();

    /// The crate cards waiting, oldest first (the run service's, or the pick's own list
    /// while no run service is there).
    static std::vector<std::shared_ptr<PropCard>>& BoxItems();
    /// The levels waiting for a pick, the first being the one offered now.
    static std::vector<int>& UpgradesToProcess();

    /// What a player in a hurry does (the headless drivers): takes the crate card shown,
    /// else the first offer that can be taken. False when the pick shows neither.
    bool TakeFirst();
    /// The open pick; none while it is closed.
    static MenuSelectProp* Open();

    bool CratePanelShown() const;
    bool LevelPanelShown() const;

    std::unique_ptr<platform::Component> Clone() const override;

private:
    void BindParts();
    void AfterPick();
    static void AddPropWithHealth(const std::shared_ptr<PropCard>& prop);
    bool m_bound = false;
    bool m_adPending = false;
};

} // namespace bagfire

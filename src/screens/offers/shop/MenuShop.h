#pragma once
// The lobby shop (page 1 of the page bar): one scrolling page with two lists of store rows
// (the first row of each free while the day's free diamonds are not taken), a rebuild of
// the rows for a rewarded ad that restocks them, the countdown to the daily restock, a
// carousel of chapter gift boxes that open as difficulties open, and the chest section:
// two chests bought with diamonds whose contents grow with one shared chest level.
//
// Every take goes through the claim flow. A chest open charges, adds its experience, draws
// and grants its fragments in one commit; the reveal only shows what was granted, and no
// second open starts while one is being shown.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/content/GoodsConfig.h"
#include "data/content/LobbyContent.h"
#include "framework/ui/UIMenuBase.h"
#include "platform/engine/Event.h"
#include "platform/engine/Task.h"
#include "screens/offers/RowCells.h"

namespace bagfire {

namespace platform {
class GameObject;
}
namespace platform::ui {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
} // namespace platform::ui

class StoreBoxLevel;
class StoreBoxReward;
class UIShopGift;
class UIStoreItem;

/// What a chest holds at one chest level.
struct ChestConfig {
    std::string Name;
    int CostType = 1;
    int Cost = 0;
    /// Pairs of a currency and an amount (no chest has any).
    std::vector<int> rewardCurrency;
    /// Pairs of a weapon rarity and a number of picks among the unlocked weapons of it.
    std::vector<int> rewardWeapons;
};

class MenuShop : public UIMenuBase {
public:
    static constexpr int CHESTS = 2;
    static constexpr int MAX_BOX_LEVEL = 10;
    /// The diamond price of each chest, also the chest experience an open adds.
    static constexpr std::array<int, CHESTS> BoxPrices{30, 200};
    /// Entry L: the experience level L needs to reach L + 1 (entry 0 unused).
    static constexpr std::array<int, MAX_BOX_LEVEL> boxLvUpExp{0, 400, 1300, 2200, 3100, 4000, 5100, 6400, 7900, 10000};
    /// Picks chest 0 gains by level (index level - 1): row 0 rarity 1, row 1 rarity 2.
    static constexpr std::array<std::array<int, MAX_BOX_LEVEL>, 2> box1AddCounts{{
        {0, 2, 4, 6, 8, 10, 12, 14, 16, 18},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
    }};
    /// Picks chest 1 gains by level: rows for rarities 1, 2 and 3.
    static constexpr std::array<std::array<int, MAX_BOX_LEVEL>, 3> box2AddCounts{{
        {0, 10, 20, 30, 40, 50, 65, 80, 95, 110},
        {0, 5, 10, 20, 30, 40, 50, 60, 70, 80},
        {0, 0, 1, 1, 1, 2, 2, 3, 3, 4},
    }};
    static constexpr const char* BOX_LEVEL_KEY = "BoxLevel";
    static constexpr const char* BOX_EXP_KEY = "BoxExp";
    static constexpr const char* GEM_FREE_KEY = "GemFree_IsGet";
    static constexpr const char* REFRESH_TIMES_KEY = "StoreRefreshTimes";
    static constexpr int DEFAULT_REFRESH_TIMES = 20;
    static constexpr const char* REFRESH_AD_NAME = "商店刷新";
    static constexpr const char* CHEST_AD_NAME = "购买宝箱";
    static constexpr float REVEAL_SECONDS = 0.5f;

    // The rows, the rebuild and the carousel.
    platform::ui::RectTransform* ContenctTrans = nullptr;
    platform::ui::Text* RefreshTimes = nullptr;
    platform::ui::Text* TxtTime = nullptr;
    std::vector<platform::GameObject*> ChapterGiftObjs;
    UIShopGift* ShopGift = nullptr;
    platform::GameObject* ShopGiftLeftbtn = nullptr;
    platform::GameObject* ShopGiftRightbtn = nullptr;
    std::vector<platform::GameObject*> FirstBuyIcons;
    /// The boxes of the carousel (copies: their stock lives in the store).
    std::vector<ShopData::ShopGiftBox> gifts;
    int giftIndex = 0;

    // The chest section.
    platform::ui::Text* TxtBoxLv = nullptr;
    platform::ui::Text* TxtBoxProgress = nullptr;
    platform::ui::Slider* BoxLvProgress = nullptr;
    platform::GameObject* ShowBoxLevel = nullptr;
    StoreBoxReward* BoxReward = nullptr;
    platform::ui::Button* Box1AdFreeBtn = nullptr;
    platform::ui::Button* Box2AdFreeBtn = nullptr;
    platform::ui::Text* Box1FreeCd = nullptr;
    platform::ui::Text* Box2FreeCd = nullptr;
    platform::GameObject* ShowBox = nullptr;
    platform::ui::Image* BoxIcon = nullptr;
    platform::ui::Button* BtnOpen = nullptr;
    platform::ui::RectTransform* OpenBoxWrapper = nullptr;
    /// The goods of the last draw, shown when the reveal is opened.
    std::vector<GoodsItem> boxList;
    /// Never set: the chest countdown has no deadline.
    int64_t nextDaySecond = 0;

    static std::vector<std::string> BoundNames();

    void Setup() override;
    void Init() override;

    /// Scrolls the page: the content's top edge to `h` (the page bar's shortcuts).
    void SetContentPos(int h);
    void RefreshStoreItems();
    void RefreshStoreItems2();
    /// What follows a take of a row (its goods, the mission step and the free-diamond flag are
    /// stored already): the day's free diamonds turn their row into an ad row; the analytics event.
    void OnClickBuyItem(UIStoreItem* row);
    /// The ad rebuild: after a rewarded ad, one rebuild less and every row restocked.
    void OnClickRefresh();
    /// The countdown to local midnight, in seconds.
    void RefreshTime(int64_t seconds);
    void ChangeGiftState();
    void RefreshFirstBuyIcon();
    void InitRedPoints() {}
    void OnLanguageChanged();
    void ChangeDiamond(int) {}
    const RowCells<UIStoreItem>& Rows(int list) const { return list == 0 ? m_rows : m_rows2; }

    // Chests.
    void InitBoxLevel();
    void ChangeBoxFreeState();
    void OnClickBox(int index);
    void OnClickBoxLv();
    /// What chest `index` (0, else 1) holds at the stored chest level (or at `level`).
    static ChestConfig GetChestConfigs(int index);
    static ChestConfig GetChestConfigs(int index, int level);
    void OnClickBuyBox(int index);
    void OnClickBoxFree(int index);
    /// Adds chest experience (at most one level per call; nothing at the last level) and shows it.
    void AddBoxExp(int amount);
    /// The stored half of AddBoxExp.
    static void AddBoxExpStored(int amount);
    /// Draws chest `index` at the stored level and grants the fragments in the model (no
    /// save): one goods entry per weapon drawn, in the order of first picks.
    static std::vector<GoodsItem> DrawChest(int index);
    /// The reveal of an open whose goods are granted already: shown, one frame, 0.5 s, then
    /// the open button answers again.
    platform::Task Lottery(int index);
    void OnClickOpenBox();
    void SetCountDown();
    /// An open is being shown (a new one waits for it).
    bool Opening() const;

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<MenuShop>(*this); }
    MenuShop() = default;
    MenuShop(const MenuShop& o) : UIMenuBase(o) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildRows(RowCells<UIStoreItem>& rows, const std::vector<ShopData::ShopItem>& items, const char* stem);
    void ShowOpen(int index, std::vector<GoodsItem> granted);
    void BindChests();

    RowCells<UIStoreItem> m_rows, m_rows2;
    platform::Subscription m_timeSub, m_languageSub, m_diamondSub;
    bool m_refreshAdPending = false;
    bool m_opening = false;
};

} // namespace bagfire

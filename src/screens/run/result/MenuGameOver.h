#pragma once
// The result page that ends every run (menu type 20), laid over the finished battle: the
// run's title, the best result or the challenge score, the goods earned (four base rewards
// by difficulty level, raised by the run's "reward_money", cut to the share of the waves
// reached after a loss, and the first-clear rewards of a level cleared for the first time),
// a rewarded ad that doubles them, and Get, which grants what is shown once and returns to
// the lobby.
//
// View parts by name: "Titles" (its children are the title objects: won, lost, first win),
// "TxtMaxRecord", "MarkupObj" with "TxtMarkupPrecent", "BtnDouble", "TxtDoubelTimes",
// "ItemParent" holding the goods-cell template "Item" (a goods cell widget), and "BtnGet".

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/content/GoodsConfig.h"
#include "framework/ui/UIMenuBase.h"

namespace bagfire {

namespace platform {
class GameObject;
class Transform;
}
namespace platform::ui {
class Button;
class Text;
}

class MenuGameOver : public UIMenuBase {
public:
    static constexpr const char* LEVEL_OVER_REWARD_KEY = "LevelOverRewardState";
    static constexpr const char* AD_NAME = "结算奖励双倍";
    static constexpr int CHALLENGE_WAVE_SCORE = 220;
    static constexpr int CHALLENGE_WIN_SCORE = 220;
    static constexpr int CHALLENGE_BASE_SCORE = 500;
    static constexpr int CHALLENGE_ACTIVITY = 1;
    static constexpr float POP_SECONDS = 0.2f;

    platform::Transform* ItemParent = nullptr;
    platform::GameObject* Item = nullptr;
    std::vector<platform::GameObject*> TitleObjects;
    platform::ui::Text* TxtMaxRecord = nullptr;
    platform::GameObject* MarkupObj = nullptr;
    platform::ui::Text* TxtMarkupPrecent = nullptr;
    platform::ui::Button* BtnDouble = nullptr;
    platform::ui::Text* TxtDoubelTimes = nullptr;
    std::vector<platform::GameObject*> items;
    std::vector<GoodsItem> goods;
    /// 0 a won run, 1 a lost run.
    int TypeId = 0;
    std::array<int, 4> rewardIds{1000, 1003, 1, 3};
    std::array<int, 4> defNums{10, 50, 10, 15};
    std::array<int, 4> nums{};

    void Setup() override;
    /// Base opening (its analytics event), then the end-of-game forced ad.
    void Init() override;
    /// Fills the page for a won (0) or lost (1) run; the opener calls it once the page is open.
    void SetTypeId(int typeId, bool firstWin);
    /// Works out the amounts and shows them.
    void InitReward();
    /// Draws the goods cells with every amount times `mult`.
    void ShowGoods(int mult);
    /// The rewarded ad that doubles everything shown.
    void OnClickDouble();
    void RewardDouble();
    /// Grants what is shown, once, and returns to the lobby.
    void OnClickGet();

    /// The goods and amounts shown now, in cell order (what Get grants).
    const std::vector<GoodsItem>& Shown() const { return m_shown; }
    /// The title object shown (-1 for none).
    int ShownTitle() const;
    bool Granted() const { return m_granted; }

    std::unique_ptr<platform::Component> Clone() const override;

private:
    platform::GameObject* CellAt(size_t index);
    void PlaceCell(size_t index, const GoodsItem& item);
    bool FirstClearDue(int level) const;
    int Level() const;
    std::vector<GoodsItem> m_shown;
    bool m_firstWin = false;
    bool m_granted = false;
    bool m_adPending = false;
    bool m_loggedMissingCell = false;
};

} // namespace bagfire

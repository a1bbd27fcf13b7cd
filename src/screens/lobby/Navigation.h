#pragma once
// The lobby's page bar, laid over the lobby's pages: it switches the pages (1 shop, 2
// battle page, 3 weapon loadout, 4 activities, 5 talents, 6 weapon draws, 7 one activity,
// 8 gift store, 9 monthly cards), shows the currency header (stamina with its countdown,
// diamonds, gold, the account level and experience) and the red points of its buttons
// and of the gift store tabs, and starts the feature-unlock chain.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/UIMenuBase.h"
#include "platform/engine/Event.h"
#include "platform/engine/Task.h"

namespace bagfire {

namespace platform {
class GameObject;
}
namespace platform::ui {
class Button;
class Slider;
class Text;
} // namespace platform::ui

class LockBtn;
class UISelectButton;

class Navigation : public UIMenuBase {
public:
    static constexpr int PAGE_SHOP = 1;
    static constexpr int PAGE_BATTLE = 2;
    static constexpr int PAGE_LOADOUT = 3;
    static constexpr int PAGE_ACTIVITIES = 4;
    static constexpr int PAGE_TALENTS = 5;
    static constexpr int PAGE_DRAWS = 6;
    static constexpr int PAGE_ACTIVITY = 7;
    static constexpr int PAGE_GIFT_STORE = 8;
    static constexpr int PAGE_MONTHLY_CARDS = 9;
    static constexpr int GIFT_STORE_PAGES = 5;
    static constexpr int REBUILD_GOLD = 25000;
    static constexpr float GAIN_EFFECT_SECONDS = 3.0f;
    static constexpr float UNLOCK_CHECK_DELAY = 0.3f;

    /// The bar while it exists; cleared when it goes with its scene.
    static Navigation* ins();

    // Bound by name when the bar is made.
    platform::GameObject* Top = nullptr;
    platform::ui::Text* TxtStrength = nullptr;
    platform::ui::Text* TxtDiamond = nullptr;
    platform::ui::Text* TxtGolds = nullptr;
    std::vector<UISelectButton*> MenuBtns;
    std::vector<platform::GameObject*> RedPoints;
    platform::GameObject* BtsParent = nullptr;
    platform::GameObject* BtnBack = nullptr;
    platform::GameObject* GiftBtns = nullptr;
    platform::GameObject* GetGoldEffect = nullptr;
    platform::GameObject* GetGemEffect = nullptr;
    platform::GameObject* GetStrengthEffect = nullptr;
    platform::ui::Text* TxtStrengthCD = nullptr;
    platform::ui::Slider* SliderExp = nullptr;
    platform::ui::Text* TxtLevel = nullptr;
    platform::ui::Text* TxtExp = nullptr;
    std::vector<platform::ui::Button*> LockedBtns;
    std::vector<LockBtn*> LockBtns;
    int curPageIndex = PAGE_BATTLE;
    std::vector<platform::GameObject*> StoreRPs;
    std::vector<UISelectButton*> GiftStoreBtns;
    int prePageIndex = PAGE_BATTLE;

    /// The names this bar binds on its view.
    static std::vector<std::string> BoundNames();
    /// The menu a page pushes; None for the pages whose callers push their own.
    static MenuType PageMenu(int page);

    void Setup() override;
    void Init() override;

    // Pages.
    void OnClickBtns(int index);
    void OnClickBack();
    void ChangeBtnsState();
    void GotoGiftStoreIndex(int idx);
    void OnClickGiftStoreBtn(int idx);
    void GotoShopInPos(int posH);
    void SetBottomBtnVisible(bool visible);

    // Header and account.
    void InitLevelAndExp();
    void ChangeDiamond(int change);
    void ChangeGold(int change);
    void ChangeStrength(bool reward);
    void RefreshTime();

    // Red points.
    void InitRedPoints(int index);
    void ChangeShopRedPoint();
    void ChangeBattleRedPoint();
    void ChangeBagRedPoint();
    void ChangeTalentRedPoint();
    void RefreshGiftStoreRP();
    static bool CheckGiftStoreRPPage(int page);
    static bool CheckGiftStoreRP();
    /// Whether some unlocked tier-1 weapon can level up or gain a star now.
    static bool AnyWeaponReady();

    // Feature locks.
    void SetBtnLockState();
    LockBtn* CheckBtnLock() const;
    bool CheckBtnLockState();
    void InitCheckBtnLockState(std::function<void(bool)> callback);

    // Shortcuts.
    void OnClickSetting();
    void OnClickStrength();
    void OnClickAd();
    void OnClickGoldsAd();
    void OnClickRebuild();
    void OnClickGameStart();
    void GameStart();
    void SetReady();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<Navigation>(*this); }
    Navigation() = default;
    Navigation(const Navigation& o) : UIMenuBase(o) {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PushPage(int page, std::function<void(UIMenuBase*)> shown = {});
    void PlayGainEffect(platform::GameObject* effect, platform::TaskHandle& hide);
    void SetRedPoint(size_t index, bool shown);
    void GoToShop(int position);
    platform::Task SetCheckBtnLockState(std::function<void(bool)> callback);

    std::vector<platform::Subscription> m_listeners;
    platform::TaskHandle m_hideGold, m_hideGem, m_hideStrength;
};

} // namespace bagfire

#pragma once
// The head-up display of the battle (menu type 19), pushed as the page of the battle
// when it starts and open until the scene changes: the three game-speed buttons with
// their locks, the kill-all skill button with its ad badge and banner, the pause button,
// the tower upgrade panel's toggle with its red point, the two boss banners, the row of
// weapon icons, the player display and the move joystick. Boss life bars are made from
// its bar template while it is open.
//
// Split by topic: MenuGame.cpp (opening, speeds, pause, tower panel, weapon icons, boss
// bars), MenuGame_Banners.cpp (the kill-all skill and its banner, the boss banners and
// the tutorial dialogs).
//
// View parts by name: "BtnSpeed0".."BtnSpeed2" (each with a "Selected" look and a "Lock"
// marker), "FreeSpeedTips", "BtnSkill" with "ImgSkillAd", "RectSkillEffect", "BtnPause",
// "BtnTower" with "TowerRedPoint", "Bg" (the background, closes the tower panel),
// "BossAppear" with "BossIcon", "BossAppear1", the template "WeaponItem" under
// "WeaponParent", "PlayerBank", "UIMoveJoystick", the template "BossBar" under "BossBars",
// "CardPanel" (an ItemStatsPanel with its own CanvasGroup).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/UIMenuBase.h"
#include "platform/core/Math.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"

namespace bagfire {

class Boss;
class BossLifeBar;
class CardBase;
class ItemStatsPanel;
class PlayerController;
class UIGameWeaponItem;
class UIPlayerBank;
namespace platform {
class AudioClip;
class GameObject;
class Transform;
}
namespace platform::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
}

class MenuGame : public UIMenuBase {
public:
    /// The game speed (time scale) of each speed button.
    static constexpr std::array<float, 3> Speeds = {1, 2, 3};
    /// How many kill-alls a run has (the first free, the others for an ad each).
    static constexpr int MAX_SKILL_USES = 3;
    /// The boss banner's fade and hold, in real seconds.
    static constexpr float BANNER_FADE = 0.15f;
    static constexpr float BANNER_HOLD = 2.0f;
    /// The kill-all banner's rise and hold.
    static constexpr float SKILL_BANNER_START_Y = -400;
    static constexpr float SKILL_BANNER_END_Y = 600;
    static constexpr float SKILL_BANNER_SECONDS = 0.5f;

    /// One speed button: its button, selected look and lock marker.
    struct SpeedButton {
        platform::ui::Button* Button = nullptr;
        platform::GameObject* Selected = nullptr;
        platform::GameObject* Lock = nullptr;
    };

    std::string BossClip = "audio/boss_appear";
    platform::GameObject* UIMoveJoystick = nullptr;
    std::array<SpeedButton, 3> BtnsSpeed{};
    platform::GameObject* FreeSpeedTips = nullptr;
    platform::ui::Image* ImgSkillAd = nullptr;
    int curSelect = 0;
    platform::GameObject* TowerRedPoint = nullptr;
    platform::GameObject* WeaponItem = nullptr;
    platform::Transform* WeaponParent = nullptr;
    platform::ui::RectTransform* RectSkillEffect = nullptr;
    UIPlayerBank* PlayerBank = nullptr;
    std::vector<UIGameWeaponItem*> Weapons;
    platform::ui::CanvasGroup* BossAppear = nullptr;
    platform::ui::CanvasGroup* BossAppear1 = nullptr;
    platform::ui::Image* BossIcon = nullptr;
    std::vector<std::string> BossAppearImgs;
    bool isOpenTowerPanel = false;
    /// The card panel over the wave display's card list ("CardPanel").
    bagfire::ItemStatsPanel* CardPanel = nullptr;

    /// The open head-up display; none outside a battle.
    static MenuGame* Instance();

    void Setup() override;
    void Init() override;
    /// The unlock rules, then the buttons redrawn with `index` selected.
    void InitSpeed(int index);
    void AddSpeed(int index);
    void BuySpeed(int index);
    void OnClickUseSkill();
    void BuySkill();
    void ShowSkillBtn();
    void StartSkillEffect();
    void GamePause();
    void OnClickTower();
    void OnClickBg();
    void UpdateWood(float wood);
    void onBossAppear(int typeId, int prop);
    void SetTeachBossAppear();
    void SetTeachWin();
    /// Forwards to the backpack screen's tutorial step.
    void SetBackPackTeach();
    /// The weapon row rebuilt from the player's current weapons (money weapons left out).
    void InitWeapon(PlayerController* player);
    /// A life bar for a boss (the boss itself is not read), made from the bar template; none without a template.
    std::unique_ptr<BossLifeBar> MakeBossLifeBar(const Boss* boss);

    /// The card panel for a pressed card of the wave display's list, beside the press
    /// (towards the screen's middle); hidden again on release.
    void ShowCardPanel(const std::shared_ptr<CardBase>& card, platform::Vector2 screenPoint);
    void HideCardPanel();
    bool CardPanelShown() const;

    bool SkillButtonShown() const;
    bool SkillAdShown() const;
    bool SkillBannerShown() const;
    /// The boss banner shown now: 0 "BossAppear", 1 "BossAppear1", -1 none.
    int BannerShown() const;

    template <class V>
    void Fields(V& v) {
        UIMenuBase::Fields(v);
        v("BossClip", BossClip);
        v("BossAppearImgs", BossAppearImgs);
    }
    std::unique_ptr<platform::Component> Clone() const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void BindParts();
    platform::Task UseSkill();
    platform::Task HideSkillBanner();
    platform::Task PlayBossBanner(int typeId, int prop);
    platform::Task PlaceCardPanel(platform::Vector2 screenPoint, int serial);
    void ShowTeachDialog(int style);
    static bool SpeedGiftOwned();

    platform::GameObject* m_SkillButton = nullptr;
    platform::GameObject* m_BossBarTemplate = nullptr;
    platform::Transform* m_BossBars = nullptr;
    platform::TaskHandle m_BannerTask;
    /// The banner's sound, loaded on the first banner and kept (the clip cache keeps
    /// clips only while someone holds them, so it was read from disk on every banner).
    std::shared_ptr<platform::AudioClip> m_BossSound;
    bool m_BossSoundLoaded = false;
    platform::TaskHandle m_SkillBannerTask;
    std::vector<platform::Subscription> m_Subscriptions;
    bool m_bound = false;
    /// A kill-all runs (or its ad plays): a second press in the meantime is not taken.
    bool m_SkillBusy = false;
    /// Counts presses, so a panel placed after its press ended stays hidden.
    int m_CardSerial = 0;
};

} // namespace bagfire

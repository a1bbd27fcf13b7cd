#pragma once
// The battle page, the lobby page every run begins from: it hands the stored character,
// its worn equipment and weapon and the chosen difficulty to the local run state, lets
// the player browse difficulties (arrows and swipes), starts a new run (loadout check,
// 5 stamina, "GameLevel" two seconds later), and resumes or restarts a stored run.

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/UIMenuBase.h"
#include "platform/core/Math.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform {
class ArmatureComponent;
class GameObject;
}
namespace platform::ui {
class Button;
class Image;
class Text;
class PointerEventData;
} // namespace platform::ui

class CharacterCard;
class DifficultyCard;
class EquipData;
class LockBtn;
class OnTouchEvent;

class UIChoicePage : public UIMenuBase {
public:
    static constexpr int START_STAMINA = 5;
    static constexpr float START_DELAY_SECONDS = 2.0f;
    static constexpr float SWIPE_DISTANCE = 50.0f;
    static constexpr int FALLBACK_CHARACTER = 1001;

    // Set on the view.
    std::string LevelChangeClip;
    std::string playerDataName = "Character_001";
    std::vector<std::string> SpMapIcons;

    // Bound by name when the page is made.
    std::vector<platform::ui::Button*> StartButton;
    platform::ui::Button* BackBtn = nullptr;
    platform::ui::Button* RestartBtn = nullptr;
    platform::GameObject* enterMask = nullptr;
    platform::GameObject* RawImage = nullptr;
    platform::GameObject* MonsterIcon = nullptr;
    platform::ui::Image* MapIcon = nullptr;
    platform::GameObject* MonsterAnimRoot = nullptr;
    platform::ui::Text* LevelName = nullptr;
    platform::ui::Text* LevelMax = nullptr;
    platform::GameObject* LockLevel = nullptr;
    std::vector<platform::GameObject*> LevelBtns;
    platform::GameObject* SweepButton = nullptr;
    std::vector<LockBtn*> LockBtns;
    OnTouchEvent* TouchEvent = nullptr;

    platform::ArmatureComponent* PlayerDragonBoneAniamtion = nullptr;
    std::shared_ptr<CharacterCard> m_SelectCharacter;
    std::shared_ptr<EquipData> m_SelectWeapon;
    std::shared_ptr<DifficultyCard> m_SelectDifficulty;
    int CurLevelIndex = 0;
    platform::Vector3 PointVec;

    /// The names this page binds on its view.
    static std::vector<std::string> BoundNames();

    void Setup() override;
    void Init() override;
    void UnLoad() override;

    /// Rebuilds the selection from the stored character, equipment and unlocks.
    void SetCharacter();
    void SetWeapon(const std::shared_ptr<EquipData>& weapon);
    void SelectLevel(int index);
    /// The highest index the arrows may reach: two past the highest cleared difficulty.
    int BrowseLimit() const;
    void SetLevelName();
    void LoadMapIcon();
    void UpdateStartButtonState();
    void SetBtnLockState();
    /// The first of the page's feature buttons that may open, or none.
    LockBtn* CheckBtnLock() const;

    // Button handlers.
    void ClickToStart();
    void GameRestart();
    void OnClickLevelLeft();
    void OnClickLevelRight();
    void OnClickBack();
    void OnClickSetting();

    /// Starts a run with the current selection (no loadout check, no stamina).
    void GameStart();
    /// Resumes the stored run at once (no loadout check, no stamina).
    void GameResume();
    /// The match wait's start: the last difficulty the account has opened, then the run
    /// begins, in the co-operative and live modes too.
    void AutoGameStart();
    void AutoReady();
    void SetReady();
    // Kept for the panels that call them; they do nothing.
    void ShowOpenMixModeTips() {}
    void OnClickCloseMixModeTips() {}
    void OnClickMixModeTipsBack() {}
    void PlayerPlayRandomAnimation() {}
    void ChangeSweepState() {}

    /// A run is on its way (the mask covers the page until the scene changes).
    bool IsStarting() const { return m_starting; }

    template <class V>
    void Fields(V& v) {
        UIMenuBase::Fields(v);
        v("LevelChangeClip", LevelChangeClip);
        v("playerDataName", playerDataName);
        v("SpMapIcons", SpMapIcons);
    }
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIChoicePage>(*this); }
    UIChoicePage() = default;
    UIChoicePage(const UIChoicePage& o)
        : UIMenuBase(o), LevelChangeClip(o.LevelChangeClip), playerDataName(o.playerDataName), SpMapIcons(o.SpMapIcons) {}

protected:
    void OnDestroy() override;

private:
    void OnPressSwipe(platform::ui::PointerEventData& e);
    void OnReleaseSwipe(platform::ui::PointerEventData& e);
    void BuildArmature();
    void PlayLevelChangeClip() const;
    void ShowEnterMask(bool shown);
    /// Covers the page while the battle scene loads; on a refusal the page is usable again.
    bool LoadBattle();
    /// A new run from the selection: starting items, elite schedule, the battle scene.
    void BeginRun();

    platform::Subscription m_languageSub;
    bool m_starting = false;
};

} // namespace bagfire

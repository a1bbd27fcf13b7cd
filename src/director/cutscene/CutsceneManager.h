#pragma once
// The scripted scene "Cutscene" in two variants, chosen by the stored flag
// "FirstEnterCutscene". On the first visit the character walks in, faces a boss and its
// monsters, equips the scene's weapons one after another, and after an exchange of lines
// the monsters shoot and the tutorial fight starts (a prepared single-player run in
// "GameLevel"). On a later visit the character starts armed, the boss speaks and shoots,
// the camera pulls in and the character falls, swinging from side to side and losing its
// weapons, and the lobby "Menu" loads. Everything runs on timers and tweens of scaled time.
//
// Split by topic: CutsceneManager.cpp (set-up, the two scripts, weapons),
// CutsceneManager_Fall.cpp (the fall of the second variant), CutsceneManager_Fight.cpp
// (the tutorial run).

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Timer.h"
#include "platform/tween/Tween.h"

namespace bagfire {

namespace platform {
class Animator;
class ArmatureAnimation;
class ArmatureComponent;
class Material;
class ParticleSystem;
class SpriteRenderer;
class TextRenderer2D;
class VirtualCamera;
class Camera;
}
namespace platform::ui {
class Image;
}

class CutsceneManager : public platform::Component {
public:
    static constexpr const char* FirstEnterCutscene = "FirstEnterCutscene";
    static constexpr const char* FirstFightOver = "FirtstFightOver";
    static constexpr const char* PLAYER_FIGURE = "Character_001";
    /// The character figure's scale: our figures are drawn at the units' own size.
    static constexpr int FIGURE_SCALE = 100;
    static constexpr const char* BOSS_FIGURE = "Monster_10";
    static constexpr int TUTORIAL_CHARACTER = 1001;
    static constexpr float TYPE_SECONDS = 3.0f;
    static constexpr float EQUIP_SECONDS = 1.95f;
    /// The boss answers once a weapon of this index (or the last one) is equipped.
    static constexpr int BOSS_REPLY_WEAPON = 5;
    static constexpr int SWINGS = 4;

    struct Weapon {
        /// Index into GameData's AllWeapon.
        int ID = 0;
        platform::Ref<platform::SpriteRenderer> Sprite;
        platform::Ref<platform::Animator> Animator;
    };
    struct Dialogue {
        platform::Ref<platform::TextRenderer2D> text;
        platform::Ref<platform::GameObject> Object;
        /// The authored line, read from the text when the scene starts.
        std::string line;
    };

    // ---- Scene content (set by the scene builder).
    platform::Ref<platform::ui::Image> Transition;
    platform::Ref<platform::ui::Image> BlackBG;
    platform::Ref<platform::ui::Image> RedLine;
    platform::Ref<platform::Transform> FallImage;
    platform::Ref<platform::VirtualCamera> VirtualCamera;
    platform::Ref<platform::Camera> Camera;
    platform::Ref<platform::Transform> Player;
    platform::Ref<platform::Transform> Boss;
    std::vector<platform::Ref<platform::Transform>> Monsters;
    std::vector<std::string> MonsterNames;
    std::vector<Weapon> Weapons;
    std::vector<Dialogue> PlayerDialogues;
    std::vector<Dialogue> BossDialogues;
    std::vector<platform::Ref<platform::ParticleSystem>> ParticleSystems;
    /// The easing of a swing of the fall.
    platform::Ease FallCurve = platform::Ease::InOutSine;

    // ---- State.
    bool m_FirstEnter = true;
    platform::Vector3 m_StartPos;
    platform::Vector3 m_EndPos;
    int m_FallCount = 0;
    std::array<platform::Vector3, 2> m_Path{};
    bool isLeft = true;
    bool m_PlayerFlyLock = false;
    std::shared_ptr<platform::Material> m_DefaultMaterial;

    /// True while "FirstEnterCutscene" is 0.
    static bool IsFirstEnterGame();
    /// True while "FirtstFightOver" is 0.
    static bool IsFirstFightOver();

    /// Sets up the tutorial run and loads "GameLevel" (once).
    void EnterFight();
    /// Loads "Menu" (once).
    void EnterMeneu();
    /// Makes the character's and the monsters' figures.
    void CreateUnit();

    // ---- Read by tests.
    int EquippedWeapons() const { return m_equipped; }
    int BossReplies() const { return m_bossReplies; }
    bool FightEntered() const { return m_fightEntered; }
    bool MenuEntered() const { return m_menuEntered; }
    const std::vector<int>& LostWeapons() const { return m_lost; }
    platform::ArmatureComponent* PlayerArmature() const { return m_playerFigure.get(); }
    platform::ArmatureComponent* BossArmature() const { return m_bossFigure.get(); }
    const std::vector<platform::Ref<platform::ArmatureComponent>>& MonsterArmatures() const { return m_monsterFigures; }

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<CutsceneManager>(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // CutsceneManager.cpp
    void TakeViewCorners();
    void FirstVariant();
    void SecondVariant();
    void ShowBubble(std::vector<Dialogue>& list, size_t index, bool shown);
    /// Types the line of a bubble over TYPE_SECONDS; `done` runs at the end.
    platform::Tween TypeLine(std::vector<Dialogue>& list, size_t index, std::function<void()> done);
    platform::Task EquipWeapon(size_t index, bool animate);
    void FinishEquip(size_t index);
    void OnWeaponEquipped(size_t index);
    void BossReply();
    void After(float seconds, std::function<void()> fn);
    platform::ArmatureAnimation* Anim(const platform::Ref<platform::ArmatureComponent>& figure) const;
    platform::Transform* PlayerMover() const;
    // CutsceneManager_Fall.cpp
    void BossShoots();
    void StartFall();
    void Swing();
    void LoseWeapon(size_t index);
    // CutsceneManager_Fight.cpp
    bool PrepareTutorialRun();
    bool WeaponIndexValid(int id) const;

    platform::Ref<platform::ArmatureComponent> m_playerFigure;
    platform::Ref<platform::ArmatureComponent> m_bossFigure;
    std::vector<platform::Ref<platform::ArmatureComponent>> m_monsterFigures;
    std::vector<platform::TimerHandle> m_timers;
    platform::TimerHandle m_replyChain;
    platform::TimerHandle m_shootTimer;
    platform::Tween m_bossLine;
    int m_equipped = 0;
    int m_bossReplies = 0;
    bool m_fightEntered = false;
    bool m_menuEntered = false;
    std::vector<int> m_lost;
    platform::Vector3 m_swingMiddle;
};

} // namespace bagfire

// The scripted scene of the first launch and of the later visit, on a stepped clock: who
// speaks when, when the weapons are equipped, when the tutorial fight starts and what
// its run is given, and the fall that loses the weapons before the lobby loads.
#include "DirectorFixture.h"

#include "data/content/CharacterCard.h"
#include "data/content/ServerGameConfig.h"
#include "data/content/WeaponCard.h"
#include "data/save/SaveData.h"
#include "director/cutscene/CutsceneManager.h"
#include "director/cutscene/CutsceneScene.h"
#include "framework/app/SceneMgr.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/engine/SceneManager.h"
#include <cstdlib>

#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"

namespace bagfire::test {
namespace {

// The tests read the manager's state at fixed seconds of one scripted run. After Load, At moves
// the scene on to a given second, while StepUntil waits for a state whose moment is not pinned
// down.
class CutsceneTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        platform::GameObject* switcher = platform::GameObject::Create("SceneSwitcher");
        platform::Object::DontDestroyOnLoad(switcher);
        // The switcher sits on an object kept across loads, because Load replaces the scene and
        // the cutscene still needs it to move on to the next one.
        switcher->AddComponent<SceneMgr>();
        // An empty builder stands for the battle here, so entering the fight shows up as a change
        // of the active scene's name and nothing more.
        platform::SceneManager::RegisterScene("GameLevel", 3, [](platform::Scene) {});
        CutsceneScene::Register();
    }
    /// Loads the cutscene; `weapons` keeps that many of the scene's weapons (all when -1),
    /// `edit` changes the manager before it starts.
    CutsceneManager* Load(int weapons = -1, const std::function<void(CutsceneManager&)>& edit = {}) {
        platform::SceneManager::LoadScene(CutsceneScene::SCENE);
        auto* m = platform::Object::FindObjectOfType<CutsceneManager>();
        if (!m) return nullptr;
        // The weapons are cut and the edit applied before the first frame is stepped, so the
        // manager starts with them in place.
        if (weapons >= 0) m->Weapons.resize(static_cast<size_t>(weapons));
        if (edit) edit(*m);
        Frames(1);
        // Times count from the end of the first frame, and a second Load in the same test starts
        // again from 0.
        clock = 0;
        return m;
    }
    /// Runs the clock on to `t` seconds after the scene started.
    void At(double t) {
        // Steps the difference alone: At(1.2) after At(0.9) runs 0.3 s. The times of a test
        // therefore have to rise.
        Seconds(t - clock);
        clock = t;
    }
    static bool Shown(const CutsceneManager::Dialogue& d) { return d.Object && d.Object->activeSelf(); }
    static std::string Active() { return platform::SceneManager::GetActiveScene().name(); }

    // Seconds stepped through At since Load. StepUntil and Seconds do not add to it, so an At that
    // follows them lands later than its number says.
    double clock = 0;
};

TEST_F(CutsceneTest, TheFirstVisitPlaysItsLinesEquipsTheWeaponsAndEntersTheFightOnce) {
    ASSERT_TRUE(CutsceneManager::IsFirstEnterGame());
    CutsceneManager* m = Load();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->Weapons.size(), 8u);
    EXPECT_TRUE(m->m_FirstEnter);
    ASSERT_EQ(m->MonsterArmatures().size(), 3u);
    for (const auto& f : m->MonsterArmatures()) EXPECT_NE(f.get(), nullptr) << "the monsters are made";
    ASSERT_NE(m->PlayerArmature(), nullptr);
    ASSERT_NE(m->BossArmature(), nullptr);

    At(0.9);
    EXPECT_EQ(m->PlayerArmature()->animation().lastAnimationName(), "Idle") << "the scene waits 1 s";
    At(1.2);
    // The walk is short: it has begun by 1.2 s and is over by 1.6 s, when the boss is already
    // speaking.
    EXPECT_EQ(m->PlayerArmature()->animation().lastAnimationName(), "Walk2");
    At(1.6);
    EXPECT_EQ(m->PlayerArmature()->animation().lastAnimationName(), "Idle");
    EXPECT_TRUE(Shown(m->BossDialogues[0]));
    EXPECT_FALSE(Shown(m->PlayerDialogues[0]));
    At(2.1);
    ASSERT_TRUE(Shown(m->PlayerDialogues[0]));
    At(3.6);
    const std::string& line = m->PlayerDialogues[0].line;
    // A copy, since the shown text goes on growing; the line above it is the whole sentence. Shown
    // by 2.1 s and typed over 3 s, it is about half done at 3.6 s and complete at 5.1 s.
    const std::string half = m->PlayerDialogues[0].text->text;
    EXPECT_GT(half.size(), 0u);
    EXPECT_LT(half.size(), line.size()) << "the line is typed over 3 s";
    At(5.1);
    EXPECT_EQ(m->PlayerDialogues[0].text->text, line);
    EXPECT_TRUE(Shown(m->PlayerDialogues[0]));
    At(6.1);
    EXPECT_FALSE(Shown(m->PlayerDialogues[0]));
    EXPECT_EQ(m->Weapons[0].Animator->GetInteger("Value"), 4) << "the first weapon's effect runs";
    At(7.7);
    // With a landing 1.95 s after the effect starts, none at 7.7 s and one by 8.0 s put the first
    // start between 5.75 and 6.05 s.
    EXPECT_EQ(m->EquippedWeapons(), 0) << "each weapon lands 1.95 s after its effect starts";
    At(8.0);
    EXPECT_GE(m->EquippedWeapons(), 1);
    EXPECT_FALSE(m->Weapons[0].Animator->enabled());
    auto shown = m->Weapons[0].Sprite->sprite();
    // A missing sprite compares as an empty name, so the test reports a mismatch instead of
    // reading through null.
    EXPECT_EQ(shown ? shown->name : std::string(), content->AllWeapon[0]->InGameSpritePath);
    ASSERT_NE(m->Weapons[0].Sprite->sharedMaterial(), nullptr);
    EXPECT_EQ(m->Weapons[0].Sprite->sharedMaterial()->GetColor("_lineColor"), content->GetLevelTextColor(3, 1));
    At(8.15);
    EXPECT_EQ(m->BossReplies(), 0) << "the boss waits for the weapon of index 5";
    At(8.8);
    EXPECT_EQ(m->EquippedWeapons(), 8);
    // Eight weapons have the indices 0 to 7, so three of them, from index 5 on, draw a reply.
    EXPECT_EQ(m->BossReplies(), 3) << "it answers the weapons of index 5, 6 and 7";
    EXPECT_FALSE(Shown(m->BossDialogues[0]));
    EXPECT_TRUE(Shown(m->BossDialogues[1]));
    EXPECT_FALSE(m->FightEntered());
    At(9.7);
    EXPECT_FALSE(Shown(m->BossDialogues[1]));
    EXPECT_EQ(m->MonsterArmatures()[0]->animation().lastAnimationName(), "Shoot");
    // The monsters shoot in slow motion, at a quarter of the normal speed.
    EXPECT_FLOAT_EQ(m->MonsterArmatures()[0]->animation().timeScale, 0.25f);
    At(10.7);
    // The fight is entered: the cutscene and its manager go with their scene, so only what
    // the fight left behind is read from here on.
    ASSERT_EQ(platform::PlayerPrefs::GetInt(CutsceneManager::FirstEnterCutscene), 1) << "the fight is entered";

    // The tutorial run.
    EXPECT_EQ(platform::PlayerPrefs::GetInt(CutsceneManager::FirstEnterCutscene), 1);
    EXPECT_TRUE(ServerGameConfig::ins().IsTeachLevel);
    EXPECT_EQ(ServerGameConfig::ins().mGameMode, ServerGameConfig::GameMode::Single);
    EXPECT_FALSE(ServerGameConfig::ins().OpenManualAim);
    RunData& run = Run();
    ASSERT_NE(run.CurrentCharacter, nullptr);
    EXPECT_EQ(run.CurrentCharacter->CardNumber, CutsceneManager::TUTORIAL_CHARACTER);
    EXPECT_EQ(RunData::Difficulty, content->AllDifficulty.front());
    ASSERT_NE(run.StartingWeapon, nullptr);
    EXPECT_EQ(run.StartingWeapon->CardNumber, content->AllWeapon[0]->CardNumber);
    int copies = 0;
    // Weapon slots may be null, so they are checked before the card numbers are compared; the
    // starting weapon itself is among the six.
    for (const auto& w : run.Weapons)
        if (w && w->CardNumber == run.StartingWeapon->CardNumber) ++copies;
    EXPECT_EQ(copies, 6) << "the starting weapon and five more";
    // The flag reads the other way round from its name: it is true once the first-start equipment
    // has been handed out.
    EXPECT_TRUE(SaveData::ins().NewPlayer()) << "the first-start equipment is made";
    ASSERT_TRUE(StepUntil([] { return Active() == "GameLevel"; }, 5));
    Seconds(3);  // nothing of the cutscene is left to run again
    EXPECT_EQ(Active(), "GameLevel");
}

TEST_F(CutsceneTest, ASceneWithFiveOrFewerWeaponsStillReachesTheFight) {
    // Five is the largest count without a weapon of index 5 (the indices end at 4), so the boss's
    // usual cue is absent in these three rounds.
    for (int count : {5, 1, 0}) {
        SCOPED_TRACE(count);
        // The round before stored 1 on entering the fight; without this reset the next Load would
        // play the later visit.
        platform::PlayerPrefs::SetInt(CutsceneManager::FirstEnterCutscene, 0);
        CutsceneManager* m = Load(count);
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(StepUntil([m] { return m->FightEntered(); }, 20)) << "the cutscene stalled";
        // One reply is still given, even with no weapons. The manager is read now, before the wait
        // below lets the scene switch remove it.
        EXPECT_EQ(m->BossReplies(), 1);
        EXPECT_EQ(m->EquippedWeapons(), count);
        ASSERT_TRUE(StepUntil([] { return Active() == "GameLevel"; }, 5));
    }
}

TEST_F(CutsceneTest, AWeaponIndexOutsideTheContentIsSkippedAndTheFightGoesOn) {
    // An index past the end of the weapon list, whatever the content's size.
    const int missing = static_cast<int>(content->AllWeapon.size()) + 40;
    CutsceneManager* m = Load(-1, [missing](CutsceneManager& c) { c.Weapons[0].ID = missing; });
    ASSERT_TRUE(StepUntil([m] { return m->FightEntered(); }, 20));
    EXPECT_EQ(m->Weapons[0].Sprite->sprite(), nullptr) << "that weapon keeps its look";
    // The starting weapon is taken from the card of the scene's first weapon, so an unknown index
    // there leaves the run without one.
    EXPECT_EQ(Run().StartingWeapon, nullptr) << "no starting weapon from an unknown card";
}

TEST_F(CutsceneTest, AProfileThatIsNoLongerNewKeepsItsEquipment) {
    SaveData::ins().NewPlayer(true);
    // Both counts are taken before the scene loads, so the checks below see just what the cutscene
    // added.
    const size_t owned = save->state.EquipDatas.size();
    const size_t dropped = save->state.TempEquipDatas.size();
    CutsceneManager* m = Load();
    ASSERT_TRUE(StepUntil([m] { return m->FightEntered(); }, 20));
    EXPECT_EQ(save->state.EquipDatas.size(), owned) << "no first-start equipment again";
    EXPECT_EQ(save->state.TempEquipDatas.size(), dropped + 1) << "only the starting weapon is dropped";
}

TEST_F(CutsceneTest, TheLaterVisitFallsLosingTheWeaponsInOrderAndLoadsTheLobby) {
    // The stored 1 selects the later visit, the variant in which the player starts armed and there
    // are no monsters.
    platform::PlayerPrefs::SetInt(CutsceneManager::FirstEnterCutscene, 1);
    CutsceneManager* m = Load();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->m_FirstEnter);
    EXPECT_EQ(m->EquippedWeapons(), 8) << "armed from the start";
    for (const auto& f : m->MonsterArmatures()) EXPECT_EQ(f.get(), nullptr);
    // The mark can be read as the scene starts and is gone after its first step, so whatever
    // depends on it has to ask before then.
    EXPECT_TRUE(CutsceneManager::IsFirstFightOver());
    At(1.1);
    EXPECT_FALSE(CutsceneManager::IsFirstFightOver()) << "stored at the first step";
    At(1.6);
    EXPECT_TRUE(Shown(m->PlayerDialogues[1]));
    At(4.6);
    EXPECT_FALSE(Shown(m->PlayerDialogues[1]));
    EXPECT_TRUE(Shown(m->BossDialogues[2]));
    At(8.7);
    EXPECT_EQ(m->BossArmature()->animation().lastAnimationName(), "Shoot");
    EXPECT_LE(m->VirtualCamera->orthographicSize(), 500.0f);
    ASSERT_TRUE(StepUntil([m] { return m->m_PlayerFlyLock; }, 10));
    EXPECT_EQ(m->RedLine->color, platform::Color::white());
    ASSERT_TRUE(StepUntil([m] { return m->MenuEntered(); }, 30));
    // The order is part of the script: weapon 0 goes next to last, and the indices 6 and 7 are not
    // in the list. Six weapons are lost while the fall count ends at 5.
    EXPECT_EQ(m->LostWeapons(), (std::vector<int>{1, 2, 3, 4, 0, 5}));
    EXPECT_EQ(m->m_FallCount, 5);
    EXPECT_TRUE(StepUntil([] { return Active() == "Menu"; }, 5));
}

TEST_F(CutsceneTest, AFallWithFewerWeaponsSkipsTheMissingOnes) {
    platform::PlayerPrefs::SetInt(CutsceneManager::FirstEnterCutscene, 1);
    CutsceneManager* m = Load(3);
    ASSERT_TRUE(StepUntil([m] { return m->MenuEntered(); }, 40));
    // The full order 1, 2, 3, 4, 0, 5 with the indices 3, 4 and 5 left out gives 1, 2, 0.
    EXPECT_EQ(m->LostWeapons(), (std::vector<int>{1, 2, 0}));
}

// With BAGFIRE_SHOTS_DIR set, moments of both variants are drawn.
TEST_F(CutsceneTest, BothVariantsAreDrawn) {
    // Without the variable the scenes still run and their checks still count; the pictures alone
    // are left out.
    const char* dir = std::getenv("BAGFIRE_SHOTS_DIR");
    auto shot = [dir](const std::string& name) {
        if (dir) {
            EXPECT_TRUE(platform::Graphics::SaveScreenshot(std::string(dir) + "/" + name + ".png", 640, 1136));
        }
    };
    CutsceneManager* m = Load();
    ASSERT_NE(m, nullptr);
    At(3.5);
    shot("cutscene_lines");
    At(9.0);
    shot("cutscene_armed");
    ASSERT_TRUE(StepUntil([m] { return m->FightEntered(); }, 20));
    ASSERT_TRUE(StepUntil([] { return Active() == "GameLevel"; }, 5));
    // No preference is set here: entering the fight above stored the first visit, so this load
    // plays the later one.
    CutsceneManager* later = Load();
    ASSERT_NE(later, nullptr);
    EXPECT_FALSE(later->m_FirstEnter);
    At(6.0);
    shot("cutscene_later");
    // Waits on the fall count instead of a time, so the picture shows the fall under way.
    ASSERT_TRUE(StepUntil([later] { return later->m_FallCount >= 2; }, 20));
    shot("cutscene_fall");
}

} // namespace
} // namespace bagfire::test

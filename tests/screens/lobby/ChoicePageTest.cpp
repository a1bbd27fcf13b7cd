// The battle page: what it hands to the run state, browsing difficulties, and the ways
// into a run (start, resume, restart) with their checks.
#include <algorithm>
#include <memory>

#include "LobbyFixture.h"
#include "data/content/PlayerManager.h"
#include "data/content/ServerGameConfig.h"
#include "data/save/CurrentSettings.h"
#include "data/save/Prefs.h"
#include "data/save/SaveData.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIServices.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIView.h"
#include "run/RunData.h"
#include "screens/lobby/battle/MenuBuyStrength.h"
#include "screens/lobby/weapons/MenuEquipBag.h"
#include "screens/lobby/Navigation.h"
#include "screens/lobby/battle/UIChoicePage.h"

namespace bagfire::test {
namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::SceneManager;
namespace ui = platform::ui;

// Gives every test what one start needs and no more: six carried weapons and 5 stamina. Tests of a
// refused start take one away from either.
class ChoicePageTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        CarryWeapons(6);
        Save().state.StrengthNumber = 5;
    }
    // Stores the page as well as returning it. Tests use `page` directly, so this has to run
    // before Swipe() or any call on the page.
    UIChoicePage* OpenPage() {
        page = Page<UIChoicePage>(MenuType::MenuChoicePage);
        return page;
    }
    void OpenBar() { ASSERT_NE(Overlay<Navigation>(MenuType::MenuNavigation), nullptr); }
    std::string Scene() const { return SceneManager::GetActiveScene().name(); }
    /// A press and release on the swipe area, `dx` apart.
    void Swipe(float dx) {
        // Presses at the centre of the area and releases `dx` away from it. A negative `dx` is a
        // swipe to the left, which browses to the next difficulty.
        auto* area = ui::RectTransform::Of(ui::FindUIChild(page, "SwipeArea")->gameObject());
        const platform::Vector2 from = area->worldRect().center();
        ui::EventSystem::PointerDown(from);
        ui::EventSystem::PointerUp(from + platform::Vector2{dx, 0});
    }
    UIChoicePage* page = nullptr;
};

TEST_F(ChoicePageTest, OpeningHandsTheStoredCharacterWeaponAndLastOpenDifficultyToTheRun) {
    PassLevel(0);
    // With difficulty 0 cleared, index 1 is the last open one, and the page is expected to open
    // there.
    SaveData::ins().SetDifficultyMaxLevel(0, 20);  // the first difficulty cleared: the second opens
    ASSERT_NE(OpenPage(), nullptr);
    RunData* run = RunData::ins();
    ASSERT_NE(run->CurrentCharacter, nullptr);
    EXPECT_EQ(run->CurrentCharacter->CardNumber, SaveData::ins().CurCharacterId());
    EXPECT_EQ(page->CurLevelIndex, 1);
    EXPECT_EQ(RunData::Difficulty, Content().AllDifficulty[1]);
    EXPECT_EQ(PlayerManager::ins().GetMyPlayer()->Card, page->m_SelectCharacter);
    EXPECT_EQ(TextOf(page, "LevelName"), ExtensionsStatic::GetTranslation(Content().AllDifficulty[1]->ItemName));
    // Difficulty 1 is open but not yet played, so its best level shows the "none yet" text.
    EXPECT_EQ(TextOf(page, "LevelMax"), ExtensionsStatic::GetTranslation("Txt_GameUI_Tip_Noneyet"));

    // Browsed away, the page comes back to the last open difficulty when it opens again.
    page->OnClickLevelLeft();
    EXPECT_EQ(page->CurLevelIndex, 0);
    mgr->PopMenu(false);
    OpenPage();
    EXPECT_EQ(page->CurLevelIndex, 1);
}

// Counting "nothing cleared" as index -1, two past it is index 1. That difficulty can be looked at
// but not started.
TEST_F(ChoicePageTest, BrowsingReachesTwoPastTheClearedLevelAndShowsLocks) {
    ASSERT_NE(OpenPage(), nullptr);
    EXPECT_FALSE(Shown(page, "LevelBtnLeft")) << "at index 0 the left arrow is hidden";
    ASSERT_TRUE(Tap(page, "LevelBtnRight"));
    EXPECT_EQ(page->CurLevelIndex, 1);
    EXPECT_FALSE(Shown(page, "LevelBtnRight")) << "nothing cleared: index 1 is the limit";
    // The arrow is hidden here, so the handler is called directly to show that the limit holds in
    // the code and not just in the button.
    page->OnClickLevelRight();
    EXPECT_EQ(page->CurLevelIndex, 1);
    EXPECT_TRUE(Shown(page, "LockLevel"));
    EXPECT_FALSE(Shown(page, "StartButton0")) << "a locked difficulty has no start";

    prefs::SetInt(Content().AllDifficulty[1]->ItemName + CardBase::LockKey, 1);
    // Selecting the same index again makes the page read the lock state anew after the key was
    // written.
    page->SelectLevel(1);
    EXPECT_FALSE(Shown(page, "LockLevel"));
    EXPECT_TRUE(Shown(page, "StartButton0")) << "its unlock key opens it";
}

// The cases run on one page and build on each other: -50 is not enough, -51 moves to 1, 50 is
// again not enough, 51 returns to 0, and another 51 stays at the left end.
TEST_F(ChoicePageTest, SwipesBeyondFiftyUnitsBrowse) {
    ASSERT_NE(OpenPage(), nullptr);
    struct Case {
        float dx;
        int index;
    };
    // Screen points: the canvas scale turns reference units into pixels, so measure in pixels.
    for (const Case c : {Case{-50, 0}, Case{-51, 1}, Case{50, 1}, Case{51, 0}, Case{51, 0}}) {
        SCOPED_TRACE(c.dx);
        Swipe(c.dx);
        EXPECT_EQ(page->CurLevelIndex, c.index);
    }
}

TEST_F(ChoicePageTest, StartChargesFiveStaminaAndLoadsTheBattleTwoSecondsLater) {
    std::vector<std::string> reports;
    UIServices::Get().ReportEvent = [&](const std::string& name, const std::string& label) {
        reports.push_back(name + " " + label);
    };
    ASSERT_NE(OpenPage(), nullptr);
    ASSERT_TRUE(Tap(page, "StartButton0"));
    // Stamina is taken at the press, not when the scene loads two seconds later.
    EXPECT_EQ(Save().state.StrengthNumber, 0);
    EXPECT_TRUE(Shown(page, "EnterMask"));
    Step();
    EXPECT_FALSE(Tap(page, "StartButton0")) << "the mask takes every press";
    // Calls the handler directly, past the mask that blocks taps, so the page's own check for a
    // running start is tested too.
    page->ClickToStart();  // a second start while the first is on its way
    EXPECT_EQ(Save().state.StrengthNumber, 0);
    // Stops just short of the two seconds, with the menu still active. The 1.5 seconds that follow
    // carry the clock well past them.
    StepSeconds(1.9);
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_EQ(ServerGameConfig::ins().CurActivityId, 0);
    StepSeconds(1.5);
    EXPECT_EQ(Scene(), "GameLevel");
    // One report for two start calls shows that the second call was dropped.
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "EnterGame Single_Normal_Normal"), 1);
}

// With 4 of the 5 stamina needed, the start is refused before anything is charged.
TEST_F(ChoicePageTest, TooLittleStaminaOpensTheStaminaPopupAndChangesNothing) {
    Save().state.StrengthNumber = 4;
    ASSERT_NE(OpenPage(), nullptr);
    ASSERT_TRUE(Tap(page, "StartButton0"));
    Step(3);
    EXPECT_EQ(Save().state.StrengthNumber, 4);
    EXPECT_TRUE(mgr->IsOverlayMenu(MenuType::MenuBuyStrength));
    EXPECT_EQ(ToastText(), ExtensionsStatic::GetTranslation("Txt_UI_StaminaTip"));
    EXPECT_FALSE(page->IsStarting());
    // Waits longer than the start delay, so a load that was scheduled in spite of the refusal
    // would show up.
    StepSeconds(3);
    EXPECT_EQ(Scene(), "Menu");
}

// Five weapons are one short. Stamina must stay at 5, so the loadout has to be checked before the
// charge.
TEST_F(ChoicePageTest, AShortLoadoutShowsTheToastAndTheLoadoutPageWithoutCharging) {
    CarryWeapons(5);
    ASSERT_NE(OpenPage(), nullptr);
    // The navigation bar must be open, since its current page is read at the end of the test.
    OpenBar();
    ASSERT_TRUE(Tap(page, "StartButton0"));
    Step(3);
    EXPECT_EQ(ToastText(), ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_EquioTip1"));
    EXPECT_EQ(Save().state.StrengthNumber, 5);
    auto* bag = Menu<MenuEquipBag>(MenuType::MenuEquipBag);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(mgr->GetCurrentMenu(), bag);
    EXPECT_EQ(Navigation::ins()->curPageIndex, Navigation::PAGE_LOADOUT);
}

class ChoicePageWithoutBattle : public ChoicePageTest {
protected:
    // Set in the constructor because googletest calls it before SetUp(), so the flag is in place
    // when the fixture prepares the scenes.
    ChoicePageWithoutBattle() { battleScene = false; }
};

// A failed load has to undo the start: the flag is cleared and the mask removed, or the page would
// swallow every later press. The last tap proves that it takes input again.
TEST_F(ChoicePageWithoutBattle, AMissingBattleSceneIsLoggedAndThePageStaysUsable) {
    ASSERT_NE(OpenPage(), nullptr);
    LogCapture log;
    page->ClickToStart();
    StepSeconds(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GameLevel"));
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_FALSE(page->IsStarting());
    EXPECT_FALSE(Shown(page, "EnterMask"));
    EXPECT_TRUE(Tap(page, "StartButton0"));
}

// The save stores the character's ID, while the result is compared by card number. The first case
// uses the second character; the other uses an ID the content does not hold, which must give the
// fallback character and a warning.
TEST_F(ChoicePageTest, ResumeTakesTheStoredCharacterByIdAndChargesNothing) {
    const auto& heroes = Content().AllCharacter;
    ASSERT_GE(heroes.size(), 2u);
    struct Case {
        int storedId;
        int expectedCard;
        bool warns;
    };
    for (const Case c : {Case{heroes[1]->ID, heroes[1]->CardNumber, false}, Case{9999, UIChoicePage::FALLBACK_CHARACTER, true}}) {
        SCOPED_TRACE(c.storedId);
        // The pass before this one ended in the battle scene, so each case first goes back to the
        // menu.
        SceneManager::LoadScene("Menu");
        Step();
        auto stored = std::make_shared<GameSave>();
        stored->CurrentCharacterID = c.storedId;
        Save().SaveGameData(stored);
        ASSERT_NE(OpenPage(), nullptr);
        LogCapture log;
        page->GameResume();
        // Shorter than the two seconds of a normal start, so reaching the battle here shows that a
        // resume skips that delay.
        StepSeconds(1.5);
        EXPECT_EQ(Scene(), "GameLevel") << "at once, with no loadout check";
        EXPECT_EQ(PlayerManager::ins().GetMyPlayer()->Card->CardNumber, c.expectedCard);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "not in the content"), c.warns);
        EXPECT_EQ(Save().state.StrengthNumber, 5);
    }
}

TEST_F(ChoicePageTest, RestartAsksThenDropsTheStoredRunAndStartsWithoutCharging) {
    Save().SaveGameData(std::make_shared<GameSave>());
    ASSERT_NE(OpenPage(), nullptr);
    ASSERT_TRUE(Tap(page, "RestartBtn"));
    EXPECT_EQ(ToastText(), ExtensionsStatic::GetTranslation("Txt_Tips_Restart"));
    EXPECT_NE(Save().GameSaveData, nullptr) << "nothing happens before the answer";
    // The run is dropped by the toast's confirm button, not by the restart button itself.
    ASSERT_TRUE(Tap(mgr->GetMenu<UIMenuBase>(MenuType::MenuToast), "Tips3/BtnOk"));
    StepSeconds(1.5);
    EXPECT_EQ(Save().GameSaveData, nullptr);
    EXPECT_EQ(Scene(), "GameLevel");
    EXPECT_EQ(Save().state.StrengthNumber, 5);
}

// Readying raises health at least tenfold and adds one item. AutoReady() and GameStart() both
// ready the player, so without a guard the bonuses would be applied twice.
TEST_F(ChoicePageTest, LiveModeReadiesThePlayerOncePerSelection) {
    ASSERT_NE(OpenPage(), nullptr);
    RunData* run = RunData::ins();
    // Read after the page has opened, because opening it hands the character and weapon to the
    // run. An earlier reading would mix those changes into the comparison.
    const int hp = run->GetInt("stat_max_hp");
    const size_t items = run->Items.size();
    ServerGameConfig::ins().EnterMode(ServerGameConfig::GameMode::Live, true, true);
    page->AutoReady();
    const int readied = run->GetInt("stat_max_hp");
    EXPECT_GE(readied, hp * 10);
    EXPECT_EQ(run->Items.size(), items + 1) << "the Live prop";
    page->GameStart();  // readies again
    EXPECT_EQ(run->GetInt("stat_max_hp"), readied) << "the health counts once per match";
    EXPECT_EQ(run->Items.size(), items + 1) << "and so does the prop";
    EXPECT_FALSE(Shown(page, "BackBtn"));
    StepSeconds(2);
    EXPECT_EQ(Scene(), "Menu") << "outside the single-player mode no scene loads";
}

} // namespace
} // namespace bagfire::test

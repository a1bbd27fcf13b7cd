// The panels a result view may hold: the end-of-run panel, the pass settlement and the
// diamond lottery of the rest.
#include <gtest/gtest.h>

#include "RunScreensFixture.h"
#include "data/content/LobbyContent.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Log.h"
#include "platform/fx/UIEffects.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/ViewAssets.h"
#include "run/RunHooks.h"
#include "screens/run/RunScreensLink.h"
#include "screens/run/result/UIGameFinish.h"
#include "screens/run/result/UIGameReward.h"
#include "screens/run/result/UISettlement.h"

namespace bagfire {
namespace {

using test::RunScreensFixture;

// Runs the result panels inside a started run of the fixture. Tests set the save, the hooks and
// the switches first and open a panel afterwards, because the panels take their starting values
// from that state. The pass data in the game store is shared by the whole program, so it is copied
// before the first change and put back at the end.
class SceneBoundPanels : public RunScreensFixture {
protected:
    void SetUp() override {
        RunScreensFixture::SetUp();
        StartRun(1);
    }
    void TearDown() override {
        // The copy exists only when Pass was called. The restore comes before the base teardown,
        // while the fixture's state is still up.
        if (m_store) *GameStoreData::Instance() = *m_store;
        RunScreensFixture::TearDown();
    }
    /// The pass as the shipped game has it, with `levels` levels of 100 seconds each.
    void Pass(int levels) {
        auto store = GameStoreData::Instance();
        // Copied on the first call only. A test that calls Pass twice would otherwise save its own
        // altered store and restore that.
        if (!m_store) m_store = std::make_unique<GameStoreData>(*store);
        store->PassData.resize(static_cast<size_t>(levels));
        // PassMaxEX is the total over all levels, not the size of one: 10 levels give 1000, and 0
        // levels give 0.
        store->PassMaxEX = 100.0f * static_cast<float>(levels);
    }
    static void PassSwitch(bool on) {
        // Changes a copy and sets it back, so the other settings keep their values.
        ClientStaticConfig config = ClientStaticConfig::Instance();
        config.PassDataSwitch = on;
        ClientStaticConfig::SetInstance(config);
    }
    platform::GameObject* View() {
        platform::GameObject* view = platform::ui::ViewAssets::Instantiate("UIGameFinish");
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value. The following step lets the new view run a frame before the test looks at it.
        EXPECT_NE(view, nullptr);
        Step();
        return view;
    }
    UIGameReward* Lottery(int collected) {
        // Must be set before the overlay opens, as the bar and the reward text start from the
        // saved count.
        Save().state.DiamondCollect = collected;
        return Overlay<UIGameReward>(MenuType::UIGameReward);
    }

private:
    std::unique_ptr<GameStoreData> m_store;
};

TEST_F(SceneBoundPanels, WithThePassSwitchOffTheSettlementTakesItselfAwayAndChangesNothing) {
    PassSwitch(false);
    Save().state.PassLevel = 3;
    Save().state.CurrentPassEx = 240;
    // A non-zero time makes the check meaningful: with the pass on, 150 seconds would raise the
    // experience from 240 to 390.
    RunHooks::Get().GameCombatTime = [] { return 150.0f; };
    platform::GameObject* view = View();
    EXPECT_FALSE(Shown(view->transform(), "Settlement"));
    EXPECT_EQ(Save().state.PassLevel, 3);
    EXPECT_EQ(Save().state.CurrentPassEx, 240);
}

// One second of combat is one point of experience, so 240 + 150 = 390. With 100 points a level,
// level 3 spans 200 to 300 and level 4 spans 300 to 400, which puts 240 at 40 % of level 3 and 390
// at 90 % of level 4.
TEST_F(SceneBoundPanels, TheSettlementTurnsCombatTimeIntoPassLevelsAndFillsTheBarLevelByLevel) {
    PassSwitch(true);
    Pass(10);
    Save().state.PassLevel = 3;
    Save().state.CurrentPassEx = 240;  // 40 % into level 3
    RunHooks::Get().GameCombatTime = [] { return 150.0f; };  // 1.5 levels
    platform::GameObject* view = View();
    auto* panel = view->GetComponentInChildren<UISettlement>();
    ASSERT_NE(panel, nullptr);
    // The save already holds the final result while the labels and the bar still show the old
    // level; the animation only catches up with it.
    EXPECT_EQ(Save().state.PassLevel, 4);  // 1.9 levels gained count as one
    EXPECT_EQ(Save().state.CurrentPassEx, 390);
    EXPECT_EQ(TextOf(panel, "LvTextLeft"), "LV.3");
    EXPECT_FLOAT_EQ(panel->SliderValue->fillAmount(), 0.4f);

    StepSeconds(1.4);  // opened, then filled to the end of level 3
    EXPECT_EQ(panel->LevelUpTip->color, platform::Color::white());
    EXPECT_EQ(TextOf(panel, "LvTextLeft"), "LV.4");
    EXPECT_EQ(TextOf(panel, "LvTextRight"), "LV.5");
    StepSeconds(1.2);  // then to 90 % of level 4, where the tip shows and the panel stays
    EXPECT_NEAR(panel->SliderValue->fillAmount(), 0.9f, 1e-4);
    EXPECT_EQ(panel->TipObject->color, (platform::Color{0, 1, 1, 1}));
    EXPECT_EQ(panel->Background->anchoredPosition(), (platform::Vector2{0, 0}));
    // Well past the closing wait of the maximum-level case, the content must still be near full
    // size.
    StepSeconds(4);
    EXPECT_GT(panel->Content->transform()->localScale().x, 0.5f);
}

// With 0 levels there is nothing to climb, and with 10 levels a PassLevel of 10 is the last one.
// Both count as maximum level: the level stays at 10, and 1000 + 75.5 is stored as 1075, the
// fraction dropped.
TEST_F(SceneBoundPanels, APassWithoutLevelsOrAtItsLastLevelOnlyAddsExperienceAndCloses) {
    PassSwitch(true);
    for (int levels : {0, 10}) {
        SCOPED_TRACE(levels);
        // Each round needs a fresh battle scene, so that the panel found below is not the one left
        // by the round before.
        ReturnToBattle();
        Pass(levels);
        Save().state.PassLevel = 10;
        Save().state.CurrentPassEx = 1000;
        RunHooks::Get().GameCombatTime = [] { return 75.5f; };
        platform::GameObject* view = View();
        auto* panel = view->GetComponentInChildren<UISettlement>();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->m_IsMaxLevel);
        EXPECT_EQ(Save().state.PassLevel, 10);
        EXPECT_EQ(Save().state.CurrentPassEx, 1075);
        StepSeconds(0.5);
        EXPECT_EQ(TextOf(panel, "LvTextLeft"), "LV.Max");
        EXPECT_FLOAT_EQ(panel->SliderValue->fillAmount(), 1.0f);
        StepSeconds(3.5);  // the closing wait, then the panel shrinks away
        EXPECT_LT(panel->Content->transform()->localScale().x, 0.01f);
    }
}

TEST_F(SceneBoundPanels, TheEndOfRunPanelNamesTheRunAndItsButtonsLeaveRetryOrShare) {
    // The value 2 comes back at the end of the test as the entry that the back button adds to
    // `ads`.
    ClientStaticConfig config = ClientStaticConfig::Instance();
    config.EnableBackToGameloginAD = 2;
    ClientStaticConfig::SetInstance(config);
    int shares = 0;
    // Counts only calls that pass true, so a share without the video flag would fail the check
    // below.
    RunScreensLink::Get().StarkShare = [&shares](bool video) { shares += video ? 1 : 0; };
    const std::string difficulty = ExtensionsStatic::GetTranslation(Difficulty().ItemName);

    gameWon = true;
    platform::GameObject* view = View();
    auto* panel = view->GetComponentInChildren<UIGameFinish>();
    EXPECT_EQ(TextOf(panel, "TitleText"), ExtensionsStatic::GetTranslation("Txt_GameUI_Tip_RunWon") + " - " + difficulty);
    EXPECT_EQ(events.back(), "GameWin:Single_Normal_Normal");
    EXPECT_TRUE(Shown(panel, "BtnReTry"));
    EXPECT_FALSE(Shown(panel, "DYShareBtn"));
    ASSERT_NE(panel->Figure(), nullptr);
    EXPECT_EQ(panel->Figure()->animation().lastAnimationName(), "Win_Hand");
    EXPECT_TRUE(panel->AttributesPage != nullptr);
    EXPECT_TRUE(Tap(panel, "BtnShare"));
    EXPECT_EQ(shares, 1);

    // The same panel is shown again with the opposite outcome, so ShowPage has to rewrite the
    // title and raise its event anew.
    gameWon = false;
    // The wave counter starts at zero while the title counts from one, hence 4 is shown as "5/20".
    RunData::GameWave = 4;
    panel->ShowPage();
    EXPECT_EQ(TextOf(panel, "TitleText"),
              ExtensionsStatic::GetTranslation("Txt_GameUI_RunLost") + " - " + difficulty + " 5/20 ");
    EXPECT_EQ(events.back(), "GameFail:Single_Normal_Normal");
    EXPECT_TRUE(Tap(panel, "BtnReTry"));
    EXPECT_EQ(retries, 1);
    // The retry is counted at once, but the scene change needs time to finish.
    StepSeconds(2);
    EXPECT_EQ(SceneName(), "GameLevel");

    // In cooperation mode the retry button is hidden, so this view can only be left through the
    // back button.
    ServerGameConfig::ins().mGameMode = ServerGameConfig::GameMode::Cooperation;
    view = View();
    panel = view->GetComponentInChildren<UIGameFinish>();
    EXPECT_FALSE(Shown(panel, "BtnReTry"));
    // Drops entries from the earlier steps, so the last check sees only what BtnBack adds.
    ads.clear();
    EXPECT_TRUE(Tap(panel, "BtnBack"));
    StepSeconds(2);
    EXPECT_EQ(SceneName(), "Menu");
    EXPECT_EQ(ads, (std::vector<int>{2}));
}

// The sign of the position does not matter, only its distance from zero. The cases sit on both
// sides of each step: below 50 gives 5, below 115 gives 4, below 160 gives 3, below 215 gives 2,
// and from 215 on it is 1. A distance exactly on a step takes the lower multiplier.
TEST_F(SceneBoundPanels, TheLotteryMultiplierFallsWithTheCursorsDistanceAndIsNeverBelowOne) {
    const std::pair<float, int> cases[] = {{0, 5},     {49, 5},    {-50, 4}, {114, 4}, {115, 3}, {120, 3},
                                           {-159, 3}, {160, 2},   {214, 2}, {215, 1}, {-215, 1}};
    for (const auto& [x, multiplier] : cases) EXPECT_EQ(UIGameReward::GetMultiply(x), multiplier) << "at " << x;
}

TEST_F(SceneBoundPanels, DecliningTheLotteryGrantsTheCollectedDiamondsOnceAndTheRestGoesOn) {
    UIGameReward* lottery = Lottery(25);
    ASSERT_NE(lottery, nullptr);
    const int diamonds = Save().state.DiamondNumber;
    EXPECT_TRUE(Tap(lottery, "BtnLottery"));
    StepSeconds(1);
    EXPECT_TRUE(lottery->SweepRunning());
    EXPECT_EQ(TextOf(lottery, "RewardText"), "X25");
    // The decline button appears late: still hidden after one second, visible after three.
    EXPECT_FALSE(Shown(lottery, "NoThanks"));
    StepSeconds(2);
    EXPECT_TRUE(Shown(lottery, "NoThanks"));
    EXPECT_TRUE(Tap(lottery, "BtnNoThanks"));
    // A second decline right after the tap. The total must still rise by 25 and not by 50.
    lottery->GetReward(false);
    EXPECT_EQ(Save().state.DiamondNumber, diamonds + 25);
    EXPECT_EQ(Save().state.DiamondCollect, 0);
    StepSeconds(1);
    EXPECT_EQ(nextWaves, 1);
}

// At 120 the multiplier is 3, so 25 diamonds become 75. At 215 it is 1, so the player still gets
// the 25 collected.
TEST_F(SceneBoundPanels, TheAdGrantsTheAmountWhereTheCursorStoppedAndTheEdgeKeepsTheDiamonds) {
    for (const auto& [x, multiplier] : {std::pair{120.0f, 3}, std::pair{215.0f, 1}}) {
        SCOPED_TRACE(x);
        ReturnToBattle();
        UIGameReward* lottery = Lottery(25);
        ASSERT_NE(lottery, nullptr);
        lottery->ShowLottery();
        StepSeconds(0.7);
        // Read anew in each round, so the checks measure the gain of this round alone.
        const int diamonds = Save().state.DiamondNumber;
        // Placed by hand directly before the tap with no step between, so the running sweep cannot
        // move the cursor away from the tested position.
        lottery->Cursor->SetAnchoredPosition({x, UIGameReward::CURSOR_Y});
        EXPECT_TRUE(Tap(lottery, "BtnAD"));
        EXPECT_FALSE(lottery->SweepRunning());
        EXPECT_EQ(Save().state.DiamondNumber, diamonds + multiplier * 25);
        EXPECT_EQ(TextOf(lottery, "TipDiamondValue"), "X" + std::to_string(multiplier * 25));
        lottery->GetReward(false);  // the decline button after the ad grants nothing more
        EXPECT_EQ(Save().state.DiamondNumber, diamonds + multiplier * 25);
        StepSeconds(2.5);
        EXPECT_EQ(nextWaves, 1);
        // The counter belongs to the fixture and would otherwise reach 2 in the second round.
        nextWaves = 0;
    }
}

TEST_F(SceneBoundPanels, AFailedAdKeepsTheLotteryOpenForTheDecline) {
    adSucceeds = false;
    UIGameReward* lottery = Lottery(20);
    lottery->ShowLottery();
    StepSeconds(0.7);
    const int diamonds = Save().state.DiamondNumber;
    // Zero is the best position, worth five times. A wrongly applied multiplier would therefore
    // show as 100 diamonds instead of 20.
    lottery->Cursor->SetAnchoredPosition({0, UIGameReward::CURSOR_Y});
    lottery->LookAD();
    EXPECT_EQ(Save().state.DiamondNumber, diamonds);
    lottery->GetReward(false);  // declined after all: the diamonds collected, not five times them
    EXPECT_EQ(Save().state.DiamondNumber, diamonds + 20);
}

// The bar is full at 20 diamonds, so 10 fill half of it. Below full, ShowLottery skips the lottery
// and moves on to the queued pick; once full, it opens the lottery.
TEST_F(SceneBoundPanels, ABarNotYetFullGoesStraightOnAndACollectionFillingItGlows) {
    UIGameReward* lottery = Lottery(10);
    ASSERT_NE(lottery, nullptr);
    EXPECT_FLOAT_EQ(lottery->SliderImage->fillAmount(), 0.5f);
    pending = {3};
    platform::LogCapture log;
    lottery->ShowLottery();
    Step(3);
    EXPECT_EQ(nextWaves, 0) << "the queued pick comes before the next wave";
    EXPECT_TRUE(mgr->IsOverlayMenu(MenuType::MenuSelectProp));

    // Adds to the collected count rather than setting it: 10 + 10 = 20. Reaching the limit exactly
    // is enough to set m_IsOverFlow and start the glow.
    lottery->UpdateSlider(10);
    EXPECT_EQ(Save().state.DiamondCollect, 20);
    EXPECT_TRUE(lottery->m_IsOverFlow);
    StepSeconds(0.35);
    EXPECT_GT(lottery->BarShadow->effectDistance.x, 0.1f);
    lottery->ShowLottery();
    StepSeconds(0.7);
    // Taking the reward ends the full state too, so the shadow must return to zero distance and
    // not stay where the glow left it.
    lottery->GetReward(false);
    EXPECT_EQ(lottery->BarShadow->effectDistance, (platform::Vector2{0, 0}));
    EXPECT_FALSE(lottery->m_IsOverFlow);
}

} // namespace
} // namespace bagfire

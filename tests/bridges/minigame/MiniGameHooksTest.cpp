/*
 * Exercises the mini-game bridge calls, which are largely static, then the score panel and the
 * rank menu on real game objects. Callbacks append to local vectors, so a check sees whether a
 * call answered, how often and with what. The score panel takes its inputs from shared run state,
 * namely the current run, difficulty and wave, so the test that sets them puts them back before it
 * ends. The rank menu test opens a scene through its fixture and follows the menu through opening,
 * closing and showing again.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../BridgesTestSupport.h"
#include "bridges/device/DeviceInfo.h"
#include "bridges/minigame/DYMgr.h"
#include "bridges/minigame/WXReport.h"
#include "bridges/minigame/WXShare.h"
#include "bridges/minigame/WeChatRank.h"
#include "bridges/minigame/WeChatTool.h"
#include "data/content/CharacterCard.h"
#include "data/content/DifficultyCard.h"
#include "data/save/Prefs.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "run/RunData.h"

using namespace bagfire;
using namespace bagfire::platform;

TEST(DouyinHooks, TheSidebarIsNeverAvailableAndSaysSoAtOnce) {
    std::vector<bool> answers;
    DYMgr::CheckDYSceneCanUse([&](bool usable) { answers.push_back(usable); });
    ASSERT_EQ(answers, std::vector<bool>{false}) << "answered before the call returned";
    DYMgr::CheckDYSceneCanUse({});  // no callback: nothing to call
    DYMgr::NavigateToScene([&](bool moved) { answers.push_back(moved); });
    // One entry is still the first answer, so neither the empty callback nor the navigation added
    // another.
    EXPECT_EQ(answers.size(), 1u) << "navigation never calls back";
    EXPECT_FALSE(DYMgr::CheckIsSibeBarInGame());
    DYMgr::StopRecord();
    DYMgr::StarkShare(true);
    DYMgr::CreateShortcut();
}

TEST(DouyinHooks, RecordingWritesItsLineOnIosOnly) {
    for (const char* system : {"iOS 17.2", "Android OS 13 / API-33", "Linux 6.1"}) {
        SCOPED_TRACE(system);
        // The lambda copies the pointer, which refers to a string literal, so the getter stays
        // valid after this pass of the loop.
        DeviceInfo::SetOperatingSystem([system] { return std::string(system); });
        LogCapture log;
        DYMgr::StartRecord();
        // The prefix test picks the expected count: "iOS 17.2" has "iOS" at position 0 and expects
        // one line, while the other two do not contain it and expect none.
        EXPECT_EQ(log.Lines().size(), std::string(system).find("iOS") == 0 ? 1u : 0u);
        if (!log.Lines().empty()) {
            EXPECT_EQ(log.Lines()[0].text, "StartRecord  System is IOS..............");
        }
    }
}

TEST(DouyinHooks, TheShowNoticeTellsTheListenerWhetherTheSidebarOpenedTheGame) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> param;
        bool fromSidebar;
    };
    // Either key with its sidebar value is enough by itself, and other values or an empty map
    // count as a normal start.
    const std::vector<Case> cases = {
        {"home page", {{"launchFrom", "homepage"}}, true},
        {"sidebar card", {{"location", "sidebar_card"}}, true},
        {"both", {{"launchFrom", "homepage"}, {"location", "sidebar_card"}}, true},
        {"elsewhere", {{"launchFrom", "search"}, {"location", "feed"}}, false},
        {"nothing said", {}, false},
    };
    std::vector<bool> heard;
    DYMgr::SetListener([&](bool sidebar) { heard.push_back(sidebar); }, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so a size of one below means exactly one call for this notice.
        heard.clear();
        DYMgr::OnShowOneParam(c.param);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0], c.fromSidebar);
    }
    // The battle page clears its listener with the same call; the flag is not what counts.
    DYMgr::SetListener({}, true);
    heard.clear();
    // This parameter gave the listener true above, so silence here can only come from the cleared
    // listener.
    DYMgr::OnShowOneParam({{"launchFrom", "homepage"}});
    EXPECT_TRUE(heard.empty());
}

TEST(WeChatHooks, ShareAndRankDoNothingAndTheLocalScoreIsTheStoredOne) {
    int runs = 0;
    WXShare share;
    share.Init(3, [&] { ++runs; });
    share.OnClickShare();
    EXPECT_EQ(runs, 0) << "the action is not kept";
    WeChatTool::WeChatShare();
    WeChatTool::ReportRank(999);
    // Still 0 after 999 was reported, so reporting a rank does not store it as the local score.
    EXPECT_EQ(WeChatTool::GetLocalScore(), 0);
    prefs::SetInt(WeChatTool::ScoreKey, 4200);
    EXPECT_EQ(WeChatTool::GetLocalScore(), 4200);
}

TEST(WeChatHooks, TheReportScoreFollowsDifficultyWaveAndCharacter) {
    struct Case {
        int card;
        int level;
        int wave;
        int score;
    };
    // The rows fit 100 * (level + 1) * (wave + 1), with four fifths of that for cards 1030 and
    // 1018. Card 1001 at level 1, wave 2 gives 100 * 2 * 3 = 600; card 1030 at level 3, wave 6
    // gives 2800 * 0.8 = 2240.
    for (const Case& c : std::vector<Case>{{1001, 1, 2, 600},
                                           {1030, 0, 0, 80},
                                           {1018, 2, 4, 1200},
                                           {1030, 3, 6, 2240},
                                           {1001, 0, 0, 100}}) {
        EXPECT_EQ(WXReport::Score(c.card, c.level, c.wave), c.score) << c.card << " " << c.level << " " << c.wave;
    }

    RunData run;
    // The shared instance points at a local object, so it has to be cleared before this test
    // returns.
    RunData::SetIns(&run);
    run.CurrentCharacter = std::make_shared<CharacterCard>();
    run.CurrentCharacter->CardNumber = 1030;
    auto difficulty = std::make_shared<DifficultyCard>();
    difficulty->DifficultyLevel = 2;
    RunData::Difficulty = difficulty;
    RunData::GameWave = 4;
    auto* panelObject = GameObject::Create("Panel");
    // Starts hidden, so finding it active later shows that Init turned it on.
    panelObject->SetActive(false);
    auto* reportObject = GameObject::Create("Report");
    auto* report = reportObject->AddComponent<WXReport>();
    report->Panel = panelObject;
    report->ScoreTxt = reportObject->AddComponent<ui::Text>();
    // Card 1030 at level 2, wave 4 gives 100 * 3 * 5 * 0.8 = 1200, returned and written to the
    // text alike.
    EXPECT_EQ(report->Init(), 1200);
    EXPECT_EQ(report->ScoreTxt->text(), "1200");
    EXPECT_TRUE(panelObject->activeSelf());
    report->OnCloseBtnClick();
    EXPECT_FALSE(panelObject->activeSelf());
    RunData::SetIns(nullptr);
    RunData::Difficulty = nullptr;
    RunData::GameWave = 0;
}

// Adds nothing to the base fixture, which supplies the scene, the menu manager and the recorded
// events; it gives these tests their own suite name.
class WeChatRankMenu : public test::MenuScene {};

TEST_F(WeChatRankMenu, OpensAsAnOverlayAndItsCloseButtonHidesIt) {
    OpenScene("Menu");
    auto* rank = Overlay<WeChatRank>(MenuType::MenuWeChatRank);
    ASSERT_NE(rank, nullptr);
    EXPECT_TRUE(mgr->IsOverlayMenu(rank));
    EXPECT_NE(rank->RankBody, nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"OpenUI_MenuWeChatRank"});
    rank->ShowOpenData();
    EXPECT_NE(rank->CanvasScaler, nullptr);
    auto* close = ui::UIView::Of(rank)->Find<ui::Button>("BtnClose");
    ASSERT_NE(close, nullptr);
    close->Press();
    EXPECT_FALSE(mgr->IsOverlayMenu(rank));
    EXPECT_FALSE(rank->gameObject()->activeSelf());

    // The score panel's rank button shows the menu again and starts it.
    auto* report = GameObject::Create("Report")->AddComponent<WXReport>();
    report->WeChatRank = rank;
    // Emptied so that the comparison below sees only the second start, not the event from the
    // first opening.
    events.clear();
    report->OnRankClick();
    EXPECT_TRUE(rank->gameObject()->activeSelf());
    EXPECT_EQ(events, std::vector<std::string>{"OpenUI_MenuWeChatRank"});
}

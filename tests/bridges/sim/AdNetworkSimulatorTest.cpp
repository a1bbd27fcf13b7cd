// The desktop ad network stand-in: fill, delays, failures, silence and double answers on
// stepped time, and the ad panel a player sees and closes.
#include <gtest/gtest.h>

#include "bridges/BridgeTestWorld.h"
#include "bridges/sim/AdStandIn.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

// Drives the simulator through the same Java class calls the game makes, then reads back the
// messages it sent. Time passes only when a test calls Seconds() or steps a frame, so delays can
// be checked on both sides of their limit.
class Simulator : public test::BridgeWorld {
protected:
    AndroidJavaClass bridge{CSJRewardADMgrClass()};
    static const char* CSJRewardADMgrClass() { return "com.zdq.csjsdk.CSJAdBridge"; }

    void SetUp() override {
        BridgeWorld::SetUp();
        // The member was first built before the base SetUp ran, so the class is looked up again
        // now that the bridge world is in place.
        bridge = AndroidJavaClass(CSJRewardADMgrClass());
    }
    void LoadReward() { bridge.CallStatic("loadAd", "pos", 2, "1"); }
    bool ShowReward() { return bridge.CallStatic<bool>("showAd", ""); }
    /// A tap where a player would put a finger on the close button.
    static void TapClose(AdStandIn& panel) {
        const Vector2 point = ui::RectTransform::Of(panel.CloseButton())->worldRect().center();
        // The raycast must hit the button itself, or the tap would land on whatever covers it. A
        // failed ASSERT leaves only this helper, not the calling test.
        ASSERT_EQ(ui::EventSystem::Raycast(point), panel.CloseButton()->gameObject()) << "nothing lies over it";
        ui::EventSystem::Tap(point);
    }
    // Keeps the messages for one object and cuts off its name, so "CSJRewardADMgr.TTADLoadOk()"
    // becomes "TTADLoadOk()". Matching the dot as well keeps out objects whose longer names start
    // the same way.
    std::vector<std::string> Sent(const std::string& object = "CSJRewardADMgr") const {
        std::vector<std::string> out;
        for (const auto& s : csj->Sent())
            if (s.rfind(object + ".", 0) == 0) out.push_back(s.substr(object.size() + 1));
        return out;
    }
};

TEST_F(Simulator, LoadsAnswerAfterTheirDelayByFill) {
    struct Case {
        const char* name;
        bool fill;
        const char* failLoad;
        bool loaded;
        const char* answer;
    };
    const Case cases[] = {
        {"fill", true, "", true, "TTADLoadOk()"},
        {"no fill", false, "", false, "TTADLoadFail(no fill)"},
        {"failure", true, "network error 40021", false, "TTADLoadFail(network error 40021)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh world, so no cached ad or message carries over. The class handle
        // and the behaviour reference have to be taken again afterwards.
        ResetAll();
        BridgeWorld::SetUp();
        bridge = AndroidJavaClass(CSJRewardADMgrClass());
        AdSimBehaviour& b = csj->Behaviour("reward");
        b.fill = c.fill;
        b.failLoad = c.failLoad;
        b.loadSeconds = 2.0;
        LoadReward();
        // The delay is 2.0 seconds: 1.9 is just short of it, and the next 0.2 reach 2.1.
        Seconds(1.9);
        EXPECT_TRUE(Sent().empty()) << "nothing before the delay";
        EXPECT_FALSE(bridge.CallStatic<bool>("hasCachedFinished"));
        Seconds(0.2);
        EXPECT_EQ(Sent(), std::vector<std::string>{c.answer});
        EXPECT_EQ(bridge.CallStatic<bool>("hasCachedFinished"), c.loaded);
    }
}

TEST_F(Simulator, AShownRewardedAdCountsDownCompletesAndCloses) {
    LoadReward();
    Seconds(0.2);
    EXPECT_TRUE(ShowReward());
    EXPECT_FALSE(ShowReward()) << "one ad at a time";
    EXPECT_FALSE(csj->IsLoaded("reward")) << "the shown ad is used up";
    // Long enough for the show message but not for the end of the ad; the next second brings
    // completion and then the close.
    Seconds(0.6);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"TTADLoadOk()", "TTADVideoShow()"}));
    Seconds(1.0);
    EXPECT_EQ(Sent().back(), "TTADVideoClose()");
    EXPECT_EQ(Sent()[2], "TTADVideoComplete()");
    EXPECT_FALSE(csj->IsShowing("reward"));
}

TEST_F(Simulator, NeverAnsweringAndAnsweringTwice) {
    csj->Behaviour("reward").neverAnswers = true;
    LoadReward();
    Seconds(0.3);
    EXPECT_TRUE(bridge.CallStatic<bool>("hasCachedFinished")) << "the ad is there, the SDK just never says so";
    EXPECT_TRUE(ShowReward());
    // Ample time for the ad to run and go away unannounced, which leaves room for the next load
    // and an empty message list.
    Seconds(5);
    EXPECT_TRUE(Sent().empty());

    // Replaces the whole behaviour, which also switches neverAnswers off again.
    csj->Behaviour("reward") = test::QuickAds();
    csj->Behaviour("reward").answerTwice = true;
    LoadReward();
    Seconds(0.3);
    ShowReward();
    Seconds(2);
    // Each message is repeated before the next stage begins, so the doubles arrive as pairs and
    // not as a second full round.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"TTADLoadOk()", "TTADLoadOk()", "TTADVideoShow()", "TTADVideoShow()",
                                                "TTADVideoComplete()", "TTADVideoComplete()", "TTADVideoClose()",
                                                "TTADVideoClose()"}));
}

TEST_F(Simulator, ThePanelShowsTheAdAndItsCloseButtonEndsItEarly) {
    // Without a presenter the ads run with no panel; the tests that look at one set it themselves.
    AdNetworkSimulator::SetPresenter(&AdStandIn::Present);
    AdSimBehaviour& b = csj->Behaviour("reward");
    b.watchSeconds = 5;
    b.autoClose = false;  // in a window the player closes the ad
    LoadReward();
    Seconds(0.2);
    ShowReward();
    // Only a moment into the five-second countdown, so the tap below counts as a skip.
    Seconds(0.3);
    AdStandIn* panel = AdStandIn::Current();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject()->scene().name(), "DontDestroyOnLoad") << "shown over any scene";
    EXPECT_NE(panel->CountdownText().find('5'), std::string::npos) << panel->CountdownText();
    ASSERT_NE(panel->CloseButton(), nullptr);
    TapClose(*panel);
    Engine::Step();
    EXPECT_EQ(AdStandIn::Current(), nullptr);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"TTADLoadOk()", "TTADVideoShow()", "TTADVideoSkip()", "TTADVideoClose()"}))
        << "closed early: no completion";

    LoadReward();
    Seconds(0.2);
    ShowReward();
    // Six seconds outlast the five-second countdown, so completion is sent. The behaviour set
    // above still applies, and with autoClose off the panel stays up.
    Seconds(6);
    // Fetched again, because the earlier pointer belonged to the panel that was closed.
    panel = AdStandIn::Current();
    ASSERT_NE(panel, nullptr) << "it waits for the player after the countdown";
    EXPECT_TRUE(panel->Showing().completed());
    EXPECT_EQ(Sent().back(), "TTADVideoComplete()");
    TapClose(*panel);
    Engine::Step();
    EXPECT_EQ(Sent().back(), "TTADVideoClose()");
}

TEST_F(Simulator, BannersStayUntilTheGameOrThePlayerClosesThem) {
    AdNetworkSimulator::SetPresenter(&AdStandIn::Present);
    AndroidJavaClass csjBridge(CSJRewardADMgrClass());
    csjBridge.CallStatic("loadBanner", "banner-pos");
    Seconds(0.2);
    EXPECT_TRUE(csjBridge.CallStatic<bool>("showBanner"));
    // A banner has no countdown that ends it, so it is still up after ten seconds.
    Seconds(10);
    ASSERT_NE(AdStandIn::Current(), nullptr);
    EXPECT_EQ(AdStandIn::Current()->Showing().kind, AdSimKind::Banner);
    csjBridge.CallStatic("closeBanner");
    Engine::Step();
    EXPECT_EQ(AdStandIn::Current(), nullptr);
    // Banner messages go to their own object name, so the default filter for the rewarded ad would
    // miss them.
    EXPECT_EQ(Sent("CSJBannerADMgr"), (std::vector<std::string>{"OnADLoadOk()", "OnADShow()"}))
        << "the game took it down: the SDK says nothing";
}

TEST_F(Simulator, ALoadAndShowSlotLoadsFirst) {
    // Uses a simulator of its own with a single slot. The slot names no load method, since showing
    // does the loading, and it gives the message name for each stage.
    auto sim = AdNetworkSimulator::Make("com.example.LoadAndShow");
    sim->AddSlot({.name = "video", .objectName = "Video", .kind = AdSimKind::Reward, .show = "loadAndShow",
                  .showLoadsFirst = true, .onLoadOk = "OnLoaded", .onShow = "OnShown", .onComplete = "OnDone",
                  .onClose = "OnClosed"});
    sim->SetAllBehaviours(test::QuickAds());
    // The class has to be registered before the next line looks it up by name.
    AndroidBridge::RegisterClass(sim);
    // The call returns true before anything is loaded; loading, showing and closing all follow
    // during the two seconds below.
    EXPECT_TRUE(AndroidJavaClass("com.example.LoadAndShow").CallStatic<bool>("loadAndShow"));
    Seconds(2);
    // Read straight from the simulator, so the messages keep their object name in front.
    EXPECT_EQ(sim->Sent(), (std::vector<std::string>{"Video.OnLoaded()", "Video.OnShown()", "Video.OnDone()",
                                                     "Video.OnClosed()"}));
}

} // namespace

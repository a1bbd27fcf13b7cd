// The game-facing ad operations: style codes and cool-downs, the order walk, rewarded
// completion counted once, the free-ad switch, requests that end (failure, time-out),
// the banner gate and the analytics step events.
#include <gtest/gtest.h>

#include "bridges/BridgeTestWorld.h"
#include "bridges/ads/AdMgrHelper.h"
#include "bridges/ads/csj/CSJRewardADMgr.h"
#include "bridges/analytics/AnalyticsASDKHost.h"
#include "framework/events/EventHelper.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/PlayerPrefs.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

// Follows requests from AdMgrHelper::ShowAD down to the bridge and back. ShowAD weighs the style
// code, the waiting times and the configuration, then asks an adapter from the configured order to
// show; the events that the registry raises later end the request and run its callbacks. One
// request is pending at a time, held with the stamps as shared state of AdMgrHelper, and
// clockSeconds moves the clock those stamps are taken from. SetUp has to let the first load
// finish, or a rewarded request would find no ad. Each step of an ad also reaches the analytics
// simulator as a named event.
class AdHelper : public test::BridgeWorld {
protected:
    std::shared_ptr<JavaClassSimulator> analytics;
    // The first three are raised by the callbacks that ShowReward passes, notices by the global
    // onWatchRewardAD event.
    int successes = 0, failures = 0, shows = 0, notices = 0;
    // onWatchRewardAD outlives the fixture while its handler captures this, so the handler is tied
    // to this lifetime object.
    ListenerLifetime owner;

    // The order matters: the analytics class is registered before its host component is made, and
    // the configuration and the registry are in place before InitSDK starts the first load.
    void SetUp() override {
        BridgeWorld::SetUp();
        analytics = DesktopSimulators::MakeAnalyticsA();
        AndroidBridge::RegisterClass(analytics);
        GameObject::Create("AnalyticsASDKHost")->AddComponent<AnalyticsASDKHost>();
        StartRegistry();
        Config([](ClientStaticConfig& c) { c.OrderADReward = {"CSJ"}; });
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its adapter.
        ASSERT_TRUE(registry->InitSDK(R"({"CSJRewardADMgr": {"SetAPPKEY": "a", "SetPOSID": "p"}})"));
        Seconds(0.3);  // the first load answers
        EventHelper::onWatchRewardAD += Callback<>::Owned(owner, "notice", [this] { ++notices; });
    }

    // Style code 3 is served from OrderADReward. The result tells only whether the request was
    // taken on; how it ended shows in the counters.
    bool ShowReward() {
        return AdMgrHelper::ShowAD(3, [this] { ++successes; }, [this] { ++failures; }, [this] { ++shows; });
    }

    /// The analytics event names service A received, in order.
    std::vector<std::string> Reported() const {
        std::vector<std::string> names;
        for (const auto& call : analytics->Calls())
            if (call.method == "onEvent") names.push_back(call.args[0].As<std::string>());
        return names;
    }
    // Asks only whether the name occurred, not how often or when.
    bool Reported(const std::string& name) const {
        const auto names = Reported();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

TEST_F(AdHelper, ARewardedAdCompletesOnceAndIsCounted) {
    csj->Behaviour("reward").answerTwice = true;  // a network that reports everything twice
    ASSERT_TRUE(ShowReward());
    EXPECT_TRUE(AdMgrHelper::AdPlaying);
    // Early enough that the show has been reported but the ad is still running.
    Seconds(0.3);
    EXPECT_EQ(shows, 1);
    Seconds(2.0);
    // Every answer arrives twice, yet the first completion ends the request, so the callback, the
    // notice and the stored totals stay at 1.
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalAd"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("WatchRewardProgress"), 1);
    EXPECT_FALSE(AdMgrHelper::AdPlaying);
    EXPECT_EQ(AdMgrHelper::PendingCode(), EADSDKType::None);
    for (const char* step : {"Request", "Show", "Complete", "Close"})
        EXPECT_TRUE(Reported(std::string("ev_ADReward_CSJReward_") + step)) << step;
}

TEST_F(AdHelper, StyleCodesOutsideOneToSixShowNothing) {
    // TestAD lifts the waiting times, so both values are tried to show that it does not lift the
    // check of the style code.
    for (int testAd : {0, 1}) {
        Config([testAd](ClientStaticConfig& c) { c.TestAD = testAd; });
        for (int type : {0, 7, -1}) {
            EXPECT_FALSE(AdMgrHelper::ShowAD(type, [this] { ++successes; }, [this] { ++failures; }, nullptr))
                << type << " with TestAD " << testAd;
        }
    }
    // Gives a late callback or show time to appear before the counts are read.
    Seconds(2.0);
    EXPECT_EQ(successes + failures, 0);
    EXPECT_EQ(csj->CallCount("showAd"), 0);
}

TEST_F(AdHelper, CoolDownsCountFromTheirLastPassOnTheTrustedClock) {
    Config([](ClientStaticConfig& c) {
        c.MetaFullScreenADInterval = 60;
        c.MetaInterADInterval = 40;
        c.MetaNativeADInterval = 20;
    });
    // The zero point of every offset in the table. Init has to run before the clock moves, so that
    // all stamps equal this value.
    const int64_t start = clockSeconds;
    AdMgrHelper::Init();  // the stamps are taken at first use
    struct Step {
        int64_t at;
        int type;
        bool passes;
    };
    // Type 2 waits 60 s: 60 passes and becomes the new stamp, so 90 is only 30 s later and fails,
    // and 120 passes. Type 4 waits 40 s: after the pass at 40, 79 is one second short. Type 6
    // waits 20 s: 39 comes 19 s after the pass at 20, and 40 completes the 20.
    const Step steps[] = {
        {0, 2, false}, {30, 2, false}, {60, 2, true}, {90, 2, false}, {120, 2, true},
        {39, 4, false}, {40, 4, true}, {79, 4, false},
        {20, 6, true}, {39, 6, false}, {40, 6, true},
    };
    for (const Step& s : steps) {
        // The clock is set, not advanced, and jumps back from 120 to 39 between styles. That works
        // because each style is measured against its own stamp.
        clockSeconds = start + s.at;
        const auto before = AdMgrHelper::Stamps();
        AdMgrHelper::ShowAD(s.type, nullptr, nullptr, nullptr);
        const auto after = AdMgrHelper::Stamps();
        // The stamp is the witness, as ShowAD's answer also depends on whether a network has an
        // ad. A pass moves it to the present second, a refusal leaves it alone.
        const int64_t stamp = s.type == 2 ? after.timeFullStamp : s.type == 4 ? after.timeInterStamp : after.timeNativeStamp;
        const int64_t was = s.type == 2 ? before.timeFullStamp : s.type == 4 ? before.timeInterStamp : before.timeNativeStamp;
        EXPECT_EQ(stamp, s.passes ? clockSeconds : was) << "type " << s.type << " at +" << s.at;
    }
    // With TestAD nothing waits and no stamp moves.
    Config([](ClientStaticConfig& c) { c.TestAD = 1; });
    const auto before = AdMgrHelper::Stamps();
    clockSeconds = start + 121;
    AdMgrHelper::ShowAD(2, nullptr, nullptr, nullptr);
    EXPECT_EQ(AdMgrHelper::Stamps().timeFullStamp, before.timeFullStamp);
}

TEST_F(AdHelper, TheOrderWalkStopsAtTheFirstNetworkTheStyleKnows) {
    // Puts an unknown name and a lower-case spelling before CSJ, and GDT behind it. CSJ has no ad
    // ready, but the walk ends there all the same and does not fall through to GDT.
    Config([](ClientStaticConfig& c) { c.OrderADReward = {"NoSuchNetwork", "csj", "CSJ", "GDT"}; });
    // Set before the ad below is used up, so that its reload takes 5 s and is still under way
    // after the 2 s that follow.
    csj->Behaviour("reward").loadSeconds = 5;
    CSJRewardADMgr::Instance()->ADShow();  // takes the loaded ad away: nothing is ready now
    Seconds(2.0);
    // Drops the reload of the finished ad from the record; the one load counted below is then the
    // one the walk asked for.
    csj->ClearCalls();
    LogCapture log;
    EXPECT_FALSE(ShowReward());
    EXPECT_EQ(csj->CallCount("showAd"), 0);
    ASSERT_EQ(csj->CallCount("loadAd"), 1) << "the CSJ adapter is asked to load";
    const std::string userId = (*csj->LastArgs("loadAd"))[2].As<std::string>();
    // Throws, and so fails the test, if the id does not begin with a number.
    const int id = std::stoi(userId);
    EXPECT_GE(id, 1);
    EXPECT_LE(id, 9999999);
    EXPECT_FALSE(log.Contains("GDT")) << "the walk ended at CSJ";
    EXPECT_FALSE(AdMgrHelper::AdPlaying);
    // The request answered false: nothing calls it back later.
    registry->TriggerADComplete(EADSDKType::CSJReward, "");
    EXPECT_EQ(successes + failures + shows, 0);
}

TEST_F(AdHelper, DisabledStylesAndEmptyOrdersShowNothing) {
    Config([](ClientStaticConfig& c) { c.EnableADReward = false; });
    EXPECT_FALSE(ShowReward());
    // The style is switched on again, so that the empty order alone is the reason for the second
    // refusal.
    Config([](ClientStaticConfig& c) {
        c.EnableADReward = true;
        c.OrderADReward.clear();
    });
    EXPECT_FALSE(ShowReward());
    EXPECT_EQ(csj->CallCount("showAd"), 0);
}

TEST_F(AdHelper, OnlyTheNetworkAskedToShowEndsTheRequest) {
    ASSERT_TRUE(ShowReward());
    // Background work of other networks while the rewarded ad plays.
    registry->TriggerADLoadFail(EADSDKType::GADBanner, "retry failed");
    registry->TriggerADComplete(EADSDKType::CSJFullscreen, "");
    registry->TriggerADClose(EADSDKType::DYBanner, "");
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(AdMgrHelper::AdPlaying);
    EXPECT_EQ(AdMgrHelper::PendingCode(), EADSDKType::CSJReward);
    Seconds(2.0);
    EXPECT_EQ(successes, 1) << "the reward still comes";

    // The completed ad was reloaded within the two seconds above; the second request depends on
    // that.
    ASSERT_TRUE(CSJRewardADMgr::Instance()->HasCached());
    ASSERT_TRUE(ShowReward());
    registry->TriggerADLoadFail(EADSDKType::CSJReward, "show failed");
    // The first failure has already ended the request, so this one finds nothing to call and
    // failures stays at 1.
    registry->TriggerADLoadFail(EADSDKType::CSJReward, "again");
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(AdMgrHelper::AdPlaying);
    // The simulator is still playing the ad whose request was ended, so its completion arrives in
    // this time and has to be ignored.
    Seconds(2.0);
    EXPECT_EQ(successes, 1) << "a failed request grants nothing";
}

TEST_F(AdHelper, AShowThatNoEventAnswersFailsAfterThirtySeconds) {
    csj->Behaviour("reward").neverAnswers = true;
    ASSERT_TRUE(ShowReward());
    LogCapture log;
    // Half a second short of the 30 s limit; the next step takes the total to 30.5 s.
    Seconds(29.5);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(AdMgrHelper::AdPlaying);
    Seconds(1.0);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(AdMgrHelper::AdPlaying);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "did not answer its show within 30 s"));
    // The time-out has cleared the pending request, so a completion that arrives now has no
    // callback left to run.
    registry->TriggerADComplete(EADSDKType::CSJReward, "late");
    EXPECT_EQ(successes, 0) << "a late answer grants nothing";
}

TEST_F(AdHelper, AnAnsweredShowIsNotTimedOut) {
    csj->Behaviour("reward").watchSeconds = 45;  // a long ad, watched to its end
    ASSERT_TRUE(ShowReward());
    // Past the 30 s limit but a second before the ad ends. The show event counts as the answer, so
    // the length of the ad itself is not limited.
    Seconds(44);
    EXPECT_EQ(failures, 0);
    Seconds(2);
    EXPECT_EQ(successes, 1);
}

TEST_F(AdHelper, FreeAdsCompleteAtOnceAndEndTheRequest) {
    // The style is switched off and its order emptied as well, which shows that free ads are
    // granted without regard to either.
    Config([](ClientStaticConfig& c) {
        c.EnableFreeAD = true;
        c.EnableADReward = false;
        c.OrderADReward.clear();
    });
    EXPECT_TRUE(ShowReward());
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalAd"), 1);
    EXPECT_FALSE(AdMgrHelper::AdPlaying) << "nothing is playing";
    // Analytics hears of a CSJReward completion although no network was asked.
    EXPECT_TRUE(Reported("ev_ADReward_CSJReward_Complete"));
    EXPECT_EQ(csj->CallCount("showAd"), 0);
}

TEST_F(AdHelper, ANewRequestReplacesTheCallbacksOfTheOneBefore) {
    int firstSuccess = 0;
    ASSERT_TRUE(AdMgrHelper::ShowAD(3, [&] { ++firstSuccess; }, nullptr, nullptr));
    // Being asked is enough: whether or not this request shows anything, it takes the place of the
    // stored callbacks, so the ad that is still playing finishes without calling firstSuccess.
    AdMgrHelper::ShowAD(2, nullptr, nullptr, nullptr);  // a forced ad asked meanwhile
    Seconds(2.0);
    EXPECT_EQ(firstSuccess, 0);
}

TEST_F(AdHelper, ASuccessCallbackMayStartTheNextRequest) {
    Config([](ClientStaticConfig& c) { c.EnableFreeAD = true; });
    int second = 0, secondFailures = 0;
    // With free ads ShowAD calls back before it returns, so the inner request starts and ends
    // inside the outer one's callback, and capturing the locals by reference is sound. Whatever
    // the outer request clears at its end must not touch what the inner one has set.
    ASSERT_TRUE(AdMgrHelper::ShowAD(3, [&] {
        ++successes;
        AdMgrHelper::ShowAD(3, [&] { ++second; }, [&] { ++secondFailures; }, nullptr);
    }, [this] { ++failures; }, nullptr));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(second, 1) << "the chained request was not dropped by the first one's end";
    EXPECT_EQ(failures + secondFailures, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalAd"), 2);
}

TEST_F(AdHelper, TheBannerGateReopensAfterItsIntervalAndASceneChange) {
    // The registry has to survive the scene changes, because it is used again to report the second
    // close.
    Object::DontDestroyOnLoad(registry->gameObject());
    SceneManager::RegisterScene("Other", 5, [](Scene) {});
    Config([](ClientStaticConfig& c) { c.MetaBannerADInterVal = 60; });
    const int64_t start = clockSeconds;
    AdMgrHelper::Init();
    EXPECT_FALSE(AdMgrHelper::Stamps().closeBanner);
    clockSeconds = start + 100;
    registry->TriggerADClose(EADSDKType::MetaAdBanner, "");  // long after the first use
    EXPECT_TRUE(AdMgrHelper::Stamps().closeBanner);
    clockSeconds = start + 101;
    AdMgrHelper::ShowAD(1, nullptr, nullptr, nullptr);
    EXPECT_TRUE(AdMgrHelper::Stamps().closeBanner) << "no scene change yet";
    SceneManager::LoadScene("Other");
    // The load takes effect with the frame, and only then is the scene change noted.
    Engine::Step();
    EXPECT_TRUE(AdMgrHelper::hadSwtichScene);
    AdMgrHelper::ShowAD(1, nullptr, nullptr, nullptr);
    EXPECT_FALSE(AdMgrHelper::Stamps().closeBanner);
    // One second after the close the gate opens: the 60 s were counted from the stamp at the
    // start, not from the close. Opening takes a new stamp at +101.
    EXPECT_EQ(AdMgrHelper::Stamps().timeBannerStamp, start + 101);

    clockSeconds = start + 120;
    registry->TriggerADClose(EADSDKType::MetaAdBanner, "");
    SceneManager::LoadScene("Other");
    Engine::Step();
    clockSeconds = start + 160;
    // 160 is 59 s after the stamp at 101, so the gate holds, and 161 completes the 60. Counted
    // from the close at 120 it would not open before 180.
    AdMgrHelper::ShowAD(1, nullptr, nullptr, nullptr);
    EXPECT_TRUE(AdMgrHelper::Stamps().closeBanner) << "the interval counts from the reopening";
    clockSeconds = start + 161;
    AdMgrHelper::ShowAD(1, nullptr, nullptr, nullptr);
    EXPECT_FALSE(AdMgrHelper::Stamps().closeBanner);
}

// A name is made of "ev_", a group for the style, the name of the code and the step. An empty name
// means the step is not reported, and this hangs on the code, not the style: CSJReward has a name
// and GADReward, also a rewarded ad, has none.
TEST_F(AdHelper, AdStepEventNames) {
    struct Case {
        EADSDKType code;
        const char* action;
        const char* name;
    };
    const Case cases[] = {
        {EADSDKType::CSJReward, "Complete", "ev_ADReward_CSJReward_Complete"},
        {EADSDKType::CSJFullscreen, "Skip", "ev_ADFullScreen_CSJFullscreen_Skip"},
        {EADSDKType::MetaAdBanner, "Close", "ev_ADBanner_MetaAdBanner_Close"},
        {EADSDKType::GDTInter, "Show", "ev_ADInter_GDTInter_Show"},
        {EADSDKType::XMNative, "Click", "ev_ADNative_XMNative_Click"},
        {EADSDKType::HuaWeiSplash, "LoadOk", "ev_ADSplash_HuaWeiSplash_LoadOk"},
        {EADSDKType::GADReward, "Complete", ""},     // GAD steps are not reported
        {EADSDKType::ADUnionInter, "Request", ""},   // in none of the code sets
        {EADSDKType::CSJNewInterstitial, "Show", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(AdMgrHelper::DottingEventName(c.code, c.action), c.name);
}

TEST_F(AdHelper, AdEventIdsAreTheTrustedSecondsAndSomeLetters) {
    // A synchronised clock at a fixed second makes the first ten characters of every id known.
    GameClock::SetSynchronised(true);
    GameClock::SetSeconds(1800000123);
    // The number of letters and the letters themselves are drawn at random, so the limits are
    // tried on many ids.
    for (int i = 0; i < 50; ++i) {
        const std::string id = AdMgrHelper::GetRondomCharacters(5, 10);
        // With position 0, rfind can match only at the start, which makes this a prefix test.
        ASSERT_EQ(id.rfind("1800000123", 0), 0u);
        const std::string letters = id.substr(10);
        EXPECT_GE(letters.size(), 5u);
        // The upper bound of the call is exclusive: 5 and 10 give five to nine letters.
        EXPECT_LE(letters.size(), 9u);
        EXPECT_EQ(letters.find_first_not_of(AdMgrHelper::Characters), std::string::npos) << id;
    }
    // From 3 up to but not including 4 leaves exactly three letters, and 10 + 3 = 13.
    EXPECT_EQ(AdMgrHelper::GetRondomCharacters(3, 4).size(), 13u);
}

} // namespace

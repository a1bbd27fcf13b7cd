// The adapter contract, on the CSJ rewarded adapter: identity, initialisation, loads and
// the retry allowance, the once-per-show completion, and bridge failures kept inside.
#include <gtest/gtest.h>

#include "bridges/BridgeTestWorld.h"
#include "bridges/BridgeBuild.h"
#include "bridges/ads/csj/CSJRewardADMgr.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

// Drives the CSJRewardADMgr singleton from both sides. Calls such as ADLoad and ADShow go in from
// the test, and answers come back through AndroidBridge::SendCallback, addressed by object and
// method name. What went out is read from the calls the csj simulator recorded, and what was
// raised from events, as kind, code and message. Configured has to run before a test can expect
// bridge traffic, since the adapter has no handle until InitSDK. Tests that send callbacks by hand
// step the engine before they read events.
class AdapterContract : public test::BridgeWorld {
protected:
    // Both ids go in before InitSDK because the bind hands the app id to the bridge; set
    // afterwards, they would come too late for that call.
    CSJRewardADMgr& Configured(const std::string& appId = "app-1", const std::string& posId = "pos-1") {
        CSJRewardADMgr* adapter = CSJRewardADMgr::Instance();
        adapter->SetAPPKEY(appId);
        adapter->SetPOSID(posId);
        adapter->InitSDK();
        return *adapter;
    }
};

// Adding the component renames its object, here from "Whatever" to the class name. Callbacks are
// sent to that name, so an adapter under any other name would not be reached.
TEST_F(AdapterContract, AnAdapterMadeUnderAnotherNameAnswersUnderItsClassNameAndStaysSingle) {
    GameObject* go = GameObject::Create("Whatever");
    auto* first = go->AddComponent<CSJRewardADMgr>();
    EXPECT_EQ(go->name(), "CSJRewardADMgr");
    EXPECT_EQ(CSJRewardADMgr::Instance(), first);
    EXPECT_EQ(first->SDKType(), EADSDKType::CSJReward);
    EXPECT_EQ(first->ADStyle(), EADStyle::RewardVideo);

    GameObject* copy = GameObject::Create("Another");
    copy->AddComponent<CSJRewardADMgr>();
    // A frame passes before the checks, so a removal put off to the end of the frame has happened
    // as well.
    Engine::Step();
    EXPECT_EQ(CSJRewardADMgr::Instance(), first) << "a second copy gives way";
    EXPECT_EQ(GameObject::Find("Another"), nullptr);
}

TEST_F(AdapterContract, InitialisationBindsWithTheConfiguredIdsOrStaysNotReady) {
    struct Case {
        const char* name;
        bool debug;
        bool activity;
        bool bridgeClass;
        // Null lets the bind succeed; otherwise the text it throws, which the log line has to
        // carry.
        const char* bindThrows;
        bool binds;
        bool enablesDebug;
        // Kept apart from binds: when the bind throws, the handle has already been obtained and
        // stays, so that row expects true here and false there.
        bool hasHandle;
        // Null demands a log with no error and no warning. That includes the row without an
        // activity, which ends initialisation quietly.
        const char* logLine;
    };
    const Case cases[] = {
        {"release build", false, true, true, nullptr, true, false, true, nullptr},
        {"debug build", true, true, true, nullptr, true, true, true, nullptr},
        {"no activity", false, false, true, nullptr, false, false, false, nullptr},
        {"no bridge class", false, true, false, nullptr, false, false, false, "[TTADMgr] init sdk fail."},
        {"bind fails", false, true, true, "bridge down", false, false, true, "[TTADMgr] init sdk fail: bridge down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        // A fresh simulator per row, so call counts start at zero, and one that is registered only
        // if the row has the bridge class.
        csj = DesktopSimulators::MakeCSJ();
        if (c.bridgeClass) AndroidBridge::RegisterClass(csj);
        if (c.bindThrows) csj->ThrowOn("bind", c.bindThrows);
        AndroidBridge::SetActivityAvailable(c.activity);
        BridgeBuild::SetDebug(c.debug);
        LogCapture log;
        CSJRewardADMgr& adapter = Configured("app-7", "pos-7");
        // The count alone cannot tell a bind that threw from one that worked, so bindThrows takes
        // part: for "bind fails" the left side is false whatever the count.
        EXPECT_EQ(csj->CallCount("bind") == 1 && !c.bindThrows, c.binds);
        if (c.binds) {
            const JavaArgs args = *csj->LastArgs("bind");
            ASSERT_EQ(args.size(), 3u);
            EXPECT_EQ(args[0].As<AndroidJavaObject>(), AndroidBridge::CurrentActivity());
            EXPECT_EQ(args[1].As<std::string>(), "app-7");
            EXPECT_EQ(args[2].As<std::string>(), BridgeBuild::APP_TITLE);
        }
        EXPECT_EQ(csj->CallCount("enableDebug"), c.enablesDebug ? 1 : 0);
        EXPECT_EQ(static_cast<bool>(adapter._ttADJC()), c.hasHandle);
        EXPECT_EQ(adapter.IsDebug(), c.debug);
        if (c.logLine) EXPECT_TRUE(log.Contains(c.logLine));
        else EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
    }
}

// The mark lives in PlayerPrefs and so outlasts the adapter object. Destroying the object and
// configuring again stands for a restart: the request count is 1 the first time and 0 the second,
// while the single bind proves that the second start really initialised.
TEST_F(AdapterContract, ThePermissionRequestIsMadeOncePerInstallation) {
    Configured();
    EXPECT_EQ(csj->CallCount("requestPermissionIfNecessary"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(CSJRewardADMgr::PERMISSION_KEY), 1);
    // The next start of the app.
    Object::DestroyImmediate(CSJRewardADMgr::Instance()->gameObject());
    csj->ClearCalls();
    Configured();
    EXPECT_EQ(csj->CallCount("requestPermissionIfNecessary"), 0);
    EXPECT_EQ(csj->CallCount("bind"), 1);
}

// Only loads with true as second argument are counted. The uncounted load sets the counter to 5
// and goes out; four counted ones take it through 4, 3, 2 and 1 and go out too, which makes five
// loadAd calls.
TEST_F(AdapterContract, LoadsSpendTheRetryAllowanceAndAnUncountedLoadRefillsIt) {
    CSJRewardADMgr& adapter = Configured("app", "reward-pos");
    adapter.ADLoad("42", false);
    EXPECT_EQ(adapter.RetryCounter(), 5);
    const JavaArgs args = *csj->LastArgs("loadAd");
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0].As<std::string>(), "reward-pos");
    // Checks the type before the value, so a 2 handed over as text would fail here.
    EXPECT_TRUE(args[1].IsInt());
    EXPECT_EQ(args[1].As<int>(), 2);
    EXPECT_EQ(args[2].As<std::string>(), "42");

    LogCapture log;
    for (int expected = 4; expected >= 1; --expected) {
        adapter.ADLoad("UUID", true);
        EXPECT_EQ(adapter.RetryCounter(), expected);
    }
    EXPECT_TRUE(log.Contains("ADLoad Times:2 Name:CSJRewardADMgr"));
    EXPECT_EQ(csj->CallCount("loadAd"), 5);
    adapter.ADLoad("UUID", true);  // the counter is 1: it drops to 0 and nothing reaches the bridge
    EXPECT_EQ(adapter.RetryCounter(), 0);
    EXPECT_EQ(csj->CallCount("loadAd"), 5);
    // An uncounted load works from an empty allowance too; it is the way out once the counter
    // stands at 0.
    adapter.ADLoad("UUID", false);
    EXPECT_EQ(adapter.RetryCounter(), 5);
    EXPECT_EQ(csj->CallCount("loadAd"), 6);
}

TEST_F(AdapterContract, ACompletionIsReportedOncePerShow) {
    StartRegistry();
    Configured();
    auto send = [](const char* method) { AndroidBridge::SendCallback("CSJRewardADMgr", method); };
    send("TTADVideoShow");
    send("TTADVideoComplete");
    send("TTADVideoComplete");
    Engine::Step();
    EXPECT_EQ(events.Count("Complete:401:ADVideoComplete"), 1);
    // The close arms the adapter for another completion, even without a new show in between, so
    // the total goes from 1 to 2.
    send("TTADVideoClose");
    send("TTADVideoComplete");  // after a close the next completion counts again
    Engine::Step();
    EXPECT_EQ(events.Count("Complete:401"), 2);
    EXPECT_TRUE(CSJRewardADMgr::Instance()->IsCompleted());
    send("TTADVideoShow");
    send("TTADVideoComplete");
    send("TTADVideoClose");
    // The close before this one already used up the completion, so this close leaves IsCompleted
    // false.
    send("TTADVideoClose");  // a close without a completion: the event, the flag stays clear
    Engine::Step();
    EXPECT_EQ(events.Count("Complete:401"), 3);
    EXPECT_EQ(events.Count("Close:401:ADVIDEO_CLOSE"), 3);
    EXPECT_EQ(events.Count("Show:401:ADVIDEO_SHOW"), 2);
    EXPECT_FALSE(CSJRewardADMgr::Instance()->IsCompleted());
}

TEST_F(AdapterContract, CallbacksRaiseTheirEventsAndTraceInDebugBuilds) {
    BridgeBuild::SetDebug(true);
    StartRegistry();
    Configured();
    // Opened after Configured, so the log holds only what the callbacks write.
    LogCapture log;
    for (const char* method : {"TTADLoadOk", "TTADClicked", "TTADVideoSkip"})
        AndroidBridge::SendCallback("CSJRewardADMgr", method);
    AndroidBridge::SendCallback("CSJRewardADMgr", "TTADLoadFail", "no fill");
    Engine::Step();
    // Comparing the whole list, not a count, proves that the three callbacks sent first raised
    // nothing.
    EXPECT_EQ(events.events, std::vector<std::string>{"LoadFail:401:no fill"}) << "the others only trace";
    EXPECT_TRUE(log.Contains("from android/ios, TTADLoadOk"));
    EXPECT_TRUE(log.Contains("from android/ios, TTADVideoSkip"));
    // The failure is told through its event alone and leaves no trace line, even in a debug build.
    EXPECT_FALSE(log.Contains("from android/ios, TTADLoadFail"));
}

TEST_F(AdapterContract, BridgeFailuresNeverLeaveTheAdapter) {
    // Instance() creates the adapter, but without InitSDK it holds no bridge handle.
    CSJRewardADMgr* unconfigured = CSJRewardADMgr::Instance();
    // No handle: not ready, and the bridge is never asked.
    EXPECT_FALSE(unconfigured->HasCached());
    EXPECT_FALSE(unconfigured->ADShow());
    unconfigured->ADLoad("1", false);
    EXPECT_TRUE(csj->Calls().empty());

    CSJRewardADMgr& adapter = Configured();
    // The failures are armed only after Configured, so initialisation succeeds and the exceptions
    // hit just the three calls below. Each has to be caught, logged with the Java text and turned
    // into false or a plain return.
    for (const char* method : {"hasCachedFinished", "showAd", "loadAd"}) csj->ThrowOn(method, "java.lang.Boom");
    LogCapture log;
    EXPECT_FALSE(adapter.HasCached());
    EXPECT_FALSE(adapter.ADShow());
    adapter.ADLoad("1", false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[CSJ Reward HasCachedAll] error: java.lang.Boom"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CSJRewardADMgr ADShow Error:java.lang.Boom"));
    EXPECT_TRUE(log.Contains("CSJRewardADMgrADLoad Error: java.lang.Boom"));
}

TEST_F(AdapterContract, ShowAnswersTheBridgeAndTheShowCallbackClearsTheFlag) {
    StartRegistry();
    CSJRewardADMgr& adapter = Configured();
    EXPECT_FALSE(adapter.ADShow()) << "nothing loaded yet";
    adapter.ADLoad("1", false);
    // The simulated load answers after a delay, so time has to pass before the adapter can report
    // an ad.
    Seconds(0.3);
    EXPECT_TRUE(adapter.HasCached());
    EXPECT_EQ(events.Count("LoadOk"), 0) << "a CSJ reward load-OK only traces";
    EXPECT_TRUE(adapter.ADShow());
    // The show passes one argument, an empty text, which is not the same as passing none.
    EXPECT_EQ(*csj->LastArgs("showAd"), (JavaArgs{JavaValue("")}));
    // Long enough for the ad to play through, so show, completion and close have each arrived
    // once.
    Seconds(2.0);
    EXPECT_EQ(events.Count("Show:401"), 1);
    EXPECT_EQ(events.Count("Complete:401"), 1);
    EXPECT_EQ(events.Count("Close:401"), 1);
}

} // namespace

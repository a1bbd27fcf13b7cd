// The analytics fan-out: each event reaches every service whose host is there (and, for
// service B, started), with the label shaped as each library takes it.
#include <gtest/gtest.h>

#include "bridges/BridgeBuild.h"
#include "bridges/analytics/AnalyticsAManager.h"
#include "bridges/analytics/AnalyticsASDKHost.h"
#include "bridges/analytics/AnalyticsBSDKHost.h"
#include "bridges/analytics/Reporter.h"
#include "bridges/sim/DesktopSimulators.h"
#include "framework/config/GameSettings.h"
#include "platform/android/AndroidBridge.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

// Both libraries are simulators that record their calls. Hosts are left to the tests, because
// whether a host exists decides what a service receives.
class Analytics : public testing::Test {
protected:
    // Shared with the bridge after SetUp, so calls made through the bridge can be read back here.
    std::shared_ptr<JavaClassSimulator> a = DesktopSimulators::MakeAnalyticsA();
    std::shared_ptr<JavaClassSimulator> b = DesktopSimulators::MakeAnalyticsB();

    // Keys and classes are in place before a test adds a host, which needs both to start its
    // library. Service A has two different app ids, so a test can tell which kind of host made a
    // start call.
    void SetUp() override {
        GameSettings settings;
        settings.SdkKeys[BridgeBuild::ANALYTICS_A_APP_ID] = "0123456789ABCDEF0123456789ABCDEF";
        settings.SdkKeys[BridgeBuild::ANALYTICS_A_MANAGER_APP_ID] = "FEDCBA9876543210FEDCBA9876543210";
        settings.SdkKeys[BridgeBuild::ANALYTICS_B_APP_KEY] = "0123456789abcdef01234567";
        GameSettings::Set(settings);
        AndroidBridge::RegisterClass(a);
        AndroidBridge::RegisterClass(b);
    }
    static GameObject* Host(const char* name) { return GameObject::Create(name); }
    /// Service A's events as "id{key=value}".
    std::vector<std::string> EventsA() const {
        std::vector<std::string> out;
        for (const auto& call : a->Calls()) {
            if (call.method != "onEvent") continue;
            // Service A takes an id and two parallel lists. The label travels as a key with an
            // empty value, so GameWin with Single_Normal_Normal reads
            // "GameWin{Single_Normal_Normal=}".
            const auto keys = call.args[1].As<JavaValue::Strings>();
            const auto values = call.args[2].As<JavaValue::Strings>();
            std::string text = call.args[0].As<std::string>() + "{";
            for (size_t i = 0; i < keys.size(); ++i) text += keys[i] + "=" + values[i];
            out.push_back(text + "}");
        }
        return out;
    }
    /// Service B's events as "id" or "id|label".
    std::vector<std::string> EventsB() const {
        std::vector<std::string> out;
        for (const auto& call : b->Calls()) {
            if (call.method != "onEvent") continue;
            std::string text = call.args[0].As<std::string>();
            // Service B leaves the label argument out when the label is empty, so the count has to
            // be checked before it is read.
            if (call.args.size() > 1) text += "|" + call.args[1].As<std::string>();
            out.push_back(text);
        }
        return out;
    }
};

TEST_F(Analytics, EventsReachEachServiceWhoseHostIsThere) {
    // This event is not kept for later: once service A has a host, its list holds one GameWin, not
    // two.
    Reporter::Event("GameWin", "Single_Normal_Normal");
    EXPECT_TRUE(EventsA().empty());
    EXPECT_TRUE(EventsB().empty()) << "no host: dropped";

    // Service A takes events as soon as its host is added, whereas service B is given a frame to
    // start first.
    Host("A")->AddComponent<AnalyticsASDKHost>();
    Reporter::Event("GameWin", "Single_Normal_Normal");
    EXPECT_EQ(EventsA(), std::vector<std::string>{"GameWin{Single_Normal_Normal=}"});
    EXPECT_TRUE(EventsB().empty());

    Host("B")->AddComponent<AnalyticsBSDKHost>();
    Engine::Step();  // B starts: its splash event goes through the fan-out to both
    Reporter::Event("StaminaAD", "");
    // For an empty label service A still gets a pair, with both key and value empty.
    EXPECT_EQ(EventsA(), (std::vector<std::string>{"GameWin{Single_Normal_Normal=}", "scene_Splash{=}", "StaminaAD{=}"}));
    EXPECT_EQ(EventsB(), (std::vector<std::string>{"scene_Splash", "StaminaAD"})) << "an empty label sends the id alone";
    Reporter::Event("EnterGame", "Live_EndLess_MixRun");
    EXPECT_EQ(EventsB().back(), "EnterGame|Live_EndLess_MixRun");
}

// The splash event comes from the start of service B's host, so service A alone stays silent
// however many frames pass.
TEST_F(Analytics, WithoutServiceBsHostTheSplashEventIsNeverSent) {
    Host("A")->AddComponent<AnalyticsASDKHost>();
    Engine::StepFrames(3);
    EXPECT_TRUE(EventsA().empty());
}

TEST_F(Analytics, TheServicesStartOnceWithTheKeysOfTheSettingsAndNeverLogThem) {
    // Capturing begins before the first host is added, so whatever the services log while starting
    // is searched for keys too.
    LogCapture log;
    Host("A")->AddComponent<AnalyticsASDKHost>();
    Host("B")->AddComponent<AnalyticsBSDKHost>();
    // A second kind of host for service A, with its own app id and its own start call.
    Host("M")->AddComponent<AnalyticsAManager>();
    // The first hosts get a frame to start before the duplicates arrive.
    Engine::Step();
    GameObject* laterA = Host("A2");
    laterA->AddComponent<AnalyticsASDKHost>();
    GameObject* laterB = Host("B2");
    auto* secondB = laterB->AddComponent<AnalyticsBSDKHost>();
    Engine::Step();
    EXPECT_EQ(GameObject::Find("A2"), nullptr) << "a second host of service A gives way";
    EXPECT_EQ(AnalyticsBSDKHost::ins(), secondB) << "a second host of service B takes the reference";
    // The last start call belongs to the manager, which was added after the host, hence the
    // manager's app id below.
    ASSERT_EQ(a->CallCount("start"), 2) << "once per host kind of service A";
    EXPECT_EQ((*a->LastArgs("start"))[0].As<std::string>(), "FEDCBA9876543210FEDCBA9876543210");
    // Reading the first two calls by position fixes their order: the background session setting
    // comes before the start.
    EXPECT_EQ(a->Calls()[0].method, "setBackgroundSessionEnabled");
    EXPECT_EQ(a->Calls()[1].args,
              (JavaArgs{JavaValue("0123456789ABCDEF0123456789ABCDEF"), JavaValue("XiaoMi"), JavaValue("Init")}));
    ASSERT_EQ(b->CallCount("init"), 1) << "service B starts once per process";
    EXPECT_EQ(*b->LastArgs("init"), (JavaArgs{JavaValue("0123456789abcdef01234567"), JavaValue("App_Android")}));
    EXPECT_EQ(*b->LastArgs("setLogEnabled"), JavaArgs{JavaValue(false)});
    // Looks for the first sixteen characters of each key, so a key that was logged cut short would
    // be found as well.
    for (const char* key : {"0123456789ABCDEF", "FEDCBA9876543210", "0123456789abcdef"}) EXPECT_FALSE(log.Contains(key));
}

TEST_F(Analytics, LevelAndItemReportsOfServiceB) {
    AnalyticsBSDKHost::SetUserLevel(3);
    EXPECT_EQ(b->CallCount("setUserLevel"), 0) << "no host yet";
    // No engine step follows: the static reports go through as soon as the host is added.
    Host("B")->AddComponent<AnalyticsBSDKHost>();
    AnalyticsBSDKHost::SetUserLevel(3);
    EXPECT_EQ(*b->LastArgs("use"), (JavaArgs{JavaValue("测试道具"), JavaValue(1), JavaValue(1.0)}));
    // The two reports reach the library as user levels, 100 for the first and 101 for the second.
    AnalyticsBSDKHost::RecordCdKeyFirst();
    EXPECT_EQ(*b->LastArgs("setUserLevel"), JavaArgs{JavaValue(100)});
    AnalyticsBSDKHost::RecordCdKeyMulti();
    EXPECT_EQ(*b->LastArgs("setUserLevel"), JavaArgs{JavaValue(101)});
    AnalyticsBSDKHost::StartLevel("");
    AnalyticsBSDKHost::FinishLevel("");
    // Counts cannot be negative, so a sum of zero rules out both calls.
    EXPECT_EQ(b->CallCount("startLevel") + b->CallCount("finishLevel"), 0) << "a level without a name sends nothing";
    AnalyticsBSDKHost::FailLevel("Level 3");
    EXPECT_EQ(*b->LastArgs("failLevel"), JavaArgs{JavaValue("Level 3")});
    AnalyticsBSDKHost::UseItem("gem", 2, 0.5);
    EXPECT_EQ(*b->LastArgs("use"), (JavaArgs{JavaValue("gem"), JavaValue(2), JavaValue(0.5)}));
}

// Registration data goes out as JSON text, which is searched in pieces so that the order of its
// fields does not matter.
TEST_F(Analytics, TheSampleProfilesAndAFailingLibrary) {
    auto* host = Host("A")->AddComponent<AnalyticsASDKHost>();
    host->Register();
    const JavaArgs args = *a->LastArgs("onRegister");
    EXPECT_EQ(args[0].As<std::string>(), "user01");
    EXPECT_NE(args[1].As<std::string>().find("\"name\":\"name01\""), std::string::npos);
    EXPECT_NE(args[1].As<std::string>().find("\"property3\":3.14"), std::string::npos);
    EXPECT_EQ(args[2].As<std::string>(), AnalyticsASDKHost::SAMPLE_INVITATION);

    // An exception from the library must not leave Reporter::Event, or the test would fail before
    // reaching the log check. It has to end as a warning that names the method and the message.
    a->ThrowOn("onEvent", "library crashed");
    LogCapture log;
    Reporter::Event("GameFail", "x");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "onEvent failed: library crashed"));
}

} // namespace

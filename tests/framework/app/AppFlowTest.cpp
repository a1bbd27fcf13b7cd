/*
 * Drives start-up from the consent scene to the lobby, with HTTP answered on the loopback and time
 * advanced by stepping engine frames. The StartUpFlow tests store consent first, then decide which
 * servers answer and check which configuration is applied, which clock is used and which scene
 * follows. A failed download falls back to the built-in copy, and if that cannot be used either,
 * start-up ends in a dialog that only quits. The Consent tests cover the stage before, where the
 * stored "Privary" flag or a press decides whether "Start" is loaded. Settings and scenes have to
 * be in place before AppFlow::Start() is called.
 */
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/app/AdManagerSeam.h"
#include "framework/app/AppFlow.h"
#include "framework/app/AppShell.h"
#include "framework/app/PrivacyScene.h"
#include "framework/app/SceneMgr.h"
#include "framework/clock/NetworkTime.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/config/DevConfig.h"
#include "framework/config/GameSettings.h"
#include "framework/helpers/GameClock.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/net/Http.h"
#include "platform/store/PlayerPrefs.h"
#include "support/net/TestHttpServer.h"

using namespace bagfire;
using namespace bagfire::platform;
using bagfire::test::HttpReply;
using bagfire::test::TestHttpServer;

namespace {

constexpr const char* CONFIG_URL_PATH = "/QuarvelBackpack_Vuq/ClientConfig/1.00/ClientDynamicConfig_Tap.json";
constexpr int64_t DEVICE_NOW = 1798452000;  // 2026-12-28 10:00 UTC

// Returns the file as unparsed text, because the ad manager is expected to get the very text that
// was applied. A file that cannot be opened gives an empty string.
std::string BuiltInConfigText() {
    std::ifstream in(std::string(BAGFIRE_SOURCE_CONTENT_DIR) + "/config.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Fixture with consent already stored, so that AppFlow::Start() goes on to the download. Tests
// that need other conditions call platform::ResetAll() and then SetUp() again to rebuild the
// clocks, the hook, the ad seam and the flag.
class StartUpFlow : public testing::Test {
protected:
    // Not started by SetUp(): a test adds its routes, starts the server and only then calls
    // Settings().
    TestHttpServer server;
    std::vector<std::string> handedToAds;
    // Frame of the latest hand-over to the ad manager, -1 while there has been none. Timing checks
    // count frames from here.
    int adFrame = -1;
    Subscription poll;

    void SetUp() override {
        // A fixed offset and a fixed device clock keep the results independent of the machine's
        // time zone and date. The clock is given in milliseconds, hence the factor of 1000.
        GameClock::SetFixedUtcOffset(8 * 3600);
        GameClock::SetDeviceClock([] { return DEVICE_NOW * 1000.0; });
        // Requests are timed on the engine's stepped clock, so a 20 second timeout passes as fast
        // as frames can be stepped.
        Http::SetClock([] { return Time::realtimeSinceStartupAsDouble(); });
        Http::SetMinimumWallSeconds(0.05);
        // Requests make progress through this poll at the start of a frame. The subscription is
        // kept in the fixture so that polling goes on after SetUp() returns.
        poll = Engine::AddHook(EnginePhase::FrameStart, [] { Http::Poll(); }, -10);
        AdManagerSeam::InitSDK = [this](const std::string& text) {
            handedToAds.push_back(text);
            adFrame = Time::frameCount();
        };
        PlayerPrefs::SetInt("Privary", 1);  // consent given earlier: straight to start-up
        AppFlow::RegisterScenes();
    }

    /// Points the settings at the loopback server (or at a closed port).
    void Settings(bool resourceServer, bool apiServer, bool forceServer) {
        GameSettings s;
        // The address is chosen at the moment of the call, so a server started later would not be
        // picked up. A server left out by its flag keeps the GameSettings default instead.
        const std::string url = server.Running() ? server.Url("") : "http://127.0.0.1:1";
        if (resourceServer) s.ResourceServer = url;
        if (apiServer) s.ApiServer = url;
        s.ForceServer = forceServer;
        GameSettings::Set(s);
    }

    /// Steps frames, letting a little wall time pass for the server, until "Menu" is
    /// active or `seconds` of virtual time have gone by.
    bool RunUntilMenu(double seconds = 30) {
        for (double t = 0; t < seconds; t += Engine::headlessFrameSeconds()) {
            Engine::Step();
            if (SceneManager::GetActiveScene().name() == "Menu") return true;
            // The server answers in wall time while the loop counts virtual time. Without the
            // pause the virtual limit could run out before a reply had arrived.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return false;
    }
};

} // namespace

// The normal path: both servers answer, and the served text reaches ClientStaticConfig and,
// unchanged, the ad manager.
TEST_F(StartUpFlow, ServedConfigurationIsAppliedAndHandedToTheAdManager) {
    const std::string served = R"({"PauseADNumber": 7, "CSJADManager": {"SetAppId": "1"}})";
    server.Route(CONFIG_URL_PATH, HttpReply::Ok(served));
    // The time server answers in milliseconds, while TotalSeconds() is compared in seconds:
    // 1798452000000 becomes 1798452000.
    server.Route("/time", HttpReply::Ok("1798452000000"));
    ASSERT_TRUE(server.Start());
    Settings(true, true, true);
    LogCapture log;
    AppFlow::Start();
    ASSERT_TRUE(RunUntilMenu());
    EXPECT_EQ(ClientStaticConfig::Instance().PauseADNumber, 7);
    // Comparing with a one-element list also proves that the hand-over happened exactly once.
    EXPECT_EQ(handedToAds, std::vector<std::string>{served});
    EXPECT_TRUE(DevConfig::InitConfigOver);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    // The served time, plus the odd one-second tick while the lobby loads.
    EXPECT_GE(NetworkTime::TotalSeconds(), 1798452000);
    EXPECT_LE(NetworkTime::TotalSeconds(), 1798452000 + 3);
    EXPECT_TRUE(log.Contains("configuration applied"));
    EXPECT_TRUE(log.Contains("loading Menu"));
    EXPECT_NE(GameObject::Find("Services"), nullptr) << "the services survive into the lobby";
}

// Whatever makes the download fail, the result has to be the same: the built-in text goes to the
// ad manager once and the menu is still reached. A body that arrives but cannot be parsed, or has
// a wrong type in a field, counts as a failure too.
TEST_F(StartUpFlow, FailedDownloadsApplyTheBuiltInCopyOneSecondLater) {
    struct Case {
        const char* name;
        bool route;
        HttpReply reply;
        bool refused;
        // Earliest virtual second at which the download can have failed; the fallback delay of one
        // second is added to it below.
        double failsAfterAtLeast;
    };
    for (const auto& c : std::vector<Case>{
             {"404", true, HttpReply::Status(404, "no such file"), false, 0},
             {"malformed body", true, HttpReply::Ok("{\"PauseADNumber\": "), false, 0},
             {"wrong types", true, HttpReply::Ok("{\"RefreshTimes\": \"three\"}"), false, 0},
             {"refused", false, HttpReply::Ok(), true, 0},
             {"slower than 20 s", true, HttpReply::Ok("{}").Delay(std::chrono::seconds(60)), false, 20},
         }) {
        SCOPED_TRACE(c.name);
        // Each case is a start-up of its own. The list of hand-overs belongs to the fixture and
        // outlives ResetAll(), so it is cleared by hand.
        platform::ResetAll();
        handedToAds.clear();
        SetUp();
        TestHttpServer local;
        if (c.route) local.Route(CONFIG_URL_PATH, c.reply);
        GameSettings s;
        s.ForceServer = false;  // no time server: the device clock
        if (!c.refused) {
            ASSERT_TRUE(local.Start());
            s.ResourceServer = local.Url("");
        } else {
            s.ResourceServer = "http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort());
        }
        GameSettings::Set(s);
        AppFlow::Start();
        const double start = Time::realtimeSinceStartupAsDouble();
        // The limit is 60 virtual seconds because the slowest case needs at least 21 of them
        // before the built-in copy is applied.
        ASSERT_TRUE(RunUntilMenu(60));
        EXPECT_EQ(handedToAds, std::vector<std::string>{BuiltInConfigText()});
        EXPECT_EQ(ClientStaticConfig::Instance().Gifts.size(), 5u) << "the built-in copy is current";
        // Only a lower bound: the 404 case must take at least 0 + 1 = 1 second, the timed-out one
        // at least 20 + 1 = 21 seconds.
        EXPECT_GE(Time::realtimeSinceStartupAsDouble() - start, c.failsAfterAtLeast + 1.0);
        local.Stop();
    }
}

// Measures the fallback delay in frames, from the start to the hand-over, with no server involved
// that could add time of its own.
TEST_F(StartUpFlow, BuiltInCopyComesOneSecondAfterTheFailure) {
    // No resource server at all: the download fails at once.
    Settings(false, false, false);
    AppFlow::Start();
    int appliedFrame = -1;
    const int startFrame = Time::frameCount();
    for (int i = 0; i < 200 && appliedFrame < 0; ++i) {
        Engine::Step();
        // The seam records the frame itself, so the measurement uses the frame of the hand-over
        // and not the moment this loop notices it.
        if (!handedToAds.empty()) appliedFrame = adFrame;
    }
    ASSERT_GT(appliedFrame, 0);
    const double frame = Engine::headlessFrameSeconds();
    // One second of real time, then one frame to parse and one to hand it over.
    EXPECT_NEAR((appliedFrame - startFrame) * frame, 1.0 + 2 * frame, 3 * frame);
}

// The same silent clock is tried twice. ForceServer decides whether start-up stops at a dialog or
// carries on with the device clock; the configuration is served both times, so only the clock can
// hold it up.
TEST_F(StartUpFlow, ClockThatNeverAnswers) {
    server.Route(CONFIG_URL_PATH, HttpReply::Ok("{}"));
    server.Route("/time", HttpReply::Status(503, "busy"));
    ASSERT_TRUE(server.Start());

    Settings(true, true, true);
    AppFlow::Start();
    EXPECT_FALSE(RunUntilMenu(10));
    EXPECT_TRUE(AppShell::PendingDialog().has_value()) << "forced: the quit-only dialog";
    EXPECT_FALSE(DevConfig::InitConfigOver) << "start-up keeps waiting";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");

    // The fixture's server keeps running through the reset, so the routes still answer and
    // Settings() finds it again.
    platform::ResetAll();
    SetUp();
    Settings(true, true, false);
    AppFlow::Start();
    EXPECT_TRUE(RunUntilMenu(10)) << "unforced: the device clock stands in";
    EXPECT_GE(NetworkTime::TotalSeconds(), DEVICE_NOW);
    EXPECT_LE(NetworkTime::TotalSeconds(), DEVICE_NOW + 3);
}

// Start-up needs both the configuration and the clock. When the clock is first, the wait for it
// must cost no extra frames after the hand-over.
TEST_F(StartUpFlow, MenuIsRequestedInTheFrameTheClockIsTestedWhenItAnsweredFirst) {
    // The delay holds the configuration back so that the clock wins the race. The loop below
    // leaves enough time: 3000 pauses of at least 0.5 ms are 1.5 seconds of wall time against 200
    // ms.
    server.Route(CONFIG_URL_PATH, HttpReply::Ok("{}").Delay(std::chrono::milliseconds(200)));
    server.Route("/time", HttpReply::Ok("1798452000000"));
    ASSERT_TRUE(server.Start());
    Settings(true, true, true);
    AppFlow::Start();
    int clockFrame = -1, switchFrame = -1;
    for (int i = 0; i < 3000 && switchFrame < 0; ++i) {
        Engine::Step();
        if (clockFrame < 0 && NetworkTime::isDone()) clockFrame = Time::frameCount();
        // There is no SceneMgr in the first frames, so the instance is tested before it is asked.
        if (SceneMgr::ins() && SceneMgr::ins()->IsSwitching()) switchFrame = Time::frameCount();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_GT(adFrame, 0);
    ASSERT_LT(clockFrame, adFrame) << "the clock answered before the configuration was applied";
    EXPECT_EQ(switchFrame, adFrame + 1) << "one frame after the hand-over, the clock test passes at once";
}

namespace {

// Fixture for the consent scene alone. It stores no flag, so a test that wants a returning player
// has to set "Privary" itself, and it sets up no HTTP polling because these tests end before a
// download matters.
class Consent : public testing::Test {
protected:
    void SetUp() override {
        AppFlow::RegisterScenes();
        GameSettings s;
        s.ForceServer = false;
        GameSettings::Set(s);
    }
};

} // namespace

TEST_F(Consent, StoredFlagForwardsAtOnce) {
    PlayerPrefs::SetInt("Privary", 1);
    AppFlow::Start();
    Engine::Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
    // The driver's press reports false when nothing is asking, so callers can try it at any time.
    EXPECT_FALSE(AppFlow::PressAgreeIfAsked());
}

// Calls the handler directly instead of clicking. The flag is stored by the press, and the change
// of scene shows after the next step.
TEST_F(Consent, AgreeStoresAndMovesOn) {
    AppFlow::Start();
    Engine::Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Privacy");
    auto* page = Object::FindObjectOfType<PrivacyScene>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsAsking());
    page->AgreePrivacy();
    Engine::Step();
    EXPECT_EQ(PlayerPrefs::GetInt("Privary"), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
}

TEST_F(Consent, AgreeWithoutAutoSwitchStaysAndRefuseQuits) {
    // Registered after SetUp() under the same name, so AppFlow::Start() loads this variant. The
    // false passed to PrivacyScene turns off its automatic move to the next scene.
    SceneManager::RegisterScene("Privacy", 0, [](Scene) {
        GameObject::Create("PrivacyScene")->AddComponent<PrivacyScene>(false);
    });
    PlayerPrefs::SetInt("Privary", 1);  // not even a stored flag moves it on
    AppFlow::Start();
    Engine::Step();
    auto* page = Object::FindObjectOfType<PrivacyScene>();
    ASSERT_NE(page, nullptr);
    page->AgreePrivacy();
    // Several frames are stepped so that a late scene change would show up as well.
    Engine::StepFrames(3);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Privacy");
    EXPECT_FALSE(Application::isQuitRequested());
    page->DisagreePrivacy();
    EXPECT_TRUE(Application::isQuitRequested());
}

TEST_F(Consent, PagesOpenOnTheResourceServer) {
    std::vector<std::string> opened;
    AppShell::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    GameSettings s;
    // The trailing slash is deliberate: the expected addresses contain a single slash before the
    // page name.
    s.ResourceServer = "https://res.example/";
    GameSettings::Set(s);
    AppFlow::Start();
    Engine::Step();
    auto* page = Object::FindObjectOfType<PrivacyScene>();
    ASSERT_NE(page, nullptr);
    page->PrivacyURL();
    page->AgreementURL();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://res.example/privacy.html", "https://res.example/vyagreement.html"}));
    EXPECT_TRUE(page->IsAsking()) << "opening the pages changes nothing";
}

#include "platform/assets/Content.h"
#include "support/fs/TempDir.h"

TEST_F(StartUpFlow, ClockFromThePublicSitesDateHeader) {
    // Noon GMT is two hours after the device clock's 10:00, so a result near DEVICE_NOW + 7200 can
    // only come from the header and not from the device.
    server.Route("/", HttpReply::Ok("<html/>").Header("Date", "Mon, 28 Dec 2026 12:00:00 GMT"));
    ASSERT_TRUE(server.Start());
    GameSettings s;
    s.DateSite = server.Url("/");
    s.UseMyServer = false;
    s.ForceServer = true;
    GameSettings::Set(s);
    AppFlow::Start();
    ASSERT_TRUE(RunUntilMenu());
    // The site's time, plus the seconds ticked while the built-in copy was applied.
    EXPECT_GE(NetworkTime::TotalSeconds(), DEVICE_NOW + 7200);
    EXPECT_LE(NetworkTime::TotalSeconds(), DEVICE_NOW + 7202);
}

TEST_F(StartUpFlow, ABrokenBuiltInCopyEndsInTheQuitOnlyDialog) {
    bagfire::test::TempDir content;
    // Valid JSON with an array where a number belongs, so reading the file succeeds and applying
    // it fails.
    content.Write("config.json", "{\"PauseADNumber\": [1]}");
    Content::SetRoot(content.Path());
    Settings(false, false, false);
    LogCapture log;
    AppFlow::Start();
    // Five seconds are well past the one second after which the built-in copy is tried, so the
    // flow has come to its end and is not merely slow.
    EXPECT_FALSE(RunUntilMenu(5));
    EXPECT_TRUE(AppShell::PendingDialog().has_value());
    EXPECT_TRUE(handedToAds.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unreadable too"));
    // A configuration that fails halfway must leave no values behind, so the whole object is
    // compared with a fresh one.
    EXPECT_EQ(ClientStaticConfig::Instance(), ClientStaticConfig{}) << "the defaults stay";
}

// Follows the dead end through to its exit: the dialog stays open until it is confirmed, and
// confirming it requests the quit and closes it.
TEST_F(StartUpFlow, NoBuiltInCopyEndsInTheQuitOnlyDialog) {
    bagfire::test::TempDir content;
    Content::SetRoot(content.Path());
    Settings(false, false, false);
    LogCapture log;
    AppFlow::Start();
    EXPECT_FALSE(RunUntilMenu(5));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "built-in configuration is missing"));
    ASSERT_TRUE(AppShell::PendingDialog().has_value()) << "a start-up that cannot go on says so and only quits";
    EXPECT_EQ(AppShell::OpenQuitOnlyDialog(), AppShell::PendingDialog()->text);
    EXPECT_FALSE(DevConfig::InitConfigOver);
    AppShell::PressConfirm();
    EXPECT_TRUE(platform::Application::isQuitRequested());
    EXPECT_FALSE(AppShell::OpenQuitOnlyDialog().has_value());
}

// The choice is a callback that returns a scene name. With no callback the lobby is used; a name
// that is not registered, such as "Nowhere", also leads to "Menu" but logs an error.
TEST_F(StartUpFlow, TheSceneAfterStartUpIsTheChosenOneWhenTheBuildHasIt) {
    SceneManager::RegisterScene("FirstLaunch", 7, [](Scene) { GameObject::Create("FirstLaunchRoot"); });
    struct Case {
        const char* chosen;  // null: nobody chooses
        const char* scene;
        bool logged;
    } cases[] = {{nullptr, "Menu", false}, {"FirstLaunch", "FirstLaunch", false}, {"", "Menu", false},
                 {"Nowhere", "Menu", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen ? c.chosen : "(none)");
        if (c.chosen) AppFlow::SetSceneAfterStartUp([name = std::string(c.chosen)] { return name; });
        else AppFlow::SetSceneAfterStartUp(nullptr);
        // A new capture for each case, so an error logged by one is not counted for the next.
        LogCapture log;
        EXPECT_EQ(AppFlow::SceneAfterStartUp(), c.scene);
        EXPECT_EQ(log.Contains(LogLevel::Error, "is not in the build"), c.logged);
    }

    // Start-up itself goes there.
    Settings(false, false, false);
    AppFlow::SetSceneAfterStartUp([] { return std::string("FirstLaunch"); });
    AppFlow::Start();
    bool reached = false;
    // RunUntilMenu() waits for "Menu" and cannot be used here. The loop gives up after 60 * 30 =
    // 1800 frames, and needs no pauses because no server has to answer.
    for (int frame = 0; frame < 60 * 30 && !reached; ++frame) {
        Engine::Step();
        reached = SceneManager::GetActiveScene().name() == "FirstLaunch";
    }
    EXPECT_TRUE(reached) << SceneManager::GetActiveScene().name();
}

TEST_F(Consent, AConsentSceneLeftWhileAskingIsNotAnsweredLater) {
    AppFlow::Start();
    Engine::Step();
    ASSERT_NE(Object::FindObjectOfType<PrivacyScene>(), nullptr);
    // Something else loads a scene over the question: the asking scene goes with it.
    SceneManager::LoadScene("Start");
    Engine::Step();
    EXPECT_EQ(Object::FindObjectOfType<PrivacyScene>(), nullptr);
    // The pointer to the asking scene has to be cleared when that scene is destroyed; otherwise
    // the driver would press agree on an object that is gone.
    EXPECT_EQ(PrivacyScene::Asking(), nullptr);
    EXPECT_FALSE(AppFlow::PressAgreeIfAsked());
    EXPECT_EQ(PlayerPrefs::GetInt("Privary", 0), 0) << "nothing was agreed for the player";
}

// The publisher reporter: silent until registered; once started, signed form POSTs of the
// login, the online time and the rewarded-ad steps, over real HTTP on loopback.
#include <algorithm>
#include <chrono>
#include <regex>
#include <thread>

#include <gtest/gtest.h>

#include "bridges/BridgeBuild.h"
#include "bridges/BridgeServices.h"
#include "bridges/publisher/DrasolManager.h"
#include "bridges/publisher/GravityEngineManager.h"
#include "framework/config/GameSettings.h"
#include "framework/helpers/GameClock.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/net/Http.h"
#include "platform/serial/Md5.h"
#include "platform/store/PlayerPrefs.h"
#include "support/net/TestHttpServer.h"

using namespace bagfire;
using namespace bagfire::platform;
using bagfire::TalvoSDK::DataInfo;
using bagfire::TalvoSDK::DrasolEvent;
using bagfire::TalvoSDK::DrasolManager;
using bagfire::test::HttpReply;
using bagfire::test::TestHttpServer;

namespace {

constexpr const char* APP_ID = "PUB0APP0ID0000000001";
constexpr const char* SECRET = "s3cr3ts3cr3ts3cr3ts3cr3ts3cr3t00";

// Runs the reporter against a local server with a hand-set device clock. It does not create the
// reporter itself: each test calls Started() when it wants one, so behaviour without a registered
// reporter can be tested too.
class Publisher : public testing::Test {
protected:
    TestHttpServer server;
    Subscription poll;
    // Device time in whole seconds. Stepping the engine does not move it, so a test that expects a
    // new timestamp has to change it by hand.
    int64_t deviceSeconds = 1798452000;

    void SetUp() override {
        // The clock works in milliseconds, hence the factor of 1000. It captures the fixture and
        // reads the field on each call, so later changes to deviceSeconds take effect at once.
        GameClock::SetDeviceClock([this] { return static_cast<double>(deviceSeconds) * 1000.0; });
        Http::SetClock([] { return Time::realtimeSinceStartupAsDouble(); });
        Http::SetMinimumWallSeconds(0.05);
        // HTTP work is driven from the frame loop, so a test that waits for a request must keep
        // stepping frames. The subscription is held in a member to keep the hook for the whole
        // test.
        poll = Engine::AddHook(EnginePhase::FrameStart, [] { Http::Poll(); }, -10);
        for (const char* path : {"/v1/login", "/v1/online_time", "/v1/video", "/v1"}) server.Route(path, HttpReply::Ok("{}"));
        ASSERT_TRUE(server.Start());
        GameSettings settings;
        // Filled in after the server has started, so the address is that of the running server.
        // Reporters made later by Started() find these values in place.
        settings.SdkKeys[BridgeBuild::PUBLISHER_SERVER] = server.Url("");
        settings.SdkKeys[BridgeBuild::PUBLISHER_APP_ID] = APP_ID;
        settings.SdkKeys[BridgeBuild::PUBLISHER_SECRET] = SECRET;
        GameSettings::Set(settings);
    }

    // Registers the component before Init. The first request that follows is the login, which is
    // why tests wait for one request before they count their own.
    DrasolManager& Started() {
        auto* reporter = GameObject::Create("DrasolManager")->AddComponent<DrasolManager>();
        DrasolManager::SetInstance(reporter);
        reporter->Init();
        return *reporter;
    }

    /// Steps frames (letting wall time pass for the server) until `count` requests came.
    bool WaitForRequests(size_t count) {
        // The limit keeps a missing request from hanging the test: 3000 rounds of 300 microseconds
        // make at least 0.9 seconds of sleep before it gives up.
        for (int i = 0; i < 3000 && server.Requests().size() < count; ++i) {
            Engine::Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // More requests than asked for also pass, so a test that needs an exact number has to
        // check the size itself.
        return server.Requests().size() >= count;
    }

    /// The body's field names, in the order they were sent.
    static std::vector<std::string> FieldOrder(const test::HttpReceived& request) {
        std::vector<std::string> names;
        const HttpForm form = HttpForm::Decode(request.body);
        for (const auto& [name, value] : form.Fields()) names.push_back(name);
        return names;
    }
};

TEST_F(Publisher, NothingIsReportedWhileNoReporterIsRegistered) {
    GameObject::Create("DrasolManager")->AddComponent<DrasolManager>();  // made, but nobody registered it
    for (int step = 1; step <= 4; ++step) DrasolManager::ReporterRewardAd("复活", step, "17984520aBcDe");
    // Gives a record that was wrongly queued the frames it would need to leave before the server
    // is checked.
    Engine::StepSeconds(1);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(Publisher, TheLoginIsSignedOverItsSortedFieldsAndTheSecret) {
    Started();
    ASSERT_TRUE(WaitForRequests(1));
    const test::HttpReceived login = server.Requests()[0];
    EXPECT_EQ(login.method, "POST");
    EXPECT_EQ(login.path, "/v1/login");
    EXPECT_EQ(FieldOrder(login),
              (std::vector<std::string>{"appid", "userId", "platform", "source", "node", "timestamp", "sign"}));
    const std::string userId = login.Param("userId");
    EXPECT_EQ(userId, DrasolManager::openid);
    // The clock supplies milliseconds, but the field carries whole seconds.
    EXPECT_EQ(login.Param("timestamp"), std::to_string(deviceSeconds));
    // The body keeps its own field order, while the signed text sorts the names: appid, node,
    // platform, source, timestamp, userId. The secret follows the last "&" without a name, and
    // sign itself is not part of the text.
    const std::string signedText = std::string("appid=") + APP_ID + "&node=1&platform=1&source=1&timestamp=" +
                                   std::to_string(deviceSeconds) + "&userId=" + userId + "&" + SECRET;
    EXPECT_EQ(login.Param("sign"), Md5Hex(signedText));
    EXPECT_EQ(login.body.find(SECRET), std::string::npos) << "the secret never leaves the device";
    EXPECT_EQ(DrasolManager::getMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(Publisher, RewardedAdStepsCarryTheUnitIdFromTheShowOn) {
    Started();
    ASSERT_TRUE(WaitForRequests(1));
    for (int step = 1; step <= 4; ++step) DrasolManager::ReporterRewardAd("解锁2倍速", step, "1798452000QwErT");
    // One login and four ad steps make five.
    ASSERT_TRUE(WaitForRequests(5));
    // The four run side by side, so they may arrive in any order.
    const auto requests = server.Requests();
    for (int step = 1; step <= 4; ++step) {
        // The search starts after the first entry, the login, and finds each step by its type
        // because the position says nothing.
        auto it = std::find_if(requests.begin() + 1, requests.end(),
                               [step](const test::HttpReceived& r) { return r.Param("type") == std::to_string(step); });
        ASSERT_NE(it, requests.end()) << step;
        const auto& r = *it;
        SCOPED_TRACE(step);
        EXPECT_EQ(r.path, "/v1/video");
        EXPECT_EQ(FieldOrder(r), (std::vector<std::string>{"appid", "userId", "platform", "source", "node", "timestamp",
                                                           "name", "type", "unitId", "sign"}));
        EXPECT_EQ(r.Param("name"), "解锁2倍速");
        EXPECT_EQ(r.Param("type"), std::to_string(step));
        // Steps 1 and 2 send the fixed word "video" in place of the id passed in; steps 3 and 4
        // send that id.
        EXPECT_EQ(r.Param("unitId"), step <= 2 ? "video" : "1798452000QwErT");
    }
}

TEST_F(Publisher, OnlineTimeComesAfterTenSecondsThenEveryThirtyAndIsStampedEachTime) {
    DrasolManager& reporter = Started();
    ASSERT_TRUE(WaitForRequests(1));
    // 9.5 seconds stop short of the first report at 10, and one more second passes it. The later
    // 30.2 seconds reach about 40.7, past the second report at 40.
    Engine::StepSeconds(9.5);
    EXPECT_EQ(server.RequestCount("/v1/online_time"), 0);
    Engine::StepSeconds(1.0);
    ASSERT_TRUE(WaitForRequests(2));
    const auto first = server.Requests()[1];
    EXPECT_EQ(first.path, "/v1/online_time");
    EXPECT_EQ(FieldOrder(first),
              (std::vector<std::string>{"appid", "userId", "platform", "source", "node", "timestamp", "len", "sign"}));
    EXPECT_EQ(first.Param("len"), "10");
    // Moved before the frames are stepped, so the second report reads the new time when it is
    // sent.
    deviceSeconds += 30;
    Engine::StepSeconds(30.2);
    ASSERT_TRUE(WaitForRequests(3));
    const auto second = server.Requests()[2];
    // The length covers the time since the previous report, so it is 30 and not the total of 40.
    EXPECT_EQ(second.Param("len"), "30");
    EXPECT_EQ(second.Param("timestamp"), std::to_string(deviceSeconds)) << "not the first sending's time";
    EXPECT_EQ(reporter.onlineTimeData.timestamp, deviceSeconds);
}

TEST_F(Publisher, DeferredRecordsWaitInTheQueueAndLeaveOnePerFrame) {
    DrasolManager& reporter = Started();
    ASSERT_TRUE(WaitForRequests(1));
    DataInfo a;
    a.eType = DrasolEvent::video;
    a.videoName = "first";
    reporter.send(a, false);  // the queue is empty: it goes at once after all
    EXPECT_TRUE(reporter.sendDataList.empty());
    // A blank record is put in directly so that the queue is no longer empty, which makes the next
    // deferred send wait behind it.
    reporter.sendDataList.push_back(DataInfo{});
    DataInfo b = a;
    b.videoName = "second";
    reporter.send(b, false);
    EXPECT_EQ(reporter.sendDataList.size(), 2u);
    Engine::Step();
    EXPECT_EQ(reporter.sendDataList.size(), 1u) << "one per frame";
    // The login, "first", the blank record and "second" make four requests.
    ASSERT_TRUE(WaitForRequests(4));
    const auto requests = server.Requests();
    // Exactly one, so the record sent at once was not also left in the queue to go out again.
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const test::HttpReceived& r) { return r.Param("name") == "first"; }),
              1);
}

TEST_F(Publisher, ReportsWithoutAUserAndUnknownLoadStepsAreDropped) {
    DrasolManager& reporter = Started();
    ASSERT_TRUE(WaitForRequests(1));
    DataInfo login;
    login.eType = DrasolEvent::login;
    // This record has no user id set, so it is dropped and adds nothing to the count below.
    reporter.report(login, true);
    DataInfo load;
    load.eType = DrasolEvent::load;
    load.type = 3;
    reporter.report(load, true);
    // Step 1 marks the start and step 2 the end, so the length is 1798452107 - 1798452100 = 7. It
    // is written into the caller's record, where the last check reads it.
    load.type = 1;
    deviceSeconds = 1798452100;
    reporter.report(load, true);
    load.type = 2;
    deviceSeconds = 1798452107;
    reporter.report(load, true);
    // With the switch off, the ad report sends nothing even though a reporter is registered.
    DrasolManager::isopen = false;
    DrasolManager::ReporterRewardAd("x", 3, "y");
    ASSERT_TRUE(WaitForRequests(3));
    // The wait above ends as soon as three requests are in; this extra half second lets a fourth
    // show up before the exact count.
    Engine::StepSeconds(0.5);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].path, "/v1") << "load reports go to the base address";
    EXPECT_EQ(requests[2].Param("userId"), DrasolManager::uuidStr);
    EXPECT_EQ(load.len, 7);
}

TEST_F(Publisher, TheLocalUserIdIsMadeOnceAndKept) {
    const std::string id = DrasolManager::LocalUserId(APP_ID);
    // The app id goes into the pattern unescaped, which works because it holds only letters and
    // digits.
    const std::regex form(std::string("kvx_") + APP_ID + "_17_[0-9A-F]{2}-[0-9A-F]{3}-[89AB][0-9A-F]{2}-[0-9A-F]{2}");
    EXPECT_TRUE(std::regex_match(id, form)) << id;
    EXPECT_EQ(PlayerPrefs::GetString(std::string("kvx_bovn_local_uuid") + APP_ID), id);
    // A day later the same id comes back, so it is read from the stored preference and not made
    // from the current time.
    deviceSeconds += 86400;
    EXPECT_EQ(DrasolManager::LocalUserId(APP_ID), id);
    auto* attribution = GameObject::Create("Gravity")->AddComponent<TalvoSDK::GravityEngineManager>();
    // Adding this component is enough to register it, whereas DrasolManager needs SetInstance.
    EXPECT_EQ(TalvoSDK::GravityEngineManager::Instance(), attribution);
    EXPECT_NE(attribution->generateUUID(), id) << "its own key";
}

TEST_F(Publisher, TheServersAnswerGivesTheOpenIdAndIsNotLoggedWhole) {
    struct Case {
        const char* body;
        const char* openid;  // null: no answer
    };
    // The code may be a number or a string but has to be 200, and data has to be an object with
    // the id. The 500 row has an id and is still refused.
    const Case cases[] = {
        {R"({"code": 200, "data": {"openid": "player-77"}})", "player-77"},
        {R"({"code": "200", "data": {"openid": "player-78"}})", "player-78"},
        {R"({"code": 200, "data": null})", nullptr},
        {R"({"code": 200, "data": ""})", nullptr},
        {R"({"code": 500, "data": {"openid": "player-79"}})", nullptr},
        {"not json", nullptr},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const auto answer = DrasolManager::OutData(c.body);
        EXPECT_EQ(answer.has_value(), c.openid != nullptr) << c.body;
        // EXPECT lets the test go on after a failure, so the answer is checked again before it is
        // read.
        if (answer && c.openid) {
            EXPECT_EQ(answer->openid, c.openid);
        }
        EXPECT_TRUE(log.Contains("服务器返回数据 >>> "));
        // Every id in the table starts with "player-", so one search covers them all, including
        // the id in the refused answer.
        EXPECT_FALSE(log.Contains("player-")) << "the player's id stays out of the log";
    }
}

TEST_F(Publisher, TheShippedSettingsLeaveTheReporterOff) {
    // Drops the loopback address and keys from SetUp, which would otherwise count as a configured
    // publisher.
    GameSettings::Reset();
    EXPECT_FALSE(BridgeServices::PublisherConfigured());
}

} // namespace

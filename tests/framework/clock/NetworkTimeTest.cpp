/*
 * Tests where the game clock gets its time, what a start does with it and how it ticks on. The
 * first group puts a loopback HTTP server behind GameSettings and steps frames until the clock is
 * synchronised or the failure dialog is up. The second hands InitSuccess a chosen instant and
 * checks resets and time away against the account and PlayerPrefs. The third starts ten seconds
 * before midnight and feeds one-second frames. Loops over cases reset the platform and repeat
 * SetUp, because this state is global.
 */
#include <any>
#include <chrono>

#include "ClockTestSupport.h"
#include "framework/clock/DailyReset.h"
#include "framework/events/ClientMsgListener.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/i18n/Localization.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "support/net/TestHttpServer.h"
#include "platform/engine/Application.h"

using namespace bagfire;
using namespace bagfire::test;
using bagfire::platform::LogCapture;
using bagfire::platform::LogLevel;
using bagfire::platform::PlayerPrefs;

namespace {

class NetworkTimeSources : public ClockTest {
protected:
    TestHttpServer server;
    // Fills in one of two addresses, which has to agree with the first argument of MakeClock: true
    // asks ApiServer for /time, false reads the DATE header of DateSite.
    void Serve(bool viaApi) {
        ASSERT_TRUE(server.Start());
        GameSettings s;
        if (viaApi) s.ApiServer = server.Url("");
        else s.DateSite = server.Url("/");
        GameSettings::Set(s);
    }
};

} // namespace

TEST_F(NetworkTimeSources, TimeEndpointBodySetsTheGameTime) {
    // The body is milliseconds, and its trailing line break must not spoil the number. 1798452000
    // is 10:00 UTC, eight hours after the device clock (10:00 at UTC+8, 1798423200), so a fallback
    // could not pass for the answer.
    server.Route("/time", HttpReply::Ok("1798452000123\r\n"));
    Serve(true);
    MakeClock(true, true);
    StepUntilSettled();
    ASSERT_TRUE(NetworkTime::isDone());
    EXPECT_EQ(NetworkTime::TotalSeconds(), 1798452000);
    EXPECT_GE(NetworkTime::TotalMilliseconds(), 1798452000123);
    EXPECT_EQ(server.RequestCount("/time"), 1);
}

TEST_F(NetworkTimeSources, DateHeaderOfThePublicSiteSetsTheGameTime) {
    server.Route("/", HttpReply::Ok("<html/>").Header("Date", "Mon, 28 Dec 2026 10:00:00 GMT"));
    Serve(false);
    MakeClock(false, true);
    StepUntilSettled();
    ASSERT_TRUE(NetworkTime::isDone());
    EXPECT_EQ(NetworkTime::TotalSeconds(), 1798452000);
}

TEST_F(NetworkTimeSources, FailuresEndInTheQuitOnlyDialogWhenForced) {
    struct Case {
        const char* name;
        HttpReply reply;
        bool forced;
        bool synchronised;  // on the device clock
    };
    // An unforced clock accepts the device time after a 404, but a body that is no number ends in
    // the dialog in both modes.
    for (const auto& c : std::vector<Case>{{"404 forced", HttpReply::Status(404, "gone"), true, false},
                                           {"404 unforced", HttpReply::Status(404, "gone"), false, true},
                                           {"bad body forced", HttpReply::Ok("busy"), true, false},
                                           {"bad body unforced", HttpReply::Ok("busy"), false, false}}) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left; SetUp then installs the account, clocks and polling
        // hook again.
        platform::ResetAll();
        SetUp();
        TestHttpServer local;
        local.Route("/time", c.reply);
        ASSERT_TRUE(local.Start());
        GameSettings s;
        s.ApiServer = local.Url("");
        GameSettings::Set(s);
        MakeClock(true, c.forced);
        StepUntilSettled();
        EXPECT_EQ(NetworkTime::isDone(), c.synchronised);
        EXPECT_EQ(FailedDialogShown(), !c.synchronised);
        if (c.synchronised) {
            EXPECT_EQ(NetworkTime::TotalSeconds(), deviceNow);
        } else {
            // A failed start leaves GemFree_IsGet at 1 and BuyStrengthTimes at 0, where a
            // successful first start writes 0 and 3. The default of 9 shows that the 0 was really
            // stored.
            EXPECT_EQ(PlayerPrefs::GetInt("GemFree_IsGet"), 1);
            EXPECT_EQ(PlayerPrefs::GetInt("BuyStrengthTimes", 9), 0);
        }
    }
}

TEST_F(NetworkTimeSources, RefusedConnectionAndMissingOrBadDateHeader) {
    GameSettings s;
    s.ApiServer = "http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort());
    GameSettings::Set(s);
    MakeClock(true, false);
    StepUntilSettled();
    EXPECT_TRUE(NetworkTime::isDone()) << "unforced: the device clock stands in";
    EXPECT_EQ(NetworkTime::TotalSeconds(), deviceNow);

    for (const char* header : {"", "yesterday"}) {
        SCOPED_TRACE(header);
        platform::ResetAll();
        SetUp();
        TestHttpServer local;
        HttpReply reply = HttpReply::Ok("x");
        if (*header) reply.Header("Date", header);
        local.Route("/", reply);
        ASSERT_TRUE(local.Start());
        GameSettings site;
        site.DateSite = local.Url("/");
        GameSettings::Set(site);
        LogCapture log;
        MakeClock(false, true);
        StepUntilSettled();
        EXPECT_FALSE(NetworkTime::isDone()) << "never a meaningless time";
        EXPECT_TRUE(FailedDialogShown());
    }
}

TEST_F(NetworkTimeSources, AnAnswerOutsideTheBelievedYearsIsAFailedSource) {
    // Answers that once moved the clock to 1970 or to the year 153,758,733 and stored them.
    struct Case {
        const char* body;    // of "/time", or null
        const char* header;  // the DATE of the public site, or null
    };
    // Bodies are milliseconds. 1e30 is beyond int64 even as seconds, while 3e20 gives 3e17
    // seconds, which fits, so an overflow check alone would let it through. The long digit string
    // divides down to the largest int64. The two headers are well-formed dates and fail on their
    // year.
    for (const Case& c : std::vector<Case>{{"1e30", nullptr},
                                           {"3e20", nullptr},
                                           {"0", nullptr},
                                           {"9223372036854775807999", nullptr},
                                           {nullptr, "Mon, 01 Jan 1900 00:00:00 GMT"},
                                           {nullptr, "Mon, 01 Jan 2300 00:00:00 GMT"}}) {
        for (bool forced : {true, false}) {
            SCOPED_TRACE(std::string(c.body ? c.body : c.header) + (forced ? " forced" : " unforced"));
            platform::ResetAll();
            SetUp();
            // One day before the device clock, so an accepted start must run the daily reset and
            // overwrite it, while an unchanged value shows that no reset ran.
            account->freeTime = Local(2026, 12, 27, 10);
            TestHttpServer local;
            if (c.body) local.Route("/time", HttpReply::Ok(c.body));
            else local.Route("/", HttpReply::Ok("x").Header("Date", c.header));
            ASSERT_TRUE(local.Start());
            GameSettings s;
            if (c.body) s.ApiServer = local.Url("");
            else s.DateSite = local.Url("/");
            GameSettings::Set(s);
            MakeClock(c.body != nullptr, forced);
            StepUntilSettled();
            EXPECT_EQ(NetworkTime::isDone(), !forced);
            EXPECT_EQ(FailedDialogShown(), forced);
            if (!forced) {
                EXPECT_EQ(NetworkTime::TotalSeconds(), deviceNow) << "the device clock stands in";
                EXPECT_EQ(account->freeTime, deviceNow) << "the reset stores a time of this world";
            } else {
                EXPECT_EQ(account->freeTime, Local(2026, 12, 27, 10)) << "nothing was reset";
            }
        }
    }
}

TEST_F(NetworkTimeSources, AServerSlowerThanTwentySecondsIsAbandoned) {
    platform::Http::SetMinimumWallSeconds(0.05);
    server.Route("/time", HttpReply::Ok("1798452000000").Delay(std::chrono::seconds(30)));
    Serve(true);
    MakeClock(true, false);
    // Http's clock is the engine's real time, so the timeout counts stepped seconds and the test
    // need not wait 20 seconds itself. The limit of 60 below leaves room for it to expire.
    const double start = platform::Time::realtimeSinceStartupAsDouble();
    StepUntilSettled(60);
    ASSERT_TRUE(NetworkTime::isDone());
    EXPECT_EQ(NetworkTime::TotalSeconds(), deviceNow) << "the device clock, not the late answer";
    EXPECT_GE(platform::Time::realtimeSinceStartupAsDouble() - start, 20.0);
    server.Stop();
}

TEST_F(NetworkTimeSources, QuitOnlyDialogQuitsBothWays) {
    GameSettings::Set(GameSettings{});  // no server at all
    MakeClock(true, true);
    StepUntilSettled();
    ASSERT_TRUE(FailedDialogShown());
    EXPECT_EQ(AppShell::PendingDialog()->text, ExtensionsStatic::GetTranslation("Txt_UITips_NotReachable"));
    // The dialog offers no way on into the game: even cancel requests the quit.
    EXPECT_TRUE(AppShell::PressCancel());
    EXPECT_TRUE(platform::Application::isQuitRequested());
}

namespace {

class InitSuccessTest : public ClockTest {
protected:
    NetworkTime* clock = nullptr;
    std::vector<std::string> hooks;
    // No frame runs between MakeClock and Init, so the instant a test passes in arrives before the
    // clock's own request. The hooks record their names, which shows what ran and in which order.
    void SetUp() override {
        ClockTest::SetUp();
        clock = MakeClock(true, false);
        for (auto [step, name] : {std::pair{DailyResetStep::ShopStocks, "shop"},
                                  {DailyResetStep::DailyGiftPacks, "daily packs"},
                                  {DailyResetStep::WeeklyGiftPacks, "weekly packs"},
                                  {DailyResetStep::Activities, "activities"},
                                  {DailyResetStep::StoreStocks, "store"}})
            DailyReset::Register(step, name, [this, n = std::string(name)] { hooks.push_back(n); });
    }
    void Init(int64_t seconds) { clock->InitSuccess(static_cast<double>(seconds) * 1000.0, seconds); }
};

} // namespace

TEST_F(InitSuccessTest, FirstStartRunsDailyAndWeeklyResetsAndStartsCountersFromDefaults) {
    account->strength = 40;
    LogCapture log;
    // freeTime and exitTime are 0 here. An exit time of 0 must be read as no earlier session,
    // since counting from it would credit decades away.
    Init(Local(2026, 12, 28, 10));
    EXPECT_EQ(hooks, (std::vector<std::string>{"shop", "daily packs", "weekly packs", "activities", "store"}));
    EXPECT_EQ(account->freeTime, Local(2026, 12, 28, 10));
    EXPECT_EQ(PlayerPrefs::GetInt("GemFree_IsGet", 9), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("BuyStrengthTimes"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("FreeStrengthTimes"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("GemPrayFree"), 1);
    EXPECT_EQ(account->strengthMax, 100);
    EXPECT_EQ(account->strength, 100) << "a first start fills the bar, capped at the maximum";
    EXPECT_EQ(NetworkTime::PatrolTotalTimes, 0);
    EXPECT_EQ(NetworkTime::PrayRefreshTimes, 1800);
    EXPECT_TRUE(NetworkTime::NeedRefreshPray);
    EXPECT_TRUE(log.Contains("NetworkTime: stamina gained while away: 0 (0 s away)")) << "no days since 1970";
}

TEST_F(InitSuccessTest, ThreeHoursAwayWith40Of100Stamina) {
    const int64_t now = Local(2026, 12, 28, 13);
    account->freeTime = Local(2026, 12, 28, 9);  // same day: no reset
    account->exitTime = static_cast<int>(now - 10800);
    account->strength = 40;
    PlayerPrefs::SetInt("PatrolTotalTimes", 80000);
    PlayerPrefs::SetInt("PrayRefreshTimes", 600);
    // Away for 10800 s: 10800 / 1200 = 9 stamina, so 40 becomes 49. Patrol time would be 80000 +
    // 10800 = 90800 and is capped at 86400. The 600 s left for pray have run out, so it restarts
    // at 1800 and asks for a refresh.
    Init(now);
    EXPECT_TRUE(hooks.empty());
    EXPECT_EQ(account->log, (std::vector<std::string>{"UpdateStrength 9"}));
    EXPECT_EQ(account->strength, 49);
    EXPECT_EQ(NetworkTime::PatrolTotalTimes, 86400);
    EXPECT_EQ(NetworkTime::PrayRefreshTimes, 1800);
    EXPECT_TRUE(NetworkTime::NeedRefreshPray);
}

TEST_F(InitSuccessTest, ServerTimeBeforeTheStoredExitCountsAsNoTimeAway) {
    const int64_t now = Local(2026, 12, 28, 13);
    account->freeTime = Local(2026, 12, 28, 9);
    // The exit lies 5000 s after the answer. The negative span counts as 0: UpdateStrength is
    // still called, with 0 points, and both counters keep their values, where plain addition would
    // leave patrol at 100 - 5000 = -4900.
    account->exitTime = static_cast<int>(now + 5000);
    PlayerPrefs::SetInt("PatrolTotalTimes", 100);
    PlayerPrefs::SetInt("PrayRefreshTimes", 600);
    Init(now);
    EXPECT_EQ(account->log, (std::vector<std::string>{"UpdateStrength 0"}));
    EXPECT_EQ(NetworkTime::PatrolTotalTimes, 100);
    EXPECT_EQ(NetworkTime::PrayRefreshTimes, 600);
    EXPECT_FALSE(NetworkTime::NeedRefreshPray);
}

TEST_F(InitSuccessTest, DailyAndWeeklyBoundaries) {
    // Days are local dates and weeks begin on Monday. Monday 00:01 at UTC+8 is still Sunday in
    // UTC, as is the Sunday 23:00 before it, so comparing UTC dates would see no new day. In the
    // Tuesday case no start fell on the Monday between, and the weekly reset must still run.
    struct Case {
        const char* name;
        int64_t last, now;
        bool daily, weekly;
    };
    // 2026-12-27 is a Sunday, 2026-12-26 a Saturday.
    for (const auto& c : std::vector<Case>{
             {"same day", Local(2026, 12, 28, 0, 0, 1), Local(2026, 12, 28, 23, 59), false, false},
             {"Monday after Sunday", Local(2026, 12, 27, 23), Local(2026, 12, 28, 0, 1), true, true},
             {"Sunday after Saturday", Local(2026, 12, 26, 12), Local(2026, 12, 27, 12), true, false},
             {"Tuesday after last Friday", Local(2026, 12, 25, 12), Local(2026, 12, 29, 12), true, true},
             {"midnight exactly", Local(2026, 12, 28, 23, 59, 59), Local(2026, 12, 29, 0, 0, 0), true, false},
         }) {
        SCOPED_TRACE(c.name);
        platform::ResetAll();
        hooks.clear();
        // Replaced before SetUp, which installs whatever account the fixture holds at that moment.
        account = std::make_shared<FakeAccount>();
        SetUp();
        account->freeTime = c.last;
        // Only the first answer counts, so the clock must be unsynchronised for Init to act.
        GameClock::SetSynchronised(false);
        Init(c.now);
        EXPECT_EQ(std::count(account->log.begin(), account->log.end(), "ClockDailyReset") == 1, c.daily);
        EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "weekly packs") == 1, c.weekly);
        EXPECT_EQ(account->freeTime, c.daily ? c.now : c.last);
    }
}

TEST_F(InitSuccessTest, MonthlyCardsDecideCapSweepsAndTheLevelCardTheGemDraws) {
    // Days left decide the card flags: 3 switches card1 on, 0 leaves card2 off. The active card
    // lifts the maximum from 100 to 120, and the level card raises GemPrayFree from 1 to 2.
    account->card1Days = 3;
    account->card2Days = 0;
    account->levelCard = true;
    Init(Local(2026, 12, 28, 10));
    EXPECT_TRUE(account->card1);
    EXPECT_FALSE(account->card2);
    EXPECT_EQ(account->strengthMax, 120);
    EXPECT_EQ(PlayerPrefs::GetInt("GemPrayFree"), 2);
}

TEST_F(InitSuccessTest, OnlyTheFirstAnswerCounts) {
    Init(Local(2026, 12, 28, 10));
    Init(Local(2027, 3, 1, 10));
    EXPECT_EQ(NetworkTime::TotalSeconds(), Local(2026, 12, 28, 10));
}

namespace {

class TickTest : public InitSuccessTest {
protected:
    void SetUp() override {
        InitSuccessTest::SetUp();
        // Earlier on the same day, so Init runs no reset. The log is cleared afterwards because
        // Init itself records an UpdateStrength call.
        account->freeTime = Local(2026, 12, 28, 9);
        account->strength = 100;  // full: no countdown runs until stamina is spent
        Init(Local(2026, 12, 28, 23, 59, 50));
        account->log.clear();
    }
    /// One frame of exactly one second of real time: one tick.
    void Tick(int n = 1) {
        // Stepped one by one because a frame runs at most one tick: StepFrame(5.0) would not give
        // five.
        for (int i = 0; i < n; ++i) platform::Engine::StepFrame(1.0);
    }
};

struct TimeListener : ListenerLifetime {
    std::vector<int64_t> seen;
    // any_cast throws unless the payload is exactly int64_t, so the listener also checks the type
    // sent.
    void On(std::any arg) { seen.push_back(std::any_cast<int64_t>(arg)); }
};

} // namespace

TEST_F(TickTest, StaminaComesEvery1201Ticks) {
    account->strengthMax = 100;
    account->strength = 100;
    Tick(5);
    EXPECT_EQ(NetworkTime::StrengthCD, -1) << "no countdown at the maximum";
    account->strength = 95;  // stamina spent
    // The countdown starts at 1200 and drops by one per tick. Tick 1200 brings it to 0 without a
    // grant; the next one grants a point and restarts it, hence 1201.
    NetworkTime::StartStrengthCountdownIfStopped();
    EXPECT_EQ(NetworkTime::StrengthCD, 1200);
    Tick(1200);
    EXPECT_EQ(NetworkTime::StrengthCD, 0);
    // These ticks ran from 23:59:55 to 00:19:55, so the empty log also shows that passing midnight
    // does not call ClockDailyReset.
    EXPECT_TRUE(account->log.empty());
    Tick(1);
    EXPECT_EQ(account->log, std::vector<std::string>{"UpdateStrength 1"});
    EXPECT_EQ(account->strength, 96);
    EXPECT_EQ(NetworkTime::StrengthCD, 1200) << "restarted while below the maximum";
}

TEST_F(TickTest, PatrolPrayAndTheMidnightCountdown) {
    TimeListener listener;
    ClientMsgListener::AddListener(ClientListenerType::RefreshTime, {&listener, &TimeListener::On});
    // Both counters sit one tick from their limits. Patrol stops at 86400; pray shows 0 for one
    // tick and returns to 1800 on the next.
    NetworkTime::PatrolTotalTimes = 86399;
    NetworkTime::PrayRefreshTimes = 1;
    Tick(1);
    EXPECT_EQ(NetworkTime::PatrolTotalTimes, 86400);
    EXPECT_EQ(NetworkTime::PrayRefreshTimes, 0);
    Tick(1);
    EXPECT_EQ(NetworkTime::PatrolTotalTimes, 86400);
    EXPECT_EQ(NetworkTime::PrayRefreshTimes, 1800);
    // Started at 23:59:50: after two ticks 8 seconds are left to midnight.
    EXPECT_EQ(listener.seen, (std::vector<int64_t>{9, 8}));
    Tick(8);
    EXPECT_EQ(listener.seen.back(), 86400) << "at midnight a whole day is left";
}

TEST_F(TickTest, ExitTimeAndCountersAreStoredEveryTenTicks) {
    Tick(9);
    EXPECT_EQ(account->exitTime, 0);
    Tick(1);
    // The tenth tick stores its own time, start + 10, which is midnight. A game that dies between
    // saves loses at most nine ticks.
    EXPECT_EQ(account->exitTime, static_cast<int>(Local(2026, 12, 28, 23, 59, 50) + 10));
    EXPECT_EQ(PlayerPrefs::GetInt("PatrolTotalTimes"), NetworkTime::PatrolTotalTimes);
    EXPECT_EQ(PlayerPrefs::GetInt("PrayRefreshTimes"), NetworkTime::PrayRefreshTimes);
}

TEST_F(TickTest, AtMostOneTickPerFrameAfterALongPause) {
    const int64_t before = NetworkTime::TotalSeconds();
    // The 5 s frame runs one tick and carries 4 s over, so each of the two 10 ms frames can run
    // another: 1 + 1 + 1 = 3.
    platform::Engine::StepFrame(5.0);
    EXPECT_EQ(NetworkTime::TotalSeconds(), before + 1);
    platform::Engine::StepFrame(0.01);
    platform::Engine::StepFrame(0.01);
    EXPECT_EQ(NetworkTime::TotalSeconds(), before + 3) << "catching up one second a frame";
}

TEST_F(TickTest, TicksRunOnRealTimeWhilePaused) {
    platform::Time::SetTimeScale(0);
    const int64_t before = NetworkTime::TotalSeconds();
    Tick(3);
    EXPECT_EQ(NetworkTime::TotalSeconds(), before + 3);
}

TEST(NetworkTimeTexts, TheFailureDialogTextIsTranslated) {
    bagfire::platform::Localization::SetCurrentLanguage("en");
    // An answer equal to the key would mean that no English text was found.
    EXPECT_NE(ExtensionsStatic::GetTranslation("Txt_UITips_NotReachable"), "Txt_UITips_NotReachable");
}

/*
 * Drives an HTTP client against a local test server, once with a hand-stepped clock and once
 * through the engine's own frame loop. A test registers routes, starts a request and gets a handle
 * at once, then polls frame by frame until the handle reads as done and checks the handle and the
 * server's log. Two clocks matter: time-outs are counted on the stepped clock, while the server
 * needs real wall time to answer, so the loops sleep briefly between polls. The last groups check
 * escaping, form encoding and awaiting a request from a task.
 */
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "support/net/TestHttpServer.h"
#include "platform/engine/Task.h"
#include "platform/net/Http.h"

using namespace bagfire::platform;
using bagfire::test::HttpReply;
using bagfire::test::PatternBody;
using bagfire::test::TestHttpServer;

namespace {

constexpr double FRAME = 1.0 / 60.0;

// Stands in for the engine: a stepped real-time clock and a frame loop that polls.
class HttpTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        // The closure reads the member through `this` at every call, so a later change to `clock`
        // is seen without installing a clock again.
        Http::SetClock([this] { return clock; });
    }

    // Time moves before the poll, so the poll already sees the new time. `Frame(0)` is a poll in
    // which no stepped time passes.
    void Frame(double seconds = FRAME) {
        clock += seconds;
        Http::Poll();
    }

    /// Steps frames until the request is done; gives up after `wallLimit` seconds.
    int StepUntilDone(const HttpRequest& request, double frameSeconds = FRAME, double wallLimit = 15) {
        auto start = std::chrono::steady_clock::now();
        // Stays 0 if the request is already done, as happens when polling for an earlier request
        // has finished this one too.
        int frames = 0;
        while (!request.IsDone()) {
            Frame(frameSeconds);
            ++frames;
            // Giving up only leaves the loop and records no failure, so callers must check the
            // request themselves. The test comes after the poll, so at least one frame runs
            // whatever the limit.
            if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(wallLimit)) break;
            // Gives the server and the sockets wall time to work. A 20 s time-out at 60 frames a
            // second takes about 1200 passes, so these sleeps add at least 0.24 s of wall time.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return frames;
    }

    TestHttpServer server;
    double clock = 0;
};

TEST_F(HttpTest, GetReturnsStatusBodyAndHeaders) {
    server.Route("/time", HttpReply::Ok("1700000000000").Header("X-Server", "loop"));
    HttpRequest request = Http::Get(server.Url("/time"), 20);
    EXPECT_FALSE(request.IsDone()) << "a request completes in a later poll, never in the call";
    EXPECT_EQ(Http::ActiveCount(), 1);

    StepUntilDone(request);
    ASSERT_TRUE(request.Succeeded()) << request.Error();
    EXPECT_EQ(request.Status(), 200);
    EXPECT_EQ(request.Body(), "1700000000000");
    EXPECT_EQ(request.Error(), "");
    EXPECT_EQ(request.Method(), "GET");
    EXPECT_EQ(request.GetResponseHeader("x-server").value_or(""), "loop");
    // The client has let go of the finished request, yet the handle still holds its status, body
    // and headers.
    EXPECT_EQ(Http::ActiveCount(), 0);
    EXPECT_EQ(server.RequestCount("/time"), 1);
}

TEST_F(HttpTest, HeaderNamesCompareWithoutCase) {
    server.Route("/", HttpReply::Ok("root")
                                  .Header("Date", "Sun, 27 Dec 2026 12:00:00 GMT")
                                  .Header("X-List", "a")
                                  .Header("x-list", "b"));
    HttpRequest request = Http::Get(server.Url("/"), 20);
    StepUntilDone(request);
    ASSERT_TRUE(request.Succeeded()) << request.Error();
    for (const char* name : {"DATE", "date", "Date", "dAtE"})
        EXPECT_EQ(request.GetResponseHeader(name).value_or(""), "Sun, 27 Dec 2026 12:00:00 GMT") << name;
    // The two names differ only in case, so they share one entry, with the values joined in the
    // order they were sent.
    EXPECT_EQ(request.Headers().GetOrEmpty("X-LIST"), "a, b");
    EXPECT_FALSE(request.GetResponseHeader("X-Missing").has_value());
}

TEST_F(HttpTest, ErrorStatusIsAnHttpErrorWithItsStatusLine) {
    server.Route("/gone", HttpReply::Status(404, "no such file"));
    HttpRequest request = Http::Get(server.Url("/gone"), 20);
    StepUntilDone(request);
    EXPECT_TRUE(request.IsDone());
    EXPECT_TRUE(request.IsHttpError());
    // The two kinds of failure exclude each other here: a 404 is a complete answer, while a
    // network error leaves the status at 0, as the refused connection below shows.
    EXPECT_FALSE(request.IsNetworkError());
    EXPECT_EQ(request.Status(), 404);
    EXPECT_EQ(request.Error(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(request.Body(), "no such file") << "the body of an error answer is kept (it is logged)";
}

TEST_F(HttpTest, RefusedConnectionIsANetworkError) {
    int port = TestHttpServer::ClosedPort();
    ASSERT_GT(port, 0);
    HttpRequest request = Http::Get("http://127.0.0.1:" + std::to_string(port) + "/ClientConfig.json", 20);
    StepUntilDone(request);
    EXPECT_TRUE(request.IsNetworkError());
    EXPECT_FALSE(request.TimedOut());
    EXPECT_EQ(request.Status(), 0);
    EXPECT_FALSE(request.Error().empty());
}

TEST_F(HttpTest, SlowServerIsAbandonedAfterTimeoutOfSteppedRealTime) {
    // The 60 s delay outlasts both the 20 s time-out and the 15 s wall limit of the stepping loop,
    // so within this test only the time-out can finish the request.
    server.Route("/slow", HttpReply::Ok("late").Delay(std::chrono::seconds(60)));
    auto wallStart = std::chrono::steady_clock::now();
    HttpRequest request = Http::Get(server.Url("/slow"), 20);

    int frames = StepUntilDone(request);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    ASSERT_TRUE(request.IsDone());
    EXPECT_TRUE(request.IsNetworkError());
    EXPECT_TRUE(request.TimedOut());
    EXPECT_EQ(request.Error(), "Request timeout");
    EXPECT_GE(frames, 1200) << "not before 20 s of real time at 60 frames a second";
    EXPECT_LT(wall, 10.0) << "the time-out runs on the stepped clock, not on 20 s of wall time";
}

TEST_F(HttpTest, TimeoutWaitsForTheFullRealTime) {
    // The frames below take almost no wall time, so the wall minimum is set to zero to let the
    // stepped clock alone decide.
    Http::SetMinimumWallSeconds(0);
    server.Route("/slow", HttpReply::Ok("late").Delay(std::chrono::seconds(60)));
    HttpRequest request = Http::Get(server.Url("/slow"), 20);
    Frame(19.99);
    // Polls without elapsed time must not count towards the limit: the clock stays at 19.99 s
    // through all five. The next frame brings it to 20.01 s, just past 20.
    for (int i = 0; i < 5; ++i) Frame(0);
    EXPECT_FALSE(request.IsDone());
    Frame(0.02);
    EXPECT_TRUE(request.TimedOut());
}

TEST_F(HttpTest, QuickAnswerSurvivesAClockThatRunsAheadOfTheWall) {
    server.Route("/fast", HttpReply::Ok("ok"));
    HttpRequest request = Http::Get(server.Url("/fast"), 20);
    // The third poll already stands at 21 s, past the 20 s limit, after very little wall time. The
    // wall minimum is left alone here, unlike in the test above.
    StepUntilDone(request, 7.0);  // each poll jumps 7 s of stepped real time
    EXPECT_TRUE(request.Succeeded()) << request.Error();
    EXPECT_EQ(request.Body(), "ok");
}

TEST_F(HttpTest, NoTimeoutMeansNoLimit) {
    // With no wall minimum holding a time-out back, only the missing limit can keep the request
    // alive through the 7200 s stepped below.
    Http::SetMinimumWallSeconds(0);
    server.Route("/slow", HttpReply::Ok("late").Delay(std::chrono::seconds(60)));
    HttpRequest request = Http::Get(server.Url("/slow"));
    Frame(3600);
    Frame(3600);
    EXPECT_FALSE(request.IsDone());
}

TEST_F(HttpTest, LargeBodyArrivesWhole) {
    // 5242897 bytes, an odd number, so the body cannot end on an even block boundary and a lost
    // tail would show.
    std::string body = PatternBody(5 * 1024 * 1024 + 17);
    server.Route("/big", HttpReply::Ok(body).ContentType("application/octet-stream"));
    HttpRequest request = Http::Get(server.Url("/big"), 20);
    StepUntilDone(request);
    ASSERT_TRUE(request.Succeeded()) << request.Error();
    EXPECT_EQ(request.Body().size(), body.size());
    // Comparing inside `EXPECT_TRUE` keeps a mismatch from printing two 5 MB strings.
    EXPECT_TRUE(request.Body() == body);
}

TEST_F(HttpTest, BodyAboveTheLimitFailsTheRequest) {
    Http::SetMaxBodyBytes(1000);
    server.Route("/big", HttpReply::Ok(PatternBody(5000)));
    HttpRequest request = Http::Get(server.Url("/big"), 20);
    StepUntilDone(request);
    // The server did answer, but a body cut off by the limit counts as a network error, not as an
    // HTTP error.
    EXPECT_TRUE(request.IsNetworkError());
    EXPECT_EQ(request.Error(), "Response body too large");
}

TEST_F(HttpTest, ManyRequestsAtOnceEachGetTheirOwnAnswer) {
    std::vector<HttpRequest> requests;
    for (int i = 0; i < 16; ++i) {
        std::string path = "/item" + std::to_string(i);
        // Items 3, 7, 11 and 15 answer 404, and delays cycle through 0, 20 and 40 ms, so answers
        // tend to arrive in another order than the requests were made.
        server.Route(path, HttpReply::Status(i % 4 == 3 ? 404 : 200, "body " + std::to_string(i))
                               .Delay(std::chrono::milliseconds(i % 3 * 20)));
        // No time-out: this is about answers reaching the right request, and a busy
        // machine may keep some of the sixteen waiting for a server thread.
        requests.push_back(Http::Get(server.Url(path), 0));
    }
    // No poll has run yet, so all sixteen still count as active even if some answers have already
    // arrived.
    EXPECT_EQ(Http::ActiveCount(), 16);
    // Each poll serves every active request, so waiting for the first one moves the others along
    // as well.
    for (auto& request : requests) StepUntilDone(request);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(requests[i].Body(), "body " + std::to_string(i)) << requests[i].Error();
        EXPECT_EQ(requests[i].Status(), i % 4 == 3 ? 404 : 200);
    }
    EXPECT_EQ(Http::ActiveCount(), 0);
}

TEST_F(HttpTest, ChangingTheClockDoesNotExpireRunningRequests) {
    Http::SetMinimumWallSeconds(0);
    server.Route("/slow", HttpReply::Ok("late").Delay(std::chrono::seconds(60)));
    HttpRequest request = Http::Get(server.Url("/slow"), 20);
    Frame(10);
    // Far beyond the 20 s limit, so a client that simply subtracted its old start time from the
    // new clock would expire the request at the next poll.
    double later = 5000;
    Http::SetClock([&later] { return later; });
    // `Frame` still adds to the fixture's own clock, but the client now reads `later`, so this is
    // purely a poll.
    Frame(0);
    EXPECT_FALSE(request.IsDone()) << "the jump of the clock itself is not time spent";
    later += 10.5;
    Frame(0);
    EXPECT_TRUE(request.TimedOut()) << "10 s before the switch and 10.5 s after it";
}

TEST_F(HttpTest, FormPostSendsEscapedFieldsInOrder) {
    server.EchoRoute("/report");
    HttpForm form;
    form.AddField("appname", "Quarvel");
    form.AddField("info", "PhoneNumber:123 Suggestion:a&b=c 100%");
    form.AddField("name", "张三");
    form.AddField("count", 7);
    HttpRequest request = Http::Post(server.Url("/report"), form, 20);
    StepUntilDone(request);
    ASSERT_TRUE(request.Succeeded()) << request.Error();
    EXPECT_EQ(request.Method(), "POST");
    // The echo route answers with the decoded fields sorted by name, which puts `count` second.
    // The order of sending is checked on the raw body below.
    EXPECT_EQ(request.Body(), "appname=Quarvel\ncount=7\ninfo=PhoneNumber:123 Suggestion:a&b=c 100%\nname=张三\n");

    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    // Fields stay in the order they were added. Spaces become `+`, reserved characters become
    // `%XX`, and each Chinese character becomes its three UTF-8 bytes.
    EXPECT_EQ(seen[0].body, "appname=Quarvel&info=PhoneNumber%3A123+Suggestion%3Aa%26b%3Dc+100%25&name=%E5%BC%A0%E4%B8%89&count=7");
    auto type = seen[0].headers.find("Content-Type");
    ASSERT_NE(type, seen[0].headers.end());
    EXPECT_EQ(type->second, "application/x-www-form-urlencoded");
}

TEST_F(HttpTest, EscapedQueryReachesTheServerIntact) {
    server.EchoRoute("/FeedBack");
    std::string info = "PhoneNumber:1 Suggestion:好玩 & more?";
    // Only the value is escaped. A bare `&` inside `info` would end the field early, while the `&`
    // between fields must stay as it is.
    HttpRequest request =
        Http::Get(server.Url("/FeedBack?appname=qrvl&source=0&info=" + Http::EscapeForm(info)), 20);
    StepUntilDone(request);
    ASSERT_TRUE(request.Succeeded()) << request.Error();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Param("info"), info);
}

TEST_F(HttpTest, RedirectIsFollowedAndOnlyTheLastHeadersCount) {
    // The target is a bare path, so the client has to resolve it against the address it just
    // asked.
    server.Route("/old", HttpReply::Status(302).Header("Location", "/new").Header("X-Old", "1"));
    server.Route("/new", HttpReply::Ok("moved here"));
    HttpRequest request = Http::Get(server.Url("/old"), 20);
    StepUntilDone(request);
    ASSERT_TRUE(request.Succeeded()) << request.Error();
    EXPECT_EQ(request.Body(), "moved here");
    EXPECT_FALSE(request.GetResponseHeader("X-Old").has_value());
}

TEST_F(HttpTest, OnlyHttpSchemesAreReachable) {
    server.Route("/sneaky", HttpReply::Status(302).Header("Location", "file:///etc/passwd"));
    HttpRequest redirected = Http::Get(server.Url("/sneaky"), 20);
    HttpRequest direct = Http::Get("file:///etc/passwd", 20);
    StepUntilDone(redirected);
    StepUntilDone(direct);
    // A redirect to a file may end as either kind of failure, so this only rules out success. The
    // direct request must be a network error.
    EXPECT_FALSE(redirected.Succeeded());
    EXPECT_TRUE(direct.IsNetworkError());
    EXPECT_EQ(direct.Body(), "");
    EXPECT_EQ(redirected.Body().find("root:"), std::string::npos);
}

TEST_F(HttpTest, AbortAndResetEndRunningRequests) {
    server.Route("/slow", HttpReply::Ok("late").Delay(std::chrono::seconds(60)));
    HttpRequest aborted = Http::Get(server.Url("/slow"), 20);
    HttpRequest reset = Http::Get(server.Url("/slow"), 20);
    Frame();
    aborted.Abort();
    // `Abort` takes effect in the call, with no further poll, and leaves the other request
    // running.
    EXPECT_TRUE(aborted.IsNetworkError());
    EXPECT_EQ(aborted.Error(), "Request aborted");
    EXPECT_EQ(Http::ActiveCount(), 1);

    Http::Reset();
    EXPECT_TRUE(reset.IsNetworkError());
    EXPECT_EQ(Http::ActiveCount(), 0);
}

TEST(HttpRequest, DefaultHandleReadsAsFailed) {
    HttpRequest none;
    EXPECT_FALSE(none.IsValid());
    // Reading as done means a loop that waits on an empty handle ends at once.
    EXPECT_TRUE(none.IsDone());
    EXPECT_TRUE(none.IsNetworkError());
    EXPECT_FALSE(none.Error().empty());
    EXPECT_EQ(none.Body(), "");
}

TEST(HttpEscape, Table) {
    // The two escaped forms differ only for a space: `%20` in a URL, `+` in a form.
    struct Case {
        const char* text;
        const char* url;
        const char* form;
    };
    const Case cases[] = {
        {"", "", ""},
        {"abcXYZ019-_.~", "abcXYZ019-_.~", "abcXYZ019-_.~"},
        {"a b", "a%20b", "a+b"},
        {"a&b=c?d/e#f+g%", "a%26b%3Dc%3Fd%2Fe%23f%2Bg%25", "a%26b%3Dc%3Fd%2Fe%23f%2Bg%25"},
        {"张", "%E5%BC%A0", "%E5%BC%A0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Http::EscapeURL(c.text), c.url) << c.text;
        EXPECT_EQ(Http::EscapeForm(c.text), c.form) << c.text;
        EXPECT_EQ(Http::UnescapeURL(c.url), c.text) << c.text;
        // One decoder reads both forms, turning `+` into a space. A literal plus survives because
        // both encoders write it as `%2B`.
        EXPECT_EQ(Http::UnescapeURL(c.form), c.text) << c.text;
    }
    // A `%` without two hex digits after it is kept as text: here nothing follows, and below come
    // two non-hex letters and a single digit.
    EXPECT_EQ(Http::UnescapeURL("100%"), "100%");
    EXPECT_EQ(Http::UnescapeURL("%zz%4"), "%zz%4");
}

TEST(HttpForm, EncodeAndDecodeAreInverse) {
    HttpForm form;
    form.AddField("k", "v 1");
    // A repeated name is kept as a second field, and an empty value still gets its `=`, so
    // decoding restores both.
    form.AddField("k", "");
    form.AddField("x&y", "=");
    EXPECT_EQ(form.Encode(), "k=v+1&k=&x%26y=%3D");
    HttpForm back = HttpForm::Decode(form.Encode());
    EXPECT_EQ(back.Fields(), form.Fields());
}

} // namespace

// The same client as the engine drives it: polled at the start of each frame,
// time-outs on the engine's (virtual, when headless) real-time clock, awaited
// from tasks.
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {

// `frameDone` doubles as the finished flag: 0 means the task has not got past its await.
struct Fetch {
    HttpRequest request;
    int frameDone = 0;
    double realtimeDone = 0;
};

// The address is taken by value because the coroutine keeps its own copy while suspended; a
// reference to the caller's temporary would dangle. `out` must outlive the task.
Task FetchTask(std::string url, double timeout, Fetch* out) {
    // The request is stored before `frameDone` is set, so once the stepping loop sees a nonzero
    // frame the result is in place.
    out->request = co_await Http::Get(std::move(url), timeout);
    out->frameDone = Time::frameCount();
    out->realtimeDone = Time::realtimeSinceStartupAsDouble();
}

class HttpEngineTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Start()); }

    Component* Host() { return GameObject::Create("Fetcher")->AddComponent<Component>(); }

    void StepUntil(const Fetch& fetch, int maxFrames) {
        for (int i = 0; i < maxFrames && fetch.frameDone == 0; ++i) {
            Engine::Step();
            // Leaves wall time for the server. With the largest bound used, 20000 frames, the
            // sleeps alone come to at least 6 s.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }

    TestHttpServer server;
};

TEST_F(HttpEngineTest, TaskAwaitsTheRequestAndGetsItBack) {
    server.Route("/config", HttpReply::Ok("{\"UseMyServer\": true}"));
    Fetch fetch;
    Host()->StartTask(FetchTask(server.Url("/config"), 20, &fetch));
    StepUntil(fetch, 5000);
    ASSERT_TRUE(fetch.request.Succeeded()) << fetch.request.Error();
    EXPECT_EQ(fetch.request.Body(), "{\"UseMyServer\": true}");
    EXPECT_GT(fetch.frameDone, 0);
}

TEST_F(HttpEngineTest, SlowServerTimesOutAfterTwentySecondsOfVirtualRealTime) {
    server.Route("/config", HttpReply::Ok("late").Delay(std::chrono::seconds(60)));
    Fetch fetch;
    // Measured as a difference because the engine's clock need not stand at zero when the test
    // begins.
    double start = Time::realtimeSinceStartupAsDouble();
    Host()->StartTask(FetchTask(server.Url("/config"), 20, &fetch));
    Time::SetTimeScale(0);  // a paused game does not stop real-time time-outs
    StepUntil(fetch, 20000);
    ASSERT_TRUE(fetch.request.IsDone());
    EXPECT_TRUE(fetch.request.TimedOut());
    // Had the task never finished, `realtimeDone` would still be 0 and this check would fail.
    EXPECT_GE(fetch.realtimeDone - start, 20.0);
    EXPECT_LT(fetch.realtimeDone - start, 60.0);
}

} // namespace

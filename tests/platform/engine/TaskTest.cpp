/*
 * Drives coroutine tasks hosted on components by stepping the engine by hand, then checks what
 * each coroutine wrote through pointers into the test's locals. A task runs inside StartTask up to
 * its first wait and later engine steps resume it, so the expectations depend on the exact number
 * of steps taken before them. The waits cover frames, scaled and real time, conditions, other
 * tasks, pollable objects and scene loads. Further tests cover stopping, exceptions, reset and a
 * component that destroys its own object in Awake.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineTestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Task.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"

using namespace bagfire::platform;
using namespace bagfire::platform::test;

namespace {

struct Host : Component {};

Host* MakeHost(const char* name = "host") { return GameObject::Create(name)->AddComponent<Host>(); }

// The 100 is added only after the loop is left, so one counter shows both progress and completion:
// with frames = 3 it reads 1, 2, 3 while waiting and 103 at the end.
Task CountFrames(int* counter, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++*counter;
        co_await NextFrame();
    }
    *counter += 100;
}

Task WaitScaled(bool* done, float seconds) {
    co_await WaitForSeconds(seconds);
    *done = true;
}

Task WaitReal(bool* done, float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    *done = true;
}

TEST(TaskTest, RunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
    int n = 0;
    auto handle = MakeHost()->StartTask(CountFrames(&n, 3));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(handle.isRunning());
    Engine::Step();
    EXPECT_EQ(n, 2);
    // The first of these two steps raises n to 3, and the second leaves the loop and adds 100.
    Engine::StepFrames(2);
    EXPECT_EQ(n, 103);
    EXPECT_FALSE(handle.isRunning());
}

TEST(TaskTest, TimeScaleZeroFreezesScaledWaitsButNotRealtimeOnes) {
    auto* host = MakeHost();
    bool scaled = false, real = false;
    host->StartTask(WaitScaled(&scaled, 1.0f));
    host->StartTask(WaitReal(&real, 1.0f));
    Time::SetTimeScale(0);
    // 1.5 s of real time passes the 1 s limit while scaled time gains nothing, so just one of the
    // two waits ends.
    Engine::StepSeconds(1.5);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1);
    Engine::StepSeconds(0.9);
    EXPECT_FALSE(scaled);
    // Scaled time since the start is now 0.9 + 0.2 = 1.1 s, past the 1 s asked for. The 1.5 s
    // spent frozen must not count.
    Engine::StepSeconds(0.2);
    EXPECT_TRUE(scaled);
}

TEST(TaskTest, WaitForSecondsResumesOnTheFrameItsTimeIsReached) {
    bool done = false;
    MakeHost()->StartTask(WaitScaled(&done, 0.5f));
    // At the headless step of 1/60 s, 29 frames make about 0.483 s, and the 30th reaches 0.5 s.
    Engine::StepFrames(29);
    EXPECT_FALSE(done);
    Engine::Step();
    EXPECT_TRUE(done);
}

// The conditions capture the pointer rather than the value, so a change made by the test between
// steps is seen the next time they are evaluated.
Task WaitFlag(bool* flag, int* stage) {
    co_await WaitUntil([flag] { return *flag; });
    *stage = 1;
    co_await WaitWhile([flag] { return *flag; });
    *stage = 2;
}

TEST(TaskTest, WaitUntilAndWaitWhile) {
    bool flag = false;
    int stage = 0;
    MakeHost()->StartTask(WaitFlag(&flag, &stage));
    Engine::StepFrames(3);
    EXPECT_EQ(stage, 0);
    flag = true;
    // The flag stays true, so this step passes WaitUntil and then holds at WaitWhile with stage at
    // 1.
    Engine::Step();
    EXPECT_EQ(stage, 1);
    flag = false;
    Engine::Step();
    EXPECT_EQ(stage, 2);
}

Task Inner(std::vector<std::string>* log) {
    log->push_back("inner start");
    co_await NextFrame();
    log->push_back("inner end");
}

Task Outer(std::vector<std::string>* log) {
    log->push_back("outer start");
    co_await Inner(log);
    log->push_back("outer after inner");
    co_await Inner(log);
    log->push_back("outer end");
}

TEST(TaskTest, NestedTasksRunInline) {
    std::vector<std::string> log;
    auto h = MakeHost()->StartTask(Outer(&log));
    // Awaiting a Task starts its body at once, so Inner has already logged before StartTask
    // returns.
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    Engine::Step();
    // This one step logs "inner end", "outer after inner" and the second "inner start". Inner's
    // end resumes Outer within the same step, which takes the log from 2 entries to 5.
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(log[3], "outer after inner");
    Engine::Step();
    EXPECT_EQ(log.back(), "outer end");
    EXPECT_FALSE(h.isRunning());
}

Task AwaitHandle(TaskHandle other, bool* done) {
    co_await other;
    *done = true;
}

TEST(TaskTest, AwaitsATaskStartedSeparately) {
    auto* host = MakeHost();
    int n = 0;
    bool done = false;
    auto counting = host->StartTask(CountFrames(&n, 2));
    host->StartTask(AwaitHandle(counting, &done));
    // The counting task ends on the second step. The waiter gets one more step before done is
    // checked, so the test does not fix which of those steps resumes it.
    Engine::StepFrames(2);
    EXPECT_FALSE(counting.isRunning());
    Engine::Step();
    EXPECT_TRUE(done);
}

// Has no engine base class: an IsDone() method is enough to make it awaitable.
struct FakeRequest {
    bool finished = false;
    bool IsDone() const { return finished; }
};

// Awaits one request through a shared_ptr and one as a plain lvalue. The by-value req keeps its
// request alive in the coroutine frame, while the object behind byRef must be kept alive by the
// caller.
Task AwaitRequest(std::shared_ptr<FakeRequest> req, FakeRequest* byRef, int* stage) {
    co_await req;
    *stage = 1;
    co_await *byRef;
    *stage = 2;
}

TEST(TaskTest, AwaitsAnythingThatReportsIsDone) {
    auto req = std::make_shared<FakeRequest>();
    FakeRequest second;
    int stage = 0;
    MakeHost()->StartTask(AwaitRequest(req, &second, &stage));
    Engine::StepFrames(2);
    EXPECT_EQ(stage, 0);
    req->finished = true;
    Engine::Step();
    EXPECT_EQ(stage, 1);
    second.finished = true;
    Engine::Step();
    EXPECT_EQ(stage, 2);
}

Task SwitchScene(bool* held, bool* done) {
    auto op = SceneManager::LoadSceneAsync("Next");
    // Holding activation back keeps the load from finishing, so the loop can end at progress 0.9
    // with isDone() still false.
    op->allowSceneActivation = false;
    while (op->progress() < 0.9f) co_await NextFrame();
    *held = !op->isDone();
    // Must come before the co_await below, because the operation does not become done while
    // activation is held back.
    op->allowSceneActivation = true;
    co_await op;
    *done = true;
}

TEST(TaskTest, AwaitsAnAsyncSceneLoadFromASurvivingObject) {
    SceneManager::RegisterScene("Next", 1, [](Scene) { GameObject::Create("nextRoot"); });
    auto* host = MakeHost("switcher");
    // A task ends with its host's object, so the host has to outlive the scene change for
    // SwitchScene to reach its last line.
    Object::DontDestroyOnLoad(host->gameObject());
    bool held = false, done = false;
    host->StartTask(SwitchScene(&held, &done));
    Engine::StepFrames(4);
    EXPECT_TRUE(held);
    EXPECT_TRUE(done);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
}

// Counts live coroutine frames. As a local of the endless Forever, it is destroyed only when the
// suspended frame itself is destroyed, so alive dropping to 0 proves that the frame was freed.
struct Tracker {
    int* alive;
    explicit Tracker(int* a) : alive(a) { ++*alive; }
    ~Tracker() { --*alive; }
};

Task Forever(int* alive, int* ticks) {
    Tracker t(alive);
    for (;;) {
        ++*ticks;
        co_await NextFrame();
    }
}

TEST(TaskTest, StopsWithItsComponentAndFreesItsFrame) {
    int alive = 0, ticks = 0;
    auto* host = MakeHost();
    auto h = host->StartTask(Forever(&alive, &ticks));
    Engine::StepFrames(2);
    EXPECT_EQ(alive, 1);
    Object::Destroy(host->gameObject());
    // The checks come after a full step, so the test does not require Destroy to act immediately.
    Engine::Step();
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(h.isRunning());
    int before = ticks;
    Engine::StepFrames(2);
    EXPECT_EQ(ticks, before);
}

TEST(TaskTest, DeactivationStopsTasksButDisablingDoesNot) {
    int alive = 0, ticks = 0;
    auto* host = MakeHost();
    host->StartTask(Forever(&alive, &ticks));
    host->SetEnabled(false);
    Engine::Step();
    // The start made the first tick and the step after disabling made the second.
    EXPECT_EQ(ticks, 2);
    host->gameObject()->SetActive(false);
    // No step lies between SetActive and this check, so the frame must be freed within that call.
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(host->runningTaskCount(), 0);

    LogCapture log;
    // Starting on an inactive object gives an empty handle and leaves no live frame behind,
    // besides logging a warning.
    auto refused = host->StartTask(Forever(&alive, &ticks));
    EXPECT_FALSE(refused);
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive"));
}

TEST(TaskTest, StopTaskAndStopAllTasks) {
    int alive = 0, ticks = 0;
    auto* host = MakeHost();
    auto a = host->StartTask(Forever(&alive, &ticks));
    auto b = host->StartTask(Forever(&alive, &ticks));
    EXPECT_EQ(alive, 2);
    host->StopTask(a);
    EXPECT_EQ(alive, 1);
    EXPECT_FALSE(a.isRunning());
    EXPECT_TRUE(b.isRunning());
    host->StopAllTasks();
    EXPECT_EQ(alive, 0);
    host->StopTask(a);  // stopping twice is harmless
}

// Destroying a coroutine that is not suspended is undefined behaviour in C++, so a stop requested
// from inside the body has to be held until the body suspends again.
Task StopsItself(Component* host, int* after) {
    co_await NextFrame();
    host->StopAllTasks();
    ++*after;  // still runs: the stop takes effect at the next wait
    co_await NextFrame();
    ++*after;
}

TEST(TaskTest, TaskStoppingItselfEndsAtItsNextWait) {
    int after = 0;
    auto* host = MakeHost();
    host->StartTask(StopsItself(host, &after));
    Engine::StepFrames(3);
    // Three steps would be enough to reach the second increment, so a value of 1 shows that the
    // task was not resumed after its stop.
    EXPECT_EQ(after, 1);
}

Task Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

Task CallsThrower(bool* after) {
    // The exception thrown in the nested task must end this caller too, so the assignment after
    // the wait is never reached.
    co_await Throws();
    *after = true;
}

TEST(TaskTest, ExceptionStopsTheTaskWithAnErrorLine) {
    LogCapture log;
    bool after = false;
    auto h = MakeHost()->StartTask(CallsThrower(&after));
    Engine::StepFrames(2);
    EXPECT_FALSE(after);
    EXPECT_FALSE(h.isRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST(TaskTest, ResetDestroysRunningTasks) {
    int alive = 0, ticks = 0;
    MakeHost()->StartTask(Forever(&alive, &ticks));
    ResetAll();
    EXPECT_EQ(alive, 0);
}

} // namespace

namespace {

// The second wait begins while the first frame's end is being handled. It must last until the next
// frame, so a second "late" is expected between the two entries.
Task EndOfFrameWaiter(std::vector<std::string>* log) {
    co_await WaitForEndOfFrame();
    log->push_back("end of frame");
    co_await WaitForEndOfFrame();
    log->push_back("end of next frame");
}

TEST(TaskTest, WaitForEndOfFrameResumesAfterLateUpdate) {
    std::vector<std::string> log;
    auto* r = GameObject::Create("r")->AddComponent<Recorder>();
    r->onLate = [&](Recorder&) { log.push_back("late"); };
    r->StartTask(EndOfFrameWaiter(&log));
    Engine::Step();
    Engine::Step();
    EXPECT_EQ(log, (std::vector<std::string>{"late", "end of frame", "late", "end of next frame"}));
}

struct Singleton : Component {
    static inline Singleton* instance = nullptr;
    void Awake() override {
        if (instance) {
            // Returns straight afterwards, so nothing more touches an object that has just been
            // destroyed.
            Object::DestroyImmediate(gameObject());
            return;
        }
        instance = this;
    }
    void OnDestroy() override {
        // The comparison keeps a rejected duplicate from clearing the pointer to the first
        // instance.
        if (instance == this) instance = nullptr;
    }
};

TEST(LifecycleEdgeTest, ComponentDestroyedInItsOwnAwakeComesBackNull) {
    auto* first = GameObject::Create("first")->AddComponent<Singleton>();
    EXPECT_EQ(Singleton::instance, first);
    auto* dupObject = GameObject::Create("dup");
    // The raw pointer dangles once the duplicate destroys itself, whereas the Ref can still be
    // tested and reads false.
    Ref<GameObject> dup = dupObject;
    EXPECT_EQ(dupObject->AddComponent<Singleton>(), nullptr);
    EXPECT_FALSE(dup);
    Templates::Register("S", [](GameObject& go) { go.AddComponent<Singleton>(); });
    EXPECT_EQ(Object::Instantiate("S"), nullptr);
    EXPECT_EQ(Singleton::instance, first);
    Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(Singleton::instance, nullptr);
}

} // namespace

namespace {

TEST(TaskTest, LambdaTasksMayCapture) {
    int ticks = 0;
    std::string label = "captured";
    std::string seen;
    auto* host = MakeHost();
    // A lambda coroutine's captures live in the closure, not in the coroutine frame. The closure
    // here is a temporary, so the lambda itself is passed uncalled and must be kept alive until
    // the task ends; reading label after three frames checks that.
    auto h = host->StartTask([&ticks, &seen, label]() -> Task {
        for (int i = 0; i < 3; ++i) {
            ++ticks;
            co_await NextFrame();
        }
        seen = label;
    });
    Engine::StepFrames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(seen, "captured");
    EXPECT_FALSE(h.isRunning());
}

} // namespace

namespace {

// Both conditions own shared_ptr copies, so they test that captured values survive the suspension
// and are released afterwards.
Task WaitShared(std::shared_ptr<bool> flag, int* stage) {
    auto ready = [flag] { return *flag; };
    co_await WaitUntil(ready);
    *stage = 1;
    auto other = std::make_shared<int>(0);
    auto busy = [other, flag] { return *flag && *other == 0; };
    co_await WaitWhile(busy);
    *stage = 2;
    co_await SceneManager::LoadSceneAsync("Unknown");  // a temporary operand: done and failed at once
    *stage = 3;
}

TEST(TaskTest, WaitConditionsMayCaptureOwningValues) {
    auto flag = std::make_shared<bool>(false);
    int stage = 0;
    MakeHost()->StartTask(WaitShared(flag, &stage));
    Engine::StepFrames(2);
    EXPECT_EQ(stage, 0);
    *flag = true;
    Engine::Step();
    EXPECT_EQ(stage, 1);
    *flag = false;
    Engine::Step();
    EXPECT_EQ(stage, 2);
    // Stage was still 2 after the previous step, so even an operand that is already done costs a
    // wait until the next frame.
    Engine::Step();
    EXPECT_EQ(stage, 3);
    EXPECT_EQ(flag.use_count(), 1) << "the task's copies are gone";
}

} // namespace

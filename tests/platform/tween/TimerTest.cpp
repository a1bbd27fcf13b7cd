/*
 * Checks one-shot, repeating, paused, cancelled and owner-bound timers by counting their callbacks
 * over frames of exactly 1/64 s. Register returns a handle for querying or stopping the timer,
 * while StepFrames supplies the time. Callbacks capture the test's locals by reference, so the
 * counters show directly what ran.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Timer.h"

using namespace bagfire::platform;

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineOptions o;
        o.headlessFrameSeconds = 1.0 / 64.0;
        Engine::Init(o);
    }
};

TEST_F(TimerTest, OneShotCompletesOnceWithProgress) {
    int done = 0;
    std::vector<float> progress;
    TimerHandle h = Timers::Register(0.5f, [&] { ++done; }, [&](float e) { progress.push_back(e); });
    Engine::StepFrames(16);
    EXPECT_NEAR(h.GetRatioComplete(), 0.5f, 1e-4f);
    EXPECT_NEAR(h.GetTimeRemaining(), 0.25f, 1e-4f);
    EXPECT_EQ(done, 0);
    Engine::StepFrames(16);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(h.isCompleted());
    EXPECT_TRUE(h.isDone());
    Engine::StepFrames(16);
    EXPECT_EQ(done, 1);
    // The update callback also runs in the completing frame, giving 32 calls, and it receives
    // elapsed seconds rather than a ratio: the last value is 0.5, not 1.
    ASSERT_EQ(progress.size(), 32u);
    EXPECT_FLOAT_EQ(progress.back(), 0.5f);
    EXPECT_FLOAT_EQ(progress.front(), 1.0f / 64.0f);
}

TEST_F(TimerTest, RepeatingTimerTicksEveryPeriodUntilCancelled) {
    int ticks = 0;
    // The fourth argument makes the timer repeat: 64 frames are 1 s, hence four ticks of 0.25 s.
    TimerHandle h = Timers::Register(0.25f, [&] { ++ticks; }, {}, true);
    Engine::StepFrames(64);
    EXPECT_EQ(ticks, 4);
    h.Cancel();
    EXPECT_TRUE(h.isCancelled());
    Engine::StepFrames(64);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(Timers::activeCount(), 0);
}

TEST_F(TimerTest, ScaledTimersFreezeAtTimeScaleZeroRealOnesRun) {
    int scaled = 0, real = 0;
    Timers::Register(0.5f, [&] { ++scaled; });
    // The fifth argument selects real time, which ignores the time scale.
    Timers::Register(0.5f, [&] { ++real; }, {}, false, true);
    Time::SetTimeScale(0);
    Engine::StepFrames(64);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1);
    Engine::StepFrames(32);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TimerTest, TimerOfADestroyedOwnerIsCancelledSilently) {
    auto* go = GameObject::Create("owner");
    int calls = 0;
    TimerHandle h = Timers::Register(0.5f, [&] { ++calls; }, [&](float) { ++calls; }, false, false, go);
    // Destruction takes effect after the timers of the coming frame have run, which accounts for
    // the single update.
    Object::Destroy(go);
    Engine::StepFrames(64);
    EXPECT_EQ(calls, 1) << "one update in the frame the owner was destroyed";
    EXPECT_TRUE(h.isDone());
    EXPECT_TRUE(h.isCancelled());
}

TEST_F(TimerTest, CancelFromItsOwnUpdateStopsBeforeCompletion) {
    int completes = 0;
    // The handle is declared before Register because the update lambda captures it by reference
    // and reads it later, once it has been assigned. At frame 16 the update sees 0.25 and cancels
    // before completion is delivered.
    TimerHandle h;
    h = Timers::Register(0.25f, [&] { ++completes; }, [&](float e) {
        if (e >= 0.25f) h.Cancel();
    });
    Engine::StepFrames(32);
    EXPECT_EQ(completes, 0);
}

TEST_F(TimerTest, RestartingFromTheCompletionCallback) {
    int fires = 0;
    TimerHandle h;
    // The function captures itself by reference to register again, so it must outlive the last
    // timer. It stops after the third firing.
    std::function<void()> restart = [&] {
        ++fires;
        if (fires < 3) h = Timers::Register(0.125f, restart);
    };
    h = Timers::Register(0.125f, restart);
    Engine::StepFrames(64);
    EXPECT_EQ(fires, 3);
}

TEST_F(TimerTest, PauseHoldsElapsedTime) {
    TimerHandle h = Timers::Register(1.0f, [] {});
    Engine::StepFrames(16);
    h.Pause();
    Engine::StepFrames(16);
    EXPECT_NEAR(h.GetTimeElapsed(), 0.25f, 1e-4f);
    h.Resume();
    Engine::StepFrames(16);
    EXPECT_NEAR(h.GetTimeElapsed(), 0.5f, 1e-4f);
    // A handle with no timer counts as done, and cancelling it does nothing.
    TimerHandle empty;
    EXPECT_TRUE(empty.isDone());
    empty.Cancel();
}

} // namespace

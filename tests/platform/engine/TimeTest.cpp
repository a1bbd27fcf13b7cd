/*
 * Checks the engine's clocks and frame phases by advancing headless frames of known length. Each
 * frame moves unscaled time by its full length and scaled time by a clamped and multiplied length,
 * and scaled time decides how many fixed updates run. The hook test records callbacks into one
 * list to establish the order of phases within a frame.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

using namespace bagfire::platform;
using namespace bagfire::platform::test;

namespace {

TEST(TimeTest, HeadlessFramesAdvanceTheVirtualClock) {
    EXPECT_EQ(Time::frameCount(), 0);
    Engine::StepFrames(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-4f);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 60.0f, 1e-6f);
}

TEST(TimeTest, TargetFrameRateSetsTheHeadlessStep) {
    Application::SetTargetFrameRate(30);
    Engine::Step();
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 30.0f, 1e-6f);
    EngineOptions o;
    o.headlessFrameSeconds = 0.1;
    Engine::Init(o);
    Engine::StepSeconds(1.0);
    // One frame at 30 per second plus ten of 0.1 s gives 11, so calling Init again does not
    // restart the frame count.
    EXPECT_EQ(Time::frameCount(), 11);
}

TEST(TimeTest, TimeScaleZeroFreezesScaledTimeOnly) {
    Engine::StepFrames(10);
    float t = Time::time();
    Time::SetTimeScale(0);
    Engine::StepFrames(10);
    EXPECT_EQ(Time::time(), t);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_GT(Time::unscaledDeltaTime(), 0.0f);
    // Unscaled time covers all 20 frames, while scaled time stopped after the first 10.
    EXPECT_NEAR(Time::unscaledTime(), 20.0f / 60.0f, 1e-4f);
    // A negative scale is clamped to 0, so scaled time cannot run backwards.
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

// The expected count is frames * frame * scale / fixed. For example, 10 frames of 1/64 s at a step
// of 1/32 s give 5 fixed updates.
struct FixedCase {
    double frame;
    float fixed;
    float scale;
    int frames;
    int expectedSteps;
};

class FixedStepTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedStepTest, FixedStepsFollowScaledTime) {
    auto c = GetParam();
    EngineOptions o;
    o.headlessFrameSeconds = c.frame;
    Engine::Init(o);
    Time::SetFixedDeltaTime(c.fixed);
    Time::SetTimeScale(c.scale);
    auto* r = GameObject::Create("r")->AddComponent<Recorder>();
    Engine::StepFrames(c.frames);
    EXPECT_EQ(r->fixedUpdates, c.expectedSteps);
}

// The first four rows use powers of two, which are exact in binary, so no rounding blurs the
// count. The last row is inexact: 60 frames of 1/60 s at 0.02 s must still give 50 steps, not 49.
INSTANTIATE_TEST_SUITE_P(Table, FixedStepTest,
                         ::testing::Values(FixedCase{1.0 / 64, 1.0f / 128, 1.0f, 10, 20},
                                           FixedCase{1.0 / 64, 1.0f / 32, 1.0f, 10, 5},
                                           FixedCase{1.0 / 64, 1.0f / 64, 0.0f, 10, 0},
                                           FixedCase{1.0 / 64, 1.0f / 64, 2.0f, 10, 20},
                                           FixedCase{1.0 / 60, 0.02f, 1.0f, 60, 50}));

TEST(TimeTest, InsideFixedUpdateDeltaTimeIsTheFixedStep) {
    // A step shorter than the 1/60 s frame ensures that a fixed update runs within the single Step
    // below.
    Time::SetFixedDeltaTime(0.01f);
    float seen = -1;
    bool flagged = false;
    auto* r = GameObject::Create("r")->AddComponent<Recorder>();
    r->onFixed = [&](Recorder&) {
        seen = Time::deltaTime();
        flagged = Time::inFixedTimeStep();
    };
    Engine::Step();
    EXPECT_FLOAT_EQ(seen, 0.01f);
    EXPECT_TRUE(flagged);
    EXPECT_FALSE(Time::inFixedTimeStep());
}

TEST(TimeTest, LongFramesAreClampedForScaledTime) {
    // A 2 s frame adds at most 1/3 s of scaled time, which bounds the fixed updates needed to
    // catch up, while unscaled time keeps the full length.
    Engine::StepFrame(2.0);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 2.0f, 1e-5f);
}

TEST(TimeTest, BadFixedStepIsRefused) {
    LogCapture log;
    Time::SetFixedDeltaTime(0);
    // The refused zero leaves the earlier step of 0.02 s in force.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "fixedDeltaTime"));
}

TEST(TimeTest, QuitRequestIsVisibleAndReset) {
    EXPECT_FALSE(Application::isQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::isQuitRequested());
}

TEST(EngineHooksTest, PhasesRunInFrameOrder) {
    std::vector<std::string> seen;
    std::vector<Subscription> subs;
    // Hooks are added out of frame order on purpose, so the result can only come from their phases
    // and not from registration order.
    for (auto [phase, name] : {std::pair{EnginePhase::EndOfFrame, "end"}, {EnginePhase::FrameStart, "start"},
                               {EnginePhase::AfterFixedUpdate, "physics"}, {EnginePhase::BeforeUpdate, "ui"},
                               {EnginePhase::AfterTasks, "tweens"}, {EnginePhase::AfterLateUpdate, "late"},
                               {EnginePhase::Draw, "draw"}})
        subs.push_back(Engine::AddHook(phase, [&seen, n = std::string(name)] { seen.push_back(n); }));
    // Added last to its phase, yet it runs before "start" because of its order value of -1.
    subs.push_back(Engine::AddHook(EnginePhase::FrameStart, [&] { seen.push_back("first"); }, -1));
    auto* r = GameObject::Create("r")->AddComponent<Recorder>("r");
    r->onUpdate = [&](Recorder&) { seen.push_back("update"); };
    r->onFixed = [&](Recorder&) { seen.push_back("fixed"); };
    // Matching the fixed step to the headless frame gives exactly one fixed update per Step, which
    // the expected lists rely on.
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    Engine::Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "start", "fixed", "physics", "ui", "update", "tweens",
                                              "late", "end"}))
        << "no drawing when headless";
    // The subscriptions own the hooks, so dropping them removes the callbacks and leaves just the
    // component's own entries.
    subs.clear();
    seen.clear();
    Engine::Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"fixed", "update"}));
}

} // namespace

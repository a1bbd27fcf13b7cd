/*
 * Plays tweens and callbacks chained on one timeline and checks where they stand after a given
 * number of frames. The fixture fixes the headless frame at 1/64 s, a power of two, so frame
 * counts turn into exact times: 16 frames are 0.25 s. Time advances only through StepFrames, so a
 * test builds its whole sequence before the first step.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Sequence.h"

using namespace bagfire::platform;

namespace {

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineOptions o;
        o.headlessFrameSeconds = 1.0 / 64.0;
        Engine::Init(o);
    }
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksRunOnOneTimeline) {
    auto* t = GameObject::Create("item")->transform();
    float alpha = 1;
    std::vector<std::string> log;
    Sequence s = Sequence::Create();
    // Scale and alpha share the start at 0, the interval fills 0.25 to 0.5 s and "closed" sits at
    // 0.5. InsertCallback takes an absolute time and adds no length.
    s.Append(Tweens::Scale(t, 2.0f, 0.25f).SetEase(Ease::Linear))
        .Join(Tweens::Float(nullptr, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.25f)
                  .SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back("closed"); })
        .InsertCallback(0.125f, [&] { log.push_back("half"); });
    s.OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);

    Engine::StepFrames(8);
    EXPECT_NEAR(t->localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(alpha, 0.5f, 1e-4f);
    EXPECT_EQ(log, (std::vector<std::string>{"half"}));
    Engine::StepFrames(8);
    EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(alpha, 0.0f);
    // Frame 31 ends at 0.484 s, just short of "closed"; frame 32 fires it, then "done".
    Engine::StepFrames(15);
    EXPECT_EQ(log.size(), 1u);
    Engine::StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"half", "closed", "done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ChildrenAreSteppedOnlyByTheirSequence) {
    float v = 0;
    Tween child = Tweens::Value(0.f, 1.f, 0.25f, [&](float x) { v = x; }).SetEase(Ease::Linear);
    Sequence s = Sequence::Create();
    // Running by itself, the child would finish within the first 16 frames. Inside the sequence it
    // waits out the interval, then reaches 0.5 after 8 more.
    s.AppendInterval(0.25f).Append(child);
    Engine::StepFrames(16);
    EXPECT_EQ(v, 0.0f);
    Engine::StepFrames(8);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, RestartLoopsReplayCallbacks) {
    int calls = 0;
    Sequence s = Sequence::Create();
    s.AppendCallback([&] { ++calls; }).AppendInterval(0.125f);
    s.SetLoops(3);
    // Three cycles of 8 frames end at frame 24; the other 16 would expose a fourth call.
    Engine::StepFrames(40);
    EXPECT_EQ(calls, 3);
}

TEST_F(SequenceTest, KillWithCompleteJumpsToTheEnd) {
    auto* t = GameObject::Create("m")->transform();
    int done = 0;
    Sequence s = Sequence::Create();
    s.Append(Tweens::MoveLocalX(t, 4, 0.5f)).Append(Tweens::MoveLocalX(t, 8, 0.5f));
    s.OnComplete([&] { ++done; });
    Engine::StepFrames(4);
    // The second move has not begun yet, but its end value of 8 must still be applied.
    s.Complete();
    EXPECT_FLOAT_EQ(t->localPosition().x, 8.0f);
    EXPECT_EQ(done, 1);
    Engine::StepFrames(64);
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, SequenceOfADestroyedTargetStopsItsChild) {
    auto* go = GameObject::Create("m");
    Sequence s = Sequence::Create();
    s.Append(Tweens::MoveLocalX(go->transform(), 4, 0.5f));
    Engine::StepFrames(4);
    Object::Destroy(go);
    Engine::StepFrames(64);  // must not touch the dead transform
    EXPECT_FALSE(s.IsActive());
}

} // namespace

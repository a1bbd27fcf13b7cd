/*
 * Checks easing curves, then tweens of transforms, floats, colours and vectors as the engine steps
 * them. A tween is built through chained setters, advances only when frames run, and writes its
 * value through a setter or into a transform. Frame counts stand for exact times, 64 frames being
 * 1 s, so expected values can be worked out by hand. Later tests cover ends other than a plain
 * finish: killing, completing early, losing the target, looping, and being awaited by a task.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"

using namespace bagfire::platform;

namespace {

// Frames of exactly 1/64 s keep the arithmetic exact.
class TweenTest : public ::testing::Test {
protected:
    // Runs before each TweenTest case. One case leaves the time scale at zero, so cases that share
    // a process count on this Init for a running clock.
    void SetUp() override {
        EngineOptions o;
        o.headlessFrameSeconds = 1.0 / 64.0;
        Engine::Init(o);
    }
};

// Derives from TestWithParam rather than the engine fixture, because Easing::Evaluate is called
// without any engine state.
class EaseEndpoints : public ::testing::TestWithParam<Ease> {};

TEST_P(EaseEndpoints, StartAtZeroEndAtOne) {
    Ease e = GetParam();
    // The ends are compared exactly, not within a tolerance: a tween's final value lands on its
    // target only if the curve gives exactly 1. Inputs outside 0 to 1 are clamped, so -1 gives 0
    // and 2 gives 1.
    EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
    EXPECT_EQ(Easing::Evaluate(e, -1.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(e, 2.0f), 1.0f);
    float mid = Easing::Evaluate(e, 0.5f);
    // The bounds are wider than 0 to 1 because back and elastic curves may leave that range on
    // their way.
    EXPECT_GT(mid, -0.5f);
    EXPECT_LT(mid, 1.5f);
}

// Runs the endpoint test once per listed ease. The list is kept by hand, so a new ease is covered
// only after it is added here.
INSTANTIATE_TEST_SUITE_P(AllEases, EaseEndpoints,
                         ::testing::Values(Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                                           Ease::OutCubic, Ease::InOutCubic, Ease::InSine, Ease::OutSine,
                                           Ease::InOutSine, Ease::InBack, Ease::OutBack, Ease::InOutBack,
                                           Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,
                                           Ease::OutBounce, Ease::InOutBounce, Ease::InQuart, Ease::OutQuart,
                                           Ease::InOutQuart, Ease::InQuint, Ease::OutQuint, Ease::InOutQuint,
                                           Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, Ease::InCirc,
                                           Ease::OutCirc, Ease::InOutCirc));

// The power curves the screens name (a quartic ease-out on sliding tips, an
// in-out quintic on the cutscene rise): values at a quarter and at the middle.
TEST(EaseTest, PowerCurvesMatchTheirFormulas) {
    // Expected values follow from the usual formulas. InQuart at 0.5 is 0.5^4 = 0.0625, and
    // InOutQuart at 0.25 is 8 * 0.25^4 = 0.03125. InExpo at 0.5 is 2^(10 * 0.5 - 10) = 2^-5 =
    // 0.03125. The circular cases use 0.6 and 0.4 because the root comes out even: 1 - sqrt(1 -
    // 0.36) = 0.2.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::InQuart, 0.5f, 0.0625f},     {Ease::OutQuart, 0.5f, 0.9375f},   {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InOutQuart, 0.75f, 0.96875f}, {Ease::InQuint, 0.5f, 0.03125f},  {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f}, {Ease::InOutQuint, 0.5f, 0.5f},  {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InOutExpo, 0.5f, 0.5f},     {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},        {Ease::InOutCirc, 0.5f, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    // Every in-out curve is symmetric about the middle.
    for (Ease e : {Ease::InOutQuart, Ease::InOutQuint, Ease::InOutExpo, Ease::InOutCirc})
        EXPECT_NEAR(Easing::Evaluate(e, 0.3f) + Easing::Evaluate(e, 0.7f), 1.0f, 1e-5f) << static_cast<int>(e);
}

TEST(EaseTest, ShapesAtTheMiddle) {
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InQuad, 0.5f), 0.25f);
    // An ease-out mirrors its ease-in: 1 - 0.5^2 = 0.75.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InOutCubic, 0.5f), 0.5f);
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.0f) << "in-back pulls back first";
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8f), 1.0f) << "out-back overshoots";
}

TEST_F(TweenTest, MoveReachesItsTargetAndCompletesOnce) {
    auto* t = GameObject::Create("t")->transform();
    t->SetPosition({0, 0, 0});
    int completes = 0;
    Tweens::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    // Half of the 64 frames, so linear easing stands at half of 10.
    Engine::StepFrames(32);
    EXPECT_NEAR(t->position().x, 5.0f, 1e-4f);
    Engine::StepFrames(32);
    EXPECT_FLOAT_EQ(t->position().x, 10.0f);
    EXPECT_EQ(completes, 1);
    // Extra frames after the end show that completion is not reported again and that the finished
    // tween has left the active list.
    Engine::StepFrames(10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

// A carousel page moved "by" a page width lands one width on from wherever it
// stood when the move started, however it was placed before.
TEST_F(TweenTest, RelativeTweensAddTheirEndToTheStartTheyRead) {
    auto* page = GameObject::Create("page")->transform();
    page->SetLocalPosition({1280, 0, 0});
    Tween move = Tweens::MoveLocalX(page, -1280, 0.5f).SetRelative().SetEase(Ease::OutBack).SetDelay(0.25f);
    page->SetLocalPosition({1300, 0, 0});  // nudged before the move starts
    // 16 frames of delay plus 32 of movement. The start is read after the delay, so the end is
    // 1300 - 1280 = 20; reading it at creation would give 0. OutBack overshoots on the way but
    // still ends exactly there.
    Engine::StepFrames(16 + 32);
    EXPECT_FLOAT_EQ(page->localPosition().x, 20.0f);
    EXPECT_TRUE(move.IsComplete());

    float alpha = 0.25f;
    Tweens::Float(nullptr, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.5f, 0.25f).SetRelative();
    auto* ring = GameObject::Create("ring")->transform();
    ring->SetLocalRotation(10);
    // Relative and incremental add up: the first cycle turns from 10 to 190, the second from 190
    // to 370. After 24 frames the second is half done, at 190 + 90 = 280.
    Tweens::Rotate(ring, 180, 0.25f).SetRelative().SetEase(Ease::Linear).SetLoops(2, LoopType::Incremental);
    // The z change is 0, so z must stay at 1 while x goes from 1 to 2; treating the vector as an
    // absolute end would flatten z to 0.
    Tweens::Scale(ring, Vector3{1, 1, 0}, 0.25f).SetRelative();
    Engine::StepFrames(16);
    EXPECT_FLOAT_EQ(alpha, 0.75f);
    EXPECT_FLOAT_EQ(ring->localScale().x, 2.0f);
    Engine::StepFrames(8);
    EXPECT_NEAR(ring->localRotation(), 280.0f, 1e-3f) << "half way through the second relative half turn";
    EXPECT_FLOAT_EQ(ring->localScale().z, 1.0f);

    // Completing a relative tween that never ran reads its start first.
    page->SetLocalPosition({0, 0, 0});
    Tweens::MoveLocalX(page, 100, 1.0f).SetRelative().Complete();
    EXPECT_FLOAT_EQ(page->localPosition().x, 100.0f);
}

// The spinning previews over an NPC: a looping path from where the node was put.
TEST_F(TweenTest, LocalPathRunsThroughItsPointsAtAnEvenSpeed) {
    auto* node = GameObject::Create("node")->transform();
    node->SetLocalPosition({0, 0, 0});
    // On a straight line the curve is the line, covered at an even pace.
    Tween line = Tweens::LocalPath(node, {{10, 0, 0}, {20, 0, 0}, {40, 0, 0}}, 1.0f).SetEase(Ease::Linear);
    // The path starts at the node's own position, so it is 40 long and a quarter of the time
    // covers 10. Giving each of the three segments equal time would put the node at 7.5 here
    // instead.
    Engine::StepFrames(16);
    EXPECT_NEAR(node->localPosition().x, 10.0f, 0.05f);
    Engine::StepFrames(16);
    EXPECT_NEAR(node->localPosition().x, 20.0f, 0.05f);
    Engine::StepFrames(32);
    EXPECT_FLOAT_EQ(node->localPosition().x, 40.0f);
    EXPECT_TRUE(line.IsComplete());

    // A square of points: every point is passed, the ends are exact, and a
    // restart loop begins again from the first position.
    node->SetLocalPosition({-40, 0, 0});
    // The last point equals the starting position, which closes the loop: a restart then causes no
    // visible jump.
    std::vector<Vector3> square{{0, 40, 0}, {40, 0, 0}, {0, -40, 0}, {-40, 0, 0}};
    Tweens::LocalPath(node, square, 2.0f).SetEase(Ease::Linear).SetLoops(-1);
    // Smallest distance seen to each point so far, starting from a value larger than any real
    // distance.
    float nearest[4] = {1e9f, 1e9f, 1e9f, 1e9f};
    // 128 frames are 2 s, exactly one loop. The straight sides total about 226 units, or 1.8 per
    // frame, and a curve through the points is somewhat longer; hence the limit of 2.5 below.
    for (int f = 0; f < 128; ++f) {
        Engine::StepFrames(1);
        for (int k = 0; k < 4; ++k) nearest[k] = std::min(nearest[k], (node->localPosition() - square[static_cast<size_t>(k)]).magnitude());
    }
    for (int k = 0; k < 4; ++k) EXPECT_LT(nearest[k], 2.5f) << "point " << k;  // within one frame's travel
    EXPECT_NEAR((node->localPosition() - Vector3{-40, 0, 0}).magnitude(), 0.0f, 1e-3f) << "a whole loop ends at the start";
    Engine::StepFrames(1);
    EXPECT_GT((node->localPosition() - Vector3{-40, 0, 0}).magnitude(), 0.5f) << "and the next one is under way";

    // A path without points yields a tween that is not active, so there is nothing to step or
    // kill.
    EXPECT_FALSE(Tweens::LocalPath(node, {}, 1.0f).IsActive());
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    auto* t = GameObject::Create("t")->transform();
    Tween tw = Tweens::MoveLocalY(t, 150, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear);
    t->SetLocalPosition({0, 50, 0});  // moved before the tween starts
    // These frames use up the delay. The tween then starts from 50, so its midpoint is (50 + 150)
    // / 2 = 100; a start read at creation would give 75.
    Engine::StepFrames(16);
    EXPECT_FLOAT_EQ(t->localPosition().y, 50.0f);
    Engine::StepFrames(16);
    EXPECT_NEAR(t->localPosition().y, 100.0f, 1e-3f);
    Engine::StepFrames(16);
    EXPECT_FLOAT_EQ(t->localPosition().y, 150.0f);
    EXPECT_TRUE(tw.IsComplete());
}

TEST_F(TweenTest, YoyoLoopsGoBackAndForthAndEndAtTheStart) {
    float alpha = 1.0f;
    int steps = 0, completes = 0;
    Tweens::Fade(nullptr, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.25f)
        .SetEase(Ease::Linear)
        .SetLoops(4, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // Each loop takes 16 frames: alpha runs 1 to 0, back to 1, and so on. At frame 24 it is half
    // way back, at 0.5. An even number of loops ends where it began.
    Engine::StepFrames(16);
    EXPECT_FLOAT_EQ(alpha, 0.0f);
    Engine::StepFrames(8);
    EXPECT_NEAR(alpha, 0.5f, 1e-4f);
    Engine::StepFrames(8);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    Engine::StepFrames(32);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    // The step callback also fires for the last loop, next to the single completion.
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, RestartLoopsJumpBackToTheStart) {
    float v = -1;
    Tween tw = Tweens::Value(0.0f, 1.0f, 0.25f, [&](float x) { v = x; }).SetEase(Ease::Linear).SetLoops(-1);
    // On the frame that ends a cycle the end value is shown, not the start of the next one. Four
    // frames later the second cycle stands at 4/16 = 0.25.
    Engine::StepFrames(16);
    EXPECT_FLOAT_EQ(v, 1.0f);
    Engine::StepFrames(4);
    EXPECT_NEAR(v, 0.25f, 1e-4f);
    EXPECT_EQ(tw.CompletedLoops(), 1);
    Engine::StepFrames(64);
    EXPECT_TRUE(tw.IsActive()) << "infinite loops keep going";
    // With -1 loops the tween never completes by itself, so it has to be killed.
    tw.Kill();
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, ScaledTweensFreezeAtTimeScaleZeroRealTimeOnesDoNot) {
    float scaled = 0, real = 0;
    Tweens::Value(0.0f, 1.0f, 0.5f, [&](float x) { scaled = x; }).SetEase(Ease::Linear);
    Tweens::Value(0.0f, 1.0f, 0.5f, [&](float x) { real = x; }).SetEase(Ease::Linear).SetRealTime();
    Time::SetTimeScale(0);
    // 32 frames are 0.5 s of real time, enough to finish the real-time tween while the scaled one
    // receives no time at all.
    Engine::StepFrames(32);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(real, 1.0f);
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    auto* a = GameObject::Create("a")->transform();
    int completes = 0, kills = 0;
    Tweens::Scale(a, 2.0f, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Tweens::Rotate(a, 90, 1.0f).OnKill([&] { ++kills; });
    Engine::StepFrames(4);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // Complete by target returns how many tweens it finished. It applies their end values, runs
    // OnComplete, and ends them through OnKill as well, which is why kills reaches 2 while only
    // one tween had a completion callback.
    EXPECT_EQ(Tweens::Complete(a), 2);
    EXPECT_FLOAT_EQ(a->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(a->localRotation(), 90.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 2);
    EXPECT_FALSE(Tweens::IsTweening(a));

    auto* b = GameObject::Create("b")->transform();
    Tween tw = Tweens::MoveLocal(b, {5, 0, 0}, 1.0f).OnComplete([&] { ++completes; });
    Engine::StepFrames(4);
    float x = b->localPosition().x;
    // A plain Kill leaves the value where it was and skips OnComplete: x stays put and completes
    // remains 1.
    tw.Kill();
    Engine::StepFrames(64);
    EXPECT_EQ(b->localPosition().x, x);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, TweenDiesSilentlyWithItsTarget) {
    auto* go = GameObject::Create("a");
    int calls = 0;
    // Both callbacks feed one counter, so a call to either would show. Unlike an explicit Kill,
    // losing the target does not run OnKill.
    Tween tw = Tweens::Move(go->transform(), {1, 1, 0}, 1.0f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    Engine::Step();
    Object::Destroy(go);
    Engine::StepFrames(100);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(calls, 0);
    tw.Complete();  // harmless on an orphan
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, CompletionOrderFollowsTimeThenCreation) {
    std::vector<int> order;
    Tweens::Value(0.f, 1.f, 0.5f, [](float) {}).OnComplete([&] { order.push_back(1); });
    Tweens::Value(0.f, 1.f, 0.25f, [](float) {}).OnComplete([&] { order.push_back(2); });
    Tweens::Value(0.f, 1.f, 0.5f, [](float) {}).OnComplete([&] { order.push_back(3); });
    Engine::StepFrames(40);
    // The 0.25 s tween finishes first. The two that end in the same frame report in the order they
    // were created.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheNextStep) {
    float v = 0;
    bool done = false;
    Tweens::Value(0.f, 3.f, 0.0f, [&](float x) { v = x; }).OnComplete([&] { done = true; });
    // A single step has to deliver both the end value and the completion.
    Engine::Step();
    EXPECT_FLOAT_EQ(v, 3.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, TweenStartedInOnCompleteRunsFromTheNextFrame) {
    float second = -1;
    // The inner tween is created during frame 16, while tweens are being stepped. It must not take
    // part in that frame, so second keeps its -1. Eight frames later it is at 8/16 = 0.5.
    Tweens::Value(0.f, 1.f, 0.25f, [](float) {}).OnComplete([&] {
        Tweens::Value(0.f, 1.f, 0.25f, [&](float x) { second = x; }).SetEase(Ease::Linear);
    });
    Engine::StepFrames(16);
    EXPECT_EQ(second, -1.0f);
    Engine::StepFrames(8);
    EXPECT_NEAR(second, 0.5f, 1e-4f);
}

TEST_F(TweenTest, PausedTweenHoldsItsValue) {
    float v = 0;
    Tween tw = Tweens::Value(0.f, 1.f, 1.0f, [&](float x) { v = x; }).SetEase(Ease::Linear);
    Engine::StepFrames(16);
    tw.Pause();
    // The value at the pause is 0.25. The comparison below is exact, since a paused tween should
    // not move even slightly.
    float held = v;
    Engine::StepFrames(16);
    EXPECT_EQ(v, held);
    tw.Play();
    // 16 frames before the pause and 48 after it make up the full 64; paused frames do not count.
    Engine::StepFrames(48);
    EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST_F(TweenTest, ColorAndVectorValues) {
    Color c;
    Vector3 p;
    Tweens::Value(Color::black(), Color::white(), 0.5f, [&](Color x) { c = x; }).SetEase(Ease::Linear);
    Tweens::Value(Vector3{0, 0, 0}, Vector3{2, 4, 0}, 0.5f, [&](Vector3 x) { p = x; }).SetEase(Ease::Linear);
    // Half the duration, so each component is half way: red at 0.5 and y at 2.
    Engine::StepFrames(16);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
}

} // namespace

#include "platform/engine/Task.h"

namespace {

// The tween handle is taken by value so the coroutine keeps its own copy across the suspension.
// The flag is only pointed to and must outlive the task.
Task WaitTween(Tween t, bool* done) {
    co_await t;
    *done = true;
}

// An empty component, needed because StartTask is called on one.
struct TaskHost : Component {};

TEST_F(TweenTest, ATaskCanAwaitATween) {
    bool done = false;
    Tween tw = Tweens::Value(0.f, 1.f, 0.25f, [](float) {});
    GameObject::Create("h")->AddComponent<TaskHost>()->StartTask(WaitTween(tw, &done));
    // The tween lasts 16 frames, so it is still running after 15. The two frames that follow cover
    // its end and leave one more for the task to resume.
    Engine::StepFrames(15);
    EXPECT_FALSE(done);
    Engine::StepFrames(2);
    EXPECT_TRUE(done);
}

} // namespace

#include "platform/core/Random.h"

namespace {

TEST_F(TweenTest, IncrementalLoopsAddTheChangeEachCycle) {
    auto* t = GameObject::Create("w")->transform();
    Tween tw = Tweens::Rotate(t, 180, 0.125f).SetLoops(4, LoopType::Incremental).SetEase(Ease::InCubic);
    Engine::StepFrames(8);
    EXPECT_EQ(tw.CompletedLoops(), 1);
    EXPECT_NEAR(t->localRotation(), 180.0f, 1e-3f);
    // Half way through the second cycle InCubic gives 0.5^3 = 0.125, so the angle is 180 + 22.5 =
    // 202.5.
    Engine::StepFrames(4);
    EXPECT_NEAR(t->localRotation(), 180.0f + 180.0f * Easing::Evaluate(Ease::InCubic, 0.5f), 1e-2f)
        << "the second cycle runs from 180 towards 360";
    Engine::StepFrames(20);
    EXPECT_TRUE(tw.IsComplete());
    EXPECT_NEAR(t->localRotation(), 0.0f, 1e-3f) << "720 degrees read back normalised";
    float v = 0;
    Tweens::Value(0.f, 10.f, 0.125f, [&](float x) { v = x; }).SetLoops(3, LoopType::Incremental);
    // Three cycles of 8 frames each add 10, ending at 30 rather than at the end value of 10.
    Engine::StepFrames(24);
    EXPECT_FLOAT_EQ(v, 30.0f);
}

TEST_F(TweenTest, ShakeReturnsHomeAndLeavesTheGameDrawsAlone) {
    Random::InitState(42);
    // Takes the first draw after the seed, then seeds again. If the shake used this shared
    // generator, the draw at the end of the test would differ from it.
    float expected = Random::value();
    Random::InitState(42);
    auto* t = GameObject::Create("text")->transform();
    t->SetLocalPosition({5, 5, 1});
    float maxDist = 0;
    // Measures the distance from home on every update, in x and y only, since the peak falls
    // somewhere between the first and last frame.
    Tween tw = Tweens::ShakePosition(t, 0.4f, 5.0f, 10, 90.0f, true).OnUpdate([&] {
        maxDist = std::max(maxDist, Vector2::Distance(t->localPosition(), Vector2{5, 5}));
    });
    // 0.4 s is 25.6 frames, so 32 are enough to finish.
    Engine::StepFrames(32);
    EXPECT_TRUE(tw.IsComplete());
    // The lower bound proves that the text really moved; the upper one holds the offset to the 5
    // units passed in. Afterwards the position is home again, with z kept.
    EXPECT_GT(maxDist, 0.5f);
    EXPECT_LE(maxDist, 5.0f + 1e-3f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(t->localPosition().y, 5.0f);
    EXPECT_FLOAT_EQ(t->localPosition().z, 1.0f);
    EXPECT_EQ(Random::value(), expected);
}

} // namespace

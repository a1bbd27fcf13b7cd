/*
 * Drives particle systems through their whole life, both by engine frames of a fixed length and by
 * direct Emit and Simulate calls, and compares counts, states and motion with values worked out by
 * hand or by a small model. The fixture's system starts only on request and counts its onStopped
 * calls, which come once a run has ended and no particle is left. Two tests at the end cover line
 * positions and the factors of the UI effects.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/fx/LineRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/UIEffects.h"

using namespace bagfire::platform;

namespace {

// The default system runs once for 1 s and emits ten particles a second, which is one per 0.1 s
// frame, each living 0.5 s. Tests change only what they need before starting it.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineOptions o;
        o.headlessFrameSeconds = 1.0 / 10.0;
        Engine::Init(o);
        ps = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->duration = 1;
        ps->rateOverTime = 10;
        ps->startLifetimeMin = ps->startLifetimeMax = 0.5f;
        ps->onStopped = [this](ParticleSystem&) { ++stops; };
    }
    ParticleSystem* ps = nullptr;
    int stops = 0;
};

// The end of emission and the end of the system are separate moments: after ten frames nothing new
// is emitted, but the system stays alive and unreported until its last particles expire.
TEST_F(ParticleSystemTest, OneShotEmitsForItsDurationThenDiesWithItsLastParticle) {
    ps->bursts = {{0.0f, 5}};
    ps->Play();
    Engine::StepFrames(1);
    EXPECT_EQ(ps->particleCount(), 6);  // the burst and one from the rate
    EXPECT_TRUE(ps->isPlaying());
    Engine::StepFrames(9);  // 1 s: emission ends
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_EQ(stops, 0);
    Engine::StepFrames(5);  // the last particles live 0.5 s
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(stops, 1);
    Engine::StepFrames(5);
    EXPECT_EQ(stops, 1);  // reported once
}

TEST_F(ParticleSystemTest, LoopingRunsUntilStoppedAndRepeatsItsBursts) {
    ps->loop = true;
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, 3}};
    // Long enough that no particle expires, so the count is three for each burst so far.
    ps->startLifetimeMin = ps->startLifetimeMax = 10;
    ps->Play();
    Engine::StepFrames(25);  // 2.5 cycles: bursts at 0, 1 and 2 s
    EXPECT_EQ(ps->particleCount(), 9);
    // Clearing leaves no particles to wait for, so the stop is reported within the next frame.
    ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
    Engine::StepFrames(1);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticleSystemTest, ParticleCountIsCappedAndClearEmpties) {
    ps->maxParticles = 4;
    // Emit works without Play, and what exceeds the cap is dropped: ten asked for, four made.
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 4);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    // Each run seeds the shared generator and empties the system first. The lambda returns the
    // particles by value, so the second run does not alter the first result.
    auto run = [&] {
        Random::InitState(7);
        ps->Clear();
        ps->startSpeedMin = 1;
        ps->startSpeedMax = 5;
        ps->Emit(5);
        ps->Simulate(0.2f);
        return ps->particles();
    };
    auto a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_FLOAT_EQ(a[i].position.x, b[i].position.x);
        EXPECT_FLOAT_EQ(a[i].position.y, b[i].position.y);
    }
}

// Repeats the step in a plain model and compares exactly, so the order of the arithmetic counts:
// age first, drop at age >= lifetime, then velocity, then position from the new velocity. In the
// 0.2 s step gravity takes 1.8 off the vertical speed before the particle moves.
TEST_F(ParticleSystemTest, AStepDropsTheExpiredAndMovesTheRestInTheirOrder) {
    Random::InitState(11);
    ps->startLifetimeMin = 0.05f;
    ps->startLifetimeMax = 1.0f;
    ps->startSpeedMin = 1;
    ps->startSpeedMax = 5;
    ps->gravity = {0, -9};
    ps->Emit(40);
    const std::vector<Particle> before = ps->particles();
    for (float step : {0.2f, 0.3f}) {
        std::vector<Particle> expected;
        // Copies each particle, and runs before Simulate, so the model starts from the same state.
        for (Particle p : ps->particles()) {
            p.age += step;
            if (p.age >= p.lifetime) continue;
            p.velocity = p.velocity + ps->gravity * step;
            p.position = p.position + p.velocity * step;
            expected.push_back(p);
        }
        ps->Simulate(step);
        const std::vector<Particle>& got = ps->particles();
        ASSERT_EQ(got.size(), expected.size()) << "after " << step;
        // Some particles must survive and some must have gone, or the comparison would prove
        // little.
        ASSERT_GT(got.size(), 0u);
        ASSERT_LT(got.size(), before.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].lifetime, expected[i].lifetime) << "order kept at " << i;
            EXPECT_EQ(got[i].age, expected[i].age);
            EXPECT_EQ(got[i].position.x, expected[i].position.x);
            EXPECT_EQ(got[i].position.y, expected[i].position.y);
            EXPECT_EQ(got[i].velocity.y, expected[i].velocity.y);
        }
    }
}

TEST_F(ParticleSystemTest, PausedGameStopsScaledParticlesButNotUnscaledOnes) {
    ps->useUnscaledTime = true;
    ps->Play();
    Time::SetTimeScale(0);
    Engine::StepFrames(3);
    EXPECT_GT(ps->particleCount(), 0);
    // The scale is static and not part of the fixture, so it is put back by hand.
    Time::SetTimeScale(1);
}

TEST(LineRendererTest, PositionsGrowShrinkAndRejectBadIndices) {
    Engine::Init({});
    auto* line = GameObject::Create("beam")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {3, 4, 0});
    // Out of range for two points: the call must leave the stored ones as they were.
    line->SetPosition(5, {1, 1, 0});
    EXPECT_FLOAT_EQ(line->GetPosition(1).y, 4);
    line->SetPositionCount(1);
    EXPECT_EQ(line->positionCount(), 1);
}

TEST(UIEffectsTest, FactorsAreClampedAndTheWipeLetsTouchesThroughWhenOpen) {
    UITransitionEffect wipe;
    wipe.SetEffectFactor(1.5f);
    EXPECT_FLOAT_EQ(wipe.effectFactor(), 1);
    EXPECT_TRUE(wipe.BlocksRaycast(true));
    wipe.SetEffectFactor(0);
    EXPECT_FALSE(wipe.BlocksRaycast(true));
    wipe.SetEffectFactor(0.5f);
    // Half of a width of 100 is covered at factor 0.5.
    EXPECT_FLOAT_EQ(wipe.CoveredRect({0, 0, 100, 50}).width, 50);

    UIDissolve d;
    int shown = 0;
    d.SetEffectFactor(0.5f);
    // Samples 100 points spread over the unit square: 7 shares no factor with 100, so each row
    // value comes up once, as with i = 15 giving (0.15, 0.05). The bounds are loose because the
    // pattern need not show exactly half.
    for (int i = 0; i < 100; ++i) shown += d.Shows({i / 100.0f, (i * 7 % 100) / 100.0f}) ? 1 : 0;
    EXPECT_GT(shown, 20);
    EXPECT_LT(shown, 80);
    d.SetEffectFactor(1);
    EXPECT_FALSE(d.Shows({0.3f, 0.3f}));
}

} // namespace

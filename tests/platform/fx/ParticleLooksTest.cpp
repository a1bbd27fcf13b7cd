// What the battle's effects ask of particles and lines beyond emitting: playing
// a look again while it runs, playing and stopping a look with its child
// systems, recolouring particles over their lifetime, and a beam's width.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/fx/Effects.h"
#include "platform/fx/Gradient.h"
#include "platform/fx/LineRenderer.h"
#include "platform/fx/ParticleSystem.h"

using namespace bagfire::platform;

namespace {

// Steps the engine at a fixed 0.1 s a frame, so ten frames make one cycle of the systems that
// Sparks builds, and ages and cycle times can be worked out by hand.
class ParticleLooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineOptions o;
        o.headlessFrameSeconds = 1.0 / 10.0;
        Engine::Init(o);
    }
    // Builds a system whose particle count tells how often its opening burst ran: nothing comes
    // from the rate, and a life of 10 s outlasts the tests that count bursts. It starts only when
    // told to, as playOnAwake is off.
    static ParticleSystem* Sparks(GameObject* go, int burst) {
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->loop = true;
        ps->duration = 1;
        ps->rateOverTime = 0;
        ps->bursts = {{0.0f, burst}};
        ps->startLifetimeMin = ps->startLifetimeMax = 10;
        return ps;
    }
};

// Play acts by state: it leaves a running system alone, restarts a stopping one from the
// beginning, and resumes a paused one. The particle count separates these, since each restart adds
// another burst of three.
TEST_F(ParticleLooksTest, PlayingARunningLookDoesNotRestartItButPlayingAStoppedOneDoes) {
    ParticleSystem* ps = Sparks(GameObject::Create("freeze"), 3);
    ps->Play();
    Engine::StepFrames(5);
    ASSERT_EQ(ps->particleCount(), 3);
    // Taken from the system, so the later check is only that one more frame adds 0.1 s; a restart
    // would have put the time back near 0.
    const float cycle = ps->time();

    ps->Play();  // frozen again while frozen
    Engine::StepFrames(1);
    EXPECT_EQ(ps->particleCount(), 3) << "a second Play re-emitted the opening burst";
    EXPECT_NEAR(ps->time(), cycle + 0.1f, 1e-4f);

    ps->Stop();  // stopping: the particles live on
    Engine::StepFrames(1);
    ps->Play();  // a stopping look starts over
    Engine::StepFrames(1);
    // Three particles from the first run, still alive, and three from the restart's burst.
    EXPECT_EQ(ps->particleCount(), 6);
    EXPECT_TRUE(ps->isEmitting());

    ps->Pause();
    ps->Play();  // a paused look resumes where it was
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 6);
}

// The three systems sit on a chain of objects three deep, so a call with children has to reach
// grandchildren as well as direct children.
TEST_F(ParticleLooksTest, WithChildrenReachesTheSystemsBelowAndWithoutLeavesThem) {
    GameObject* root = GameObject::Create("burning");
    GameObject* child = GameObject::Create("embers", root);
    GameObject* grandchild = GameObject::Create("smoke", child);
    ParticleSystem* top = Sparks(root, 1);
    ParticleSystem* mid = Sparks(child, 1);
    ParticleSystem* low = Sparks(grandchild, 1);

    struct Case {
        const char* what;
        bool withChildren;
        bool midPlays;
    };
    for (const Case& c : {Case{"with children", true, true}, Case{"alone", false, false}}) {
        SCOPED_TRACE(c.what);
        // Each system is stopped and emptied on its own, without relying on the child walk under
        // test. Otherwise the children started by the first case would still be playing in the
        // second.
        for (ParticleSystem* ps : {top, mid, low}) ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
        top->Play(c.withChildren);
        EXPECT_TRUE(top->isPlaying());
        EXPECT_EQ(mid->isPlaying(), c.midPlays);
        EXPECT_EQ(low->isPlaying(), c.midPlays);
    }

    // The top system is still playing from the last case while those below are stopped, so this
    // also shows that a Play which changes nothing at the top still reaches the children.
    top->Play(true);
    top->Stop(false);
    EXPECT_FALSE(top->isEmitting());
    EXPECT_TRUE(mid->isEmitting());
    top->Stop();  // the default takes the children along
    EXPECT_FALSE(mid->isEmitting());
    EXPECT_FALSE(low->isEmitting());
}

TEST_F(ParticleLooksTest, ColourOverLifetimeReplacesTheFadeAndKeysBlendInTime) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    struct Case {
        float t;
        Color expected;
    };
    Gradient ramp;
    // In code a key is the value first and then its time: {0.5f, 0.5f} is alpha 0.5 at time 0.5.
    ramp.SetKeys({{blue, 1}, {red, 0}}, {{1, 0}, {0.5f, 0.5f}, {0, 1}});  // given out of order
    // At 0.25 the colour is a quarter of the way from red to blue, and alpha is halfway between 1
    // at time 0 and 0.5 at time 0.5, hence 0.75. Times before the first key or after the last take
    // that key's value.
    for (const Case& c : {Case{-1, red}, Case{0, red}, Case{0.25f, {0.75f, 0, 0.25f, 0.75f}},
                          Case{0.5f, {0.5f, 0, 0.5f, 0.5f}}, Case{1, {0, 0, 1, 0}}, Case{3, {0, 0, 1, 0}}}) {
        SCOPED_TRACE(c.t);
        Color got = ramp.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f);
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f);
        EXPECT_NEAR(got.a, c.expected.a, 1e-5f);
    }
    EXPECT_EQ(Gradient{}.Evaluate(0.3f), Color::white());

    ParticleSystem* ps = Sparks(GameObject::Create("burn"), 1);
    ps->startLifetimeMin = ps->startLifetimeMax = 1;
    ps->startColor = {1, 1, 1, 0.5f};
    ps->Play();
    Engine::StepFrames(1);  // born this frame: age 0
    Engine::StepFrames(5);  // half its life
    ASSERT_EQ(ps->particleCount(), 1);
    // This refers into the system's own list, so no frame may be stepped while it is in use.
    // ColorOf works from the current settings, which is why the switch below affects a particle
    // already born.
    const Particle& p = ps->particles().front();
    EXPECT_NEAR(ps->ColorOf(p).a, 0.25f, 1e-4f);  // off: start alpha faded by half

    // The ramp takes the place of the built-in fade. At half its life the particle has alpha 0.5 *
    // 0.5 = 0.25 with the fade, but 0.5 * 1 = 0.5 with this opaque ramp; applying both would leave
    // 0.25.
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime = Gradient(red, blue);  // a kind of burn recoloured mid-flight
    Color now = ps->ColorOf(p);
    EXPECT_NEAR(now.r, 0.5f, 1e-4f);
    EXPECT_NEAR(now.b, 0.5f, 1e-4f);
    EXPECT_NEAR(now.a, 0.5f, 1e-4f);  // start alpha times the ramp's opaque alpha
}

// Each run lasts 0.2 s and its particles 0.3 s, so ten frames see it through to its onStopped
// call. Reactivation has to give a fresh burst and a second call, or neither when playOnAwake is
// off.
TEST_F(ParticleLooksTest, APooledLookThatPlaysOnAwakePlaysAgainEachTimeItIsReactivated) {
    struct Case {
        bool playOnAwake;
        int stopsAfterReuse;
    };
    for (const Case& c : {Case{true, 2}, Case{false, 0}}) {
        SCOPED_TRACE(c.playOnAwake);
        GameObject* go = GameObject::Create("smoke");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = c.playOnAwake;  // set in code before the first frame: still honoured
        ps->duration = 0.2f;
        ps->rateOverTime = 0;
        ps->bursts = {{0.0f, 4}};
        ps->startLifetimeMin = ps->startLifetimeMax = 0.3f;
        int stops = 0;
        ps->onStopped = [&](ParticleSystem&) { ++stops; };
        Engine::StepFrames(1);
        EXPECT_EQ(ps->particleCount(), c.playOnAwake ? 4 : 0);
        Engine::StepFrames(10);
        EXPECT_EQ(stops, c.playOnAwake ? 1 : 0);

        go->SetActive(false);  // back in the pool
        Engine::StepFrames(2);
        go->SetActive(true);  // handed out again
        Engine::StepFrames(1);
        EXPECT_EQ(ps->particleCount(), c.playOnAwake ? 4 : 0);
        Engine::StepFrames(10);
        EXPECT_EQ(stops, c.stopsAfterReuse);
        // Destroyed before the counter captured by its onStopped callback goes out of scope.
        Object::DestroyImmediate(go);
    }
}

// The width runs linearly from start to end and is then multiplied: halfway it is 0.75 * 20 = 15.
// Past the end of the line it keeps the end width.
TEST(LineLooksTest, WidthMultiplierScalesTheWholeBeam) {
    Engine::Init({});
    auto* beam = GameObject::Create("laser")->AddComponent<LineRenderer>();
    beam->startWidth = 1;
    beam->endWidth = 0.5f;
    beam->widthMultiplier = 20;
    EXPECT_FLOAT_EQ(beam->WidthAt(0), 20);
    EXPECT_FLOAT_EQ(beam->WidthAt(0.5f), 15);
    EXPECT_FLOAT_EQ(beam->WidthAt(1), 10);
    EXPECT_FLOAT_EQ(beam->WidthAt(2), 10);
}

TEST(EffectLookFiles, GradientAndBeamWidthComeFromTemplateFilesAndSurviveCopies) {
    Engine::Init({});
    Effects::RegisterComponentTypes();
    // In a template the time comes first in a key, unlike in SetKeys: [1, 0, 0, 1] is blue at time
    // 1, and [0.8, 0] is alpha 0 at time 0.8.
    ASSERT_TRUE(TemplateFiles::RegisterJson("BurnLook", R"({
        "components": [
            {"type": "ParticleSystem", "fields": {"colorOverLifetimeEnabled": true,
                "colorOverLifetimeColors": [[1, 0, 0, 1], [0, 1, 0, 0]],
                "colorOverLifetimeAlphas": [[0, 1], [0.8, 0]]}},
            {"type": "LineRenderer", "fields": {"widthMultiplier": 20}}
        ]})"));
    GameObject* go = Object::Instantiate("BurnLook");
    ASSERT_NE(go, nullptr);
    // Copied from the live object rather than from the template's name, so the values must pass
    // through the components' own cloning.
    GameObject* copy = Object::Instantiate(go);
    for (GameObject* g : {go, copy}) {
        auto* ps = g->GetComponent<ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        EXPECT_TRUE(ps->colorOverLifetimeEnabled);
        Color mid = ps->colorOverLifetime.Evaluate(0.4f);
        EXPECT_NEAR(mid.r, 0.6f, 1e-5f);  // keys sorted: red at 0, blue at 1
        EXPECT_NEAR(mid.b, 0.4f, 1e-5f);
        EXPECT_NEAR(mid.a, 0.5f, 1e-5f);
        EXPECT_FLOAT_EQ(g->GetComponent<LineRenderer>()->widthMultiplier, 20);
    }
}

} // namespace

/*
 * Drives a small animator state machine through headless engine frames and checks its state
 * changes, trigger use, timing and JSON loading. The fixture starts the engine with fixed 1/8 s
 * frames, hooks one recording behaviour to the states and then installs the controller. A test
 * sets parameters or calls Play, steps frames, and reads back the state info or the log.
 * Parameter-driven transitions show after a stepped frame, while Play shows its state at once.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

using namespace bagfire::platform;

namespace {

// The hit animation of the effect pool and a turret: idle until "Hit"/"Shoot",
// a one-play state, then back to idle.
std::shared_ptr<AnimatorController> Controller() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Turret";
    c->defaultState = "idle";
    // Fields are name, length in seconds, loop, and the state that follows a finished play. Death
    // neither loops nor names a follower, so an animator can rest there past its end.
    c->states = {{"idle", 1.0f, true, ""}, {"Shoot", 0.5f, false, "idle"}, {"HitEffect", 0.25f, false, "idle"},
                 {"Death", 1.0f, false, ""}};
    // An empty source matches whatever state is current, so Hit and Dead work from anywhere, while
    // Shoot is taken from idle alone.
    c->transitions = {{"idle", "Shoot", {{AnimatorConditionMode::Trigger, "Shoot", 0}}},
                      {"", "HitEffect", {{AnimatorConditionMode::Trigger, "Hit", 0}}},
                      {"", "Death", {{AnimatorConditionMode::If, "Dead", 0}}}};
    return c;
}

// Writes through the pointer without checking it, so log must be set before the first state change
// is heard.
struct Journal : StateMachineBehaviour {
    std::vector<std::string>* log = nullptr;
    void OnStateEnter(Animator&, const AnimatorStateInfo& i) override { log->push_back("enter:" + i.name); }
    void OnStateExit(Animator&, const AnimatorStateInfo& i) override { log->push_back("exit:" + i.name); }
};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineOptions o;
        o.headlessFrameSeconds = 1.0 / 8.0;
        Engine::Init(o);
        animator = GameObject::Create("turret")->AddComponent<Animator>();
        auto j = std::make_shared<Journal>();
        j->log = &log;
        // The same journal sits on all four states, which puts the exits and entries of different
        // states into a single ordered log.
        for (const char* s : {"idle", "Shoot", "HitEffect", "Death"}) animator->AddBehaviour(s, j);
        animator->SetController(Controller());
    }
    Animator* animator = nullptr;
    std::vector<std::string> log;
};

TEST_F(AnimatorTest, TriggerMovesOnAndTheEndOfAPlayReturnsWithAnExitNotice) {
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "idle");
    log.clear();
    animator->SetTrigger("Shoot");
    // This frame both takes the transition and advances the new state: 0.125 s of Shoot's 0.5 s
    // gives the normalized time 0.25 below.
    Engine::StepFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shoot"));
    EXPECT_FALSE(animator->IsTriggerSet("Shoot"));  // consumed
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    // Three more frames bring Shoot to 4 x 0.125 = 0.5 s, its full length, so idle has taken over
    // by the last of them.
    Engine::StepFrames(3);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "idle");
    EXPECT_EQ(log, (std::vector<std::string>{"exit:idle", "enter:Shoot", "exit:Shoot", "enter:idle"}));
}

TEST_F(AnimatorTest, TriggersWaitForAStateThatTakesThem) {
    animator->Play("Death");
    animator->SetTrigger("Shoot");  // only idle takes it
    Engine::StepFrames(3);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Death");
    // A trigger outlives the frames in which no transition can use it; only being consumed by one
    // clears it here.
    EXPECT_TRUE(animator->IsTriggerSet("Shoot"));
    animator->Play("idle");
    Engine::StepFrames(1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Shoot");
}

TEST_F(AnimatorTest, AnyStateTransitionsAndParameters) {
    animator->SetBool("Dead", true);
    Engine::StepFrames(1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Death");
    // A one-play state without a follower stays, its time running past 1.
    Engine::StepFrames(16);
    // Dead is still true, so the any-state transition must not enter Death again from Death: a
    // restart on each frame would hold the normalized time near 0.125 and fail the next check.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Death");
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
    animator->SetInteger("Value", 3);
    animator->SetFloat("f", 0.5f);
    EXPECT_EQ(animator->GetInteger("Value"), 3);
    EXPECT_FLOAT_EQ(animator->GetFloat("f"), 0.5f);
    EXPECT_EQ(animator->GetInteger("unknown"), 0);
}

TEST_F(AnimatorTest, PlayReportsTheNewStateAtOnceAndSpeedScalesTime) {
    animator->Play("HitEffect");
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "HitEffect");
    EXPECT_FLOAT_EQ(info.length, 0.25f);
    animator->speed = 0.5f;
    // 0.125 s at half speed is 0.0625 s, a quarter of the state's 0.25 s.
    Engine::StepFrames(1);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, UnknownStateIsLoggedAndIgnored) {
    LogCapture capture;
    animator->Play("Fly");
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "idle");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Fly"));
}

TEST(AnimatorControllerTest, ReadsStatesAndTransitionsFromJson) {
    AnimatorController c;
    std::string error;
    ASSERT_TRUE(AnimatorController::FromJson(R"({"name":"Hit","defaultState":"none","states":[
        {"name":"none","loop":true},{"name":"HitEffect","length":0.3,"next":"none"}],
        "transitions":[{"to":"HitEffect","trigger":"Hit"},
                       {"from":"none","to":"HitEffect","conditions":[{"mode":"Greater","parameter":"Value","threshold":2}]}]})",
                                             c, &error))
        << error;
    ASSERT_EQ(c.states.size(), 2u);
    EXPECT_FLOAT_EQ(c.FindState("HitEffect")->length, 0.3f);
    ASSERT_EQ(c.transitions.size(), 2u);
    EXPECT_EQ(c.transitions[1].conditions.at(0).mode, AnimatorConditionMode::Greater);
    EXPECT_FALSE(AnimatorController::FromJson("[1]", c, &error));
}

} // namespace

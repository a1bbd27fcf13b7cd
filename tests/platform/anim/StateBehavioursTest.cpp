// Behaviours named in controller files: each animator gets its own, set up from
// the file, and they hear the states they sit on being entered and left.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/StateMachineBehaviours.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

using namespace bagfire::platform;

namespace {

std::vector<std::string>& Heard() {
    static std::vector<std::string> h;
    return h;
}

// Like a relay that tells the object above the animator that a state ended: it
// finds its object on first use and keeps it.
struct ExitNote : StateMachineBehaviour {
    std::string ExitStateName = "Death";
    const GameObject* owner = nullptr;
    template <class V>
    void Fields(V& v) {
        v("ExitStateName", ExitStateName);
    }
    void OnStateExit(Animator& a, const AnimatorStateInfo& info) override {
        if (!owner) owner = a.gameObject();
        Heard().push_back(owner->name() + " left " + info.name + " as " + ExitStateName);
    }
};

constexpr const char* TURRET = R"({
    "name": "Turret", "defaultState": "Idle",
    "states": [
        {"name": "Idle", "length": 1, "loop": true},
        {"name": "Shoot", "length": 0.5, "next": "Idle",
         "behaviours": [{"kind": "ExitNote", "ExitStateName": "Shoot"}]},
        {"name": "Death", "length": 0.5, "next": "Gone", "behaviours": [{"kind": "ExitNote"}, {"kind": "Missing"}]},
        {"name": "Gone", "length": 1, "loop": true}
    ],
    "transitions": [{"from": "Idle", "to": "Shoot", "trigger": "Shoot"}]
})";

class StateBehavioursTest : public ::testing::Test {
protected:
    void SetUp() override {
        Heard().clear();
        EngineOptions o;
        o.headlessFrameSeconds = 1.0 / 4.0;
        Engine::Init(o);
        StateMachineBehaviours::Register<ExitNote>("ExitNote");
        auto c = std::make_shared<AnimatorController>();
        std::string error;
        ASSERT_TRUE(AnimatorController::FromJson(TURRET, *c, &error)) << error;
        controller = c;
    }
    std::shared_ptr<const AnimatorController> controller;
};

TEST_F(StateBehavioursTest, EachAnimatorAndEachCopyGetsItsOwnBehavioursFromTheFile) {
    LogCapture logs;
    Animator* first = GameObject::Create("turretA")->AddComponent<Animator>();
    first->SetController(controller);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Missing"));  // unknown kinds are left out, with a line
    Animator* second = GameObject::Create("turretB")->AddComponent<Animator>();
    second->SetController(controller);
    GameObject* copyObject = Object::Instantiate(first->gameObject());
    Animator* copy = copyObject->GetComponent<Animator>();
    ASSERT_NE(copy, nullptr);

    std::vector<ExitNote*> notes;
    for (Animator* a : {first, second, copy}) {
        ASSERT_NE(a->GetBehaviour<ExitNote>(), nullptr);
        notes.push_back(a->GetBehaviour<ExitNote>());
    }
    EXPECT_NE(notes[0], notes[1]);
    EXPECT_NE(notes[0], notes[2]);

    for (Animator* a : {first, copy}) a->SetTrigger("Shoot");
    Engine::StepFrames(1);
    Engine::StepFrames(2);  // the half-second shot ends and the turret idles again
    EXPECT_EQ(Heard(), (std::vector<std::string>{"turretA left Shoot as Shoot", "turretA(Clone) left Shoot as Shoot"}));

    Heard().clear();
    second->Play("Death");
    Engine::StepFrames(3);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"turretB left Death as Death"}));  // the file's default setting
}

TEST_F(StateBehavioursTest, ANewControllerReplacesTheOldOnesBehavioursButKeepsThoseAddedInCode) {
    Animator* a = GameObject::Create("turret")->AddComponent<Animator>();
    auto own = std::make_shared<ExitNote>();
    own->ExitStateName = "mine";
    a->AddBehaviour("Idle", own);
    a->SetController(controller);
    a->SetController(controller);  // installed twice: still one behaviour per listed entry
    a->SetTrigger("Shoot");
    Engine::StepFrames(3);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"turret left Idle as mine", "turret left Shoot as Shoot"}));

    auto plain = std::make_shared<AnimatorController>(*controller);
    for (auto& s : plain->states) s.behaviours.clear();
    a->SetController(plain);
    EXPECT_EQ(a->GetBehaviour<ExitNote>(), own.get());
    Heard().clear();
    a->SetTrigger("Shoot");
    Engine::StepFrames(3);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"turret left Idle as mine"}));
}

} // namespace

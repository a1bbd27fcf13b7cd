// The frame callbacks run in the order the components went live, whatever leaves or
// rejoins the lists in between: a component leaving keeps the others' order, one coming
// back goes to the end, and changes made during a pass take effect without skipping or
// repeating anyone. The lists close their gaps only now and then, so these also pin
// that a gap left for a while is never called and never reorders the rest.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"

using namespace bagfire::platform;
using namespace bagfire::platform::test;
using ::testing::ElementsAreArray;

namespace {

// The tags of this frame's Update and LateUpdate calls, in order.
std::vector<std::string> Calls(const char* callback) {
    std::vector<std::string> out;
    const std::string suffix = std::string(".") + callback;
    for (auto& s : Journal())
        if (s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(s.substr(0, s.size() - suffix.size()));
    return out;
}

std::vector<std::string> Tags(const std::vector<Recorder*>& order) {
    std::vector<std::string> out;
    for (Recorder* r : order) out.push_back(r->tagName());
    return out;
}

class UpdateListTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }

    std::vector<Recorder*> Make(int count) {
        std::vector<Recorder*> made;
        for (int i = 0; i < count; ++i)
            made.push_back(GameObject::Create("o" + std::to_string(i))->AddComponent<Recorder>(std::to_string(i)));
        return made;
    }
    void Frame() {
        Journal().clear();
        Engine::StepFrame(1.0 / 60);
    }
};

// Many seeded rounds of components going and coming (by their object or by the
// component's own flag): each frame's order is the order of going live.
TEST_F(UpdateListTest, OrderIsTheOrderOfGoingLiveThroughManyRemovals) {
    std::vector<Recorder*> all = Make(60);
    Frame();
    std::vector<Recorder*> live = all;  // the expected order
    std::vector<Recorder*> off;
    std::mt19937 rng(11);
    for (int frame = 0; frame < 40; ++frame) {
        SCOPED_TRACE(frame);
        // Mostly removals, so that gaps pile up before the list is closed up.
        const int leaving = static_cast<int>(rng() % 8);
        for (int k = 0; k < leaving && !live.empty(); ++k) {
            const size_t at = rng() % live.size();
            Recorder* r = live[at];
            if (rng() % 2) r->gameObject()->SetActive(false);
            else r->SetEnabled(false);
            live.erase(live.begin() + static_cast<long>(at));
            off.push_back(r);
        }
        const int coming = frame % 3 == 2 ? static_cast<int>(rng() % 10) : 0;
        for (int k = 0; k < coming && !off.empty(); ++k) {
            const size_t at = rng() % off.size();
            Recorder* r = off[at];
            r->gameObject()->SetActive(true);
            r->SetEnabled(true);
            off.erase(off.begin() + static_cast<long>(at));
            live.push_back(r);
        }
        Frame();
        EXPECT_THAT(Calls("Update"), ElementsAreArray(Tags(live)));
        EXPECT_THAT(Calls("LateUpdate"), ElementsAreArray(Tags(live)));
    }
}

struct DuringPass {
    const char* what;
    // Run by component 2 in its Update; `r` holds components 0 to 4.
    std::function<void(std::vector<Recorder*>& r)> act;
    std::vector<std::string> thisFrame, lateThisFrame, nextFrame;
};

TEST_F(UpdateListTest, ChangesDuringAPassSkipAndRepeatNobody) {
    const DuringPass cases[] = {
        {"disabled and enabled again in its own update: to the end, once this frame",
         [](auto& r) {
             r[2]->SetEnabled(false);
             r[2]->SetEnabled(true);
         },
         {"0", "1", "2", "3", "4"}, {"0", "1", "3", "4", "2"}, {"0", "1", "3", "4", "2"}},
        {"its object deactivated and activated again in its own update",
         [](auto& r) {
             r[2]->gameObject()->SetActive(false);
             r[2]->gameObject()->SetActive(true);
         },
         {"0", "1", "2", "3", "4"}, {"0", "1", "3", "4", "2"}, {"0", "1", "3", "4", "2"}},
        {"a later one destroyed at once", [](auto& r) { Object::DestroyImmediate(r[4]->gameObject()); },
         {"0", "1", "2", "3"}, {"0", "1", "2", "3"}, {"0", "1", "2", "3"}},
        {"an earlier one destroyed at once", [](auto& r) { Object::DestroyImmediate(r[0]->gameObject()); },
         {"0", "1", "2", "3", "4"}, {"1", "2", "3", "4"}, {"1", "2", "3", "4"}},
        {"a later one disabled", [](auto& r) { r[3]->SetEnabled(false); },
         {"0", "1", "2", "4"}, {"0", "1", "2", "4"}, {"0", "1", "2", "4"}},
        {"a later one disabled and enabled again: next frame at the end",
         [](auto& r) {
             r[3]->SetEnabled(false);
             r[3]->SetEnabled(true);
         },
         {"0", "1", "2", "4"}, {"0", "1", "2", "4", "3"}, {"0", "1", "2", "4", "3"}},
        {"itself destroyed at the end of the frame", [](auto& r) { Object::Destroy(r[2]->gameObject()); },
         {"0", "1", "2", "3", "4"}, {"0", "1", "2", "3", "4"}, {"0", "1", "3", "4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bagfire::platform::ResetAll();
        Journal().clear();
        std::vector<Recorder*> r = Make(5);
        Frame();
        bool done = false;
        r[2]->onUpdate = [&](Recorder&) {
            if (done) return;
            done = true;
            c.act(r);
        };
        Frame();
        EXPECT_THAT(Calls("Update"), ElementsAreArray(c.thisFrame));
        EXPECT_THAT(Calls("LateUpdate"), ElementsAreArray(c.lateThisFrame));
        Frame();
        EXPECT_THAT(Calls("Update"), ElementsAreArray(c.nextFrame));
    }
}

// A component enabled during the update pass waits for its Start; it must not get a
// LateUpdate before that, even when it sits in the lists among started ones.
TEST_F(UpdateListTest, AComponentThatHasNotStartedGetsNoCallback) {
    std::vector<Recorder*> r = Make(3);
    Frame();
    GameObject* late = GameObject::Create("late");
    late->SetActive(false);
    auto* fresh = late->AddComponent<Recorder>("fresh");
    r[0]->onUpdate = [late](Recorder&) { late->SetActive(true); };
    Frame();
    EXPECT_THAT(Only("fresh."), ElementsAreArray({"fresh.Awake", "fresh.OnEnable"}));
    r[0]->onUpdate = nullptr;
    Frame();
    EXPECT_THAT(OnlyNoFixed("fresh."), ElementsAreArray({"fresh.Start", "fresh.Update", "fresh.LateUpdate"}));
    EXPECT_EQ(fresh->updates, 1);
}

// Deactivating a parent walks its children as they were; a child's callback destroying
// a later sibling at once (and making a new object, which may take its address) must
// leave that sibling out of the walk and reach the others once each.
TEST_F(UpdateListTest, DeactivationWalkSurvivesASiblingDestroyedOnTheWay) {
    GameObject* parent = GameObject::Create("parent");
    std::vector<Recorder*> kids;
    for (int i = 0; i < 4; ++i)
        kids.push_back(GameObject::Create("kid", parent)->AddComponent<Recorder>("k" + std::to_string(i)));
    Frame();
    GameObject* doomed = kids[2]->gameObject();
    kids[1]->onDisable = [doomed](Recorder&) {
        Object::DestroyImmediate(doomed);
        GameObject::Create("newcomer")->AddComponent<Recorder>("new");
    };
    Journal().clear();
    parent->SetActive(false);
    EXPECT_THAT(Journal(), ElementsAreArray({"k0.OnDisable", "k1.OnDisable", "k2.OnDisable", "k2.OnDestroy",
                                             "new.Awake", "new.OnEnable", "k3.OnDisable"}));
    kids[1]->onDisable = nullptr;
    Journal().clear();
    parent->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAreArray({"k0.OnEnable", "k1.OnEnable", "k3.OnEnable"}));
}

} // namespace

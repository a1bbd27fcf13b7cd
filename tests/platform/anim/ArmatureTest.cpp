/*
 * Exercises the playback clock of an armature: which events it delivers, in what order and at what
 * time, and how plays are counted, looped, stopped and replaced. The fixture subscribes to the
 * four event types and writes each arrival to one log, which the tests compare as a whole. Time
 * comes either from stepped engine frames of 1/8 s or from a direct Advance call. Play only arms
 * an animation; its start event and first frame events come with the next advance. The closing
 * tests cover slots, JSON reading and the independence of copied figures.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/ArmatureComponent.h"
#include "platform/anim/ArmatureFactory.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"

using namespace bagfire::platform;

namespace {

// An attack of 1 s with events at its start, middle and end, and a looping idle.
std::shared_ptr<ArmatureData> TestData() {
    auto d = std::make_shared<ArmatureData>();
    d->name = "Tester";
    // Fields are name, duration in seconds, default play count and timed events. Two plays let a
    // test see the first end as a loop and the second as the completion.
    d->animations.push_back({"Shoot", 1.0f, 2, {{0.0f, "Begin"}, {0.5f, "Shoot"}, {1.0f, "End"}}});
    // A play count of 0 loops without end.
    d->animations.push_back({"Idle", 0.5f, 0, {}});
    d->animations.push_back({"Blink", 0.0f, 1, {{0.0f, "Flash"}}});
    d->slots.push_back({"Body", {"0", "1", "2"}, 0});
    return d;
}

// Each log entry is the event type and a name: the animation's for start, loopComplete and
// complete, the event's own for frameEvent.
class ArmatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineOptions o;
        o.headlessFrameSeconds = 1.0 / 8.0;
        Engine::Init(o);
        armature = GameObject::Create("unit")->AddComponent<ArmatureComponent>();
        armature->SetData(TestData(), "Tester");
        for (const char* type : {ArmatureEventType::START, ArmatureEventType::FRAME_EVENT,
                                 ArmatureEventType::LOOP_COMPLETE, ArmatureEventType::COMPLETE})
            subs.push_back(armature->AddDBEventListener(type, [this](const std::string& t, const ArmatureEvent& e) {
                log.push_back(t + ":" + e.name);
                // Runs after the entry is logged, so the event that makes a test react is itself
                // still in the log. It is empty unless a test sets it.
                if (onEvent) onEvent(e);
            }));
    }

    ArmatureComponent* armature = nullptr;
    // A subscription lasts only as long as its object, so these must be kept for the listeners to
    // go on hearing.
    std::vector<Subscription> subs;
    std::vector<std::string> log;
    std::function<void(const ArmatureEvent&)> onEvent;
};

TEST_F(ArmatureTest, EventsArriveInTimeOrderAcrossFramesAndPlays) {
    ASSERT_TRUE(armature->animation().Play("Shoot"));  // the data's own count: twice
    Engine::StepFrames(4);  // 0.5 s
    // An event lying exactly on the time reached, here 0.5 s, belongs to the frame that reaches
    // it.
    EXPECT_EQ(log, (std::vector<std::string>{"start:Shoot", "frameEvent:Begin", "frameEvent:Shoot"}));
    EXPECT_TRUE(armature->animation().isPlaying());
    log.clear();
    Engine::StepFrames(4);  // to 1.0 s: the first play ends, the second begins
    // At the seam, 1.0 s is both the end of one play and the start of the next: the old play's
    // last event comes first, then the loop notice, then the new play's event at 0.
    EXPECT_EQ(log, (std::vector<std::string>{"frameEvent:End", "loopComplete:Shoot", "frameEvent:Begin"}));
    EXPECT_EQ(armature->animation().currentPlayTimes(), 1);
    log.clear();
    // Twelve frames are 1.5 s, but just 1 s of the second play is left. The surplus adds nothing
    // after the completion, and the last play reports complete in place of loopComplete.
    Engine::StepFrames(12);
    EXPECT_EQ(log, (std::vector<std::string>{"frameEvent:Shoot", "frameEvent:End", "complete:Shoot"}));
    EXPECT_TRUE(armature->animation().isCompleted());
    EXPECT_FALSE(armature->animation().isPlaying());
    EXPECT_EQ(armature->animation().lastAnimationName(), "Shoot");
}

TEST_F(ArmatureTest, OneLongFrameDeliversEveryPlayInOrder) {
    armature->animation().Play("Shoot", 2);
    // 5 s is far beyond the two plays of 1 s, so a single step has to walk through both of them
    // event by event.
    armature->animation().Advance(5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start:Shoot", "frameEvent:Begin", "frameEvent:Shoot", "frameEvent:End",
                                             "loopComplete:Shoot", "frameEvent:Begin", "frameEvent:Shoot",
                                             "frameEvent:End", "complete:Shoot"}));
    // The clock rests at the end of the last play and doesn't run on to 5 s.
    EXPECT_FLOAT_EQ(armature->animation().currentTime(), 1.0f);
}

TEST_F(ArmatureTest, PlayCountsAndLooping) {
    struct Case {
        int playTimes;
        float seconds;
        bool completed;
        int loopsDone;
    };
    // currentPlayTimes counts finished plays. Three plays stepped by 2.5 s have two finished and
    // one half done; at exactly 3.0 s the third counts too. With 0 plays, 50 s finish 50 loops
    // without ever completing. Each case calls Play again, which resets the count.
    for (Case c : {Case{1, 0.99f, false, 0}, Case{1, 1.0f, true, 1}, Case{3, 2.5f, false, 2}, Case{3, 3.0f, true, 3},
                   Case{0, 50.0f, false, 50}}) {
        armature->animation().Play("Shoot", c.playTimes);
        armature->animation().Advance(c.seconds);
        EXPECT_EQ(armature->animation().isCompleted(), c.completed) << c.playTimes << " plays, " << c.seconds << " s";
        EXPECT_EQ(armature->animation().currentPlayTimes(), c.loopsDone) << c.playTimes << " plays, " << c.seconds;
    }
}

TEST_F(ArmatureTest, TimeScaleSpeedsUpTheFrameClock) {
    armature->animation().timeScale = 2;
    armature->animation().Play("Shoot", 1);
    Engine::StepFrames(4);  // 0.5 s of frames, 1 s of animation
    EXPECT_TRUE(armature->animation().isCompleted());
}

// Play is called here from inside the Advance that is delivering events, so the delivery loop must
// notice that its animation has been replaced.
TEST_F(ArmatureTest, AListenerThatReplaysEndsTheOldPlaysDelivery) {
    onEvent = [this](const ArmatureEvent& e) {
        if (e.name == "Shoot" && e.type == ArmatureEventType::FRAME_EVENT) armature->animation().Play("Idle");
    };
    armature->animation().Play("Shoot", 1);
    // The attack is cut at 0.5 s. The other half of this step isn't given to Idle, whose start
    // event is still missing from the log below.
    armature->animation().Advance(1.0f);
    // Nothing of the attack after the replay: no "End", no completion.
    EXPECT_EQ(log, (std::vector<std::string>{"start:Shoot", "frameEvent:Begin", "frameEvent:Shoot"}));
    EXPECT_EQ(armature->animation().lastAnimationName(), "Idle");
    log.clear();
    // 0.6 s passes Idle's 0.5 s end once, giving a single loop notice.
    armature->animation().Advance(0.6f);
    EXPECT_EQ(log, (std::vector<std::string>{"start:Idle", "loopComplete:Idle"}));
}

TEST_F(ArmatureTest, ZeroLengthAnimationCompletesOnItsFirstFrame) {
    armature->animation().Play("Blink");
    // A step of no time at all is enough: start, the event at 0 and the completion arrive
    // together. Without a length there is no later moment to wait for.
    armature->animation().Advance(0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start:Blink", "frameEvent:Flash", "complete:Blink"}));
}

TEST_F(ArmatureTest, UnknownAnimationIsLoggedAndKeepsThePlayingOne) {
    LogCapture capture;
    armature->animation().Play("Idle");
    // A failed Play changes nothing, so a misspelt name can't halt the figure.
    EXPECT_FALSE(armature->animation().Play("Dance"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Dance"));
    EXPECT_EQ(armature->animation().lastAnimationName(), "Idle");
    EXPECT_TRUE(armature->animation().isPlaying());
}

TEST_F(ArmatureTest, StopFreezesWithoutEvents) {
    armature->animation().Play("Shoot", 1);
    armature->animation().Advance(0.25f);
    armature->animation().Stop();
    log.clear();
    armature->animation().Advance(2.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(armature->animation().isPlaying());
    // Stopped is not completed: code waiting for the end of the attack must not take a halt at
    // 0.25 s for it.
    EXPECT_FALSE(armature->animation().isCompleted());
}

TEST_F(ArmatureTest, DroppedSubscriptionHearsNothing) {
    subs.clear();
    armature->animation().Play("Shoot", 1);
    armature->animation().Advance(2.0f);
    EXPECT_TRUE(log.empty());
}

TEST_F(ArmatureTest, SlotDisplaysSwapByIndex) {
    LogCapture capture;
    // The slot has three displays, so 0 to 2 are valid. Index 3 and the unknown slot are refused
    // with a warning each and leave the index at 2, while -1 is accepted silently.
    EXPECT_TRUE(armature->SetSlotDisplayIndex("Body", 2));
    EXPECT_EQ(armature->GetSlot("Body")->displayIndex, 2);
    EXPECT_FALSE(armature->SetSlotDisplayIndex("Body", 3));
    EXPECT_FALSE(armature->SetSlotDisplayIndex("Hat", 0));
    EXPECT_EQ(armature->GetSlot("Body")->displayIndex, 2);
    EXPECT_TRUE(armature->SetSlotDisplayIndex("Body", -1));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
}

TEST(ArmatureDataTest, ReadsOurFormatAndSortsEvents) {
    ArmatureData d;
    std::string error;
    // The events are given out of order, one lies past the 0.5 s duration, and one has neither
    // time nor name. The first two are sorted and the late one is pulled back to 0.5; the third is
    // dropped without failing the load.
    ASSERT_TRUE(ArmatureData::FromJson(R"({"name":"X","animations":[{"name":"Die","duration":0.5,"playTimes":1,
        "events":[{"time":0.9,"name":"Late"},{"time":0.1,"name":"Early"},{"bad":1}]}],
        "slots":[{"name":"Body","displays":["a","b"],"displayIndex":1}]})",
                                       d, &error))
        << error;
    const auto* die = d.FindAnimation("Die");
    ASSERT_NE(die, nullptr);
    ASSERT_EQ(die->events.size(), 2u);
    EXPECT_EQ(die->events[0].name, "Early");
    EXPECT_FLOAT_EQ(die->events[1].time, 0.5f);  // clamped to the duration
    EXPECT_EQ(d.slots.at(0).displayIndex, 1);
    // In turn: empty text, a root that is no object, a missing name, and text that breaks off.
    for (const char* bad : {"", "[]", "{\"animations\":[]}", "{\"name\":"})
        EXPECT_FALSE(ArmatureData::FromJson(bad, d, &error)) << bad;
}

} // namespace

namespace {

TEST(ArmatureCopyTest, ACopiedFigurePlaysOnItsOwnWithoutTheOriginalsListeners) {
    Engine::Init({});
    auto* original = GameObject::Create("unit")->AddComponent<ArmatureComponent>();
    original->SetData(TestData(), "Tester");
    original->SetSlotDisplayIndex("Body", 2);
    int originalEvents = 0;
    // Held to the end of the test, so a count of 0 proves that the copy's events don't reach this
    // listener, not that the listener was gone.
    Subscription sub = original->AddDBEventListener(ArmatureEventType::COMPLETE,
                                                    [&](const std::string&, const ArmatureEvent&) { ++originalEvents; });
    GameObject* copyGo = Object::Instantiate(original->gameObject());
    ASSERT_NE(copyGo, nullptr);
    auto* copy = copyGo->GetComponent<ArmatureComponent>();
    ASSERT_NE(copy, nullptr);
    // The slot's current display travels with the copy, though it was changed after the data was
    // set.
    EXPECT_EQ(copy->GetSlot("Body")->displayIndex, 2);
    std::string completed;
    Subscription own = copy->AddDBEventListener(ArmatureEventType::COMPLETE,
                                                [&](const std::string&, const ArmatureEvent& e) { completed = e.name; });
    ASSERT_TRUE(copy->animation().Play("Shoot", 1));
    copy->animation().Advance(1.0f);
    EXPECT_EQ(completed, "Shoot");
    EXPECT_EQ(copy->animation().lastAnimationName(), "Shoot");
    EXPECT_EQ(original->animation().lastAnimationName(), "");
    EXPECT_EQ(originalEvents, 0);
}

TEST(ArmatureCopyTest, ACopiedFigureFlashesOnItsOwn) {
    Engine::Init({});
    auto* original = GameObject::Create("unit")->AddComponent<ArmatureComponent>();
    original->SetData(TestData(), "Tester");
    auto flash = std::make_shared<Material>("Flash");
    // The original's slots share one material, so a copy that merely took over the pointer would
    // flash the original too.
    for (auto& slot : original->slots()) slot.material = flash;
    auto* copy = Object::Instantiate(original->gameObject())->GetComponent<ArmatureComponent>();
    ASSERT_NE(copy, nullptr);
    ASSERT_FALSE(copy->slots().empty());
    for (auto& slot : copy->slots()) {
        ASSERT_NE(slot.material, nullptr);
        EXPECT_EQ(slot.material->name(), "Flash");
        slot.material->SetFloat("_hint_range", 0.5f);  // the copy is hit
    }
    // The original never had this value set and reads 0; any 0.5 here would mean that the copy
    // still shares its material.
    for (const auto& slot : original->slots()) EXPECT_FLOAT_EQ(slot.material->GetFloat("_hint_range"), 0.0f);
}

} // namespace

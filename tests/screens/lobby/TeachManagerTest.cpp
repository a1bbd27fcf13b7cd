// The tutorial driver: scripts that test their conditions each frame, run their steps
// until one blocks, and resume after the block; the waits and which events end them; the
// block shared by every script of the scene; the flags kept and lost; teaching switched off.
#include <algorithm>

#include <gtest/gtest.h>

#include "LobbyFixture.h"
#include "data/save/ArrayPrefs.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/ui/UIMenuBase.h"
#include "framework/ui/UIServices.h"
#include "platform/engine/Time.h"
#include "platform/store/PlayerPrefs.h"
#include "screens/lobby/teach/TeachLogic.h"
#include "screens/lobby/teach/TeachManager.h"
#include "screens/lobby/teach/TutorialFight.h"
#include "screens/lobby/teach/UITeach.h"
#include "screens/lobby/teach/UITeachItem.h"
#include "data/content/ServerGameConfig.h"
#include "data/save/GameSave.h"
#include "framework/app/SceneMgr.h"

namespace bagfire {
namespace {

using Condition = TeachLogic::TeachCondition;
using ConditionType = TeachLogic::TeachConditionType;
using Op = TeachLogic::OperateType;
using TStep = TeachLogic::TeachStep;
using StepType = TeachLogic::TeachType;

// The second value matters only to Within, as its upper end. The usual pair in these tests is
// Local(0, Equal, 0) with a first step that sets flag 0 to 1, which lets a script start once and
// not again.
Condition Local(int index, Op op, int value, int value2 = 0) {
    Condition c;
    c.Type = ConditionType::Local;
    c.m_Index = index;
    c.m_Operate = op;
    c.m_Value = value;
    c.m_Value2 = value2;
    return c;
}

// Holds in the update that sees the named event, which a test sends with CheckOnWaitEvent. The
// events that end a wait step go through CheckGameTeachOver instead.
Condition Heard(const char* event) {
    Condition c;
    c.Type = ConditionType::WaitEvent;
    c.m_Name = event;
    return c;
}

TStep SetLocal(int index, int value) {
    TStep s;
    s.Type = StepType::Local;
    s.m_Index = index;
    s.m_Value = value;
    return s;
}

// Index and value sit in the same fields as for a local flag; the type alone decides which set of
// flags is written.
TStep SetGlobal(int index, int value) {
    TStep s = SetLocal(index, value);
    s.Type = StepType::Global;
    return s;
}

TStep Simple(StepType type) {
    TStep s;
    s.Type = type;
    return s;
}

// The fields are shared between kinds of wait: the event's type goes into m_Value and its name
// into m_String. The index serves the waits of type 10, where it is the menu's type.
TStep WaitFor(int type, const char* name, int index = 0) {
    TStep s;
    s.Type = StepType::WaitTeachOver;
    s.m_Value = type;
    s.m_String = name;
    s.m_Index = index;
    return s;
}

TStep Delay(float seconds) {
    TStep s;
    s.Type = StepType::Delay;
    s.m_Float = seconds;
    return s;
}

// The receiver is found by its object's name, and the method goes into m_EventName.
TStep Call(const char* object, const char* method) {
    TStep s;
    s.Type = StepType::SendMessage;
    s.m_String = object;
    s.m_EventName = method;
    return s;
}

/// A bare menu of a given type, for the waits that name a menu.
class BareMenu : public UIMenuBase {
public:
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<BareMenu>(*this); }
};

class TeachManagerTest : public test::LobbyFixture {
protected:
    /// Scripts first, then the manager, which gathers them on its first frame.
    TeachLogic* Script(std::vector<Condition> conditions, std::vector<TStep> steps) {
        auto* script = platform::GameObject::Create("Script" + std::to_string(++m_scripts))->AddComponent<TeachLogic>();
        script->mCondition = std::move(conditions);
        script->mStep = std::move(steps);
        return script;
    }
    // The start flag must be set before the first frame, when the manager reads its scene. The two
    // frames run here mean that a script without conditions has already run by the time this
    // returns.
    TeachManager* Manager(bool autoStart = true) {
        auto* manager = platform::GameObject::Create("TeachManager")->AddComponent<TeachManager>();
        manager->AutoStartTeach = autoStart;
        Step(2);
        return manager;
    }
    /// An object that counts the calls of its method "Ping".
    int* Receiver(const char* name) {
        auto* object = platform::GameObject::Create(name);
        auto* counter = object->AddComponent<platform::Component>();
        // The handler and the fixture share the counter, so the plain pointer handed out stays
        // valid until the test ends, even if the object is destroyed sooner.
        auto count = std::make_shared<int>(0);
        counter->RegisterMessageHandler("Ping", [count](const std::string&) { ++*count; });
        m_counts.push_back(count);
        return count.get();
    }
    // Needs a living manager, since ins() is used without a check. The test with teaching switched
    // off has none and does not call this.
    int LocalFlag(int i) { return TeachManager::ins()->LocalTeachData[static_cast<size_t>(i)]; }

private:
    int m_scripts = 0;
    std::vector<std::shared_ptr<int>> m_counts;
};

// Within includes both ends: for 2 to 5, the values 2 and 5 hold while 1 and 6 do not. In the last
// row all the numbers are 3, so equality would hold and only the unknown operator can make it
// false.
TEST(TeachLogicCompare, EveryOperatorAndAnUnknownOne) {
    struct Case {
        int v;
        Op op;
        int value, value2;
        bool holds;
    } cases[] = {
        {3, Op::Equal, 3, 0, true},          {4, Op::Equal, 3, 0, false},       {4, Op::Greater, 3, 0, true},
        {3, Op::Greater, 3, 0, false},       {2, Op::Less, 3, 0, true},         {3, Op::Less, 3, 0, false},
        {3, Op::GreaterOrEqual, 3, 0, true}, {2, Op::GreaterOrEqual, 3, 0, false}, {3, Op::LessOrEqual, 3, 0, true},
        {4, Op::LessOrEqual, 3, 0, false},   {4, Op::NotEqual, 3, 0, true},     {3, Op::NotEqual, 3, 0, false},
        {2, Op::Within, 2, 5, true},         {5, Op::Within, 2, 5, true},       {6, Op::Within, 2, 5, false},
        {1, Op::Within, 2, 5, false},        {3, static_cast<Op>(7), 3, 3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TeachLogic::Compare(c.v, c.op, c.value, c.value2), c.holds)
            << c.v << " op " << static_cast<int>(c.op) << " " << c.value << ".." << c.value2;
}

TEST_F(TeachManagerTest, AScriptWithoutConditionsOrBlocksRunsAllItsStepsEveryFrame) {
    int* pings = Receiver("Target");
    Script({}, {SetLocal(2, 7), Call("Target", "Ping"), Call("Nobody", "Ping")});
    Manager();
    // How often the script ran during the start is left open apart from at least once. What is
    // fixed is the rate afterwards: three frames add exactly three calls, and the call to an
    // object that does not exist does not stop the script.
    const int after = *pings;
    EXPECT_GE(after, 1);
    Step(3);
    EXPECT_EQ(*pings, after + 3);
    EXPECT_EQ(LocalFlag(2), 7);
}

TEST_F(TeachManagerTest, NothingRunsBeforeTheTutorialStarts) {
    int* pings = Receiver("Target");
    Script({}, {Call("Target", "Ping")});
    TeachManager* manager = Manager(false);
    Step(3);
    EXPECT_EQ(*pings, 0) << "a manager that does not start by itself leaves its scripts idle";
    manager->StartTeachLogic();
    Step();
    // Starting by hand does not make up for the idle frames: the one frame after it gives one
    // call.
    EXPECT_EQ(*pings, 1);
}

TEST_F(TeachManagerTest, AWaitEndsOnlyForAnEventOfItsTypeAndName) {
    // Setting flag 0 first keeps the script from starting over when its wait ends. Otherwise it
    // would block again at once, and the running check could not tell an ended wait from a new
    // one.
    Script({Local(0, Op::Equal, 0)}, {SetLocal(0, 1), WaitFor(7, "RefreshBtn"), SetLocal(1, 5)});
    Manager();
    ASSERT_TRUE(TeachManager::IsTeachRunning());
    // All four events meet the same wait, so the order counts. The first three miss by type or by
    // name and must leave it standing; only the last matches both and ends it.
    struct Case {
        int type;
        const char* name;
        bool ends;
    } cases[] = {{0, "RefreshBtn", false}, {7, "StartGame", false}, {11, "RefreshBtn", false}, {7, "RefreshBtn", true}};
    for (const Case& c : cases) {
        TeachManager::CheckGameTeachOver(nullptr, c.type, c.name);
        // The event ends the block, and a frame is then needed for the script to go on to the step
        // behind it.
        Step();
        EXPECT_EQ(!TeachManager::IsTeachRunning(), c.ends) << c.type << " " << c.name;
        EXPECT_EQ(LocalFlag(1), c.ends ? 5 : 0) << "the step after the wait: " << c.type << " " << c.name;
    }
}

TEST_F(TeachManagerTest, AMenuWaitEndsForTheMenuOfItsTypeOnly) {
    Script({Local(0, Op::Equal, 0)}, {SetLocal(0, 1), WaitFor(10, "", 28), SetLocal(1, 1)});
    Manager();
    auto* other = platform::GameObject::Create("Other")->AddComponent<BareMenu>();
    other->MenuID = static_cast<MenuType>(27);
    auto* loadout = platform::GameObject::Create("Loadout")->AddComponent<BareMenu>();
    loadout->MenuID = static_cast<MenuType>(28);
    // Type and name match in all three calls, so the menu alone decides: no object, a menu of type
    // 27, then the wanted 28.
    TeachManager::CheckGameTeachOver(nullptr, 10, "");
    TeachManager::CheckGameTeachOver(other->gameObject(), 10, "");
    EXPECT_TRUE(TeachManager::IsTeachRunning());
    TeachManager::CheckGameTeachOver(loadout->gameObject(), 10, "");
    // Checked without a frame in between: the block is gone as soon as the call returns.
    EXPECT_FALSE(TeachManager::IsTeachRunning());
}

TEST_F(TeachManagerTest, ABlockHoldsEveryScriptOfTheSceneUntilItEnds) {
    Script({Local(0, Op::Equal, 0)}, {SetLocal(0, 1), WaitFor(0, "EquipBag")});
    // This script's own condition holds from the start, so only the shared block can keep flag 3
    // at 0.
    Script({Local(3, Op::Equal, 0)}, {SetLocal(3, 1)});
    Manager();
    Step(3);
    EXPECT_EQ(LocalFlag(3), 0) << "the second script waits for the first one's block";
    TeachManager::CheckGameTeachOver(nullptr, 0, "EquipBag");
    Step();
    EXPECT_EQ(LocalFlag(3), 1);
}

TEST_F(TeachManagerTest, ANamedGameEventIsSeenOnceAndNotWhileAStepBlocks) {
    int* pings = Receiver("Target");
    Script({Heard("Block")}, {WaitFor(7, "Go")});
    Script({Heard("PassLevel")}, {Call("Target", "Ping")});
    Manager();
    TeachManager::CheckOnWaitEvent("PassLevel");
    // The script has no flag to stop it, so an event that was not cleared would call again in each
    // of the three frames and the count would be 3.
    Step(3);
    EXPECT_EQ(*pings, 1) << "seen in one update, then cleared";

    TeachManager::CheckOnWaitEvent("Block");
    Step();
    ASSERT_TRUE(TeachManager::IsTeachRunning());
    TeachManager::CheckOnWaitEvent("PassLevel");
    // The frames pass while the block still stands, so the event is cleared before any script can
    // test for it. Ending the block afterwards must not bring it back.
    Step(2);
    TeachManager::CheckGameTeachOver(nullptr, 7, "Go");
    Step(2);
    EXPECT_FALSE(TeachManager::IsTeachRunning());
    EXPECT_EQ(*pings, 1) << "an event that came during a block is cleared unseen";
}

TEST_F(TeachManagerTest, ADelayCountsScaledTimeOnly) {
    Script({Local(0, Op::Equal, 0)}, {SetLocal(0, 1), Delay(1.0f), SetLocal(1, 1)});
    Manager();
    platform::Time::SetTimeScale(0);
    // Three seconds of frames at scale 0 are far more than the delay, so a count of real time
    // would have ended it here.
    StepSeconds(3);
    EXPECT_TRUE(TeachManager::IsTeachRunning()) << "a paused game holds the delay";
    platform::Time::SetTimeScale(1);
    StepSeconds(0.5);
    EXPECT_EQ(LocalFlag(1), 0);
    // 0.5 and 0.6 seconds make 1.1, just past the delay of 1; after the first half alone the next
    // step must not have run.
    StepSeconds(0.6);
    EXPECT_FALSE(TeachManager::IsTeachRunning());
    EXPECT_EQ(LocalFlag(1), 1);
}

TEST_F(TeachManagerTest, GlobalFlagsLastOnlyWhenASaveStepStoresThem) {
    // One start of a scene's tutorial: a script run once, then the scene goes.
    auto session = [this](std::vector<TStep> steps) {
        steps.insert(steps.begin(), SetLocal(0, 1));
        TeachLogic* script = Script({Local(0, Op::Equal, 0)}, std::move(steps));
        TeachManager* manager = Manager();
        Step();
        // Copied before the manager is destroyed, as the flags are its member. The frame after
        // DestroyAll lets the destruction finish, so the next session starts with a manager of its
        // own that has to read the store.
        const auto flags = manager->GlobalTeachData;
        platform::Object::Destroy(script->gameObject());
        manager->DestroyAll();
        Step();
        return flags;
    };
    EXPECT_EQ(session({SetGlobal(4, 9)})[4], 9);
    EXPECT_EQ(session({})[4], 0) << "not stored: lost at the next start";
    EXPECT_EQ(session({SetGlobal(4, 9), Simple(StepType::SaveData)})[4], 9);
    EXPECT_EQ(session({})[4], 9) << "stored by the save step: read back";
    EXPECT_EQ(ArrayPrefs::GetIntArray(TeachManager::SaveGlobalTeachData), (std::vector<int>{0, 0, 0, 0, 9, 0, 0, 0, 0, 0}));

    // A shorter stored array fills the first flags only; a tampered one clears flag 0 only.
    TeachManager* manager = Manager();
    ASSERT_TRUE(ArrayPrefs::SetIntArray(TeachManager::SaveGlobalTeachData, {3, 4}));
    // Filling with 8 shows which flags the read touches: the two stored values replace flags 0 and
    // 1, and flag 2 still holds 8.
    manager->GlobalTeachData.fill(8);
    manager->ReadData();
    EXPECT_EQ(manager->GlobalTeachData[0], 3);
    EXPECT_EQ(manager->GlobalTeachData[1], 4);
    EXPECT_EQ(manager->GlobalTeachData[2], 8);
    // Written past ArrayPrefs, straight under the key. Flag 0 held 3 and flag 1 held 4 from the
    // read before, so the 0 and the 4 below show what this read changed and what it left.
    platform::PlayerPrefs::SetString(TeachManager::SaveGlobalTeachData, "5|5");
    manager->ReadData();
    EXPECT_EQ(manager->GlobalTeachData[0], 0);
    EXPECT_EQ(manager->GlobalTeachData[1], 4);
}

TEST_F(TeachManagerTest, TeachingSwitchedOffLeavesTheSceneWithoutATutorial) {
    ClientStaticConfig off;
    off.EnableTeaching = false;
    // The setting has to be in place before the manager's first frame. It is a shared instance, so
    // the end of the test puts it back; otherwise teaching could stay off beyond this test.
    ClientStaticConfig::SetInstance(off);
    int* pings = Receiver("Target");
    Script({}, {WaitFor(7, "Go"), Call("Target", "Ping")});
    Manager();
    Step(2);
    EXPECT_EQ(TeachManager::ins(), nullptr);
    EXPECT_FALSE(TeachManager::IsTeachRunning());
    // Game code sends these events without knowing whether a tutorial exists, so both calls have
    // to do nothing when there is no manager.
    TeachManager::CheckGameTeachOver(nullptr, 7, "Go");
    TeachManager::CheckOnWaitEvent("GameStart");
    EXPECT_EQ(*pings, 0);
    ClientStaticConfig::ResetInstance();
}

TEST_F(TeachManagerTest, OverlayStepsLayTheTutorialOverlayOverTheScreenOnTheirPage) {
    TStep show = Simple(StepType::TeachStep);
    // The value picks the page by its type, which is why the page's Type is compared with 0
    // further down and not its place in the list.
    show.m_Value = 0;
    Script({Local(0, Op::Equal, 0)}, {SetLocal(0, 1), show, WaitFor(7, "Close"), Simple(StepType::CloseTeach)});
    Manager();
    UITeach* overlay = Menu<UITeach>(MenuType::MenuTeach);
    ASSERT_NE(overlay, nullptr) << "the shipped view of the overlay";
    EXPECT_TRUE(mgr->IsOverlayMenu(MenuType::MenuTeach));
    ASSERT_NE(overlay->CurTeachItem(), nullptr);
    EXPECT_EQ(overlay->CurTeachItem()->Type, 0);
    EXPECT_TRUE(overlay->CurTeachItem()->gameObject()->activeSelf());
    int shownPages = 0;
    // An empty entry in the list counts as not shown instead of being followed.
    for (const auto& page : overlay->Steps) shownPages += page && page->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shownPages, 1);
    // Ending the wait lets the script reach its last step, which closes the overlay; the frames
    // after it give the menu time to go.
    TeachManager::CheckGameTeachOver(nullptr, 7, "Close");
    Step(3);
    EXPECT_FALSE(mgr->IsOverlayMenu(MenuType::MenuTeach)) << "the close step takes it away";
}

TEST_F(TeachManagerTest, OnlyTheCutscenesFightTeachesAndItsFirstWaveEndsIt) {
    EXPECT_FALSE(TutorialFight::AddToBattle()) << "an ordinary battle has no tutorial";
    EXPECT_EQ(TeachManager::ins(), nullptr);

    ServerGameConfig::ins().IsTeachLevel = true;
    // The call uses up the flag it reads: it is true before and false after, so a second battle
    // would get the same refusal as the first call above.
    ASSERT_TRUE(TutorialFight::AddToBattle());
    EXPECT_FALSE(ServerGameConfig::ins().IsTeachLevel) << "the next battle is an ordinary one";
    Step(2);
    ASSERT_NE(TeachManager::ins(), nullptr);
    EXPECT_EQ(TeachManager::ins()->teachLogics.size(), 2u);
    auto* fight = platform::Object::FindObjectOfType<TutorialFight>();
    ASSERT_NE(fight, nullptr);

    // A later wave's end ("PassLevel") is not the end; the first one's is, once.
    Save().SaveGameData(std::make_shared<GameSave>());
    TeachManager::CheckOnWaitEvent("PassLevel");
    Step();
    EXPECT_FALSE(fight->Left());
    std::vector<std::string> reported;
    UIServices::Get().ReportEvent = [&reported](const std::string& name, const std::string&) { reported.push_back(name); };
    // Captures from here on, across both sendings of the event, so one line in the log means that
    // the second sending was ignored.
    platform::LogCapture log;
    TeachManager::CheckOnWaitEvent("PassFirstLevel");
    Step();
    EXPECT_TRUE(fight->Left());
    EXPECT_NE(std::find(reported.begin(), reported.end(), "TeachGameOver"), reported.end()) << "the tutorial reports its end";
    EXPECT_FALSE(platform::PlayerPrefs::HasKey(SaveManager::GAME_SAVE_KEY)) << "the lesson leaves no run to resume";
    ASSERT_NE(SceneMgr::ins(), nullptr);
    EXPECT_TRUE(SceneMgr::ins()->IsSwitching());
    TeachManager::CheckOnWaitEvent("PassFirstLevel");
    Step();
    const auto& lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const platform::LogLine& l) { return l.text.find("the first wave is over") != std::string::npos; }),
              1);
}

} // namespace
} // namespace bagfire

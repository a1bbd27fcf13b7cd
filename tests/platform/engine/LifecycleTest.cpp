/*
 * Steps the engine by hand and checks which component callbacks run, in what order, and when
 * objects and references to them come and go. Most tests attach Recorders and compare the shared
 * journal with an exact list; hooks on a Recorder let a test create, destroy or throw from inside
 * a callback. Awake and OnEnable are journaled already by AddComponent on an active object, before
 * a step, so where a test clears the journal decides what its comparison sees. Requests such as
 * Destroy are made first and their effect is looked for after the next step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/core/Reset.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

using namespace bagfire::platform;
using namespace bagfire::platform::test;
using ::testing::ElementsAre;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    // The journal is a static that outlives a test, so entries left by the one before would break
    // the exact comparisons.
    void SetUp() override { Journal().clear(); }
};

TEST_F(LifecycleTest, CallbacksRunInEngineOrder) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>("a");
    EXPECT_THAT(Journal(), ElementsAre("a.Awake", "a.OnEnable"));
    Journal().clear();
    // The lists below expect exactly one FixedUpdate per step, and that count depends on the fixed
    // step, so it is set here. Tests that leave it alone filter with OnlyNoFixed instead.
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    Engine::Step();
    EXPECT_THAT(Journal(), ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
    Journal().clear();
    Object::Destroy(go);
    EXPECT_TRUE(Journal().empty()) << "destruction waits for the end of the frame";
    Engine::Step();
    // The doomed object still gets its whole frame. OnDisable and OnDestroy come only after
    // LateUpdate.
    EXPECT_THAT(Journal(), ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
}

// Awake and OnEnable run inside AddComponent, but Start and the first Update wait for the
// following frame, because the Update pass is already under way when the component arrives.
TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    auto* go = GameObject::Create("a");
    auto* a = go->AddComponent<Recorder>("a");
    Recorder* added = nullptr;
    a->onUpdate = [&](Recorder& self) {
        // The hook runs in both steps. Without the check a second "b" would be added in the second
        // one and its entries would spoil the last comparison.
        if (!added) added = self.gameObject()->AddComponent<Recorder>("b");
    };
    Engine::Step();
    EXPECT_THAT(Only("b."), ElementsAre("b.Awake", "b.OnEnable"));
    EXPECT_EQ(added->updates, 0);
    Engine::Step();
    EXPECT_THAT(OnlyNoFixed("b."), ElementsAre("b.Awake", "b.OnEnable", "b.Start", "b.Update", "b.LateUpdate"));
}

// The counterpart of the test above: a component that arrives while Start callbacks run is still
// started in that frame, and so joins its Update and LateUpdate too.
TEST_F(LifecycleTest, ObjectCreatedInStartGetsItsFirstUpdateTheSameFrame) {
    auto* a = GameObject::Create("a")->AddComponent<Recorder>("a");
    a->onStart = [](Recorder&) { GameObject::Create("b")->AddComponent<Recorder>("b"); };
    Engine::Step();
    EXPECT_THAT(OnlyNoFixed("b."), ElementsAre("b.Awake", "b.OnEnable", "b.Start", "b.Update", "b.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyInsideUpdateIsDeferredAndOthersStillRun) {
    auto* a = GameObject::Create("a")->AddComponent<Recorder>("a");
    auto* bGo = GameObject::Create("b");
    bGo->AddComponent<Recorder>("b");
    Ref<GameObject> bRef = bGo;
    // The hook holds a raw pointer to an object that is gone after the step, so this test may step
    // only once.
    a->onUpdate = [bGo](Recorder&) { Object::Destroy(bGo); };
    Engine::Step();
    EXPECT_FALSE(bRef);
    // Update and LateUpdate are in the list although destruction was asked for during the Update
    // pass.
    EXPECT_THAT(Only("b."), ElementsAre("b.Awake", "b.OnEnable", "b.Start", "b.Update", "b.LateUpdate",
                                        "b.OnDisable", "b.OnDestroy"));
}

// Unlike Destroy, DestroyImmediate takes effect in the middle of the pass, so the pass must cope
// with an entry vanishing ahead of it.
TEST_F(LifecycleTest, DestroyImmediateDuringUpdatePassSkipsTheVictim) {
    auto* a = GameObject::Create("a")->AddComponent<Recorder>("a");
    auto* b = GameObject::Create("b")->AddComponent<Recorder>("b");
    // A first full frame gets Awake, OnEnable and Start out of the way, so that after the clear
    // the journal shows only what the destruction frame does to b.
    Engine::Step();
    Journal().clear();
    a->onUpdate = [b](Recorder&) { Object::DestroyImmediate(b->gameObject()); };
    Engine::Step();
    // No "b.Update" and no "b.LateUpdate": a was created first and removed b before its turn.
    EXPECT_THAT(OnlyNoFixed("b."), ElementsAre("b.OnDisable", "b.OnDestroy"));
}

// The end-of-frame destruction must not sweep up what its own callbacks create. The new object
// awakes at once and starts in the second step.
TEST_F(LifecycleTest, ObjectsCreatedInOnDestroyLive) {
    auto* a = GameObject::Create("a")->AddComponent<Recorder>("a");
    a->onDestroy = [](Recorder&) { GameObject::Create("spawned")->AddComponent<Recorder>("s"); };
    Object::Destroy(a->gameObject());
    Engine::Step();
    ASSERT_NE(GameObject::Find("spawned"), nullptr);
    Engine::Step();
    EXPECT_THAT(OnlyNoFixed("s."), ElementsAre("s.Awake", "s.OnEnable", "s.Start", "s.Update", "s.LateUpdate"));
}

TEST_F(LifecycleTest, RefsTestFalseOnlyAfterTheFrameEnds) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("a");
    Ref<GameObject> goRef = go;
    Ref<Recorder> compRef = r;
    // A reference to a derived type converts to one of its base, and both must go false together.
    Ref<Component> asBase = compRef;
    Object::Destroy(go);
    // Between the request and the end of the frame the two answers differ: the reference still
    // tests true while IsDestroyed already says true. Code that must not touch a doomed object has
    // to ask IsDestroyed.
    EXPECT_TRUE(goRef);
    EXPECT_TRUE(go->IsDestroyed());
    Engine::Step();
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(compRef.get(), nullptr);
    EXPECT_TRUE(compRef == nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("a");
    Ref<Recorder> ref = r;
    Object::Destroy(r);
    Engine::Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    // The one component left is the Transform, which counts as a component like the others.
    EXPECT_EQ(go->componentCount(), 1);
}

// An object cannot lose its Transform: the request is logged as an error and both the Transform
// and its object stay.
TEST_F(LifecycleTest, DestroyingATransformIsRefused) {
    LogCapture log;
    auto* go = GameObject::Create("a");
    Object::Destroy(go->transform());
    Engine::Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Transform"));
    EXPECT_NE(go->transform(), nullptr);
    EXPECT_EQ(GameObject::Find("a"), go);
}

TEST_F(LifecycleTest, DelayedDestroyUsesScaledTime) {
    auto* go = GameObject::Create("a");
    Ref<GameObject> ref = go;
    Object::Destroy(go, 0.5f);
    // Of the 0.5 seconds asked for, 0.4 pass here. The paused second adds nothing, and the last
    // 0.15 bring the total to 0.55, past the delay.
    Engine::StepSeconds(0.4);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    Engine::StepSeconds(1.0);
    EXPECT_TRUE(ref) << "a paused clock holds the delay";
    Time::SetTimeScale(1);
    Engine::StepSeconds(0.15);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenWithCallbacks) {
    auto* parent = GameObject::Create("p");
    parent->AddComponent<Recorder>("p");
    auto* child = GameObject::Create("c", parent);
    child->AddComponent<Recorder>("c");
    Ref<GameObject> childRef = child;
    Journal().clear();
    Object::DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    // Destruction goes over the hierarchy twice, parent before child both times: first OnDisable
    // for both objects, then OnDestroy. An OnDestroy therefore runs when the whole branch is
    // already disabled.
    EXPECT_THAT(Journal(), ElementsAre("p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameCallbacksAndStartsWhenEnabled) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("a");
    // Disabled before the first step, the component has had Awake and OnEnable but not Start, so
    // Start is still owed when it is enabled again.
    r->SetEnabled(false);
    Engine::StepFrames(2);
    EXPECT_THAT(Journal(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    Journal().clear();
    r->SetEnabled(true);
    Engine::Step();
    EXPECT_EQ(Journal().front(), "a.OnEnable");
    EXPECT_EQ(Journal()[1], "a.Start");
    // Exactly one update: the two disabled frames counted none, and the frame that runs the late
    // Start also runs Update.
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    // Adding to an inactive object holds back even Awake. It runs inside the SetActive(true)
    // below, without waiting for a step.
    go->AddComponent<Recorder>("a");
    EXPECT_TRUE(Journal().empty());
    Engine::Step();
    EXPECT_TRUE(Journal().empty());
    go->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("a.Awake", "a.OnEnable"));
}

// OnDisable and OnDestroy are owed only to a component that has awoken, so a Recorder on an object
// that was never active leaves the journal empty.
TEST_F(LifecycleTest, NeverAwokenComponentGetsNoOnDestroy) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>("a");
    Object::DestroyImmediate(go);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(LifecycleTest, ActiveInHierarchyPropagatesWithEnableAndDisable) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root);
    auto* leaf = GameObject::Create("leaf", mid);
    // The leaf gets its Recorder first, yet mid comes first in the lists below: the order follows
    // the hierarchy, not the order of adding.
    leaf->AddComponent<Recorder>("leaf");
    mid->AddComponent<Recorder>("mid");
    Journal().clear();

    root->SetActive(false);
    // activeSelf is the object's own switch and stays true; activeInHierarchy also needs its
    // ancestors to be active.
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_TRUE(leaf->activeSelf());
    EXPECT_THAT(Journal(), ElementsAre("mid.OnDisable", "leaf.OnDisable"));
    Journal().clear();

    mid->SetActive(false);  // already inactive in the hierarchy: no callbacks
    // Root is active again, but mid's own switch is now off and blocks the branch, so neither mid
    // nor leaf is enabled until mid is switched on.
    root->SetActive(true);
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(leaf->activeInHierarchy());

    mid->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("mid.OnEnable", "leaf.OnEnable"));
    EXPECT_TRUE(leaf->activeInHierarchy());
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    auto* off = GameObject::Create("off");
    off->SetActive(false);
    auto* go = GameObject::Create("go");
    go->AddComponent<Recorder>("go");
    Journal().clear();
    // The new parent's state is applied inside SetParent, so OnDisable is in the journal before a
    // step.
    go->transform()->SetParent(off->transform());
    EXPECT_THAT(Journal(), ElementsAre("go.OnDisable"));
    EXPECT_FALSE(go->activeInHierarchy());
}

TEST_F(LifecycleTest, ComponentsWithoutFrameCallbacksLeaveTheDispatchLists) {
    auto* q = GameObject::Create("q")->AddComponent<Quiet>();
    Engine::StepFrames(3);
    // Quiet overrides only Start. Three frames must still give exactly one call.
    EXPECT_EQ(q->starts, 1);
}

TEST_F(LifecycleTest, GetComponentLookups) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root);
    auto* grand = GameObject::Create("grand", child);
    auto* deep = grand->AddComponent<Recorder>("deep");
    auto* top = root->AddComponent<Recorder>("top");
    // The search begins at the object itself, so root answers with its own component although
    // "deep" was added earlier.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), top);
    EXPECT_EQ(child->GetComponentInChildren<Recorder>(), deep);
    EXPECT_EQ(grand->GetComponentInParent<Recorder>(), deep);
    // The child has no Recorder of its own, so the search climbs to root.
    EXPECT_EQ(child->GetComponentInParent<Recorder>(), top);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
    EXPECT_EQ(deep->GetComponent<Transform>(), grand->transform());
    // With grand inactive, the search down from child skips it unless the caller passes true.
    grand->SetActive(false);
    EXPECT_EQ(child->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(child->GetComponentInChildren<Recorder>(true), deep);
    EXPECT_EQ(root->GetComponents<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, FindByTypeNameAndTag) {
    auto* a = GameObject::Create("a");
    auto* ra = a->AddComponent<Recorder>("a");
    auto* b = GameObject::Create("b", a);
    b->AddComponent<Recorder>("b");
    b->SetTag("Player");
    auto* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Recorder>("h");
    hidden->SetActive(false);

    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), ra);
    // Three Recorders exist; the one on the inactive object is counted only when asked for, which
    // gives 2 and then 3.
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>().size(), 2u);
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>(true).size(), 3u);
    EXPECT_EQ(GameObject::Find("b"), b);
    // A plain name, a path from a root and the same path with a leading slash all reach the same
    // child. Inactive objects are not found by name.
    EXPECT_EQ(GameObject::Find("a/b"), b);
    EXPECT_EQ(GameObject::Find("/a/b"), b);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("nobody"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    EXPECT_EQ(b->tag(), "Player");
    EXPECT_EQ(a->tag(), "Untagged");
}

TEST_F(LifecycleTest, InstanceIdsAreUniqueAndComponentsCarryTheObjectName) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* r = a->AddComponent<Recorder>();
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    EXPECT_NE(r->GetInstanceID(), a->GetInstanceID());
    EXPECT_EQ(r->name(), "a");
    // A component has no name of its own: reading and setting it go through to its object.
    r->SetName("renamed");
    EXPECT_EQ(a->name(), "renamed");
}

TEST_F(LifecycleTest, ResetLeavesNothingBehind) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>("a");
    Ref<GameObject> ref = go;
    Engine::StepFrames(5);
    Time::SetTimeScale(0.5f);
    ResetAll();
    EXPECT_FALSE(ref);
    // The filter "a.On" leaves out Awake, Start and the frame callbacks, so the list shows that
    // the reset took the component through OnDisable and OnDestroy instead of just dropping it.
    EXPECT_THAT(Only("a.On"), ElementsAre("a.OnEnable", "a.OnDisable", "a.OnDestroy"));
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_FALSE(SceneManager::GetActiveScene().IsValid());
}

} // namespace

#include <stdexcept>

namespace {

// An exception ends only the callback that threw. The other component keeps its frames, and the
// throwing one still gets LateUpdate in both and is not switched off.
TEST_F(LifecycleTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    auto* bad = GameObject::Create("bad")->AddComponent<Recorder>("bad");
    bad->onUpdate = [](Recorder&) { throw std::runtime_error("bus misuse"); };
    bad->onAwake = nullptr;
    auto* good = GameObject::Create("good")->AddComponent<Recorder>("good");
    auto hook = Engine::AddHook(EnginePhase::AfterUpdate, [] { throw std::logic_error("hook broke"); });
    Engine::StepFrames(2);
    EXPECT_EQ(good->updates, 2);
    EXPECT_EQ(good->lateUpdates, 2);
    EXPECT_EQ(bad->lateUpdates, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bus misuse"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "hook broke"));
}

TEST_F(LifecycleTest, AThrowingAwakeStillLeavesTheComponentLive) {
    LogCapture log;
    auto* go = GameObject::Create("a");
    struct Throws : Component {
        int updates = 0;
        void Awake() override { throw std::runtime_error("awake failed"); }
        void Update() override { ++updates; }
    };
    // The exception is caught inside AddComponent, which still returns the component. The
    // assertion stops the test before the pointer is used if that changes.
    auto* t = go->AddComponent<Throws>();
    ASSERT_NE(t, nullptr);
    Engine::Step();
    EXPECT_EQ(t->updates, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Awake of 'a' threw: awake failed"));
}

} // namespace

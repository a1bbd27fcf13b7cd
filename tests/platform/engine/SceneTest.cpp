/*
 * Loads, unloads and switches scenes through SceneManager and checks which objects survive, which
 * scene is active and when a change takes effect. The fixture registers three small scenes whose
 * builders each create one root object with a Recorder, so finding "<name>Root" tells whether a
 * scene is there. Outside a frame LoadScene acts at once; asked for inside a frame or by a builder
 * it waits for a frame's end, and the async calls need a step as well. Tests therefore check the
 * state both before and after Engine::Step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"

using namespace bagfire::platform;
using namespace bagfire::platform::test;

namespace {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        // The first element is spelled as a pair because the list's type is deduced from it; the
        // braced ones after it then convert.
        for (auto [name, index] : {std::pair{"Boot", 0}, {"Menu", 1}, {"GameLevel", 2}}) {
            // The builder runs long after this loop, so it keeps its own copy of the name.
            SceneManager::RegisterScene(name, index, [n = std::string(name)](Scene) {
                GameObject::Create(n + "Root")->AddComponent<Recorder>(n);
            });
        }
    }
};

TEST_F(SceneTest, SingleLoadReplacesScenesAndKeepsSurvivors) {
    SceneManager::LoadScene("Boot");
    auto* keeper = GameObject::Create("keeper");
    // Created while Boot is active, the keeper belongs to Boot until this call moves it to the
    // scene that outlives loads.
    Object::DontDestroyOnLoad(keeper);
    ASSERT_NE(GameObject::Find("BootRoot"), nullptr);
    Ref<GameObject> bootRoot = GameObject::Find("BootRoot");

    SceneManager::LoadScene("Menu");
    EXPECT_FALSE(bootRoot);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
    EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    // The scene that holds the keeper is not counted, so only Menu is.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_THAT(Only("Boot."), ::testing::Contains("Boot.OnDestroy"));
}

TEST_F(SceneTest, AdditiveLoadAddsAndUnloadDestroysItsObjects) {
    SceneManager::LoadScene("Menu");
    SceneManager::LoadScene("GameLevel", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu") << "additive loads leave the active scene";
    Scene level = SceneManager::GetSceneByName("GameLevel");
    ASSERT_TRUE(level.IsValid());
    EXPECT_EQ(level.buildIndex(), 2);
    EXPECT_EQ(level.rootCount(), 1);
    Ref<GameObject> levelRoot = level.GetRootGameObjects().front();

    int released = 0;
    auto sub = Engine::OnUnloadUnusedAssets([&] { ++released; });
    auto op = SceneManager::UnloadSceneAsync(level);
    // The request alone changes nothing: the scene and its objects go during the next step.
    EXPECT_FALSE(op->isDone());
    Engine::Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(levelRoot);
    // Handles to an unloaded scene stay usable for this question and answer false.
    EXPECT_FALSE(level.IsValid());
    // An unload also raises the unused-assets event, once per unload here.
    EXPECT_EQ(released, 1);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
}

TEST_F(SceneTest, AsyncLoadIsHeldAtNinetyPercentUntilAllowed) {
    SceneManager::LoadScene("Menu");
    auto op = SceneManager::LoadSceneAsync("GameLevel");
    op->allowSceneActivation = false;
    EXPECT_EQ(op->progress(), 0.0f);
    Engine::StepFrames(5);
    // Five frames are more than the load needs, so 0.9 is where it waits for permission, not a
    // value caught on the way. Until then the old scene stays active and no object of the new one
    // exists.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_EQ(GameObject::Find("GameLevelRoot"), nullptr);

    int completed = 0;
    op->OnCompleted([&](AsyncOperation&) { ++completed; });
    // Permission is acted on by the next step, which activates the scene, completes the operation
    // and removes Menu.
    op->allowSceneActivation = true;
    Engine::Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GameLevel");
    EXPECT_EQ(op->scene().name(), "GameLevel");
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
}

TEST_F(SceneTest, LoadByBuildIndexAndEvents) {
    std::vector<std::string> events;
    auto a = SceneManager::sceneLoaded().Subscribe([&](Scene s, LoadSceneMode) { events.push_back("+" + s.name()); });
    // The text after the minus is the comparison's result, not a scene number: a nonzero handle
    // gives "-1".
    auto b = SceneManager::sceneUnloaded().Subscribe([&](Scene s) { events.push_back("-" + std::to_string(s.handle() != 0)); });
    SceneManager::LoadScene(1);
    SceneManager::LoadScene(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GameLevel");
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(2).name(), "GameLevel");
    // The order matters: the old scene's unload is announced before the new scene's load. The
    // first load replaced no registered scene, so it starts with "+Menu".
    EXPECT_EQ(events, (std::vector<std::string>{"+Menu", "-1", "+GameLevel"}));
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
}

TEST_F(SceneTest, UnknownScenesAreLoggedAndChangeNothing) {
    SceneManager::LoadScene("Menu");
    // Capturing starts after the good load, so the count covers just the three bad requests: by
    // name, by index and async.
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    SceneManager::LoadScene(42);
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    // An unknown name still gives an operation, already done and marked failed, so callers can
    // wait on it without a null check.
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_FALSE(SceneManager::GetSceneByName("Nowhere").IsValid());
}

TEST_F(SceneTest, LastSceneCannotBeUnloaded) {
    SceneManager::LoadScene("Menu");
    auto op = SceneManager::UnloadSceneAsync("Menu");
    Engine::Step();
    // A refused unload also counts as done, so code waiting on it does not hang; failed() tells
    // the two outcomes apart.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(SceneManager::GetSceneByName("Menu").IsValid());
}

TEST_F(SceneTest, LoadInsideAFrameHappensAtItsEnd) {
    SceneManager::LoadScene("Menu");
    auto* r = GameObject::Find("MenuRoot")->GetComponent<Recorder>();
    bool sawMenuDuringFrame = false;
    r->onUpdate = [&](Recorder&) {
        SceneManager::LoadScene("GameLevel");
        // Read right after the load call, still inside Update: the active scene must not change
        // under running callbacks.
        sawMenuDuringFrame = SceneManager::GetActiveScene().name() == "Menu";
    };
    Engine::Step();
    EXPECT_TRUE(sawMenuDuringFrame);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GameLevel");
}

TEST_F(SceneTest, CreateSceneMoveObjectsAndSetActive) {
    SceneManager::LoadScene("Menu");
    Scene extra = SceneManager::CreateScene("Extra");
    // Scenes made at run time have no place in the build list and report -1.
    EXPECT_EQ(extra.buildIndex(), -1);
    auto* go = GameObject::Create("mover");
    GameObject::Create("child", go);
    // CreateScene does not make the new scene active, so new objects still land in Menu.
    EXPECT_EQ(go->scene().name(), "Menu");
    SceneManager::MoveGameObjectToScene(go, extra);
    EXPECT_EQ(go->scene(), extra);
    // Moving a root takes its children along.
    EXPECT_EQ(go->transform()->GetChild(0)->gameObject()->scene(), extra);
    EXPECT_TRUE(SceneManager::SetActiveScene(extra));
    // From here on new objects are put into the scene just made active.
    EXPECT_EQ(GameObject::Create("new")->scene(), extra);
    SceneManager::LoadScene("GameLevel");
    // A single load removes the other loaded scenes too, not just the active one, so the moved
    // object goes with Extra.
    EXPECT_EQ(GameObject::Find("mover"), nullptr);
}

TEST_F(SceneTest, BuilderObjectsAwakeAfterTheWholeSceneIsBuilt) {
    struct NeedsPeer : Component {
        bool peerSeen = false;
        void Awake() override { peerSeen = GameObject::Find("peer") != nullptr; }
    };
    SceneManager::RegisterScene("Pair", 5, [](Scene) {
        // NeedsPeer is added before "peer" exists. An Awake run straight from AddComponent, as
        // happens outside a builder, would not find it; Awake must wait until the builder has
        // returned.
        GameObject::Create("first")->AddComponent<NeedsPeer>();
        GameObject::Create("peer");
    });
    SceneManager::LoadScene("Pair");
    EXPECT_TRUE(GameObject::Find("first")->GetComponent<NeedsPeer>()->peerSeen);
}

} // namespace

namespace {

TEST_F(SceneTest, LoadAskedForByABuilderWaitsForTheNextFrameEnd) {
    SceneManager::RegisterScene("Redirect", 7, [](Scene) {
        GameObject::Create("redirectRoot");
        // Asked for while Redirect is still being built, this load is put off. Redirect first
        // becomes active with its root object in place, and the step below then replaces it with
        // Menu.
        SceneManager::LoadScene("Menu");
    });
    SceneManager::LoadScene("Redirect");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Redirect");
    EXPECT_NE(GameObject::Find("redirectRoot"), nullptr);
    Engine::Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_EQ(GameObject::Find("redirectRoot"), nullptr);
}

} // namespace

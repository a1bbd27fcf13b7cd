/*
 * Tests the change from one scene to another behind a closing and opening wipe. SceneMgr closes
 * the wipe held by Loading, runs the release steps while the old scene still stands, changes the
 * scene and opens the wipe again. The release steps are replaced by stubs that write their names
 * into a shared list, so order and moment can both be read from it. The tests cover the two ways
 * to start a change, LoadLevel and GotoNextScene, and the cases where it is refused or fails.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/app/Loading.h"
#include "framework/app/SceneMgr.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/assets/AssetLoader.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIDrawList.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

// Fixture that starts in "Lobby" with the scene manager and the wipe on one object. Each scene
// creates a root with its own name, which is how Note() tells which of them exists.
class SceneSwitch : public testing::Test {
protected:
    std::vector<std::string> steps;
    SceneMgr* mgr = nullptr;
    Loading* loading = nullptr;

    void SetUp() override {
        SceneManager::RegisterScene("Lobby", 0, [](Scene) { GameObject::Create("LobbyRoot"); });
        SceneManager::RegisterScene("GameLevel", 1, [](Scene) { GameObject::Create("LevelRoot"); });
        SceneManager::LoadScene("Lobby");
        auto* services = GameObject::Create("Services");
        // The services must survive the scene change they carry out; otherwise the switch would
        // destroy its own manager halfway.
        Object::DontDestroyOnLoad(services);
        mgr = services->AddComponent<SceneMgr>();
        loading = services->AddComponent<Loading>();
        Engine::Step();  // the overlay's first frame
        SceneMgr::ReleaseSteps release;
        release.clearArmatureFactory = [this] { Note("armatures"); };
        release.menuManagerExists = [] { return true; };
        release.removeAllOverlayMenu = [this] { Note("overlays"); };
        release.popAllMenus = [this] { Note("pages"); };
        release.destroyAllUI = [this] { Note("menus"); };
        SceneMgr::SetReleaseSteps(release);
    }

    // Example: "armatures old" means that LobbyRoot was there and LevelRoot was not. A step that
    // ran too late would lose "old" or gain "new", and the comparison of the list would fail.
    void Note(const std::string& what) {
        // Each step notes whether the old scene still stands and the new one is not built yet.
        bool oldThere = GameObject::Find("LobbyRoot") != nullptr;
        bool newThere = GameObject::Find("LevelRoot") != nullptr;
        steps.push_back(what + (oldThere ? " old" : "") + (newThere ? " new" : ""));
    }
};

} // namespace

TEST_F(SceneSwitch, WipeTimingsAndReleaseOrderHoldAtTimeScaleZero) {
    // A paused game must still be able to change scenes, so the wipe has to run on real time. The
    // test measures with the same clock.
    Time::SetTimeScale(0);
    // Loaded through ExtensionsStatic so that the handle is on its list; that list is what the
    // switch has to release.
    AssetHandle lobbyAsset = ExtensionsStatic::AsyncLoadAssetByKey<TextAsset>("config");
    AssetLoader::WaitForCompletion(lobbyAsset);
    ASSERT_EQ(ExtensionsStatic::handles().size(), 1u);

    const double start = Time::realtimeSinceStartupAsDouble();
    ASSERT_TRUE(mgr->LoadLevel("GameLevel"));
    EXPECT_TRUE(loading->raycastTarget);

    double closedAt = -1, releasedAt = -1, activeAt = -1, openAt = -1;
    float factorAtRelease = -1;
    // These steps replace the fixture's after LoadLevel() has begun. That works because the
    // release comes only about 0.7 seconds later, when the wipe has closed.
    SceneMgr::ReleaseSteps release;
    release.clearArmatureFactory = [&] {
        releasedAt = Time::realtimeSinceStartupAsDouble();
        // Shows whether the screen was fully covered at the moment the old scene began to be taken
        // apart.
        factorAtRelease = loading->wipeFactor;
        Note("armatures");
    };
    release.menuManagerExists = [] { return true; };
    release.removeAllOverlayMenu = [&] { Note("overlays"); };
    release.popAllMenus = [&] { Note("pages"); };
    release.destroyAllUI = [&] {
        Note("menus");
        EXPECT_TRUE(lobbyAsset.IsValid()) << "handles go after the menus";
    };
    SceneMgr::SetReleaseSteps(release);

    // Negative values mean "not seen yet", so each moment is recorded the first time only. They
    // are relative to start, except releasedAt, which is absolute and has start subtracted below.
    float firstFactor = -1;
    for (int frame = 0; frame < 200; ++frame) {
        Engine::Step();
        if (firstFactor < 0) firstFactor = loading->wipeFactor;
        double now = Time::realtimeSinceStartupAsDouble() - start;
        if (closedAt < 0 && loading->wipeFactor >= 1.0f) closedAt = now;
        if (activeAt < 0 && GameObject::Find("LevelRoot")) activeAt = now;
        // The factor is also zero before a wipe begins, so opening counts only after the new scene
        // is there.
        if (activeAt >= 0 && openAt < 0 && loading->wipeFactor <= 0.0f) openAt = now;
    }
    const double frame = Engine::headlessFrameSeconds();
    // With a frame of 1/60 second this would be 0.0238 + 0.06, about 0.084.
    EXPECT_NEAR(firstFactor, frame / 0.7 + 0.06, 1e-4) << "the wipe starts 6 % closed";
    // The 6 % head start saves 0.042 seconds, so the factor reaches 1 at about 0.658. The release
    // still waits for the full 0.7 seconds, as the next checks show.
    EXPECT_NEAR(closedAt, 0.7 - 0.06 * 0.7, 2 * frame);  // the head start caps the factor early
    EXPECT_GE(releasedAt - start, 0.7 - 1e-6);
    EXPECT_LT(releasedAt - start, 0.7 + 3 * frame);
    EXPECT_FLOAT_EQ(factorAtRelease, 1.0f);
    EXPECT_EQ(steps, (std::vector<std::string>{"armatures old", "overlays old", "pages old", "menus old"}));
    EXPECT_FALSE(lobbyAsset.IsValid()) << "the lobby's handle is released by the switch";
    EXPECT_TRUE(ExtensionsStatic::handles().empty());
    // Opening takes 0.3 seconds, counted from the frame in which the new scene's root was first
    // seen.
    EXPECT_NEAR(openAt - activeAt, 0.3, 2 * frame);
    EXPECT_FALSE(mgr->IsSwitching());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GameLevel");
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

// The wipe is something to see and a wall to touch: the overlay image covers a
// band from the left as wide as the factor, over everything, and takes touches
// there while the page is up; once open again it covers nothing and lets them by.
TEST_F(SceneSwitch, TheWipeCoversTheScreenAndTakesTouchesWhileItIsUp) {
    Screen::SetResolution(1000, 500);
    ui::Image* wipe = loading->overlayImage();
    ASSERT_NE(wipe, nullptr);
    // Finds the wipe's entry in a freshly built draw list, or nothing if it is not drawn at all.
    auto commandOf = [&]() -> std::optional<ui::UIDrawCommand> {
        for (const ui::UIDrawCommand& c : ui::UIDrawList::Build())
            if (c.source == wipe) return c;
        return std::nullopt;
    };
    auto onTop = [&](ui::UIDrawCommand& c) {
        auto all = ui::UIDrawList::Build();
        // The list is in drawing order, so the last entry lies on top.
        return !all.empty() && all.back().source == c.source;
    };
    // The point is 10 pixels from the left edge, where the closing wipe arrives first.
    EXPECT_EQ(ui::EventSystem::Raycast({10, 250}), nullptr) << "an open wipe takes no touches";

    ASSERT_TRUE(mgr->LoadLevel("GameLevel"));
    // Ten frames stop the wipe partway, which the two bounds confirm. On a screen 1000 wide a
    // factor of 0.3 covers 300 pixels, so the point at x = 10 is under it.
    for (int i = 0; i < 10; ++i) Engine::Step();
    const float factor = loading->wipeFactor;
    ASSERT_GT(factor, 0.1f);
    ASSERT_LT(factor, 0.9f);
    auto cmd = commandOf();
    ASSERT_TRUE(cmd.has_value());
    EXPECT_TRUE(cmd->transition);
    EXPECT_FLOAT_EQ(cmd->transitionFactor, factor);
    EXPECT_NEAR(cmd->coveredRect.width, 1000 * factor, 0.5f);
    EXPECT_NEAR(cmd->coveredRect.height, 500, 0.5f);
    EXPECT_TRUE(onTop(*cmd)) << "the wipe is drawn over everything";
    EXPECT_EQ(ui::EventSystem::Raycast({10, 250}), wipe->gameObject());

    Engine::StepSeconds(2);  // closed, switched and open again
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GameLevel");
    EXPECT_FLOAT_EQ(loading->wipeFactor, 0.0f);
    cmd = commandOf();
    // An open wipe may be left out of the list or be there with no width; both cover nothing.
    EXPECT_TRUE(!cmd || cmd->coveredRect.width <= 0.0f);
    EXPECT_EQ(ui::EventSystem::Raycast({10, 250}), nullptr);
}

TEST_F(SceneSwitch, MenusAreLeftAloneWithoutAMenuManager) {
    // The two steps for overlays and pages are left unset, because without a menu manager they
    // must not be called. The one for the menus is set so that a wrong call would appear in the
    // list.
    SceneMgr::ReleaseSteps release;
    release.clearArmatureFactory = [&] { Note("armatures"); };
    release.menuManagerExists = [] { return false; };
    release.destroyAllUI = [&] { Note("menus"); };
    SceneMgr::SetReleaseSteps(release);
    mgr->LoadLevel("GameLevel");
    Engine::StepSeconds(2);
    EXPECT_EQ(steps, std::vector<std::string>{"armatures old"});
}

TEST_F(SceneSwitch, SecondChangeAndUnknownScenesAreRefused) {
    LogCapture log;
    EXPECT_FALSE(mgr->LoadLevel("Nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
    // An unknown name is refused before anything begins, so the manager stays free for the next
    // change.
    EXPECT_FALSE(mgr->IsSwitching());

    EXPECT_TRUE(mgr->LoadLevel("GameLevel"));
    // 0.2 seconds is well inside the 0.7 seconds of closing, so the second request arrives during
    // the first change.
    Engine::StepSeconds(0.2);
    EXPECT_FALSE(mgr->LoadLevel("Lobby"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "already running"));
    Engine::StepSeconds(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GameLevel");
    // Four entries are one full release. The count is taken before the way back to the lobby,
    // which adds entries of its own.
    EXPECT_EQ(steps.size(), 4u) << "one release only";
    // Once done, a new change is taken.
    EXPECT_TRUE(mgr->LoadLevel("Lobby"));
    Engine::StepSeconds(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Lobby");
}

// Unlike LoadLevel(), GotoNextScene() accepts a name that cannot be loaded and reports the failure
// later, in the log. In both outcomes no handle may stay alive and the manager must be free again.
TEST_F(SceneSwitch, TheKeyedLoaderWayLoadsReleasesAndOpensTheWipeOrSaysWhyNot) {
    LogCapture log;
    ASSERT_TRUE(mgr->GotoNextScene("GameLevel", LoadSceneMode::Single));
    EXPECT_FALSE(mgr->GotoNextScene("Lobby", LoadSceneMode::Single)) << "one change at a time";
    Engine::StepSeconds(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GameLevel");
    EXPECT_TRUE(log.Contains(LogLevel::Message, "LoadSceneAsync GameLevel Succeeded!"));
    EXPECT_EQ(steps, (std::vector<std::string>{"armatures old", "overlays old", "pages old", "menus old"}));
    EXPECT_EQ(AssetLoader::LiveHandleCount(), 0) << "the scene's own handle went with the others";
    EXPECT_FALSE(mgr->IsSwitching());
    EXPECT_EQ(loading->wipeFactor, 0.0f) << "the wipe is open again";

    // Emptied so that the check below sees only what the failing change does.
    steps.clear();
    ASSERT_TRUE(mgr->GotoNextScene("Nowhere", LoadSceneMode::Single));
    Engine::StepSeconds(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Nowhere\" cannot be loaded"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GameLevel") << "nothing changed";
    // The old scene is still in use after a failed load, so its menus and assets must not have
    // been released.
    EXPECT_TRUE(steps.empty()) << "nothing released";
    EXPECT_EQ(AssetLoader::LiveHandleCount(), 0);
    EXPECT_FALSE(mgr->IsSwitching());
}

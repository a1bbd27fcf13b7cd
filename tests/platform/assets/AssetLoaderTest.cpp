/*
 * Takes AssetLoader through whole load lifetimes against a throwaway content folder. A request
 * returns a handle at once, a later frame settles it, callbacks or an awaiting task then hear of
 * it, and a release makes the handle invalid. Some tests advance time with Engine::Step, some
 * settle a handle with WaitForCompletion, and one swaps in its own frame counter and calls
 * AssetLoader::Update by hand. The loader is shared static state, so the exact live-handle and
 * reference counts checked here rely on each test starting with no loads left over.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetLoader.h"
#include "platform/assets/Content.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "support/fs/TempDir.h"

using namespace bagfire::platform;
using bagfire::test::TempDir;

namespace {

// Each test gets its own folder holding one JSON file and one text file. Keys leave out the
// extension, so "text/config" reaches text/config.txt.
class AssetLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        Content::SetRoot(dir.Path());
        dir.Write("ui/MenuGame.json", R"({"name": "MenuGame"})");
        dir.Write("text/config.txt", "config text");
    }
    TempDir dir;
};

TEST_F(AssetLoaderTest, CompletesOnALaterFrameWithItsCallback) {
    AssetHandle handle = AssetLoader::LoadAssetAsync<TextAsset>("text/config");
    int calls = 0;
    // The callback holds calls and handle by reference, so both must outlive the completion. Here
    // the step below runs it while the test body is still active.
    handle.Completed([&](const AssetHandle& done) {
        ++calls;
        EXPECT_EQ(done, handle);
        EXPECT_EQ(done.Status(), AssetStatus::Succeeded);
    });
    EXPECT_TRUE(handle.IsValid());
    EXPECT_FALSE(handle.IsDone());
    // A running load has a valid handle but no result, so IsValid alone does not allow a
    // dereference.
    EXPECT_EQ(handle.Result<TextAsset>(), nullptr);

    Engine::Step();
    ASSERT_TRUE(handle.IsDone());
    EXPECT_EQ(calls, 1);
    ASSERT_NE(handle.Result<TextAsset>(), nullptr);
    EXPECT_EQ(handle.Result<TextAsset>()->text, "config text");
    EXPECT_EQ(handle.Result<nlohmann::json>(), nullptr) << "a result is only given as the type it was loaded as";

    int late = 0;
    handle.Completed([&](const AssetHandle&) { ++late; });
    EXPECT_EQ(late, 1) << "a callback added after completion runs at once";
    // One more frame shows that the first callback is not called again once it has run.
    Engine::Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(AssetLoaderTest, LoadAskedForInAFrameCompletesInTheNext) {
    AssetHandle handle;
    int frameAsked = 0, frameDone = 0;
    Subscription hook = Engine::AddHook(EnginePhase::AfterUpdate, [&] {
        // The hook runs again in the second step. Without this guard it would ask for a new load
        // there, and handle would be pending again when the test checks it.
        if (handle.IsValid()) return;
        frameAsked = Time::frameCount();
        handle = AssetLoader::LoadAssetAsync<TextAsset>("text/config");
        handle.Completed([&](const AssetHandle&) { frameDone = Time::frameCount(); });
    });
    Engine::Step();
    EXPECT_FALSE(handle.IsDone());
    // A direct Update leaves the frame count where it was, so a load asked for in this frame is
    // not due yet.
    AssetLoader::Update();
    EXPECT_FALSE(handle.IsDone()) << "not even when the loader is asked again in the same frame";
    Engine::Step();
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(frameDone, frameAsked + 1);
}

// Suspends until the load settles, then writes the handle and the current frame through the
// pointers. The key is taken by value so that the coroutine holds its own copy. The pointers are
// borrowed and must stay valid until the task has resumed.
Task AwaitAsset(std::string key, AssetHandle* out, int* frame) {
    *out = co_await AssetLoader::LoadAssetAsync<TextAsset>(std::move(key));
    *frame = Time::frameCount();
}

TEST_F(AssetLoaderTest, TaskResumesInTheFrameTheLoadCompletes) {
    AssetHandle handle;
    int frame = 0;
    // The load is asked for before the first step, so a single step both completes it and resumes
    // the task, which records frame 1.
    GameObject::Create("Loader")->AddComponent<Component>()->StartTask(AwaitAsset("text/config", &handle, &frame));
    Engine::Step();
    ASSERT_TRUE(handle.IsDone());
    EXPECT_EQ(frame, 1);
    EXPECT_EQ(handle.Result<TextAsset>()->text, "config text");
}

TEST_F(AssetLoaderTest, FrameSourceDatesTheLoads) {
    long long frame = 10;
    // The lambda reads the local variable by reference, so the loader's frame moves only when the
    // test raises it. The load is asked for at 10, an Update at 10 leaves it running, and an
    // Update at 11 completes it.
    AssetLoader::SetFrameSource([&] { return frame; });
    AssetHandle handle = AssetLoader::LoadAssetAsync<nlohmann::json>("ui/MenuGame");
    AssetLoader::Update();
    EXPECT_FALSE(handle.IsDone());
    ++frame;
    AssetLoader::Update();
    ASSERT_EQ(handle.Status(), AssetStatus::Succeeded);
    EXPECT_EQ((*handle.Result<nlohmann::json>())["name"], "MenuGame");
}

TEST_F(AssetLoaderTest, MissingKeyFailsAndStillNeedsRelease) {
    LogCapture log;
    // A key that names nothing still yields a handle. The failure arrives later through the
    // status, the error text and the log, with the key named in the last two.
    AssetHandle handle = AssetLoader::LoadAssetAsync<TextAsset>("nowhere/Nothing");
    bool called = false;
    handle.Completed([&](const AssetHandle& done) { called = done.Status() == AssetStatus::Failed; });
    // Settles the load without an engine step and runs the callback as well, so called is already
    // set on the next line.
    AssetLoader::WaitForCompletion(handle);
    EXPECT_TRUE(called);
    EXPECT_EQ(handle.Status(), AssetStatus::Failed);
    EXPECT_NE(handle.Error().find("nowhere/Nothing"), std::string::npos);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nowhere/Nothing"));
    // A failed load stays in the live count until it is released, so callers must release failed
    // handles too.
    EXPECT_EQ(AssetLoader::LiveHandleCount(), 1);
    EXPECT_TRUE(AssetLoader::Release(handle));
    EXPECT_EQ(AssetLoader::LiveHandleCount(), 0);
}

// Two loads of one key give two handles but one asset, and the count for the key goes 2, 1, 0 as
// the handles are released. The asset stays loaded at 1 because b still refers to it, and is
// unloaded at 0.
TEST_F(AssetLoaderTest, ReleaseCountsReferencesPerKey) {
    AssetHandle a = AssetLoader::LoadAssetAsync<TextAsset>("text/config");
    AssetHandle b = AssetLoader::LoadAssetAsync<TextAsset>("text/config");
    AssetLoader::WaitForCompletion(a);
    AssetLoader::WaitForCompletion(b);
    EXPECT_EQ(AssetLoader::RefCount("text/config"), 2);
    EXPECT_EQ(a.Result<TextAsset>(), b.Result<TextAsset>()) << "one asset shared by both loads";

    AssetHandle copy = a;
    EXPECT_TRUE(AssetLoader::Release(copy));
    EXPECT_FALSE(a.IsValid()) << "releasing through a copy releases the load for every copy";
    EXPECT_EQ(a.Result<TextAsset>(), nullptr);
    EXPECT_EQ(AssetLoader::RefCount("text/config"), 1);
    EXPECT_TRUE(AssetLoader::IsLoaded("text/config"));

    LogCapture log;
    EXPECT_FALSE(AssetLoader::Release(a));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not valid"));
    EXPECT_EQ(AssetLoader::RefCount("text/config"), 1) << "a second release takes nothing away";

    EXPECT_TRUE(AssetLoader::Release(b));
    EXPECT_FALSE(AssetLoader::IsLoaded("text/config"));
}

TEST_F(AssetLoaderTest, ReleaseAllEmptiesTheTrackedList) {
    AssetHandle done = AssetLoader::LoadAssetAsync<TextAsset>("text/config");
    AssetLoader::WaitForCompletion(done);
    // Nothing waits for this load, so it is still running when ReleaseAll is called. Together with
    // the finished one it covers both states.
    AssetHandle running = AssetLoader::LoadAssetAsync<nlohmann::json>("ui/MenuGame");
    bool called = false;
    running.Completed([&](const AssetHandle&) { called = true; });
    ASSERT_EQ(AssetLoader::LiveHandles().size(), 2u);
    EXPECT_EQ(AssetLoader::LiveHandles()[0], done);

    EXPECT_EQ(AssetLoader::ReleaseAll(), 2);
    EXPECT_EQ(AssetLoader::LiveHandleCount(), 0);
    EXPECT_FALSE(done.IsValid());
    EXPECT_FALSE(running.IsValid());
    EXPECT_FALSE(AssetLoader::IsLoaded("text/config"));
    // A load needs one frame to complete, so after two frames a surviving callback would have
    // shown itself.
    Engine::StepFrames(2);
    EXPECT_FALSE(called) << "a load released while running never calls back";
    EXPECT_EQ(AssetLoader::ReleaseAll(), 0);
}

TEST_F(AssetLoaderTest, CallbackMayReleaseAndLoadAgain) {
    AssetHandle first = AssetLoader::LoadAssetAsync<TextAsset>("text/config");
    AssetHandle second;
    // Runs while the loader is completing loads, so the release and the new request both change
    // its loads in the middle of that work. The key's only reference is dropped and then taken
    // afresh.
    first.Completed([&](const AssetHandle& done) {
        AssetLoader::Release(done);
        second = AssetLoader::LoadAssetAsync<TextAsset>("text/config");
    });
    Engine::Step();
    EXPECT_FALSE(first.IsValid());
    ASSERT_TRUE(second.IsValid());
    EXPECT_FALSE(second.IsDone()) << "a load asked for in a callback completes a frame later";
    Engine::Step();
    EXPECT_TRUE(second.IsDone());
    // The first load was released in the callback and the second never was, which leaves one.
    EXPECT_EQ(AssetLoader::LiveHandleCount(), 1);
}

TEST_F(AssetLoaderTest, RegisteredKeysAndProviders) {
    // The type is local to this test, so no provider can exist for it before the registration
    // below.
    struct Sprite {
        std::string name;
    };
    dir.Write("art/hero_icon.txt", "pixels");
    AssetLoader::RegisterKey("HeroIcon", "art/hero_icon");
    // A provider gets the key as it was asked for, the file found for it and a slot for an error
    // text. It reports failure by filling in the error and returning null.
    AssetLoader::RegisterProvider<Sprite>(
        [](const std::string& key, const std::string& file, std::string& error) -> std::shared_ptr<const Sprite> {
            if (file.empty()) {
                error = "no sprite file";
                return nullptr;
            }
            // The joined name shows both inputs: the key arrives as the registered "HeroIcon", not
            // as the path behind it, while the file is the real one with its extension.
            return std::make_shared<Sprite>(Sprite{key + "@" + std::filesystem::path(file).filename().string()});
        });
    AssetHandle sprite = AssetLoader::LoadAssetAsync<Sprite>("HeroIcon");
    AssetLoader::WaitForCompletion(sprite);
    ASSERT_NE(sprite.Result<Sprite>(), nullptr);
    EXPECT_EQ(sprite.Result<Sprite>()->name, "HeroIcon@hero_icon.txt");

    LogCapture log;
    struct Unknown {};
    // The key does resolve to a file, so this failure can only come from the type having no
    // provider.
    AssetHandle unknown = AssetLoader::LoadAssetAsync<Unknown>("HeroIcon");
    AssetLoader::WaitForCompletion(unknown);
    EXPECT_EQ(unknown.Status(), AssetStatus::Failed);
    EXPECT_NE(unknown.Error().find("no provider"), std::string::npos);
}

// A handle that was never given a load must still answer each query. IsDone stays false for it, so
// a loop that only waits for IsDone would not end.
TEST(AssetHandle, DefaultHandleIsInvalid) {
    AssetHandle none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(none.IsDone());
    EXPECT_EQ(none.Status(), AssetStatus::None);
    EXPECT_EQ(none.Id(), 0u);
    EXPECT_EQ(none.Result<TextAsset>(), nullptr);
    LogCapture log;
    EXPECT_FALSE(AssetLoader::Release(none));
}

} // namespace

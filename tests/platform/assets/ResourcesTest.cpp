/*
 * Checks how a resource path turns into file contents below the content root. A path without an
 * extension is tried with several in a fixed order, the text is kept until unused assets are
 * unloaded, and JSON and record loading report their failures in the same style. Failures come
 * back as false results with an error naming the path. The root is static state, so the fixture
 * points it at the test's own folder before anything is loaded.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/assets/Content.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "support/fs/TempDir.h"

using namespace bagfire::platform;
using bagfire::test::TempDir;

namespace {

class ResourcesTest : public testing::Test {
protected:
    void SetUp() override { Content::SetRoot(dir.Path()); }
    TempDir dir;
};

// Does not use the fixture, whose SetUp would set a root. It also needs any root set by an earlier
// test to be gone.
TEST(Content, FallsBackToTheSourceTreeWithoutAnExplicitRoot) {
    EXPECT_FALSE(Content::HasExplicitRoot());
    EXPECT_EQ(Content::Root(), std::filesystem::path(BAGFIRE_SOURCE_CONTENT_DIR).lexically_normal());
    EXPECT_FALSE(Content::ExecutableDir().empty());
}

TEST_F(ResourcesTest, ExplicitRootWins) {
    EXPECT_TRUE(Content::HasExplicitRoot());
    EXPECT_EQ(Content::Root(), dir.Path().lexically_normal());
    // An empty path clears the explicit root instead of becoming the root itself.
    Content::SetRoot({});
    EXPECT_FALSE(Content::HasExplicitRoot());
}

TEST_F(ResourcesTest, PathWithoutExtensionFindsTheJsonFile) {
    dir.Write("Singletons/GameData.json", R"({"MaxWave": 20})");
    TextResource text = Resources::LoadText("Singletons/GameData");
    ASSERT_TRUE(text) << text.error;
    EXPECT_EQ(text.text, R"({"MaxWave": 20})");
    EXPECT_EQ(text.file, dir.Path() / "Singletons/GameData.json");

    nlohmann::json json;
    ASSERT_TRUE(Resources::LoadJson("Singletons/GameData", json));
    EXPECT_EQ(json["MaxWave"], 20);
}

TEST_F(ResourcesTest, ExtensionsAreTriedInOrder) {
    dir.Write("config.txt", "text copy");
    dir.Write("a/b.xml", "<x/>");
    // Two files share one stem, so "both" has to choose. JSON comes before txt, which gives "{}".
    dir.Write("both.txt", "txt");
    dir.Write("both.json", "{}");
    EXPECT_EQ(Resources::LoadText("config").text, "text copy");
    EXPECT_EQ(Resources::LoadText("a/b").text, "<x/>");
    EXPECT_EQ(Resources::LoadText("both").text, "{}");
    EXPECT_EQ(Resources::LoadText("both.txt").text, "txt") << "an explicit extension is taken as written";
}

TEST_F(ResourcesTest, MissingFileIsAnErrorNamingIt) {
    LogCapture log;
    TextResource text = Resources::LoadText("Singletons/Missing");
    EXPECT_FALSE(text);
    EXPECT_NE(text.error.find("Singletons/Missing"), std::string::npos);
    // Besides the path as asked for, the error must show a full file name that was tried, here the
    // one ending in .json.
    EXPECT_NE(text.error.find((dir.Path() / "Singletons/Missing").string() + ".json"), std::string::npos);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Singletons/Missing"));

    // Opened after the failing LoadText, so it counts only what TryLoadText logs. That form
    // reports a missing file through its result alone.
    LogCapture quiet;
    EXPECT_FALSE(Resources::TryLoadText("Singletons/Missing"));
    EXPECT_EQ(quiet.Count(LogLevel::Error), 0);
}

TEST_F(ResourcesTest, BadJsonIsReportedAndLeavesTheTargetAlone) {
    dir.Write("broken.json", "{ \"a\": ");
    LogCapture log;
    // Starts with a value already in place, to show that a failed parse does not clear or half
    // fill the caller's object.
    nlohmann::json json = {{"kept", true}};
    std::string error;
    EXPECT_FALSE(Resources::LoadJson("broken", json, &error));
    EXPECT_EQ(json["kept"], true);
    EXPECT_NE(error.find("broken.json"), std::string::npos);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not valid JSON"));
}

TEST_F(ResourcesTest, PathsCannotLeaveTheContentFolder) {
    TempDir outside;
    outside.Write("secret.txt", "no");
    // Leads up out of this test's folder and down into the other one, which works because both
    // temporary folders share a parent. The file there exists, so a refusal cannot be confused
    // with a missing file.
    std::string climb = "../" + outside.Path().filename().string() + "/secret";
    LogCapture log;
    // Three ways out: climbing to a neighbouring folder, an absolute path, and a path that goes
    // down one level but up two.
    for (const std::string& path : {climb, (outside.Path() / "secret.txt").string(), std::string("a/../../x")}) {
        EXPECT_FALSE(Resources::Exists(path)) << path;
        EXPECT_FALSE(Resources::LoadText(path)) << path;
    }
    EXPECT_GE(log.Count(LogLevel::Error), 3);
    dir.Write("a/x.txt", "inside");
    EXPECT_EQ(Resources::LoadText("a/../a/x").text, "inside") << "climbing that stays inside is fine";
}

TEST_F(ResourcesTest, LoadsAreKeptUntilUnloaded) {
    dir.Write("t.txt", "one");
    EXPECT_EQ(Resources::LoadText("t").text, "one");
    // The change on disk goes unnoticed while the first load is kept, so the next LoadText still
    // gives "one".
    dir.Write("t.txt", "two");
    EXPECT_EQ(Resources::LoadText("t").text, "one");
    Engine::UnloadUnusedAssets();  // what a single scene load does
    EXPECT_EQ(Resources::LoadText("t").text, "two");
}

} // namespace

#include "platform/assets/ResourceRecord.h"

namespace {

struct WaveSettings {
    int MaxWave = 20;
    std::string Name = "default";
    // Passes each member to the visitor together with its name. The names are the keys looked up
    // in the JSON, so renaming one here means existing files no longer fill that member.
    template <class V>
    void Fields(V& v) {
        v("MaxWave", MaxWave);
        v("Name", Name);
    }
};

TEST_F(ResourcesTest, RecordsReadThroughTheirFields) {
    // Names only one of the two members: 20 is overwritten with 30, while Name is left untouched.
    dir.Write("Singletons/WaveSettings.json", R"({"MaxWave": 30})");
    WaveSettings settings;
    ASSERT_TRUE(LoadResourceRecord("Singletons/WaveSettings", settings));
    EXPECT_EQ(settings.MaxWave, 30);
    EXPECT_EQ(settings.Name, "default") << "a missing member keeps the constructor's value";

    LogCapture log;
    WaveSettings missing;
    ReadStatus status = LoadResourceRecord("Singletons/Nope", missing);
    EXPECT_FALSE(status);
    EXPECT_NE(status.error.find("Singletons/Nope"), std::string::npos);
    // A failed load leaves the defaults in place, so the record looks usable either way. Only the
    // returned status tells the difference.
    EXPECT_EQ(missing.MaxWave, 20);
}

} // namespace

/*
 * Checks how figures are found, cached and built by name, and that the figure files under the
 * content root hold what the game asks for. Loading puts skeleton data into a shared store under a
 * chosen name, building looks it up there, and Clear empties the store without touching figures
 * already built. The later tests walk the real anim folder, and the last one reruns the Python
 * generator and compares its output with the committed files.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/anim/ArmatureComponent.h"
#include "platform/anim/ArmatureFactory.h"
#include "platform/assets/Content.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "support/fs/TempDir.h"

using namespace bagfire::platform;
namespace fs = std::filesystem;

namespace {

// Reads in binary mode so that the comparison is byte for byte, line endings included. A file that
// can't be opened gives an empty string, which is why the caller checks for existence first.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ArmatureFactoryTest, SkeletonPathsInTheFolderFormFindTheFigureFile) {
    // The folders and a closing "_ske" or "_tex" fall away and "anim/" goes in front, so the
    // skeleton and atlas paths of one figure lead to the same file. A bare name such as "Portal"
    // needs no stripping.
    EXPECT_EQ(ArmatureFactory::ContentPathFor("Armatures/Character_001/Character_001_ske"), "anim/Character_001");
    EXPECT_EQ(ArmatureFactory::ContentPathFor("Character_001_tex"), "anim/Character_001");
    EXPECT_EQ(ArmatureFactory::ContentPathFor("Portal"), "anim/Portal");

    auto data = ArmatureFactory::LoadSkeletonData("Armatures/Character_001/Character_001_ske", "Character_001_UI", 0.01f);
    ASSERT_NE(data, nullptr);
    // The data keeps the name written in its file; "Character_001_UI" is only the key it is stored
    // under.
    EXPECT_EQ(data->name, "Character_001");
    EXPECT_TRUE(ArmatureFactory::LoadTextureAtlasData("Armatures/Character_001/Character_001_tex", "Character_001_UI", 1,
                                                      true));
    EXPECT_TRUE(ArmatureFactory::HasAtlas("Character_001_UI"));
    // A second load under the same name shares the data.
    EXPECT_EQ(ArmatureFactory::LoadSkeletonData("Character_001", "Character_001_UI"), data);
}

TEST(ArmatureFactoryTest, BuildsUnderTheParentAndClearForgetsTheData) {
    // The engine has to be up before the parent object is created, as this test builds real
    // components and not just data.
    Engine::Init({});
    auto* parent = GameObject::Create("bones");
    ASSERT_NE(ArmatureFactory::LoadSkeletonData("Armatures/Slime/Slime_ske", "Slime", 0.01f), nullptr);
    ArmatureComponent* a = ArmatureFactory::BuildArmatureComponent("Slime", "Slime", parent);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    // The scale was given when the data was loaded, and the built component must carry it on.
    EXPECT_FLOAT_EQ(a->dataScale(), 0.01f);
    EXPECT_TRUE(a->animation().Play("Idle"));
    ArmatureFactory::Clear();
    EXPECT_EQ(ArmatureFactory::GetData("Slime"), nullptr);
    EXPECT_TRUE(a->animation().HasAnimation("Die"));  // built figures keep theirs
    LogCapture capture;
    // The name was valid a moment ago, so this null and its error come from the emptied store.
    EXPECT_EQ(ArmatureFactory::BuildArmatureComponent("Slime", "Slime", parent), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Slime"));
}

TEST(ArmatureFactoryTest, MissingFigureIsAnErrorNotACrash) {
    LogCapture capture;
    EXPECT_EQ(ArmatureFactory::LoadSkeletonData("Armatures/Nobody/Nobody_ske", "Nobody"), nullptr);
    EXPECT_FALSE(ArmatureFactory::LoadTextureAtlasData("Armatures/Nobody/Nobody_tex", "Nobody"));
    // One error for each of the two failed loads, and no further ones.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

// What the game's code asks of the shipped figures by name.
TEST(ShippedArmatures, EveryNamedFigureHasTheAnimationsAndEventsTheGameUses) {
    struct Need {
        const char* armature;
        std::vector<const char*> animations;
    };
    const std::vector<const char*> unit = {"Idle", "Walk", "Shoot", "Die"};
    std::vector<Need> needs = {
        {"Character_001", {"Idle", "Walk", "Walk2", "Shoot", "Die", "Failed", "Failed_Hand", "Start_02_Hand",
                           "End_Hand", "End_02_Hand", "Win_Hand", "Win_02_Hand", "Wait", "Npc_Start"}},
        {"GanTanHao", {"Sprite"}},
        {"Portal", {"Sprite"}},
        {"Monster_10", {"Idle", "Walk", "Shoot", "Die", "Fall", "Walk2", "Shoot01", "Shoot02", "Shoot03", "Shoot04",
                        "Shoot05"}},
        {"FrostWyrm", {"Born", "Charge", "Vertigo", "Shoot04", "Shoot05"}},
        {"WildBoar", {"Charge", "Vertigo"}},
        {"JadeQueen", {"Shoot03", "Shoot04"}},
        {"Slime", unit},
    };
    for (const auto& need : needs) {
        auto data = ArmatureFactory::LoadSkeletonData(need.armature);
        ASSERT_NE(data, nullptr) << need.armature;
        for (const char* a : need.animations) EXPECT_NE(data->FindAnimation(a), nullptr) << need.armature << "." << a;
    }
    // Every unit figure: the death event that returns it to its pool, and a body slot.
    int figures = 0;
    // The files themselves are the list here, so a newly added figure is checked without being
    // named in this test.
    for (const auto& entry : fs::directory_iterator(Content::Root() / "anim")) {
        auto data = ArmatureFactory::LoadSkeletonData(entry.path().stem().string());
        ASSERT_NE(data, nullptr) << entry.path();
        // File name and inner name must agree, since figures are looked up by the former and
        // report the latter.
        EXPECT_EQ(data->name, entry.path().stem().string());
        ++figures;
        // Having a Die animation is what marks a figure as a unit; one without it skips these
        // checks.
        if (const auto* die = data->FindAnimation("Die")) {
            std::set<std::string> names;
            for (const auto& e : die->events) names.insert(e.name);
            EXPECT_TRUE(names.count("DeathAniamtionFinished")) << data->name;
            // A count of 0 would loop for ever and never complete, so a death must play exactly
            // once.
            EXPECT_EQ(die->playTimes, 1) << data->name;
            EXPECT_GE(data->FindSlot("Body"), 0) << data->name;
        }
    }
    // Guards against a wrong or nearly empty folder, where the loop would pass without having
    // checked much.
    EXPECT_GE(figures, 30);
    auto player = ArmatureFactory::LoadSkeletonData("Character_001");
    std::set<std::string> events;
    for (const auto& a : player->animations)
        for (const auto& e : a.events) events.insert(e.name);
    for (const char* e : {"PlayStepSound", "StartShoot", "Shoot", "DeathAniamtionFinished", "DeactivateBurningSpread"})
        EXPECT_TRUE(events.count(e)) << e;
}

TEST(ShippedArmatures, CommittedFilesAreWhatTheGeneratorWrites) {
    // Tried first so that a missing interpreter fails with its own message and not as a failed
    // generator run.
    ASSERT_EQ(std::system("python3 -c 'import json' > /dev/null 2>&1"), 0) << "python3 is missing: scripts/bootstrap installs it";
    bagfire::test::TempDir out;
    fs::path root = Content::Root().parent_path();
    // The script path is relative to the project root, hence the cd; the quotes keep paths with
    // spaces in one piece, and && stops the generator from running in the wrong folder.
    std::string cmd = "cd '" + root.string() + "' && python3 scripts/gen_armatures.py '" + out.Path().string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(out.Path() / "anim")) {
        fs::path committed = Content::Root() / "anim" / entry.path().filename();
        ASSERT_TRUE(fs::exists(committed)) << committed << " is generated but not committed";
        EXPECT_EQ(ReadAll(entry.path()), ReadAll(committed)) << committed;
        ++files;
    }
    EXPECT_GE(files, 30);
}

} // namespace

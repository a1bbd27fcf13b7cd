/*
 * Builds armature figures under a parent object and checks their transform, sorting and the data
 * left in the factory. Scene and UI figures are created from the same name with different flags,
 * which shows how placement, sorting and data names depend on them. The engine has to be
 * initialised before the parent is created, and the data registered by a creation stays in the
 * factory until the scene's resources are cleared.
 */
#include <gtest/gtest.h>

#include "framework/app/SceneMgr.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/anim/ArmatureFactory.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

class CreateArmatureTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Init({});
        parent = GameObject::Create("unit");
    }
    // The offset source is installed through a static call and outlives the fixture, so it is
    // removed here to keep (3, -7, 0) out of later tests.
    void TearDown() override { ExtensionsStatic::SetArmatureOffsetSource(nullptr); }
    GameObject* parent = nullptr;
};

} // namespace

TEST_F(CreateArmatureTest, SceneFigureIsScaledOffsetAndSorted) {
    ExtensionsStatic::SetArmatureOffsetSource([] { return Vector3{3, -7, 0}; });
    // With scale 2 the y position is -7 - 2 = -9, while x stays at the offset's 3.
    ArmatureComponent* a = ExtensionsStatic::CreateArmature("Character_001", parent, 2, false, true, "Player", 5);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_EQ(a->transform()->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(a->transform()->localPosition(), (Vector3{3, -9, 0})) << "content offset plus (0, -scale, 0)";
    EXPECT_EQ(a->sortingLayerName(), "Player");
    EXPECT_EQ(a->sortingOrder(), 5);
    EXPECT_FLOAT_EQ(a->dataScale(), 0.01f);
    EXPECT_NE(ArmatureFactory::GetData("Character_001"), nullptr) << "kept under the path as data name";
}

TEST_F(CreateArmatureTest, UiFigureKeepsItsOwnDataNameAndNoOffset) {
    ExtensionsStatic::SetArmatureOffsetSource([] { return Vector3{3, -7, 0}; });
    // With the UI flag true and the next flag false, neither the installed offset nor the drop by
    // the scale moves the figure.
    ArmatureComponent* a = ExtensionsStatic::CreateArmature("Character_001", parent, 1, true, false, "Player", 9);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform()->localPosition(), (Vector3{0, 0, 0}));
    EXPECT_NE(a->sortingOrder(), 9) << "UI figures are not sorted on a layer";
    EXPECT_NE(ArmatureFactory::GetData("Character_001_UI"), nullptr);
    EXPECT_TRUE(ArmatureFactory::HasAtlas("Character_001_UI"));
}

TEST_F(CreateArmatureTest, MissingFigureGivesNothingAndSaysSo) {
    LogCapture log;
    EXPECT_EQ(ExtensionsStatic::CreateArmature("Nobody", parent, 1, false, true, "Player", 0), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nobody"));
}

TEST_F(CreateArmatureTest, SceneChangeReleaseForgetsTheFactoryData) {
    ASSERT_NE(ExtensionsStatic::CreateArmature("Slime", parent, 1, false, false, "Player", 0), nullptr);
    // Without this check the final one would also pass if creation had registered nothing.
    ASSERT_FALSE(ArmatureFactory::LoadedDataNames().empty());
    SceneMgr::ClearAllRes();
    EXPECT_TRUE(ArmatureFactory::LoadedDataNames().empty());
}

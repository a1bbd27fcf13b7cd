// The content tables name their icons, battle sprites and unit, shot and structure
// templates by resource path; one loader turns a path into the picture or template.
#include <gtest/gtest.h>

#include "platform/assets/Content.h"
#include "platform/assets/ResourceAssets.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/render/Image.h"
#include "support/fs/TempDir.h"

namespace bagfire::platform {
namespace {

using bagfire::test::TempDir;

// A red picture of 64 by 48, the size that the sprite's rect is compared with further down.
constexpr const char* ICON_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48" viewBox="0 0 64 48">)"
    R"(<rect width="64" height="48" fill="#ff0000"/></svg>)";

// Each test gets a fresh content folder with one picture, one good and one broken template file
// and a stray picture outside art/, plus one template that exists only in code.
class ResourceAssetsTest : public testing::Test {
protected:
    void SetUp() override {
        Content::SetRoot(dir.Path());
        dir.Write("art/Image/UI/Weapon/Weapon_1.svg", ICON_SVG);
        dir.Write("templates/units/FromFile.json",
                  R"({"children": [{"name": "Body", "position": [0, 12, 0]}]})");
        // The file exists but cannot be parsed, so loading it has to fail and must leave no
        // template registered under its path.
        dir.Write("templates/units/Broken.json", "{ not json");
        // Lies beside art/, where "../outside" would lead if a picture path were simply joined to
        // that folder. The table of kinds expects None for it.
        dir.Write("outside.svg", ICON_SVG);
        // The builder is handed the root and hangs a child on it. Finding "Gun" below an instance
        // later proves that this code built it.
        Templates::Register("units/Coded", [](GameObject& root) { GameObject::Create("Gun", root.transform()); });
    }
    TempDir dir;
};

TEST_F(ResourceAssetsTest, EachPathIsTheKindOfAssetItNames) {
    using K = ResourceAssets::Kind;
    // Picture paths are given relative to art/ and template files relative to templates/, so
    // neither folder name appears in the paths asked for.
    const struct {
        const char* path;
        K kind;
    } cases[] = {
        {"Image/UI/Weapon/Weapon_1", K::Picture},
        {"/Image/UI/Weapon/Weapon_1.svg", K::Picture},  // written with a slash and an extension
        {"units/Coded", K::Template},                   // built by code
        {"units/FromFile", K::Template},                // a template file below templates/
        {"units/Nothing", K::None},
        {"", K::None},
        {"../outside", K::None},                        // nothing outside the content folder is reached
    };
    for (const auto& c : cases) EXPECT_EQ(ResourceAssets::KindOf(c.path), c.kind) << c.path;
}

TEST_F(ResourceAssetsTest, APictureLoadsAsTheSharedSpriteOfItsName) {
    // The second argument says who is asking and appears in the warning when the path names
    // nothing.
    std::shared_ptr<void> asset = ResourceAssets::Load("Image/UI/Weapon/Weapon_1", "Pistol");
    ASSERT_NE(asset, nullptr);
    // Load returns an untyped pointer, so this cast is valid only because the path is known to be
    // a picture. For a template path the same call gives a TemplateAsset.
    auto sprite = std::static_pointer_cast<Sprite>(asset);
    // The name is the path without its extension, and asking with ".svg" below still reaches the
    // same sprite object.
    EXPECT_EQ(sprite->name, "Image/UI/Weapon/Weapon_1");
    EXPECT_FLOAT_EQ(sprite->rect.width, 64);
    EXPECT_FLOAT_EQ(sprite->rect.height, 48);
    EXPECT_EQ(ResourceAssets::LoadPicture("Image/UI/Weapon/Weapon_1.svg"), sprite) << "one sprite per picture";
}

TEST_F(ResourceAssetsTest, TemplatesLoadAsHandlesThatBuildInstances) {
    auto coded = ResourceAssets::LoadTemplate("units/Coded");
    ASSERT_NE(coded, nullptr);
    EXPECT_EQ(std::static_pointer_cast<TemplateAsset>(ResourceAssets::Load("units/Coded", "Slime")), coded)
        << "asking again gives the same handle";
    GameObject* gun = coded->Instantiate();
    ASSERT_NE(gun, nullptr);
    EXPECT_NE(gun->transform()->Find("Gun"), nullptr);

    // A file only becomes a template when somebody asks for it.
    EXPECT_FALSE(Templates::Has("units/FromFile"));
    auto fromFile = ResourceAssets::LoadTemplate("units/FromFile");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_TRUE(Templates::Has("units/FromFile"));
    GameObject* unit = fromFile->Instantiate();
    ASSERT_NE(unit, nullptr);
    Transform* body = unit->transform()->Find("Body");
    ASSERT_NE(body, nullptr);
    // 12 is the y in the file's position [0, 12, 0], so the value went from the JSON into the
    // child's local position.
    EXPECT_FLOAT_EQ(body->localPosition().y, 12);

    // Holding a handle does not keep its template registered. Once the template is removed, the
    // handle is still usable, but Instantiate returns null and logs an error with the path, so
    // callers have to check the result.
    Templates::Unregister("units/Coded");
    LogCapture log;
    EXPECT_EQ(coded->Instantiate(), nullptr) << "a handle whose template went away builds nothing";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "units/Coded"));
}

TEST_F(ResourceAssetsTest, APathNamingNothingGivesNullAndOneWarningNamingTheEntry) {
    LogCapture log;
    // Three rounds over three bad paths make nine requests but only three warnings, all from the
    // first round. The later rounds must still return null.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ResourceAssets::Load("Image/UI/Weapon/Weapon_404", "Laser"), nullptr);
        EXPECT_EQ(ResourceAssets::LoadTemplate("units/Broken", "Broken slime"), nullptr);
        // The path is a registered template, yet asked for as a picture it counts as missing. That
        // is why it appears in the list below although KindOf knows it.
        EXPECT_EQ(ResourceAssets::LoadPicture("units/Coded"), nullptr) << "a template is no picture";
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 3) << "one warning per path, however often it is asked for";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Image/UI/Weapon/Weapon_404\" (asked for by Laser)"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "units/Broken"));
    EXPECT_FALSE(Templates::Has("units/Broken"));
    // Each path is listed once, however often it was asked for. The expected order fits both the
    // order of first request and alphabetical order.
    const std::vector<std::string> missing = ResourceAssets::Missing();
    EXPECT_EQ(missing, (std::vector<std::string>{"Image/UI/Weapon/Weapon_404", "units/Broken", "units/Coded"}));
}

} // namespace
} // namespace bagfire::platform

#include <gtest/gtest.h>

#include <memory>

#include "UITestSupport.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UIRenderer.h"

namespace bagfire::platform::ui {
namespace {

using namespace test;

class RectTransformUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(1280, 720);
        canvas = MakeCanvas();
    }
    GameObject* canvas = nullptr;
};

// A joystick body 200 wide: the local point of a touch, relative to its pivot,
// under rotation and scale, and (through the press camera of the event) as a
// drag handler computes it.
TEST_F(RectTransformUtilityTest, ScreenPointsBecomeLocalPointsOfTheRectangle) {
    RectTransform* body = MakeRect(canvas, "Body", {320, 360}, {200, 200});
    struct Case {
        float rotation, scale;
        Vector2 screen, local;
    } cases[] = {
        {0, 1, {320, 360}, {0, 0}},
        {0, 1, {420, 360}, {100, 0}},   // on the right edge
        {0, 1, {520, 260}, {200, -100}}, // beyond the edge: not clamped
        {90, 1, {320, 460}, {100, 0}},  // turned a quarter: screen up is local right
        {0, 2, {420, 360}, {50, 0}},    // scaled up: a local unit covers two pixels
    };
    for (const auto& c : cases) {
        body->transform()->SetLocalRotation(c.rotation);
        body->transform()->SetLocalScale({c.scale, c.scale, 1});
        Vector2 p{-1, -1};
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(body, c.screen, nullptr, p));
        EXPECT_NEAR(p.x, c.local.x, 1e-3f) << c.rotation << " " << c.scale;
        EXPECT_NEAR(p.y, c.local.y, 1e-3f) << c.rotation << " " << c.scale;
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(body, c.screen),
                  std::abs(c.local.x) <= 100 && std::abs(c.local.y) <= 100);
    }
    Vector2 untouched{7, 7};
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(nullptr, {1, 1}, nullptr, untouched));
    EXPECT_EQ(untouched, (Vector2{7, 7}));

    Vector3 world;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(body, {10, 20}, nullptr, world));
    EXPECT_EQ(world, (Vector3{10, 20, body->position().z}));
}

TEST_F(RectTransformUtilityTest, WorldToScreenPointProjectsOnlyThroughACamera) {
    RectTransform* button = MakeRect(canvas, "Button", {100, 200}, {50, 50});
    // A UI object's world position already is its screen point.
    Vector2 s = RectTransformUtility::WorldToScreenPoint(nullptr, button->position());
    EXPECT_NEAR(s.x, 100, 1e-3f);
    EXPECT_NEAR(s.y, 200, 1e-3f);
    // A point of the game world goes through the camera: its centre is the screen's.
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform()->SetPosition({500, 500, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographicSize(360);
    s = RectTransformUtility::WorldToScreenPoint(cam, {500, 500, 0});
    EXPECT_NEAR(s.x, 640, 1e-3f);
    EXPECT_NEAR(s.y, 360, 1e-3f);
    s = RectTransformUtility::WorldToScreenPoint(cam, {510, 490, 0});
    EXPECT_NEAR(s.x, 650, 1e-3f);
    EXPECT_NEAR(s.y, 350, 1e-3f);
}

TEST_F(RectTransformUtilityTest, SetNativeSizeTakesTheSpritePixelsAndJoinsTheAnchors) {
    auto pixels = std::make_shared<platform::Image>(64, 32);
    UIRenderer::SetSpriteResolver([pixels](const std::string& name) -> std::shared_ptr<Sprite> {
        return name == "icon_sword" ? Sprite::Create(pixels, name) : nullptr;
    });
    Image* icon = MakeImage(canvas, "Icon", {100, 100}, {10, 10});
    icon->rectTransform()->SetAnchors({0.2f, 0.5f}, {0.8f, 0.5f});
    icon->sprite = "icon_sword";
    EXPECT_TRUE(icon->SetNativeSize());
    EXPECT_EQ(icon->rectTransform()->anchorMax(), icon->rectTransform()->anchorMin());
    EXPECT_EQ(icon->rectTransform()->rect().width, 64);
    EXPECT_EQ(icon->rectTransform()->rect().height, 32);

    icon->sprite = "missing";
    EXPECT_FALSE(icon->SetNativeSize());
    EXPECT_EQ(icon->rectTransform()->sizeDelta(), (Vector2{64, 32})) << "an unknown sprite changes nothing";
}

} // namespace
} // namespace bagfire::platform::ui

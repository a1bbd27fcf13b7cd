/*
 * Checks how a camera maps points between world, viewport and screen, and which camera counts as
 * the main one. The mapping tests fix the screen resolution before they build a camera, because
 * the aspect and so the view's width follow from it. They then check literal points, in the first
 * test in both directions. The last test changes tag, depth and enabled state on live cameras and
 * asks for the main one again after each step.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

using namespace bagfire::platform;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// `size` is half the view's height in world units. The z of `pos` matters too: the z of a viewport
// or screen point is the distance from the camera.
Camera* MakeCamera(const char* name, Vector3 pos, float size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographicSize(size);
    return cam;
}

TEST(Camera, WorldViewportAndScreenPointsRoundTrip) {
    Screen::SetResolution(1280, 720);
    Camera* cam = MakeCamera("Main Camera", {100, 50, -10}, 360);  // 720 units high, 1280 wide
    EXPECT_FLOAT_EQ(cam->aspect(), 1280.0f / 720.0f);
    struct Case { Vector3 world, viewport, screen; };
    // The view reaches 640 units sideways and 360 up or down from (100, 50). World x 420 gives
    // (420 + 540) / 1280 = 0.75, which is screen x 960, and world z 0 lies 10 in front of the
    // camera at -10.
    for (const Case& c : {Case{{100, 50, 0}, {0.5f, 0.5f, 10}, {640, 360, 10}},
                          Case{{-540, -310, 0}, {0, 0, 10}, {0, 0, 10}},
                          Case{{740, 410, 5}, {1, 1, 15}, {1280, 720, 15}},
                          Case{{420, 50, 0}, {0.75f, 0.5f, 10}, {960, 360, 10}}}) {
        ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(cam->ScreenToViewportPoint(c.screen), c.viewport);
    }
    Rect view = cam->worldView();
    EXPECT_NEAR(view.xMin(), -540, 1e-3f);
    EXPECT_NEAR(view.yMax(), 410, 1e-3f);
}

TEST(Camera, ViewportRectRotationAndSizeShapeTheMapping) {
    Screen::SetResolution(1000, 1000);
    Camera* cam = MakeCamera("battle", {0, 0, -10}, 100);
    cam->SetRect({0.5f, 0, 0.5f, 1});  // right half of the screen: aspect 0.5
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
    // The camera's half starts at pixel 500 and is 500 wide, so its centre is at 750. The view is
    // 50 units to each side and 100 up, which puts (50, 100) in its top-right corner.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {750, 500, 10});
    ExpectNear(cam->WorldToViewportPoint({50, 100, 0}), {1, 1, 10});
    cam->transform()->SetRotation(90);  // the view's right edge now faces world +y
    ExpectNear(cam->WorldToViewportPoint({0, 50, 0}), {1, 0.5f, 10});
    ExpectNear(cam->ViewportToWorldPoint({1, 0.5f, 10}), {0, 50, 0});
    cam->SetOrthographicSize(-1);  // refused
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 100);
}

TEST(Camera, MainIsTheTaggedOneAndCamerasSortByDepth) {
    Camera* ui = MakeCamera("ui", {}, 10);
    ui->SetDepth(5);
    Camera* battle = MakeCamera("battle", {}, 10);
    EXPECT_EQ(Camera::main(), battle);  // lowest depth when nothing is tagged
    ui->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), ui);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{battle, ui}));
    // A disabled camera loses its claim even with the tag, so the untagged one takes over.
    ui->SetEnabled(false);
    EXPECT_EQ(Camera::main(), battle);

    // Two tagged ones: the first in draw order, by depth, then by the order they went live.
    Camera* second = MakeCamera("second", {}, 10);
    second->gameObject()->SetTag("MainCamera");
    second->SetDepth(5);
    ui->SetEnabled(true);  // live again after `second`
    EXPECT_EQ(Camera::main(), second);
    second->SetDepth(6);
    EXPECT_EQ(Camera::main(), ui);
}

} // namespace

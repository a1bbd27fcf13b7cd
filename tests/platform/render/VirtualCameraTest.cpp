/*
 * Runs a follow camera in a small scene of one camera with its brain, one rig and one target, and
 * checks where the camera ends up. A test changes the rig or the target, lets the brain update,
 * then reads the camera's own transform and size. The first test updates through Engine::Step, the
 * others through ManualUpdate with a fixed 0.02 s step, which keeps the timing of shake and
 * damping exact.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/VirtualCamera.h"

using namespace bagfire::platform;

namespace {

class VirtualCameraTest : public testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(1000, 500);  // aspect 2
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({0, 0, -10});
        cam = camGo->AddComponent<Camera>();
        brain = camGo->AddComponent<CameraBrain>();
        GameObject* rigGo = GameObject::Create("CM vcam");
        rig = rigGo->AddComponent<VirtualCamera>();
        // The size is half the view's height: 100 gives 200 units, and the aspect of 2 makes that
        // 400 wide. The confiner numbers rest on this.
        rig->SetOrthographicSize(100);  // view 400 x 200
        target = GameObject::Create("player")->transform();
    }
    Camera* cam = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* rig = nullptr;
    Transform* target = nullptr;
};

TEST_F(VirtualCameraTest, FollowKeepsTheTargetCentredInTheBattleCamera) {
    rig->SetFollow(target);
    target->SetPosition({300, -120, 0});
    Engine::Step();  // LateUpdate applies the rig
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 100);
    Vector3 vp = cam->WorldToViewportPoint(target->position());
    EXPECT_NEAR(vp.x, 0.5f, 1e-4f);
    EXPECT_NEAR(vp.y, 0.5f, 1e-4f);
    // The target's depth is its distance from the camera, 0 - (-10) = 10; following moves x and y
    // and leaves the camera's z alone.
    EXPECT_NEAR(vp.z, 10, 1e-4f);
    EXPECT_NEAR(cam->transform()->position().z, -10, 1e-4f);
}

TEST_F(VirtualCameraTest, ConfinerKeepsTheViewInsideTheShape) {
    GameObject* boundsGo = GameObject::Create("CameraBounds");
    auto* box = boundsGo->AddComponent<BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({1000, 600});  // x -500..500, y -300..300
    rig->SetFollow(target);
    rig->SetConfiner(box);
    struct Case { Vector2 target, expected; };
    // Half the view, 200 x 100, is taken off the box on each side, so the centre may range over x
    // -300..300 and y -200..200. A target at 450 therefore stops the camera at 300.
    for (Case c : {Case{{0, 0}, {0, 0}}, Case{{450, 0}, {300, 0}}, Case{{-900, -900}, {-300, -200}}}) {
        target->SetPosition(c.target);
        brain->ManualUpdate(0.02f);
        EXPECT_NEAR(cam->transform()->position().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(cam->transform()->position().y, c.expected.y, 1e-3f);
    }
    // Scaling the bounds with the map widens the confinement.
    boundsGo->transform()->SetLocalScale({2, 2, 1});
    // The doubled box reaches x 1000, less the half view of 200, so 900 is held at 800.
    target->SetPosition({900, 0});
    brain->ManualUpdate(0.02f);
    EXPECT_NEAR(cam->transform()->position().x, 800, 1e-3f);
    // A view bigger than the bounds is centred on them.
    rig->SetConfinerBounds({-50, -50, 100, 100});
    brain->ManualUpdate(0.02f);
    EXPECT_NEAR(cam->transform()->position().x, 0, 1e-3f);
}

TEST_F(VirtualCameraTest, OffsetAndShakeGoOnTopAndTheShakeEnds) {
    rig->SetCameraOffset({5, -5, 0});
    brain->ManualUpdate(0.02f);
    EXPECT_NEAR(cam->transform()->position().x, 5, 1e-4f);
    EXPECT_NEAR(cam->transform()->position().y, -5, 1e-4f);
    rig->SetCameraOffset({});
    rig->Shake(8, 0.1f);
    bool moved = false;
    // Five steps of 0.02 s fill the 0.1 s shake; the sixth, after the loop, must find it over.
    // Movement is gathered over the loop because a single sample could be zero.
    for (int i = 0; i < 5; ++i) {
        brain->ManualUpdate(0.02f);
        Vector3 p = cam->transform()->position();
        EXPECT_LE(std::fabs(p.x), 8.0f);
        moved |= p.x != 0 || p.y != 0;
    }
    EXPECT_TRUE(moved);
    brain->ManualUpdate(0.02f);
    EXPECT_EQ(cam->transform()->position().x, 0);
    EXPECT_EQ(rig->transform()->position().x, 0);  // the rig itself never shakes
}

TEST_F(VirtualCameraTest, HighestPriorityRigDrivesTheCameraAndDampingEasesIn) {
    GameObject* close = GameObject::Create("close-up");
    auto* focus = close->AddComponent<VirtualCamera>();
    focus->SetOrthographicSize(40);
    focus->SetPriority(5);
    brain->ManualUpdate(0.02f);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 100);
    // The first rig keeps its default priority, which loses to 20 but not to 5.
    focus->SetPriority(20);
    brain->ManualUpdate(0.02f);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 40);

    focus->SetFollow(target);
    focus->SetDamping(0.5f);
    target->SetPosition({100, 0});
    // One step of 0.02 s against a damping of 0.5 covers less than a fifth of the 100 units; two
    // more seconds bring the camera within 0.1.
    brain->ManualUpdate(0.02f);
    float first = cam->transform()->position().x;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 20);
    for (int i = 0; i < 100; ++i) brain->ManualUpdate(0.02f);
    EXPECT_NEAR(cam->transform()->position().x, 100, 0.1f);
}

} // namespace

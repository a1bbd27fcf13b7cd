/*
 * Checks view and camera components by value: scales that fit a sprite to a view, when a target is
 * followed, a shake that leaves the rig's offset alone, and a texture scrolled by game time.
 * FitScale is tested over a table without a scene. The other tests build a scene, wire fields by
 * hand and then call methods directly or step the engine.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "framework/camera/CameraController.h"
#include "framework/camera/ScreenShark.h"
#include "framework/camera/SpriteCameraSize.h"
#include "framework/camera/transformFace.h"
#include "platform/engine/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Image.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/RawImage.h"

using namespace bagfire;
using namespace bagfire::platform;

TEST(SpriteFit, Models) {
    // A 16:9 view 10 high, a square 2x2 sprite of a square texture at scale (1, 1, 1).
    const float H = 10, W = 10 * 16.0f / 9.0f;
    const Vector2 b{2, 2}, tex{64, 64};
    const Vector3 s{1, 1, 1};
    struct Case {
        EFillModel model;
        Vector3 expected;
    };
    // Scale is view size over sprite size: 10 / 2 = 5 for the height and 17.78 / 2 = 8.89 for the
    // width. Full stretches both axes and keeps z. FixedX and FixedY take 0.5 and 0.25 from the
    // last two arguments. ShowAll fits the height, as the view is wider than the square texture.
    const Case cases[] = {
        {EFillModel::Full, {W / 2, 5, 1}},
        {EFillModel::WithHeight, {5, 5, 5}},
        {EFillModel::WithWidth, {W / 2, W / 2, W / 2}},
        {EFillModel::FixedX, {0.5f, 5, 5}},
        {EFillModel::FixedY, {W / 2, 0.25f, W / 2}},
        {EFillModel::ShowAll, {5, 5, 5}},
    };
    for (const Case& c : cases) {
        Vector3 got = SpriteCameraSize::FitScale(c.model, H, W, b, tex, s, 0.5f, 0.25f);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4) << static_cast<int>(c.model);
        EXPECT_NEAR(got.y, c.expected.y, 1e-4) << static_cast<int>(c.model);
        EXPECT_NEAR(got.z, c.expected.z, 1e-4) << static_cast<int>(c.model);
    }
    // A tall view and a wide texture: fitted to the width.
    Vector3 tall = SpriteCameraSize::FitScale(EFillModel::ShowAll, 10, 5, b, {128, 64}, s, 1, 1);
    // 5 / 2 = 2.5; fitting the height would give 10 / 2 = 5 and run past the sides.
    EXPECT_NEAR(tall.x, 2.5f, 1e-4);
}

TEST(CameraRig, FollowNeedsAMovingRoleAndShakeStaysStill) {
    SceneManager::RegisterScene("GameLevel", 0, [](Scene) {});
    SceneManager::LoadScene("GameLevel");
    auto* go = GameObject::Create("Camera");
    auto* rig = go->AddComponent<VirtualCamera>();
    auto* ctl = go->AddComponent<CameraController>();
    auto* shake = go->AddComponent<ScreenShark>();
    ctl->VirtualCamera = rig;
    shake->cameraOffset = rig;
    auto* target = GameObject::Create("Anchor");
    // This test has not set RoleCanMove yet, so the call is ignored: no target is stored and the
    // first orthographic size stays 0.
    ctl->SetFollow(target->transform());
    EXPECT_EQ(ctl->m_FollowTrans.get(), nullptr);
    EXPECT_EQ(ctl->m_FirstOrthographicSize, 0);
    ctl->ResetPosiont();
    EXPECT_EQ(go->transform()->position().z, -10);
    for (int i = 0; i < 10; ++i) {
        shake->OnPlayerTookDamage(100, 1, true, 0);
        shake->Shake(5, 1);
        shake->OnUpdate(0.016f);
    }
    EXPECT_EQ(rig->cameraOffset().x, 0);
    EXPECT_EQ(rig->cameraOffset().y, 0);
    CameraController::RoleCanMove = [] { return true; };
    ctl->SetFollow(target->transform());
    EXPECT_EQ(ctl->m_FollowTrans.get(), target->transform());
    EXPECT_EQ(ctl->m_OrthographicSizeOffset, rig->orthographicSize() - 400);
}

TEST(TextureScroll, OneFullWidthEveryTenSecondsOfGameTime) {
    SceneManager::RegisterScene("Menu", 0, [](Scene) {});
    SceneManager::LoadScene("Menu");
    GameObject* go = GameObject::Create("Face");
    auto* image = go->AddComponent<ui::RawImage>();
    image->texture = std::make_shared<Image>(64, 64);
    auto* face = go->AddComponent<transformFace>();
    face->ValueX = 0.1f;
    // 0.1 per second for 10 s is one full width; the tolerance allows for frame rounding.
    Engine::StepSeconds(10);
    EXPECT_NEAR(image->uvRect.x, 1.0f, 0.02f) << "the image's own rectangle moves";
    EXPECT_EQ(image->uvRect.width, 1);
    EXPECT_EQ(face->uvRect().x, image->uvRect.x);
    Time::SetTimeScale(0);
    Engine::StepSeconds(5);
    EXPECT_NEAR(image->uvRect.x, 1.0f, 0.02f) << "game time: a paused game keeps it";
    Time::SetTimeScale(1);
    face->ValueY = -100;
    // At -100 per second, 20 s would reach about -2000, so a result inside 1100 means whole turns
    // were removed.
    Engine::StepSeconds(20);
    EXPECT_LT(std::fabs(image->uvRect.y), 1100.0f) << "whole turns are taken off far from the origin";
}

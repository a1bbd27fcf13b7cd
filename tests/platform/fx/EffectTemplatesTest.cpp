/*
 * Checks effect components from two sides: built from a JSON template, and drawn through a camera.
 * The template test registers component types and the JSON first, instantiates by name, reads the
 * fields back, then steps one frame so that what starts by itself has started. The drawing test
 * builds its objects in code, captures an image without stepping the engine, and compares single
 * pixels whose places follow from the camera's size and the objects' positions. A small test
 * between them covers a controller that cannot be found.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/engine/Transform.h"
#include "platform/fx/Effects.h"
#include "platform/fx/LineRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Image.h"

using namespace bagfire::platform;

namespace {

TEST(EffectTemplates, TemplateFilesBuildFiguresParticlesAndSources) {
    Engine::Init({});
    Effects::RegisterComponentTypes();
    AudioSource::RegisterComponentTypes();
    // A burst is a pair of time and count, so [0, 7] asks for seven particles at the start of the
    // cycle. The rate is 0, so the count checked below comes from the burst alone.
    ASSERT_TRUE(TemplateFiles::RegisterJson("PortalFx", R"({
        "components": [
            {"type": "ArmatureComponent", "fields": {"armatureName": "Portal", "animation": "Sprite", "sortingOrder": 3}},
            {"type": "ParticleSystem", "fields": {"duration": 2, "loop": true, "rateOverTime": 0,
                                                  "bursts": [[0, 7]], "startColor": [1, 0, 0], "playOnAwake": true}},
            {"type": "AudioSource", "fields": {"clip": "audio/click", "volume": 0.5, "playOnAwake": false}},
            {"type": "LineRenderer", "fields": {"positions": [[0, 0, 0], [5, 0, 0]], "startWidth": 2}},
            {"type": "Animator", "fields": {"speed": 2}}
        ]})"));
    GameObject* go = Object::Instantiate("PortalFx");
    ASSERT_NE(go, nullptr);
    auto* armature = go->GetComponent<ArmatureComponent>();
    ASSERT_NE(armature, nullptr);
    ASSERT_NE(armature->data(), nullptr);
    EXPECT_EQ(armature->armatureName(), "Portal");
    EXPECT_EQ(armature->sortingOrder(), 3);
    auto* ps = go->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_TRUE(ps->loop);
    ASSERT_EQ(ps->bursts.size(), 1u);
    EXPECT_EQ(ps->bursts[0].count, 7);
    auto* audio = go->GetComponent<AudioSource>();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->clip(), nullptr);
    EXPECT_FLOAT_EQ(audio->volume(), 0.5f);
    EXPECT_EQ(go->GetComponent<LineRenderer>()->positionCount(), 2);
    EXPECT_FLOAT_EQ(go->GetComponent<Animator>()->speed, 2);

    // The fields can be read straight after instantiation, but the animation and the burst need a
    // frame to begin. The source stays silent because its playOnAwake is false, although its clip
    // is loaded.
    Engine::StepFrames(1);
    EXPECT_EQ(armature->animation().lastAnimationName(), "Sprite");
    EXPECT_EQ(ps->particleCount(), 7);
    EXPECT_FALSE(audio->isPlaying());
}

TEST(EffectTemplates, MissingControllerFileIsLogged) {
    // Made before the load, so that the error logged on the way to the null result is caught.
    LogCapture capture;
    EXPECT_EQ(Animator::LoadController("anim/controllers/Nothing"), nullptr);
    EXPECT_GT(capture.Count(LogLevel::Error), 0);
}

TEST(EffectDrawing, FiguresAndParticlesDrawWhereTheCameraPutsThem) {
    Engine::Init({});
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    // Half the view's height is 50 units and the image is 100 pixels high, so one unit is one
    // pixel. The origin falls on pixel (100, 50) and rows count downwards.
    cam->SetOrthographicSize(50);
    cam->SetBackgroundColor(Color::black());

    auto data = std::make_shared<ArmatureData>();
    data->name = "Box";
    data->size = {20, 40};
    data->color = Color::green();
    data->animations.push_back({"Idle", 1, 0, {}});
    auto* figure = GameObject::Create("figure")->AddComponent<ArmatureComponent>();
    figure->SetData(data, "Box");
    figure->transform()->SetPosition({-50, -30, 0});  // foot at pixel (50, 80)

    auto* ps = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    // With no speed the particle stays at its emission point, where the pixel is read.
    ps->startSpeedMin = ps->startSpeedMax = 0;
    ps->startSizeMin = ps->startSizeMax = 10;
    ps->startColor = Color::red();
    ps->transform()->SetPosition({50, 0, 0});  // pixel (150, 50)
    ps->Emit(1);

    auto img = Graphics::Capture(200, 100);
    if (!img) GTEST_SKIP() << "no offscreen drawing here";
    // The figure rises 40 pixels from its foot in row 80, so row 70 is inside it.
    Color32 body = img->GetPixel(50, 70);
    EXPECT_GT(body.g, 150);
    EXPECT_LT(body.r, 100);
    Color32 spark = img->GetPixel(150, 50);
    EXPECT_GT(spark.r, 150);
    // World (0, 30), clear of both shapes: only the black background shows here.
    Color32 empty = img->GetPixel(100, 20);
    EXPECT_LT(empty.r + empty.g + empty.b, 30);
}

} // namespace

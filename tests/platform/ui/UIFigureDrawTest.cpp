#include <memory>

#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Image.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIRenderer.h"

namespace bagfire::platform::ui {
namespace {

using namespace test;

bool Close(Color32 a, Color32 b, int tol = 8) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

const Color32 RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, YELLOW{255, 255, 0, 255};
constexpr Color SPARK{1, 1, 0, 1};

// A 20 x 40 figure in one colour: its body spans ±10 units around the foot and
// 0.62 of its height above it, times the pixels per unit.
ArmatureComponent* MakeFigure(GameObject* parent, const std::string& name, Color color) {
    auto data = std::make_shared<ArmatureData>();
    data->name = name;
    data->size = {20, 40};
    data->color = color;
    data->animations.push_back({"Idle", 1.0f, 0, {}});
    GameObject* go = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
    auto* figure = go->AddComponent<ArmatureComponent>();
    figure->SetData(data, name);
    return figure;
}

// `count` still dots of `size` units at the emitter, in full colour.
ParticleSystem* MakeSparks(GameObject* go, Color color, float size, int count = 5) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->startSpeedMin = ps->startSpeedMax = 0;
    ps->startSizeMin = ps->startSizeMax = size;
    ps->startLifetimeMin = ps->startLifetimeMax = 10;
    ps->simulateInWorld = false;
    ps->startColor = color;
    ps->Emit(count);
    return ps;
}

class UIFigureDrawTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetResolution(200, 200); }
};

TEST_F(UIFigureDrawTest, FiguresAndParticlesTakeTheirPlaceInTheDrawListButNoHits) {
    GameObject* front = MakeCanvas("Front", 1);
    GameObject* back = MakeCanvas("Back", 0);
    Image* bg = MakeImage(front, "Bg", {100, 100}, {200, 200});
    RectTransform* panel = MakeRect(front, "Panel", {100, 100}, {100, 100});  // 50..150 both ways
    panel->gameObject()->AddComponent<RectMask2D>();
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.25f;
    // The figure's own object has no rectangle: the factory builds plain objects.
    ArmatureComponent* figure = MakeFigure(panel->gameObject(), "Hero", Color::red());
    figure->transform()->SetLocalPosition({10, -20, 0});
    figure->transform()->SetLocalScale({-2, 2, 1});
    // Sparks on an image, added after it: they draw over it.
    Image* icon = MakeImage(front, "Icon", {40, 40}, {20, 20});
    ParticleSystem* sparks = MakeSparks(icon->gameObject(), SPARK, 4);
    ArmatureComponent* behind = MakeFigure(back, "Behind", Color::blue());

    auto cmds = UIDrawList::Build();
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_EQ(cmds[0].figure, behind);  // the lower canvas first
    EXPECT_EQ(cmds[1].source, bg);
    ASSERT_EQ(cmds[2].kind, UIDrawCommand::Kind::Figure);
    EXPECT_EQ(cmds[2].figure, figure);
    EXPECT_FLOAT_EQ(cmds[2].origin.x, 110);
    EXPECT_FLOAT_EQ(cmds[2].origin.y, 80);
    EXPECT_FLOAT_EQ(cmds[2].pixelsPerUnit, 2);
    EXPECT_TRUE(cmds[2].mirrored);
    EXPECT_FLOAT_EQ(cmds[2].color.a, 0.25f);
    EXPECT_TRUE(cmds[2].clipped);
    EXPECT_TRUE(Near(cmds[2].clip, {50, 50, 100, 100}));
    EXPECT_TRUE(Near(cmds[2].screenRect, {90, 80, 40, 80}));
    EXPECT_EQ(cmds[3].source, icon);
    ASSERT_EQ(cmds[4].kind, UIDrawCommand::Kind::Particles);
    EXPECT_EQ(cmds[4].particles, sparks);
    EXPECT_FALSE(cmds[4].clipped);
    EXPECT_FLOAT_EQ(cmds[4].color.a, 1);

    // They are drawn, not touched: the finger still lands on what lies below.
    EXPECT_EQ(EventSystem::Raycast({110, 100}), bg->gameObject());
    EXPECT_EQ(EventSystem::RaycastAll({40, 40}).size(), 2u);  // the icon and the background

    // A system with nothing alive and a figure without data draw nothing.
    sparks->Clear();
    MakeFigure(front, "Empty", Color::white())->SetData(nullptr, "");
    EXPECT_EQ(UIDrawList::Build().size(), 4u);
}

TEST_F(UIFigureDrawTest, ScreenshotDrawsThemInHierarchyOrderAtTheCanvasScaleAndHidesThemWithTheirGroup) {
    GameObject* canvas = MakeCanvas();
    canvas->GetComponent<Canvas>()->SetScaleFactor(2);  // 100 x 100 canvas units on a 200 x 200 screen
    MakeImage(canvas, "Bg", {50, 50}, {100, 100})->color = Color::blue();
    RectTransform* panel = MakeRect(canvas, "Panel", {50, 50}, {100, 100});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    // Foot at canvas (30, 20) = screen (60, 40); body 40 px wide, 49.6 px high.
    ArmatureComponent* figure = MakeFigure(panel->gameObject(), "Hero", Color::red());
    figure->transform()->SetLocalPosition({-20, -30, 0});
    RectTransform* sparkAt = MakeRect(panel->gameObject(), "Sparks", {75, 25}, {10, 10});  // screen (150, 50)
    MakeSparks(sparkAt->gameObject(), SPARK, 5, 1);                                // a 10 px dot
    // A later sibling covers the figure's right edge.
    MakeImage(canvas, "Cover", {40, 50}, {10, 100})->color = Color::green();  // screen x 70..90

    auto at = [](const std::shared_ptr<platform::Image>& img, int x, int y) { return img->GetPixel(x, 200 - y); };
    auto shot = Graphics::Capture(200, 200);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(Close(at(shot, 50, 60), RED));
    EXPECT_TRUE(Close(at(shot, 44, 80), RED));     // only at twice the data size
    EXPECT_TRUE(Close(at(shot, 75, 60), GREEN));   // the cover is drawn after the figure
    EXPECT_TRUE(Close(at(shot, 95, 60), BLUE));    // past the body's right edge
    EXPECT_TRUE(Close(at(shot, 150, 50), YELLOW));
    EXPECT_TRUE(Close(at(shot, 150, 58), BLUE));   // the dot's radius is 5 px

    group->alpha = 0.5f;  // half over the blue background
    shot = Graphics::Capture(200, 200);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(Close(at(shot, 50, 60), {128, 0, 128, 255}));
    EXPECT_TRUE(Close(at(shot, 150, 50), {128, 128, 128, 255}));

    group->alpha = 0;
    shot = Graphics::Capture(200, 200);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(Close(at(shot, 50, 60), BLUE));
    EXPECT_TRUE(Close(at(shot, 150, 50), BLUE));
}

TEST_F(UIFigureDrawTest, WorldFiguresStayWithTheCamerasAndUIOnesAreDrawnOnce) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographicSize(100);  // one unit per pixel, the origin at the centre
    cam->SetBackgroundColor(Color::black());
    ArmatureComponent* world = MakeFigure(nullptr, "Walker", Color::green());
    world->transform()->SetPosition({-50, -50, 0});  // foot at screen (50, 50)
    GameObject* worldSparks = GameObject::Create("WorldSparks");
    worldSparks->transform()->SetPosition({50, -50, 0});  // screen (150, 50)
    MakeSparks(worldSparks, SPARK, 8);

    GameObject* canvas = MakeCanvas();
    ArmatureComponent* ui = MakeFigure(MakeRect(canvas, "Slot", {150, 150}, {40, 80})->gameObject(), "Hero", Color::red());
    MakeSparks(MakeRect(canvas, "Sparks", {50, 150}, {10, 10})->gameObject(), Color::white(), 8);

    // Each figure draws a body, a head and an eye; each system five dots.
    NullRenderer calls({200, 200});
    calls.BeginFrame(Color::black());
    Graphics::RenderCamera(calls, *cam);
    EXPECT_EQ(calls.drawCalls(), 3 + 5);  // the world ones only
    calls.BeginFrame(Color::black());
    UIRenderer::Draw(calls);
    EXPECT_EQ(calls.drawCalls(), 3 + 5);  // the UI ones only
    Graphics::RenderFrame(calls);
    EXPECT_EQ(calls.drawCalls(), 2 * (3 + 5));

    auto shot = Graphics::Capture(200, 200);
    ASSERT_NE(shot, nullptr);
    auto at = [&](int x, int y) { return shot->GetPixel(x, 200 - y); };
    EXPECT_TRUE(Close(at(50, 60), GREEN));
    EXPECT_TRUE(Close(at(150, 50), YELLOW));
    EXPECT_TRUE(Close(at(150, 160), RED));
    EXPECT_TRUE(Close(at(50, 150), {255, 255, 255, 255}));
    // Once a UI figure leaves its canvas, the cameras take it over again.
    ui->transform()->SetParent(nullptr, false);  // at the world origin
    calls.BeginFrame(Color::black());
    Graphics::RenderCamera(calls, *cam);
    EXPECT_EQ(calls.drawCalls(), 3 + 3 + 5);
}

} // namespace
} // namespace bagfire::platform::ui

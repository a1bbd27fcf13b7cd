// The cameras batch sprites and figures: one call per picture within a sorting
// run, the same pixels as drawing them one by one, culling what no camera sees.
#include <gtest/gtest.h>

#include "platform/anim/ArmatureComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Pictures.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteRenderer.h"

namespace bagfire::platform {
namespace {

/// Pixels that differ by more than `tol` in some channel.
int Differing(const Image& a, const Image& b, int tol = 40) {
    // The loops run over the size of `a`, so `b` must be at least as large. A pixel counts once
    // however many channels differ, and alpha is ignored.
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            n += std::abs(p.r - q.r) > tol || std::abs(p.g - q.g) > tol || std::abs(p.b - q.b) > tol;
        }
    return n;
}

/// How many pixels are lit, their centre, and the centre of the red ones (a rocket's nose).
struct Lit {
    // The centres stay at 0 when no pixel qualifies, so check `count` before reading `cx` and
    // `cy`.
    int count = 0;
    double cx = 0, cy = 0, redX = 0, redY = 0;
};
// Adds up the coordinates of the matching pixels and divides at the end, which gives the mean
// position. Two drawings can then be compared by amount, place and direction without matching
// pixel for pixel.
Lit LitOf(const Image& img) {
    Lit l;
    int reds = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Color32 c = img.GetPixel(x, y);
            // Drops the black background and the faintest edge pixels, on which two rasterisers
            // would disagree most.
            if (c.r + c.g + c.b < 60) continue;
            ++l.count;
            l.cx += x;
            l.cy += y;
            if (c.r > 180 && c.g < 110 && c.b < 110) {
                ++reds;
                l.redX += x;
                l.redY += y;
            }
        }
    // The guards avoid dividing by zero for an empty picture or one with no red.
    if (l.count) l.cx /= l.count, l.cy /= l.count;
    if (reds) l.redX /= reds, l.redY /= reds;
    return l;
}

// Gives each test a 400 x 300 screen and a camera whose view spans x -200 to 200 and y -150 to
// 150. Put fills the scene, and OneByOne draws it unbatched as the reference to compare with.
class SpriteBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the camera is used, since the view's width depends on the screen's shape.
        Screen::SetResolution(400, 300);
        GameObject* go = GameObject::Create("Main Camera");
        go->transform()->SetPosition({0, 0, -10});
        cam = go->AddComponent<Camera>();
        cam->SetOrthographicSize(150);  // a pixel per unit
        cam->SetBackgroundColor(Color::black());
    }
    // The angle is in degrees. The renderer is returned so that a test can change its sorting
    // afterwards.
    SpriteRenderer* Put(const char* picture, Vector2 at, float angle = 0, bool flip = false) {
        GameObject* go = GameObject::Create(picture);
        go->transform()->SetPosition({at.x, at.y, 0});
        go->transform()->SetRotation(angle);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetPicture(picture);
        r->SetFlipX(flip);
        return r;
    }
    /// Each renderer drawn by itself, in draw order, without the camera's batch.
    std::shared_ptr<Image> OneByOne() {
        auto out = SdlRenderer::CreateOffscreen(400, 300);
        out->BeginFrame(Color::black());
        CameraView view;
        view.camera = cam;
        // Has to agree with the fixture's camera: 300 pixels over a view 300 units high. Another
        // scale would make the reference differ for reasons unrelated to batching.
        view.pixelsPerUnit = 1;
        view.pixelRect = {0, 0, 400, 300};
        view.worldView = cam->worldView();
        for (Renderer2D* r : LiveRenderers2D()) r->Draw(*out, view);
        out->EndFrame();
        return out->ReadPixels();
    }
    Camera* cam = nullptr;
};

TEST_F(SpriteBatchTest, ASortingRunDrawsOneCallPerPictureWithTheSamePixels) {
    const char* pictures[] = {"Image/Game/Loot/Coin", "Image/Game/Projectile/Pistol", "Image/Game/Loot/Heart"};
    // Fills a grid of ten columns and six rows, with the pictures taking turns so that neighbours
    // differ. Sprite 12 is a coin at (-100, -75), turned 444 - 360 = 84 degrees and flipped.
    for (int i = 0; i < 60; ++i)
        Put(pictures[i % 3], {-180.0f + (i % 10) * 40, -120.0f + (i / 10) * 45}, (i * 37) % 360, i % 2 == 0);
    auto out = SdlRenderer::CreateOffscreen(400, 300);
    out->BeginFrame(Color::black());
    Graphics::RenderCamera(*out, *cam);
    // The pictures alternate in creation order, so three calls are possible only if the batch
    // gathers equal pictures across the whole run.
    EXPECT_EQ(out->drawCalls(), 3) << "sixty sprites of three pictures";
    auto batched = out->ReadPixels();
    // The 60 pixels allowed are out of 120000, enough for small edge differences but not for a
    // misplaced sprite.
    EXPECT_LT(Differing(*batched, *OneByOne()), 60) << "batching must not move, turn or flip anything";

    // A different sorting order starts another run.
    Put("Image/Game/Loot/Coin", {0, 0})->SetSortingOrder(5);
    // BeginFrame starts the call count afresh, so the 4 below are the three earlier batches plus
    // the new coin. That coin may not join the other coins, because it must be drawn after the
    // whole first run.
    out->BeginFrame(Color::black());
    Graphics::RenderCamera(*out, *cam);
    EXPECT_EQ(out->drawCalls(), 4);
}

TEST_F(SpriteBatchTest, TrianglesFromTheBatchMatchTheBlitterForEveryTurnAndFlip) {
    auto coin = Pictures::Get("Image/Game/Projectile/RocketLauncher");
    auto a = SdlRenderer::CreateOffscreen(120, 120), b = SdlRenderer::CreateOffscreen(120, 120);
    for (float angle : {0.0f, 30.0f, 90.0f, -135.0f})
        for (bool flip : {false, true}) {
            ImageStyle st;
            st.angle = angle;
            st.flipX = flip;
            // An off-centre pivot makes a turn about the wrong point move the picture. With the
            // pivot in the middle that mistake would not show.
            st.pivot = {0.3f, 0.6f};
            const Rect dst{20, 40, 80, 30};
            Rect src;
            // Both renderers get the same pixels and source rectangle, so a difference can only
            // come from how they draw.
            auto px = Pictures::Pixels(*coin, dst.width, dst.height, src);
            a->BeginFrame(Color::black());
            a->DrawImage(px, src, dst, st);
            b->BeginFrame(Color::black());
            // The qualified name bypasses virtual dispatch and runs IRenderer's own DrawSprites,
            // whatever the concrete renderer would do.
            b->IRenderer::DrawSprites(px, {{src, dst, st.tint, st.angle, st.pivot, st.flipX, st.flipY}});
            // The two rasterisers sample edges differently; shape, place and turn must agree.
            const Lit blit = LitOf(*a->ReadPixels()), tris = LitOf(*b->ReadPixels());
            // Allows an eighth of the lit pixels, since edge coverage differs between the two
            // methods.
            EXPECT_NEAR(tris.count, blit.count, blit.count / 8) << "angle " << angle << " flip " << flip;
            EXPECT_NEAR(tris.cx, blit.cx, 1.5) << "angle " << angle << " flip " << flip;
            EXPECT_NEAR(tris.cy, blit.cy, 1.5) << "angle " << angle << " flip " << flip;
            // Count and centre can match even when the picture points the wrong way. The red nose
            // sits off the middle, so its position tells the directions apart.
            EXPECT_NEAR(tris.redX, blit.redX, 3) << "the nose points the same way";
            EXPECT_NEAR(tris.redY, blit.redY, 3) << "the nose points the same way";
        }
}

TEST_F(SpriteBatchTest, FiguresBatchTheirShadowsFirstAndDrawFlashesOnTheirOwn) {
    for (int i = 0; i < 20; ++i) {
        auto data = std::make_shared<ArmatureData>();
        data->name = "Slime";
        data->size = {40, 36};
        data->picture = "figures/Slime";
        data->animations.push_back({"Idle", 1, 0, {}});
        auto* f = GameObject::Create("Slime")->AddComponent<ArmatureComponent>();
        f->SetData(data, "Slime");
        // The figures stand from x -180 to 162, all inside the view, so culling does not lower the
        // count of calls.
        f->transform()->SetPosition({-180.0f + i * 18, 0, 0});
        // material() gives the figure settings of its own, so a flashing body cannot share a call
        // with the others. Its shadow is unaffected and stays in the common batch.
        if (i < 3) f->material()->SetFloat("_hint_range", 0.5f);
    }
    // This renderer counts calls without making pixels, which is all the test needs.
    NullRenderer out({400, 300});
    out.BeginFrame(Color::black());
    Graphics::RenderCamera(out, *cam);
    // One call for the twenty shadows, one for the seventeen still bodies, one each for
    // the three flashing ones.
    EXPECT_EQ(out.drawCalls(), 1 + 1 + 3);
    EXPECT_EQ(Pictures::stats().rasterised, 0) << "headless never rasterises";
}

TEST_F(SpriteBatchTest, WhatNoCameraSeesIsNotDrawn) {
    // The coins start at x 1000, far beyond the view's right edge at 200.
    for (int i = 0; i < 50; ++i) Put("Image/Game/Loot/Coin", {1000.0f + i * 30, 0});
    Put("Image/Game/Loot/Coin", {0, 0});
    SpriteBatch batch;
    NullRenderer out({400, 300});
    out.BeginFrame(Color::black());
    Graphics::RenderCamera(out, *cam);
    EXPECT_EQ(out.drawCalls(), 1);
    // The one in sight is queued as a single quad.
    CameraView view;
    view.pixelsPerUnit = 1;
    view.pixelRect = {0, 0, 400, 300};
    view.worldView = cam->worldView();
    int queued = 0;
    for (Renderer2D* r : SortedLiveRenderers2D())
        if (r->bounds().Overlaps(view.worldView) && r->AddToBatch(batch, out, view)) ++queued;
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(batch.quads(), 1);
}

TEST_F(SpriteBatchTest, ParticlesWithAPictureDrawAllInOneCall) {
    auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    // Emit is then the sole source of particles, so there are exactly 25.
    ps->playOnAwake = false;
    // Equal minimum and maximum values leave nothing to chance here: the particles stand still,
    // are 30 units wide and outlive the test. With a radius of 100 they stay within the view's 150
    // units up and down.
    ps->startSpeedMin = ps->startSpeedMax = 0;
    ps->startSizeMin = ps->startSizeMax = 30;
    ps->startLifetimeMin = ps->startLifetimeMax = 10;
    ps->shapeRadius = 100;
    ps->sprite = "Image/Game/Loot/Heart";
    ps->Emit(25);
    // The headless pass checks the number of calls; the same scene is then drawn for real to check
    // the pixels.
    NullRenderer headless({400, 300});
    headless.BeginFrame(Color::black());
    Graphics::RenderCamera(headless, *cam);
    EXPECT_EQ(headless.drawCalls(), 1) << "twenty-five hearts, one call";
    auto out = SdlRenderer::CreateOffscreen(400, 300);
    out->BeginFrame(Color::black());
    Graphics::RenderCamera(*out, *cam);
    auto shot = out->ReadPixels();
    int red = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            Color32 c = shot->GetPixel(x, y);
            red += c.r > 180 && c.g < 120 && c.b < 120;
        }
    // A heart has a box of 30 x 30 = 900 pixels. Asking for 100 each leaves room for overlaps and
    // transparent corners, yet small dots would fall short.
    EXPECT_GT(red, 25 * 100) << "the hearts are drawn, not dots";
}

TEST_F(SpriteBatchTest, TheDrawOrderFollowsLayersOrdersAndChangesToThem) {
    SpriteRenderer* a = Put("Image/Game/Loot/Coin", {0, 0});
    SpriteRenderer* b = Put("Image/Game/Loot/Heart", {0, 0});
    // Asks for the list anew at each step, so a stale order kept from before a change would be
    // noticed.
    auto order = [] { return SortedLiveRenderers2D(); };
    // With equal layer and order, the one created first is drawn first.
    EXPECT_EQ(order(), (std::vector<Renderer2D*>{a, b}));
    a->SetSortingOrder(2);
    EXPECT_EQ(order(), (std::vector<Renderer2D*>{b, a}));
    // The layer outranks the order: `b` is drawn last although its order is 0 and that of `a` is
    // 2.
    b->SetSortingLayerName("Foreground");
    EXPECT_EQ(order(), (std::vector<Renderer2D*>{a, b}));
    b->gameObject()->SetActive(false);
    EXPECT_EQ(order(), (std::vector<Renderer2D*>{a}));
    b->gameObject()->SetActive(true);
    SpriteRenderer* c = Put("Image/Game/Loot/Coin", {0, 0});
    // Immediate destruction takes `a` out of the list before the next query. `c` comes before `b`
    // although it is newer, because `b` is still on the foreground layer after being switched off
    // and on.
    Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(order(), (std::vector<Renderer2D*>{c, b}));
}

} // namespace
} // namespace bagfire::platform

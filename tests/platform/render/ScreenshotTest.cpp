/*
 * Renders offscreen and checks single pixels of the result, so where things land and what colour
 * they have is tested without a window. The scene tests place objects before a camera and go
 * through Graphics; the others drive an SdlRenderer directly, from BeginFrame through the draws
 * and EndFrame to ReadPixels. In the 200 x 100 captures a world point (x, y) lands on pixel (100 +
 * x, 50 - y), since world y runs up and pixel y runs down. Colours are compared with a small
 * tolerance.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Image.h"
#include "platform/render/ImageDraw.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteRenderer.h"

using namespace bagfire::platform;

namespace {

// Alpha is compared as well, so a transparent pixel does not pass for opaque black.
bool Near(Color32 a, Color32 b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol && std::abs(a.a - b.a) <= tol;
}

// The folder name is built from the test run's seed and a stack address. The folder is created
// here, and the scene test deletes it through the file's parent path.
std::string TempPng(const char* stem) {
    auto dir = std::filesystem::temp_directory_path() /
               ("bagfire_render_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                std::to_string(reinterpret_cast<uintptr_t>(&stem)));
    std::filesystem::create_directories(dir);
    return (dir / (std::string(stem) + ".png")).string();
}

// A 200 x 100 camera view at one unit per pixel, centred on the origin.
Camera* MakeCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    // Half the view's height: 100 units on 100 pixels gives the one-to-one scale, and the 2:1
    // shape of the capture makes the view 200 wide.
    cam->SetOrthographicSize(50);
    cam->SetBackgroundColor(Color::black());
    return cam;
}

TEST(Screenshot, HeadlessCaptureShowsShapesWhereTheCameraPutsThem) {
    MakeCamera();
    GameObject* box = GameObject::Create("box");
    box->transform()->SetPosition({-50, 20, 0});  // pixel (50, 30) from the top-left
    auto* shape = box->AddComponent<ShapeRenderer2D>();
    shape->size = {20, 20};
    shape->color = Color::red();

    GameObject* unit = GameObject::Create("unit");
    unit->transform()->SetPosition({50, -20, 0});  // pixel (150, 70)
    auto* sr = unit->AddComponent<SpriteRenderer>();
    sr->SetSprite(Sprite::Create(Image::Solid(16, 16, Color::blue())));
    sr->SetSortingLayerName("Player");

    std::string path = TempPng("scene");
    ASSERT_TRUE(Graphics::SaveScreenshot(path, 200, 100));
    auto img = Image::Load(path);
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width(), 200);
    ASSERT_EQ(img->height(), 100);
    EXPECT_TRUE(Near(img->GetPixel(50, 30), {255, 0, 0, 255}));
    // The 20-unit box spans x 40 to 60 and y 20 to 40, so (58, 38) is just inside its lower right
    // corner and tests the size as well as the place.
    EXPECT_TRUE(Near(img->GetPixel(58, 38), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(img->GetPixel(62, 30), {0, 0, 0, 255}));  // just right of the box
    EXPECT_TRUE(Near(img->GetPixel(150, 70), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(img->GetPixel(10, 90), {0, 0, 0, 255}));

    // The hit flash turns the sprite toward white; the outline rings it.
    auto mat = std::make_shared<Material>("Flash");
    // Halfway to white, blue (0, 0, 255) becomes about (128, 128, 255): red rises and blue stays
    // full.
    mat->SetFloat("_hint_range", 0.5f);
    mat->SetFloat("_lineWidth", 2);
    mat->SetColor("_lineColor", Color::green());
    sr->SetMaterial(mat);
    auto flashed = Graphics::Capture(200, 100);
    ASSERT_TRUE(flashed);
    Color32 mid = flashed->GetPixel(150, 70);
    EXPECT_NEAR(mid.r, 128, 4);
    EXPECT_NEAR(mid.b, 255, 4);
    EXPECT_TRUE(Near(flashed->GetPixel(150 + 9, 70), {0, 255, 0, 255}));  // outline just outside the 16 px sprite

    // Units share one flash material asset: flashing one leaves the other alone.
    auto shared = std::make_shared<Material>("FlashMaterial");
    sr->SetSharedMaterial(shared);
    GameObject* other = GameObject::Create("other");
    other->transform()->SetPosition({0, -20, 0});  // pixel (100, 70)
    auto* sr2 = other->AddComponent<SpriteRenderer>();
    sr2->SetSprite(sr->sprite());
    sr2->SetSharedMaterial(shared);
    // material() gives this renderer a copy of its own, so the write does not reach the shared
    // asset, whose unset value still reads 0. The first sprite therefore turns fully white while
    // the second stays blue.
    sr->material()->SetFloat("_hint_range", 1.0f);
    EXPECT_EQ(shared->GetFloat("_hint_range"), 0.0f);
    auto frame = Graphics::Capture(200, 100);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(Near(frame->GetPixel(150, 70), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(frame->GetPixel(100, 70), {0, 0, 255, 255}));
    // Removes the whole folder that TempPng made, not just the image.
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

TEST(Screenshot, TextClipAndAlignmentDrawHeadless) {
    auto r = SdlRenderer::CreateOffscreen(120, 60);
    ASSERT_TRUE(r);
    r->BeginFrame(Color::black());
    TextStyle st;
    st.size = 30;
    st.color = Color::white();
    st.align = TextAlign::Center;
    st.valign = TextVAlign::Middle;
    r->DrawText("木木木", {0, 0, 120, 60}, st);
    // The fill covers the whole target, so the clip alone keeps it from painting over the text.
    // PopClip has to follow, or later draws would be cut to the same 10 x 10 corner.
    r->PushClip({0, 0, 10, 10});
    r->FillRect({0, 0, 120, 60}, Color::red());
    r->PopClip();
    r->EndFrame();
    auto img = r->ReadPixels();
    ASSERT_TRUE(img);
    int lit = 0;
    // The scan starts at x 20, clear of the clipped corner. Red has no green in it, so testing
    // green counts the white text alone.
    for (int y = 0; y < 60; ++y)
        for (int x = 20; x < 100; ++x) lit += img->GetPixel(x, y).g > 128;
    EXPECT_GT(lit, 50);  // the CJK glyphs were drawn in the middle
    EXPECT_TRUE(Near(img->GetPixel(5, 5), {255, 0, 0, 255}));
    EXPECT_FALSE(Near(img->GetPixel(15, 15), {255, 0, 0, 255}));  // outside the clip
    Vector2 m = r->MeasureText("木木木", 30);
    // Three full-width glyphs at size 30 come to about 90 pixels. The bounds are wide because the
    // exact advance depends on the font.
    EXPECT_GT(m.x, 60);
    EXPECT_LT(m.x, 110);
}

} // namespace

namespace {

TEST(Screenshot, TexturedTrianglesAndLabelledCards) {
    auto r = SdlRenderer::CreateOffscreen(100, 100);
    ASSERT_TRUE(r);
    r->BeginFrame(Color::black());
    auto tex = Image::Solid(4, 4, Color::white());
    // One triangle over the top-left half, tinted yellow by its vertices.
    Color y{1, 1, 0, 1};
    // Each vertex holds a position, a texture coordinate and a colour. The long edge runs along x
    // + y = 100, so (10, 10) is inside and (90, 90) is outside. The white texture leaves the
    // vertex colour unchanged.
    r->DrawTriangles(tex, {{{0, 0}, {0, 0}, y}, {{100, 0}, {1, 0}, y}, {{0, 100}, {0, 1}, y}});
    r->EndFrame();
    auto img = r->ReadPixels();
    ASSERT_TRUE(img);
    EXPECT_TRUE(Near(img->GetPixel(10, 10), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(img->GetPixel(90, 90), {0, 0, 0, 255}));

    auto card = Image::LabelledCard(120, 60, Color::blue(), "剑 Sword");
    ASSERT_TRUE(card);
    int white = 0;
    // The card's fill and border have no red in them, so bright red counts label pixels only.
    for (int yy = 0; yy < 60; ++yy)
        for (int x = 0; x < 120; ++x) white += card->GetPixel(x, yy).r > 200;
    EXPECT_GT(white, 30);                                   // the label
    EXPECT_EQ(card->GetPixel(0, 0).a, 0);                   // rounded corner
    // The sample is taken halfway along the top edge, away from the rounded corners, where the
    // border is a darker blue than the fill.
    EXPECT_TRUE(Near(card->GetPixel(60, 2), Color32::From({0, 0, 0.55f, 1})));  // border
}

} // namespace


namespace {

TEST(Screenshot, SlicedAndFilledImagesKeepTheirShapes) {
    auto r = SdlRenderer::CreateOffscreen(200, 100);
    ASSERT_TRUE(r);
    // A 12 x 12 frame: a 4-pixel red border around a white middle.
    auto img = std::make_shared<Image>(12, 12, Color32{255, 0, 0, 255});
    img->FillRect(4, 4, 4, 4, {255, 255, 255, 255});
    auto frame = Sprite::Create(img);
    // The borders tell DrawSliced which strips keep their size. Scaled evenly from 12 to 100
    // pixels, the red edge would be about 33 wide and pixel 6 would be red; sliced, it stays 4
    // wide and the middle stretches over the other 92.
    frame->borderLeft = frame->borderRight = frame->borderTop = frame->borderBottom = 4;
    r->BeginFrame(Color::black());
    DrawSliced(*r, *frame, {0, 0, 100, 100});
    // The dial's square starts at x 100, so its centre is (150, 50). The checks take one point in
    // the filled quadrant and one in each quadrant next to it, which catches a wrong start or
    // direction.
    DrawFilled(*r, *Sprite::Create(Image::Solid(8, 8, Color::green())), {100, 0, 100, 100}, FillMethod::Radial360, 0.25f);
    r->EndFrame();
    auto px = r->ReadPixels();
    ASSERT_TRUE(px);
    EXPECT_TRUE(Near(px->GetPixel(2, 50), {255, 0, 0, 255}));      // border stays 4 pixels wide
    EXPECT_TRUE(Near(px->GetPixel(6, 50), {255, 255, 255, 255}));  // middle stretched
    EXPECT_TRUE(Near(px->GetPixel(97, 97), {255, 0, 0, 255}));
    // A quarter dial: the top-right quadrant only.
    EXPECT_TRUE(Near(px->GetPixel(175, 25), {0, 255, 0, 255}));
    // Top left, then bottom right: both must still show the background.
    EXPECT_TRUE(Near(px->GetPixel(125, 25), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(px->GetPixel(175, 75), {0, 0, 0, 255}));
}

} // namespace

namespace {

// The lobby's preview: a second camera paints its view into pixels a UI picture
// shows, and stays off the screen.
TEST(Screenshot, ACameraWithATargetTexturePaintsIntoItInsteadOfTheScreen) {
    Camera* screenCam = MakeCamera();
    screenCam->SetBackgroundColor(Color::black());
    GameObject* go = GameObject::Create("Preview Camera");
    // The main camera sees x from -100 to 100, so nothing placed at x 1000 can show up in the
    // screen capture.
    go->transform()->SetPosition({1000, 0, -10});
    auto* preview = go->AddComponent<Camera>();
    // A view 32 units high on a 32-pixel target gives one pixel per unit, so the 8-unit hero
    // covers pixels 12 to 20 around the middle.
    preview->SetOrthographicSize(16);
    preview->SetDepth(5);  // would draw over the main camera if it drew on the screen
    preview->SetBackgroundColor(Color::blue());
    auto target = std::make_shared<Image>(32, 32);
    preview->SetTargetTexture(target);

    GameObject* hero = GameObject::Create("hero");
    hero->transform()->SetPosition({1000, 0, 0});
    auto* shape = hero->AddComponent<ShapeRenderer2D>();
    shape->size = {8, 8};
    shape->color = Color::red();

    // Taken before the capture, as the version is how others can tell that the pixels have
    // changed.
    uint32_t before = target->version();
    int screenWidth = Screen::width();
    // One capture renders both cameras: the preview into its texture, the main one into the
    // returned image.
    auto shot = Graphics::Capture(200, 100);
    ASSERT_TRUE(shot);
    EXPECT_NE(target->version(), before);
    EXPECT_TRUE(Near(target->GetPixel(16, 16), Color32{255, 0, 0, 255})) << "the hero in the middle";
    EXPECT_TRUE(Near(target->GetPixel(2, 2), Color32{0, 0, 255, 255})) << "the preview's own background";
    EXPECT_TRUE(Near(shot->GetPixel(100, 50), Color32{0, 0, 0, 255})) << "the screen shows the main camera only";
    EXPECT_EQ(Screen::width(), screenWidth) << "the screen's size is back";

    auto wrongSize = std::make_shared<Image>(4, 4);
    // A copy between images of different sizes is refused, and the caller learns it from the
    // result.
    EXPECT_FALSE(wrongSize->CopyPixelsFrom(*target));
}

} // namespace

/*
 * Checks the wipe and dissolve effects at two levels: the values carried by the draw commands, and
 * the pixels of a captured frame. The fixture gives a white background over the whole screen and
 * one blue picture for sprites, so a pixel's colour tells whether image, burning edge or
 * background shows there. Effects are set on components and picked up by the next build or
 * capture, so each change is followed by a new one. The mask builder and its cache are also tested
 * directly, without a canvas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "UITestSupport.h"
#include "platform/fx/UIEffects.h"
#include "platform/render/Graphics.h"
#include "platform/render/Image.h"
#include "platform/ui/DissolveMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIRenderer.h"

namespace bagfire::platform::ui {
namespace {

using namespace test;

// Side of both the screen and the captures. Being equal, they make one canvas unit one pixel, so
// the expected edges can be given as whole columns.
constexpr int SIZE = 200;
const Color32 WHITE{255, 255, 255, 255};
const Color32 RED{255, 0, 0, 255};
const Color32 BLUE{0, 0, 255, 255};
const Color32 GREEN{0, 255, 0, 255};

// Compares colours without alpha, each channel within tol inclusive.
bool Close(Color32 a, Color32 b, int tol = 6) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

class UIWipeDissolveDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(SIZE, SIZE);
        canvas = MakeCanvas();
        // Made before any test's own images, so it is drawn beneath them, and wherever an image is
        // wiped away or dissolved the pixel reads white.
        Image* back = MakeImage(canvas, "Back", {100, 100}, {200, 200});
        back->color = Color::white();
        blue = platform::Image::Solid(40, 40, Color::blue());
        // The name is ignored: each sprite asked for shows the same 40 x 40 picture, which a 40 x
        // 40 image draws without resampling.
        UIRenderer::SetSpriteResolver([this](const std::string&) { return Sprite::Create(blue, "blue"); });
    }
    /// Pixel at screen point (x, y up) of a fresh headless frame.
    static Color32 At(const platform::Image& img, int x, int y) { return img.GetPixel(x, SIZE - 1 - y); }
    GameObject* canvas = nullptr;
    std::shared_ptr<platform::Image> blue;
};

TEST_F(UIWipeDissolveDrawTest, DrawListCarriesTheEffects) {
    Image* cover = MakeImage(canvas, "Cover", {100, 100}, {100, 40});  // x 50..150, y 80..120
    auto* wipe = cover->gameObject()->AddComponent<UITransitionEffect>();
    wipe->SetEffectFactor(0.25f);
    auto* dissolve = cover->gameObject()->AddComponent<UIDissolve>();
    dissolve->SetEffectFactor(0.5f);
    dissolve->width = 0.3f;
    dissolve->color = Color::green();
    auto* shadow = cover->gameObject()->AddComponent<UIShadow>();
    shadow->effectDistance = {4, -2};
    auto* label = MakeRect(canvas, "Label", {100, 30}, {80, 20})->gameObject()->AddComponent<Text>();
    label->SetText("Hi");
    label->gameObject()->AddComponent<UIDissolve>()->SetEffectFactor(0.5f);

    auto cmds = UIDrawList::Build();
    ASSERT_EQ(cmds.size(), 4u);  // back, shadow, cover, label
    // A shadow is drawn just before the graphic it belongs to, which puts the cover at index 2.
    const UIDrawCommand& c = cmds[2];
    EXPECT_TRUE(c.transition);
    EXPECT_FLOAT_EQ(c.transitionFactor, 0.25f);
    // A quarter of the 100 wide cover is 25, measured from its left edge at x 50. The shadow's
    // band is the same one moved by {4, -2}, to x 54 and y 78.
    EXPECT_TRUE(Near(c.coveredRect, {50, 80, 25, 40}));
    EXPECT_FLOAT_EQ(c.dissolve, 0.5f);
    EXPECT_FLOAT_EQ(c.dissolveWidth, 0.3f);
    EXPECT_EQ(c.dissolveColor, Color::green());
    EXPECT_TRUE(cmds[1].shadow);
    EXPECT_TRUE(Near(cmds[1].coveredRect, {54, 78, 25, 40})) << "the shadow's band moves with it";
    EXPECT_FLOAT_EQ(cmds[1].dissolve, 0.5f);
    EXPECT_FALSE(cmds[0].transition);
    EXPECT_FLOAT_EQ(cmds[0].dissolve, 0);
    EXPECT_FLOAT_EQ(cmds[3].dissolve, 0) << "a dissolve eats images only";

    // A disabled effect has to count as absent. The shadow stays enabled, so the cover is still
    // command 2.
    wipe->SetEnabled(false);
    dissolve->SetEnabled(false);
    cmds = UIDrawList::Build();
    EXPECT_FALSE(cmds[2].transition);
    EXPECT_FLOAT_EQ(cmds[2].dissolve, 0);
}

// The band covers from the left edge of the image to factor x its width: a
// placeholder rectangle and a sprite alike, nothing while open, all when closed.
TEST_F(UIWipeDissolveDrawTest, ScreenshotWipeDrawsTheCoveredBand) {
    Image* plain = MakeImage(canvas, "Plain", {100, 150}, {100, 40});  // x 50..150
    plain->color = Color::red();
    Image* sprite = MakeImage(canvas, "Sprite", {100, 50}, {100, 40});
    sprite->sprite = "blue";
    auto* plainWipe = plain->gameObject()->AddComponent<UITransitionEffect>();
    auto* spriteWipe = sprite->gameObject()->AddComponent<UITransitionEffect>();

    struct Case {
        float factor;
        int edgeX;  // first uncovered column
    };
    // Both images span x 50..150, so one edge serves for both: 50 + 0.3 x 100 = 80 and 50 + 0.75 x
    // 100 = 125.
    for (const Case& c : {Case{0, 50}, Case{0.3f, 80}, Case{0.75f, 125}, Case{1, 150}}) {
        SCOPED_TRACE(c.factor);
        plainWipe->SetEffectFactor(c.factor);
        spriteWipe->SetEffectFactor(c.factor);
        auto img = Graphics::Capture(SIZE, SIZE);
        ASSERT_NE(img, nullptr);
        // The two heights are the centre lines of the plain rectangle and of the sprite.
        for (auto [y, colour] : {std::pair{150, RED}, std::pair{50, BLUE}}) {
            SCOPED_TRACE(y);
            EXPECT_TRUE(Close(At(*img, 49, y), WHITE)) << "nothing left of the image";
            EXPECT_TRUE(Close(At(*img, 150, y), WHITE)) << "nothing right of the image";
            // At factor 0 the band is empty and has no covered column to look at.
            if (c.edgeX > 50) {
                EXPECT_TRUE(Close(At(*img, 50, y), colour));
                EXPECT_TRUE(Close(At(*img, c.edgeX - 1, y), colour)) << "covered up to the band's edge";
            }
            // At factor 1 the band ends at the image's right edge, and column 150 was already
            // checked above.
            if (c.edgeX < 150) {
                EXPECT_TRUE(Close(At(*img, c.edgeX, y), WHITE)) << "open past the band's edge";
            }
        }
    }
}

// Number of pixels of each kind in the counted square; the four add up to 1600.
struct Shares {
    int body = 0, edge = 0, back = 0, other = 0;
};

// Counts the 40 x 40 sprite drawn pixel for pixel at x 80..120, y 80..120.
Shares Count(const platform::Image& img, Color32 body, Color32 edge) {
    Shares s;
    for (int y = 80; y < 120; ++y)
        for (int x = 80; x < 120; ++x) {
            const Color32 p = img.GetPixel(x, SIZE - 1 - y);
            // The first match wins. What fits none of the three colours, such as a blend or an
            // unwanted tint, lands in other, so other == 0 means that the picture holds only the
            // expected colours.
            if (Close(p, body)) ++s.body;
            else if (Close(p, edge)) ++s.edge;
            else if (Close(p, WHITE)) ++s.back;
            else ++s.other;
        }
    return s;
}

TEST_F(UIWipeDissolveDrawTest, ScreenshotDissolveKeepsWhatShowsSaysWithABurningEdge) {
    Image* icon = MakeImage(canvas, "Icon", {100, 100}, {40, 40});
    icon->sprite = "blue";
    auto* dissolve = icon->gameObject()->AddComponent<UIDissolve>();
    dissolve->color = Color::green();
    dissolve->width = 0.5f;
    constexpr int ALL = 40 * 40;

    // No factor has been set yet, so this also pins the default to an undissolved image.
    auto img = Graphics::Capture(SIZE, SIZE);
    Shares s = Count(*img, BLUE, GREEN);
    EXPECT_EQ(s.body, ALL) << "0 draws the plain image";

    dissolve->SetEffectFactor(1);
    img = Graphics::Capture(SIZE, SIZE);
    EXPECT_EQ(Count(*img, BLUE, GREEN).back, ALL) << "1 draws nothing";

    dissolve->SetEffectFactor(0.5f);
    img = Graphics::Capture(SIZE, SIZE);
    s = Count(*img, BLUE, GREEN);
    EXPECT_EQ(s.other, 0);
    // Half of 1600 is 800, with 160 to spare either way because the dissolve pattern is not
    // exactly even. The edge gets half that margin, 80.
    EXPECT_NEAR(s.back, ALL * 0.5, ALL * 0.1);
    EXPECT_NEAR(s.edge, ALL * 0.5 * UIDissolve::MAX_EDGE_SHARE, ALL * 0.05) << "the edge spans width x its share";
    EXPECT_GT(s.edge, 0);
    // Pixel for pixel what the effect says at the pixel's centre (uv from the
    // image's lower left; image rows counted from its top, as the mask reads them).
    int mismatches = 0;
    // Row 0 is the top of the image: it is screen y 80 + 39, and its uv height is 1 - 0.5 / 40 =
    // 0.9875. Column 0 has uv x 0.5 / 40 = 0.0125.
    for (int row = 0; row < 40; ++row)
        for (int x = 0; x < 40; ++x) {
            const int y = 39 - row;
            const Vector2 uv{(x + 0.5f) / 40, 1.0f - (row + 0.5f) / 40};
            // Shows is asked first, so a pixel that is gone counts as background whatever Burns
            // says of it.
            const Color32 want = !dissolve->Shows(uv) ? WHITE : dissolve->Burns(uv) ? GREEN : BLUE;
            mismatches += Close(At(*img, 80 + x, 80 + y), want) ? 0 : 1;
        }
    // Mismatches are summed, so a wrong pattern gives one failure with a number instead of up to
    // 1600 messages.
    EXPECT_EQ(mismatches, 0);

    // Taken after the capture at 0.5, when that mask is already cached. The new factor lies a
    // tenth of a step higher; keyed by the exact factor, it would add an entry.
    const size_t cached = DissolveMask::CachedCount();
    dissolve->SetEffectFactor(0.5f + 0.1f / DissolveMask::STEPS);
    Graphics::Capture(SIZE, SIZE);
    EXPECT_EQ(DissolveMask::CachedCount(), cached) << "a factor within the same step reuses its mask";
}

// Grey takes the colour out of what is left (and of the edge); a shadow is the
// shape that is left; a placeholder rectangle dissolves like an image.
TEST_F(UIWipeDissolveDrawTest, ScreenshotDissolveCombinesWithGreyShadowAndPlaceholders) {
    Image* icon = MakeImage(canvas, "Icon", {100, 100}, {40, 40});
    icon->sprite = "blue";
    auto* dissolve = icon->gameObject()->AddComponent<UIDissolve>();
    dissolve->color = Color::green();
    dissolve->SetEffectFactor(0.5f);
    icon->gameObject()->AddComponent<UIGrayscale>();
    // The expected greys come from the effect's own formula at full strength, so the test follows
    // that formula if its weights change.
    const Color32 greyBlue = Color32::From(UIGrayscale::Apply(Color::blue(), 1));
    const Color32 greyGreen = Color32::From(UIGrayscale::Apply(Color::green(), 1));
    auto img = Graphics::Capture(SIZE, SIZE);
    Shares s = Count(*img, greyBlue, greyGreen);
    EXPECT_EQ(s.other, 0) << "no colour left";
    EXPECT_NEAR(s.back, 800, 160);
    EXPECT_GT(s.edge, 0);

    // A black shadow right under it: the holes show the white back, not the shadow.
    icon->gameObject()->GetComponent<UIGrayscale>()->SetEnabled(false);
    auto* shadow = icon->gameObject()->AddComponent<UIShadow>();
    // With no offset the shadow lies exactly beneath the icon. If it did not dissolve too, the
    // holes would be black and count as other instead of back.
    shadow->effectDistance = {0, 0};
    shadow->effectColor = {0, 0, 0, 1};
    img = Graphics::Capture(SIZE, SIZE);
    s = Count(*img, BLUE, GREEN);
    EXPECT_NEAR(s.back, 800, 160) << "the shadow dissolves with its image";
    EXPECT_EQ(s.other, 0);

    shadow->SetEnabled(false);
    // Without a sprite the image is a plain rectangle in its own colour, so the body to look for
    // is now red.
    icon->sprite.clear();
    icon->color = Color::red();
    img = Graphics::Capture(SIZE, SIZE);
    s = Count(*img, RED, GREEN);
    EXPECT_EQ(s.other, 0);
    EXPECT_NEAR(s.back, 800, 160);
    EXPECT_GT(s.edge, 0);
    // About 800 pixels are left, and more than half of them must still be body rather than edge.
    EXPECT_GT(s.body, 400);
}

TEST(DissolveMaskTest, EmptyForNothingToDrawAndTheCacheStaysBounded) {
    auto image = platform::Image::Solid(1024, 1024, Color::blue());
    // A missing image, a factor of 1 and a rectangle wholly outside the image each give a mask
    // without a body, which callers have to check before using it.
    EXPECT_EQ(DissolveMask::Of(nullptr, {0, 0, 8, 8}, 0.5f, 0.5f).body, nullptr);
    EXPECT_EQ(DissolveMask::Of(image, {0, 0, 8, 8}, 1, 0.5f).body, nullptr) << "1 leaves nothing";
    EXPECT_EQ(DissolveMask::Of(image, {2000, 0, 8, 8}, 0.5f, 0.5f).body, nullptr) << "outside the image";
    // x 1020..1030 is cut at 1024, leaving 4 columns, and y -4..6 is cut at 0, leaving 6 rows.
    const DissolveMask cut = DissolveMask::Of(image, {1020, -4, 10, 10}, 0.5f, 0.5f);
    ASSERT_NE(cut.body, nullptr);
    EXPECT_EQ(cut.body->width(), 4) << "cut to the image";
    EXPECT_EQ(cut.edge->height(), 6);

    // Each whole-image mask is a quarter of the pixel budget: the fifth empties the cache.
    for (int step = 1; step <= 5; ++step) {
        // Each step is a different factor and so a mask of its own, with 1024 x 1024 pixels. The
        // budget is checked after each one, not only at the end.
        ASSERT_NE(DissolveMask::Of(image, {0, 0, 1024, 1024}, static_cast<float>(step) / DissolveMask::STEPS, 0).body,
                  nullptr);
        EXPECT_LE(DissolveMask::CachedCount() * 1024 * 1024, DissolveMask::MAX_CACHED_PIXELS);
    }
    // These masks are only 16 pixels each, so here the limit on the number of entries matters
    // rather than the pixel budget. The loop stops short of STEPS because factor 1 gives no mask.
    for (int step = 1; step < DissolveMask::STEPS; ++step)
        DissolveMask::Of(image, {0, 0, 4, 4}, static_cast<float>(step) / DissolveMask::STEPS, 0.5f);
    EXPECT_LE(DissolveMask::CachedCount(), DissolveMask::MAX_CACHED);
}

} // namespace
} // namespace bagfire::platform::ui

// UI images drawn from the game's pictures: nine-slice pieces keep their corners
// at the canvas scale, buttons show their pressed and disabled pictures.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/render/Graphics.h"
#include "platform/render/Image.h"
#include "platform/render/Pictures.h"
#include "platform/ui/Selectable.h"

namespace bagfire::platform::ui {
namespace {

using namespace test;

class UIPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(400, 200);
        canvas = MakeCanvas();
        canvas->GetComponent<Canvas>()->SetScaleFactor(2);  // 200 x 100 canvas units
    }
    GameObject* canvas = nullptr;
};

TEST_F(UIPicturesTest, SlicedPanelsKeepTheirCornersWhateverTheirWidth) {
    // ui/panel has 40-pixel borders: at the canvas scale of 2 they take 80 screen pixels.
    Image* panel = MakeImage(canvas, "Panel", {60, 50}, {100, 80});  // screen x 20..220
    panel->sprite = "ui/panel";
    panel->type = Image::Type::Sliced;
    auto narrow = Graphics::Capture(400, 200);
    panel->rectTransform()->SetSizeDelta({180, 80});  // the same left edge, wider
    panel->rectTransform()->SetAnchoredPosition({100, 50});  // screen x 20..380
    auto wide = Graphics::Capture(400, 200);
    ASSERT_NE(narrow, nullptr);
    ASSERT_NE(wide, nullptr);
    int differing = 0;
    for (int y = 20; y < 180; y += 4)
        for (int x = 20; x < 90; ++x) differing += !(narrow->GetPixel(x, y) == wide->GetPixel(x, y));
    EXPECT_EQ(differing, 0) << "the left border must not stretch with the width";
    // The rim is drawn near the edge: the panel's ink shows within its first border pixels.
    Color32 rim = wide->GetPixel(25, 100);
    EXPECT_LT(rim.r + rim.g + rim.b, 300);
    Color32 body = wide->GetPixel(200, 100);
    EXPECT_GT(body.r, 200) << "the cream middle stretches across";

    // Stretched plainly, the same picture would spread its corner over the width.
    panel->type = Image::Type::Simple;
    auto simple = Graphics::Capture(400, 200);
    differing = 0;
    for (int y = 20; y < 180; y += 4)
        for (int x = 20; x < 90; ++x) differing += !(narrow->GetPixel(x, y) == simple->GetPixel(x, y));
    EXPECT_GT(differing, 0);
}

TEST_F(UIPicturesTest, SlicedPiecesMeetWithoutSeamsAtAnUnevenScale) {
    canvas->GetComponent<Canvas>()->SetScaleFactor(1.13f);
    Image* button = MakeImage(canvas, "Button", {170, 80}, {250, 73});
    button->sprite = "ui/button_green";
    button->type = Image::Type::Sliced;
    auto shot = Graphics::Capture(400, 200);
    ASSERT_NE(shot, nullptr);
    // Across the button's middle, inside its rim, every pixel is the button's green.
    const Rect r = button->rectTransform()->worldRect();
    const int y = 200 - static_cast<int>(r.center().y);
    int dark = 0;
    for (int x = static_cast<int>(r.x) + 12; x < static_cast<int>(r.xMax()) - 12; ++x) {
        Color32 c = shot->GetPixel(x, y);
        dark += c.g < 120;
    }
    EXPECT_EQ(dark, 0) << "a seam between the slices";
}

TEST_F(UIPicturesTest, ButtonsShowTheirPressedAndDisabledPictures) {
    Image* look = MakeImage(canvas, "Ok", {100, 50}, {120, 60});
    look->sprite = "ui/button_green";
    auto* button = look->gameObject()->AddComponent<Button>();
    button->pressedSprite = "ui/button_green_pressed";
    button->disabledSprite = "ui/button_disabled";
    PointerEventData e;
    button->OnPointerDown(e);
    EXPECT_EQ(look->sprite, "ui/button_green_pressed");
    EXPECT_EQ(look->stateTint, Color::white()) << "a picture of its own replaces the tint";
    button->OnPointerUp(e);
    EXPECT_EQ(look->sprite, "ui/button_green");
    button->SetInteractable(false);
    EXPECT_EQ(look->sprite, "ui/button_disabled");
    button->SetInteractable(true);
    EXPECT_EQ(look->sprite, "ui/button_green");

    // A screen that gives the button another look meanwhile keeps it after a press.
    look->sprite = "ui/button_blue";
    button->OnPointerDown(e);
    button->OnPointerUp(e);
    EXPECT_EQ(look->sprite, "ui/button_blue");

    // Without pictures for the states, buttons are tinted as before.
    Image* plain = MakeImage(canvas, "Plain", {100, 20}, {60, 30});
    plain->sprite = "ui/button_red";
    auto* tinted = plain->gameObject()->AddComponent<Button>();
    tinted->OnPointerDown(e);
    EXPECT_EQ(plain->sprite, "ui/button_red");
    EXPECT_EQ(plain->stateTint, tinted->pressedTint);
}

TEST_F(UIPicturesTest, ImagesNameTheGamesPicturesWithoutAnySetUp) {
    Image* coin = MakeImage(canvas, "Coin", {100, 50}, {40, 40});  // screen 160..240 x 60..140
    coin->sprite = "ui/icon_gold";
    coin->color = Color::white();
    auto shot = Graphics::Capture(400, 200);
    ASSERT_NE(shot, nullptr);
    Color32 c = shot->GetPixel(200, 104);
    EXPECT_GT(c.r, 180);
    EXPECT_LT(c.b, 120) << "the gold coin, not a white rectangle";
    EXPECT_EQ(Pictures::stats().rasterised, 1);
}

// A round knob turned to face the stick's direction stays the same round knob.
TEST_F(UIPicturesTest, ATurnedImageKeepsItsShapeAtEveryAngle) {
    canvas->GetComponent<Canvas>()->SetScaleFactor(0.634f);
    Image* knob = MakeImage(canvas, "Knob", {315, 158}, {96, 96});  // in the middle of the screen
    knob->sprite = "ui/joystick_knob";
    struct Box {
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    };
    auto inkBox = [](const platform::Image& img) {
        Box b;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.GetPixel(x, y).a > 0 && (img.GetPixel(x, y).r > 40 || img.GetPixel(x, y).g > 40)) {
                    b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                    b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
                }
        return b;
    };
    const Box upright = inkBox(*Graphics::Capture(400, 200));
    for (float angle : {10.0f, 35.0f, 90.0f, 135.0f, -60.0f}) {
        knob->transform()->SetLocalRotation(angle);
        const Box turned = inkBox(*Graphics::Capture(400, 200));
        EXPECT_NEAR(turned.x1 - turned.x0, upright.x1 - upright.x0, 4) << angle;
        EXPECT_NEAR(turned.y1 - turned.y0, upright.y1 - upright.y0, 4) << angle;
    }
}

} // namespace
} // namespace bagfire::platform::ui

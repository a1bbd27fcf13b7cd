/*
 * Renders small views into an off-screen picture and checks single pixels against the colours the
 * layout should put there, then sends injected pointer events through to a button. Each test sets
 * the screen size before it instantiates a view, because the view's layout depends on it. Captured
 * rows count from the top while UI positions count from the bottom, so a UI height y is read at
 * row (picture height - y).
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/render/Graphics.h"
#include "platform/render/Image.h"
#include "platform/render/PointerInput.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ViewAssets.h"

namespace bagfire::platform::ui {
namespace {

using namespace test;

bool Close(Color32 a, Color32 b, int tol = 8) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

TEST(UIScreenshotTest, ACapturedFrameShowsTheViewsWidgetsWhereTheyAre) {
    Screen::SetResolution(640, 1136);
    GameObject* root = ViewAssets::Instantiate("UISample");
    ASSERT_NE(root, nullptr);
    auto img = Graphics::Capture(640, 1136);
    ASSERT_NE(img, nullptr);
    ASSERT_EQ(img->width(), 640);
    // The progress bar (x 120..520 at y 748 from the bottom) is green for its first quarter.
    Color32 green = Color32::From({0.2f, 0.8f, 0.3f, 1});
    // The bar is 400 px wide, so its first quarter ends at x 220. Column 170 lies inside it and
    // column 400 well past it, both at row 1136 - 748 = 388.
    EXPECT_TRUE(Close(img->GetPixel(170, 1136 - 748), green));
    EXPECT_FALSE(Close(img->GetPixel(400, 1136 - 748), green));
    // Outside the panel the dim background shows, not the white panel.
    Color32 outside = img->GetPixel(20, 20);
    // One channel is enough here, since a white panel would give a red of 255.
    EXPECT_LT(outside.r, 100);
}

TEST(UIScreenshotTest, CapturesAtAnotherSizeScaleTheUI) {
    Screen::SetResolution(640, 1136);
    ASSERT_TRUE(ViewAssets::Register("RedBox", R"({
        "components": [ { "type": "Canvas" }, { "type": "CanvasScaler", "fields": { "referenceResolution": [640, 1136] } } ],
        "children": [
          { "name": "Back", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            "components": [ { "type": "Image", "fields": { "color": [0, 0, 1, 1] } } ] },
          { "name": "Box", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100], "anchoredPosition": [50, 50] },
            "components": [ { "type": "Image", "fields": { "color": [1, 0, 0, 1] } } ] } ]
    })"));
    ASSERT_NE(ViewAssets::Instantiate("RedBox"), nullptr);
    // Half of the reference in both directions makes the canvas scale 0.5, so the box that spans
    // 50..150 is drawn at 25..75.
    auto img = Graphics::Capture(320, 568);  // half the reference size
    ASSERT_NE(img, nullptr);
    // (50, 50) from the lower left is the centre of the scaled box. (100, 100) would lie inside
    // the box if it were drawn unscaled, so blue there proves the scaling.
    EXPECT_TRUE(Close(img->GetPixel(50, 568 - 50), {255, 0, 0, 255}));
    EXPECT_TRUE(Close(img->GetPixel(100, 568 - 100), {0, 0, 255, 255}));
    EXPECT_EQ(Screen::width(), 640);  // the capture puts the screen back
}

TEST(UIScreenshotTest, ATurnedPictureIsDrawnTurned) {
    Screen::SetResolution(640, 1136);
    ASSERT_TRUE(ViewAssets::Register("TurnedBar", R"({
        "components": [ { "type": "Canvas" }, { "type": "CanvasScaler", "fields": { "referenceResolution": [640, 1136] } } ],
        "children": [
          { "name": "Back", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            "components": [ { "type": "Image", "fields": { "color": [0, 0, 0, 1] } } ] },
          { "name": "Bar", "rect": { "sizeDelta": [300, 40] }, "rotation": 90,
            "components": [ { "type": "Image", "fields": { "sprite": "ui/bar_fill_green" } } ] } ]
    })"));
    ASSERT_NE(ViewAssets::Instantiate("TurnedBar"), nullptr);
    auto img = Graphics::Capture(640, 1136);
    ASSERT_NE(img, nullptr);
    // Upright now: drawn above and below the middle, not beside it.
    const Color32 above = img->GetPixel(320, 568 - 100), beside = img->GetPixel(320 + 100, 568);
    // The 300 x 40 bar reaches 150 px above and below the middle once turned, but only 20 px to
    // each side. A sample 100 px away therefore hits it above and misses it beside; unturned, the
    // two would swap.
    EXPECT_GT(above.g, 100);
    EXPECT_LT(beside.g, 30);
}

TEST(UIScreenshotTest, WindowPointerEventsReachTheUI) {
    Screen::SetResolution(640, 1136);
    GameObject* root = ViewAssets::Instantiate("UISample");
    auto* ok = root->GetComponent<UIView>()->Find<Button>("BtnOk");
    ASSERT_NE(ok, nullptr);
    int clicks = 0;
    ok->onClick.AddListener([&] { ++clicks; });
    // Brings the layout up to date first, so the centre read next is where the button really is.
    Canvas::ForceUpdateCanvases();
    Vector2 at = RectTransform::Of(ok)->worldRect().center();
    // A click needs a press and a release on the same button. No frame is stepped before the
    // check, so both events have to be handled within Inject.
    PointerInput::Inject({PointerEvent::Type::Down, 0, at});
    PointerInput::Inject({PointerEvent::Type::Up, 0, at});
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace bagfire::platform::ui

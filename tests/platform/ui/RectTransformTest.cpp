/*
 * Places rectangles through anchors, pivots, offsets and parents, then compares the resulting
 * world rectangles with values worked out by hand. World rectangles are in screen pixels with the
 * origin at the lower left, while a local rect is measured from its own pivot. Canvas scale and
 * screen size feed into every result, and the screen size is static state that the fixture resets
 * before each test. The later tests query first and change something afterwards, since a result
 * kept from the first query must not survive the change.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/ui/Canvas.h"


namespace bagfire::platform::ui {
namespace {

using namespace test;

class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetResolution(640, 1136); }
};

// One placement and its outcome. Anchors are fractions of the parent, the pivot is a fraction of
// the rectangle itself, and sizeDelta is added to the distance between the anchors.
struct AnchorCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expected;  // world rect on a 640 x 1136 canvas at scale 1
};

// With both anchors at one point, sizeDelta is the size itself: the upper right case gives x = 640
// - 5 - 100 = 535 and y = 1136 - 5 - 50 = 1081. With anchors apart it is a difference: stretching
// with -20 gives a width of 640 - 20 = 620, and the centred pivot splits the margin into 10 on
// either side.
TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    const AnchorCase cases[] = {
        {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {270, 543, 100, 50}},
        {"lower left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 100, 50}},
        {"upper right, pivot at top right", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-5, -5}, {535, 1081, 100, 50}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {10, 20, 620, 1096}},
        {"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {0, 0}, {0, 1036, 640, 100}},
    };
    GameObject* canvas = MakeCanvas();
    for (const auto& c : cases) {
        GameObject* go = GameObject::Create(c.what, canvas);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        Rect r = rt->worldRect();
        EXPECT_TRUE(Near(r, c.expected)) << c.what << ": got " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
}

// Each offset is the distance of a corner from its own anchor, so the width is 640 - 10 - 30 = 600
// and the height 1136 - 20 - 40 = 1076. sizeDelta is offsetMax minus offsetMin: (-30 - 10, -40 -
// 20) = (-40, -60).
TEST_F(RectTransformTest, OffsetsAreTheCornersRelativeToTheAnchors) {
    GameObject* canvas = MakeCanvas();
    GameObject* go = GameObject::Create("Panel", canvas);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Stretch();
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_TRUE(Near(rt->worldRect(), {10, 20, 600, 1076}));
    EXPECT_EQ(rt->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (Vector2{-30, -40}));
    EXPECT_EQ(rt->sizeDelta(), (Vector2{-40, -60}));
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentResizesOrTheScreenChanges) {
    GameObject* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas, "Panel", {320, 568}, {200, 200});
    GameObject* child = GameObject::Create("Corner", panel->gameObject());
    auto* crt = child->AddComponent<RectTransform>();
    // Anchor and pivot both at the upper right keep the child's corner on the panel's corner. That
    // is (420, 668) at first, and (470, 718) once the panel is 300 wide and high.
    crt->SetAnchors({1, 1}, {1, 1});
    crt->SetPivot({1, 1});
    crt->SetSizeDelta({20, 20});
    EXPECT_TRUE(Near(crt->worldRect(), {400, 648, 20, 20}));
    panel->SetSizeDelta({300, 300});
    EXPECT_TRUE(Near(crt->worldRect(), {450, 698, 20, 20}));

    // A stretched panel tracks the screen.
    GameObject* full = GameObject::Create("Full", canvas);
    auto* frt = full->AddComponent<RectTransform>();
    frt->Stretch();
    Screen::SetResolution(1280, 720);
    EXPECT_TRUE(Near(frt->worldRect(), {0, 0, 1280, 720}));
}

TEST_F(RectTransformTest, CanvasScalerScalesTheWholeTree) {
    Screen::SetResolution(1280, 2272);  // twice the reference
    GameObject* canvas = MakeCanvas();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({640, 1136});
    scaler->SetMatchWidthOrHeight(0);
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 2.0f);
    RectTransform* box = MakeRect(canvas, "Box", {320, 568}, {100, 100});
    // Authored in reference pixels, found at twice the size on screen.
    EXPECT_TRUE(Near(box->worldRect(), {540, 1036, 200, 200}));
    // The canvas's own rect stays in reference units around its centre; the factor of 2 shows up
    // only in world rectangles.
    EXPECT_TRUE(Near(RectTransform::Of(canvas)->rect(), {-320, -568, 640, 1136}));
}

// The ratios are blended as exponents of two: 2 for the width and 1 for the height give 2^(0.5 * 1
// + 0.5 * 0) = 1.414, where a plain average would give 1.5. A match of 1 uses the height alone.
TEST_F(RectTransformTest, MatchBlendsWidthAndHeightLogarithmically) {
    Screen::SetResolution(1280, 1136);  // 2x wide, 1x high
    GameObject* canvas = MakeCanvas();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->SetMatchWidthOrHeight(0.5f);
    EXPECT_NEAR(scaler->ComputeScaleFactor(), std::sqrt(2.0f), 1e-4f);
    scaler->SetMatchWidthOrHeight(1);
    EXPECT_NEAR(scaler->ComputeScaleFactor(), 1.0f, 1e-5f);
}

// Writing the transform's position bypasses the anchored position, which must then be derived back
// from it. The pivot is at the centre, so the 50 x 50 rectangle starts 25 below and to the left of
// (300, 400).
TEST_F(RectTransformTest, MovingTheTransformDirectlyIsTakenAsTheNewAnchoredPosition) {
    GameObject* canvas = MakeCanvas();
    RectTransform* piece = MakeRect(canvas, "Piece", {100, 100}, {50, 50});
    piece->transform()->SetPosition({300, 400, 0});  // following a finger
    EXPECT_EQ(piece->anchoredPosition(), (Vector2{300, 400}));
    EXPECT_TRUE(Near(piece->worldRect(), {275, 375, 50, 50}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPositionWhenAsked) {
    GameObject* canvas = MakeCanvas();
    RectTransform* a = MakeRect(canvas, "A", {100, 100}, {100, 100});
    RectTransform* b = MakeRect(canvas, "B", {400, 400}, {100, 100});
    RectTransform* piece = MakeRect(a->gameObject(), "Piece", {50, 50}, {20, 20});  // centred in A
    Rect before = piece->worldRect();
    // The piece sits at (100, 100) on screen and B's lower left corner is at (350, 350), so
    // staying in place needs an anchored position of 100 - 350 = -250 on both axes.
    piece->transform()->SetParent(b->transform(), true);
    EXPECT_TRUE(Near(piece->worldRect(), before));
    EXPECT_EQ(piece->anchoredPosition(), (Vector2{-250, -250}));

    // Without keeping the world position the anchored position stays.
    piece->transform()->SetParent(a->transform(), false);
    EXPECT_EQ(piece->anchoredPosition(), (Vector2{-250, -250}));
}

// The point has to be taken into the bar's local space. Unrotated, the bar covers 220 to 420
// across; turned by 90 degrees it covers 310 to 330 across and 468 to 668 up; at half width it
// covers 270 to 370 across.
TEST_F(RectTransformTest, ContainsScreenPointRespectsScaleAndRotation) {
    GameObject* canvas = MakeCanvas();
    RectTransform* bar = MakeRect(canvas, "Bar", {320, 568}, {200, 20});
    EXPECT_TRUE(bar->ContainsScreenPoint({410, 568}));
    bar->transform()->SetLocalRotation(90);
    EXPECT_FALSE(bar->ContainsScreenPoint({410, 568}));
    EXPECT_TRUE(bar->ContainsScreenPoint({320, 660}));
    // The rotation is taken back first, so that the next checks depend on the scale alone.
    bar->transform()->SetLocalRotation(0);
    bar->transform()->SetLocalScale({0.5f, 1, 1});
    EXPECT_FALSE(bar->ContainsScreenPoint({410, 568}));
    EXPECT_TRUE(bar->ContainsScreenPoint({360, 568}));
}

// A zero scale on either axis has no inverse, so no screen point can be mapped back into the
// rectangle. The child inherits the collapsed scale and must miss as well.
TEST_F(RectTransformTest, ARectangleScaledToNothingCoversNoPoint) {
    GameObject* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas, "Panel", {320, 568}, {200, 200});
    RectTransform* button = MakeRect(panel->gameObject(), "Button", {100, 100}, {60, 60});
    for (Vector3 scale : {Vector3{0, 0, 1}, Vector3{0, 1, 1}, Vector3{1, 0, 1}}) {
        panel->transform()->SetLocalScale(scale);
        // Not its own point, nor one far away, nor its child's.
        EXPECT_FALSE(panel->ContainsScreenPoint({320, 568}));
        EXPECT_FALSE(panel->ContainsScreenPoint({20, 1000}));
        EXPECT_FALSE(button->ContainsScreenPoint({600, 100}));
    }
    // Restoring the scale brings the hits back, so the collapsed state leaves nothing behind.
    panel->transform()->SetLocalScale({1, 1, 1});
    EXPECT_TRUE(panel->ContainsScreenPoint({320, 568}));
}

TEST_F(RectTransformTest, InsetFromParentEdge) {
    GameObject* canvas = MakeCanvas();
    GameObject* go = GameObject::Create("Row", canvas);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 40);
    // Each call settles one axis and leaves the other alone, so the top inset from the call before
    // still holds. The lower edge is at 1136 - 10 - 40 = 1086.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 100);
    EXPECT_TRUE(Near(rt->worldRect(), {20, 1136 - 50, 100, 40}));
}

// Rectangles and scales are worked out from lookups kept between queries; each change
// below comes after a query, so a kept answer that missed it would show.
struct AfterQueryCase {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing: what they change is
    // passed in or static.
    void (*change)(GameObject* canvas, RectTransform* small, RectTransform* large, RectTransform* item);
    Rect expected;  // the item's world rect afterwards
};

// The item fills Small, whose centre starts at (640 - 480, 1136 - 976) = (160, 160). On the
// doubled screen the centre moves to (800, 1296), so the item starts at (750, 1246). The added
// scaler gives the canvas those same doubled units at a scale of 0.5, which halves everything to
// (375, 623) and 50 x 50. As a root canvas, Small takes the whole screen and the item with it.
TEST_F(RectTransformTest, ChangesAfterAQueryReachTheRectanglesBelow) {
    const AfterQueryCase cases[] = {
        {"moved to a larger parent",
         [](GameObject*, RectTransform*, RectTransform* large, RectTransform* item) {
             item->transform()->SetParent(large->transform(), false);
         },
         {300, 300, 200, 200}},
        {"the screen resized",
         [](GameObject*, RectTransform*, RectTransform*, RectTransform*) { Screen::SetResolution(1280, 2272); },
         {750, 1246, 100, 100}},
        {"a scaler at half the screen added",
         [](GameObject* canvas, RectTransform*, RectTransform*, RectTransform*) {
             canvas->AddComponent<CanvasScaler>()->SetReferenceResolution({1280, 2272});
         },
         {375, 623, 50, 50}},
        {"the parent made a root canvas of its own",
         [](GameObject*, RectTransform* small, RectTransform*, RectTransform*) {
             small->transform()->SetParent(nullptr, false);
             small->gameObject()->AddComponent<Canvas>();
         },
         {0, 0, 640, 1136}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* canvas = MakeCanvas();
        // Hung from the canvas's upper right corner, so that it moves with the canvas's size.
        RectTransform* small = MakeRect(canvas, "Small", {160, 160}, {100, 100});
        small->SetAnchors({1, 1}, {1, 1});
        small->SetAnchoredPosition({-480, -976});
        RectTransform* large = MakeRect(canvas, "Large", {400, 400}, {200, 200});
        GameObject* go = GameObject::Create("Item", small->gameObject());
        auto* item = go->AddComponent<RectTransform>();
        item->Stretch();
        // These checks are also the first query, the one that fills the kept lookups. Without them
        // the change would meet nothing stale and the case would prove little.
        ASSERT_TRUE(Near(item->worldRect(), {110, 110, 100, 100}));
        ASSERT_TRUE(Near(item->rect(), {-50, -50, 100, 100}));
        c.change(canvas, small, large, item);
        const Rect r = item->worldRect();
        EXPECT_TRUE(Near(r, c.expected)) << "got " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        // The last case detaches Small from the canvas, so destroying the canvas would not take it
        // along.
        if (!small->transform()->parent()) Object::DestroyImmediate(small->gameObject());
        Object::DestroyImmediate(canvas);
        // SetUp runs once per test and not per case, so the loop puts the resolution back itself.
        Screen::SetResolution(640, 1136);
    }
}

// Each setter is followed by a query, so every step has to drop the factor kept from the one
// before. At 1280 x 1136 against 320 x 568 the width ratio is 4 and the height ratio 2: matching
// the width gives 4, matching the height gives 2, and Shrink takes the larger, 4.
TEST_F(RectTransformTest, TheScaleFollowsTheScalerSettingsAndTheScreenAfterAQuery) {
    GameObject* canvas = MakeCanvas();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    Canvas* c = canvas->GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(c->scaleFactor(), 1.0f);
    scaler->SetReferenceResolution({320, 568});
    EXPECT_FLOAT_EQ(c->scaleFactor(), 2.0f);
    Screen::SetResolution(1280, 1136);
    EXPECT_FLOAT_EQ(c->scaleFactor(), 4.0f);
    scaler->SetMatchWidthOrHeight(1);
    EXPECT_FLOAT_EQ(c->scaleFactor(), 2.0f);
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Shrink);
    EXPECT_FLOAT_EQ(c->scaleFactor(), 4.0f);
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(3);
    EXPECT_FLOAT_EQ(c->scaleFactor(), 3.0f);
    scaler->SetEnabled(false);
    EXPECT_FLOAT_EQ(c->scaleFactor(), 1.0f);
    // Enabled again before it is destroyed, so that the return to 1 comes from the destruction and
    // not from the earlier disabling.
    scaler->SetEnabled(true);
    Object::DestroyImmediate(scaler);
    EXPECT_FLOAT_EQ(c->scaleFactor(), 1.0f);
    EXPECT_TRUE(Near(RectTransform::Of(canvas)->rect(), {-640, -568, 1280, 1136}));
}

} // namespace
} // namespace bagfire::platform::ui

/*
 * Builds small canvas trees and asks the event system what lies under a screen point, which pins
 * down the order in which UI objects take a touch. The tests change one property of an object,
 * sort order, blocking, activity or group, and query again, so the answer has to follow live
 * state. Positions are in screen pixels, and a child's position counts from its parent's lower
 * left corner.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"


namespace bagfire::platform::ui {
namespace {

using namespace test;

class RaycastTest : public ::testing::Test {
protected:
    // The resolution is static state, so it is set anew for each test. 640 x 1136 puts the middle
    // of the screen at (320, 568), the point most of these queries use.
    void SetUp() override { Screen::SetResolution(640, 1136); }
    // Names the topmost hit. A miss comes back as a null object and becomes a fixed text, so a
    // failed expectation prints a readable name instead of dereferencing null.
    static std::string Top(Vector2 p) {
        GameObject* go = EventSystem::Raycast(p);
        return go ? go->name() : "(nothing)";
    }
};

TEST_F(RaycastTest, LaterSiblingsAreOnTopAndAllHitsComeTopFirst) {
    GameObject* canvas = MakeCanvas();
    Image* back = MakeImage(canvas, "Back", {320, 568}, {400, 400});
    // Back's lower left corner is at (120, 368), so (200, 200) inside it is again the screen's
    // middle and all three images overlap there.
    MakeImage(back->gameObject(), "BackChild", {200, 200}, {50, 50});
    MakeImage(canvas, "Front", {320, 568}, {100, 100});
    EXPECT_EQ(Top({320, 568}), "Front");
    auto hits = EventSystem::RaycastAll({320, 568});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[1].gameObject->name(), "BackChild");
    EXPECT_EQ(hits[2].gameObject->name(), "Back");
    EXPECT_GT(hits[0].depth, hits[1].depth);
    // Inside Back, which spans 120 to 520 across and 368 to 768 up, but outside both smaller
    // images.
    EXPECT_EQ(Top({200, 400}), "Back");
    EXPECT_EQ(Top({10, 10}), "(nothing)");
}

TEST_F(RaycastTest, CanvasesStackBySortingOrderThenByAge) {
    // The higher order is created first, so creation order alone would give the wrong winner.
    GameObject* high = MakeCanvas("High", 5);
    GameObject* low = MakeCanvas("Low", 1);
    MakeImage(low, "LowImage", {320, 568}, {100, 100});
    MakeImage(high, "HighImage", {320, 568}, {100, 100});
    EXPECT_EQ(Top({320, 568}), "HighImage");
    low->GetComponent<Canvas>()->sortingOrder = 9;
    EXPECT_EQ(Top({320, 568}), "LowImage");
    // Equal orders: the canvas enabled last is on top.
    GameObject* later = MakeCanvas("Later", 9);
    MakeImage(later, "LaterImage", {320, 568}, {100, 100});
    EXPECT_EQ(Top({320, 568}), "LaterImage");
}

TEST_F(RaycastTest, NestedCanvasWithOverrideSortingFormsItsOwnLayer) {
    GameObject* root = MakeCanvas("Root", 0);
    RectTransform* popup = MakeRect(root, "Popup", {320, 568}, {200, 200});
    auto* c = popup->gameObject()->AddComponent<Canvas>();
    c->overrideSorting = true;
    c->sortingOrder = 10;
    MakeImage(popup->gameObject(), "PopupImage", {100, 100}, {200, 200});
    MakeImage(root, "Sibling", {320, 568}, {200, 200});  // later sibling, but on the base layer
    MakeImage(MakeCanvas("Other", 5), "OtherImage", {320, 568}, {200, 200});
    EXPECT_EQ(Top({320, 568}), "PopupImage");
    // Without the override the popup's own order of 10 no longer counts. It sorts with Root at 0,
    // below Other at 5.
    c->overrideSorting = false;
    EXPECT_EQ(Top({320, 568}), "OtherImage");
}

// Four separate ways to let a touch through. Each one is undone before the next, so that only the
// setting under test can explain the hit on Under.
TEST_F(RaycastTest, TouchesPassThroughWhatDoesNotBlock) {
    GameObject* canvas = MakeCanvas();
    MakeImage(canvas, "Under", {320, 568}, {300, 300});
    Image* cover = MakeImage(canvas, "Cover", {320, 568}, {300, 300});
    EXPECT_EQ(Top({320, 568}), "Cover");

    cover->raycastTarget = false;
    EXPECT_EQ(Top({320, 568}), "Under");
    cover->raycastTarget = true;

    auto* group = cover->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(Top({320, 568}), "Under");
    group->blocksRaycasts = true;

    cover->gameObject()->SetActive(false);
    EXPECT_EQ(Top({320, 568}), "Under");
    cover->gameObject()->SetActive(true);

    cover->SetEnabled(false);
    EXPECT_EQ(Top({320, 568}), "Under");
}

TEST_F(RaycastTest, CanvasGroupsApplyToTheirSubtreeUnlessIgnored) {
    GameObject* canvas = MakeCanvas();
    MakeImage(canvas, "Under", {320, 568}, {300, 300});
    RectTransform* panel = MakeRect(canvas, "Panel", {320, 568}, {300, 300});
    panel->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Image* child = MakeImage(panel->gameObject(), "Child", {150, 150}, {100, 100});
    EXPECT_EQ(Top({320, 568}), "Under");
    auto* own = child->gameObject()->AddComponent<CanvasGroup>();
    // The child stops listening to the panel's group, and its own group blocks by default, so it
    // takes hits again.
    own->ignoreParentGroups = true;
    EXPECT_EQ(Top({320, 568}), "Child");
    // Alpha multiplies down the tree the same way.
    panel->gameObject()->GetComponent<CanvasGroup>()->alpha = 0.5f;
    // The panel's group has to count again for the product: 0.5 * 0.5 = 0.25.
    own->ignoreParentGroups = false;
    own->alpha = 0.5f;
    EXPECT_FLOAT_EQ(child->drawColor().a, 0.25f);
}

TEST_F(RaycastTest, MasksClipHitsToTheViewport) {
    GameObject* canvas = MakeCanvas();
    RectTransform* viewport = MakeRect(canvas, "Viewport", {320, 568}, {200, 200});
    viewport->gameObject()->AddComponent<RectMask2D>();
    // The viewport spans 468 to 668 vertically and the row 418 to 518. A touch at 480 is in both,
    // while 440 is in the row but cut off by the mask.
    MakeImage(viewport->gameObject(), "Row", {100, 0}, {200, 100});  // half of it below the viewport
    EXPECT_EQ(Top({320, 480}), "Row");
    EXPECT_EQ(Top({320, 440}), "(nothing)");
}

TEST_F(RaycastTest, TextsTakeHitsToo) {
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas, "Label", {320, 568}, {100, 40});
    rt->gameObject()->AddComponent<Text>()->SetText("Hi");
    EXPECT_EQ(Top({320, 568}), "Label");
}

} // namespace
} // namespace bagfire::platform::ui

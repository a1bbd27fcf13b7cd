/*
 * Checks that layouts and raycasts which reuse earlier results still answer correctly after a
 * change. Two tests walk through tables of changes: each builds a new scene, lets the results be
 * worked out once, makes one change and compares the answer with a full layout or a known hit.
 * That first pass is essential, since without it there would be no old result to go stale. The
 * other tests count layout passes when nothing changed and check that texts are measured again
 * when the inline icons change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

// The layout, the rectangles and the draw order are kept between frames and worked
// out again only when something they depend on changes. Each case below changes one
// such thing after everything was worked out, and checks that the kept answer follows.

namespace bagfire::platform::ui {
namespace {

using namespace test;

// Plain pointers into one scene. Everything hangs below the canvas, so destroying the canvas
// removes it all and none of the pointers may be used afterwards.
struct Column {
    GameObject* canvas = nullptr;
    RectTransform* panel = nullptr;
    VerticalLayoutGroup* group = nullptr;
    std::vector<RectTransform*> kids;
    Text* label = nullptr;  // a text sized by the column, the last child
};

// A 200 x 400 column of three 100 x 40 boxes and a text, 10 apart, from its upper left corner (220, 700).
Column MakeColumn() {
    Column c;
    c.canvas = MakeCanvas();
    c.panel = MakeRect(c.canvas, "Panel", {320, 500}, {200, 400});
    c.group = c.panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    c.group->spacing = 10;
    // The group places its children but leaves their sizes alone, so a child's own size is one of
    // the things the layout depends on.
    c.group->childControlHeight = c.group->childControlWidth = false;
    c.group->childForceExpandHeight = c.group->childForceExpandWidth = false;
    for (int i = 0; i < 3; ++i) c.kids.push_back(MakeRect(c.panel->gameObject(), "Box" + std::to_string(i), {0, 0}, {100, 40}));
    RectTransform* lt = MakeRect(c.panel->gameObject(), "Label", {0, 0}, {100, 20});
    c.label = lt->gameObject()->AddComponent<Text>();
    c.label->fontSize = 20;
    c.label->SetText("one line");
    // Only the height follows the text. The width stays at 100, so a longer text wraps and makes
    // the label taller.
    auto* fit = lt->gameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    c.kids.push_back(lt);
    return c;
}

// Walks the panel's present children and not the kids list, so it includes added children, omits
// those moved elsewhere and follows the current order. Inactive children are included too.
std::vector<Rect> WorldRects(const Column& c) {
    std::vector<Rect> out;
    for (Transform* t : c.panel->transform()->children())
        if (auto* rt = RectTransform::Of(t->gameObject())) out.push_back(rt->worldRect());
    return out;
}

struct LayoutChange {
    const char* what;
    std::function<void(Column&)> change;
};

TEST(LayoutKeptStateTest, TheFramesLayoutFollowsEveryChangeItDependsOn) {
    const LayoutChange cases[] = {
        {"a child moved to the front", [](Column& c) { c.kids[2]->transform()->SetAsFirstSibling(); }},
        {"a child switched off", [](Column& c) { c.kids[0]->gameObject()->SetActive(false); }},
        {"a child to be destroyed this frame", [](Column& c) { Object::Destroy(c.kids[1]->gameObject()); }},
        {"a child added", [](Column& c) { MakeRect(c.panel->gameObject(), "New", {0, 0}, {100, 60}); }},
        {"a child taken to another parent", [](Column& c) { c.kids[0]->transform()->SetParent(c.canvas->transform()); }},
        {"a child resized", [](Column& c) { c.kids[1]->SetSizeDelta({100, 90}); }},
        {"a child moved by other code", [](Column& c) { c.kids[1]->transform()->SetPosition({5, 5, 0}); }},
        {"a child left out by a layout element",
         [](Column& c) { c.kids[0]->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true; }},
        {"a layout element's field written",
         [](Column& c) {
             // The element is added and laid out first, so that writing the flag is the only thing
             // left to notice.
             auto* e = c.kids[0]->gameObject()->AddComponent<LayoutElement>();
             LayoutRebuilder::RebuildAll();
             e->ignoreLayout = true;
         }},
        {"the group's spacing written", [](Column& c) { c.group->spacing = 25; }},
        {"the group's alignment written", [](Column& c) { c.group->childAlignment = TextAnchor::LowerRight; }},
        {"the group switched off", [](Column& c) { c.group->SetEnabled(false); }},
        {"the panel resized", [](Column& c) { c.panel->SetSizeDelta({300, 500}); }},
        {"the label's text grown to two lines", [](Column& c) { c.label->SetText("one line\nand two"); }},
        {"the label's font size written", [](Column& c) { c.label->fontSize = 40; }},
        {"the screen resized", [](Column& c) {
             // Stretched anchors tie the panel's size to the canvas. Laying that out first leaves
             // the new screen size as the only change.
             c.panel->SetAnchors({0, 0}, {1, 1});
             LayoutRebuilder::RebuildAll();
             Screen::SetResolution(800, 1136);
         }},
        {"a scaler added to the canvas", [](Column& c) {
             // The same preparation as for the resized screen, so that the scaler's effect on the
             // canvas has to reach the children through the panel.
             c.panel->SetAnchors({0, 0}, {1, 1});
             LayoutRebuilder::RebuildAll();
             c.canvas->AddComponent<CanvasScaler>()->SetReferenceResolution({320, 568});
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // An earlier case may have left the screen 800 wide.
        Screen::SetResolution(640, 1136);
        Column c = MakeColumn();
        LayoutRebuilder::RebuildAll();
        // The column's top is at 700 and the box is 40 high, so its lower edge is at 660. This
        // also proves that a layout ran before the change is made.
        ASSERT_TRUE(Near(c.kids[0]->worldRect(), {220, 660, 100, 40}));

        k.change(c);
        // Two frames: a pass whose fitters resize what their groups placed is run again.
        LayoutRebuilder::RebuildAll();
        LayoutRebuilder::RebuildAll();
        // Has to be read before the forced layout below, which would repair a stale position and
        // hide the fault.
        const std::vector<Rect> kept = WorldRects(c);
        // A pass over everything gives the same.
        LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(c.canvas));
        const std::vector<Rect> fresh = WorldRects(c);
        // The loop indexes both lists with one counter, so a difference in length must stop the
        // test here.
        ASSERT_EQ(kept.size(), fresh.size());
        for (size_t i = 0; i < kept.size(); ++i)
            EXPECT_TRUE(Near(kept[i], fresh[i])) << "child " << i << " at " << kept[i].x << "," << kept[i].y << " "
                                                 << kept[i].width << "x" << kept[i].height << ", laid out afresh "
                                                 << fresh[i].x << "," << fresh[i].y;
        // Removes this case's scene at once, so that it takes no part in the next case's layouts.
        Object::DestroyImmediate(c.canvas);
    }
    Screen::SetResolution(640, 1136);
}

TEST(LayoutKeptStateTest, AFrameWithoutChangesLaysNothingOutAndWritesOfTheSameValueAreFree) {
    Screen::SetResolution(640, 1136);
    Column c = MakeColumn();
    // A second column that nobody touches, present while the passes are counted.
    Column other = MakeColumn();
    // A pass that moved something is followed by one that finds nothing left to move.
    for (int i = 0; i < 3; ++i) LayoutRebuilder::RebuildAll();
    const uint64_t before = LayoutRebuilder::passCount();
    // The pass count shows whether a layout ran. This clock also shows a transform written outside
    // of one.
    const uint64_t transforms = Transform::Clock();
    for (int frame = 0; frame < 3; ++frame) {
        // Every write in this loop repeats the value already there, and the raycast only reads.
        // None of them may mark anything as changed.
        c.label->SetText("one line");
        c.kids[0]->SetSizeDelta({100, 40});
        c.kids[0]->SetAnchoredPosition(c.kids[0]->anchoredPosition());
        EventSystem::RaycastAll({320, 600});
        LayoutRebuilder::RebuildAll();
    }
    EXPECT_EQ(LayoutRebuilder::passCount(), before);
    EXPECT_EQ(Transform::Clock(), transforms) << "a Transform was written with the value it had";

    // One change lays out its own column only, and settles: the group places the grown
    // label, its fitter resizes it, the group places it again, and a last pass finds it still.
    c.label->SetText("longer\ntext");
    // Four rounds, one more than the three passes allowed below, so the column has time to settle.
    for (int i = 0; i < 4; ++i) LayoutRebuilder::RebuildAll();
    const uint64_t passes = LayoutRebuilder::passCount() - before;
    // Guards the upper limit, which would also hold if the new text had been missed and nothing
    // laid out.
    EXPECT_GE(passes, 1u);
    EXPECT_LE(passes, 3u);
    // One more round must add no pass, which shows that the layout has come to rest.
    LayoutRebuilder::RebuildAll();
    EXPECT_EQ(LayoutRebuilder::passCount() - before, passes);
    Object::DestroyImmediate(c.canvas);
    Object::DestroyImmediate(other.canvas);
}

// Inline icons take other room than their brackets: a text measured before is measured again.
TEST(LayoutKeptStateTest, TextsAreMeasuredAgainWhenTheInlineIconsChange) {
    Screen::SetResolution(640, 1136);
    Column c = MakeColumn();
    c.label->SetText("[0][0][0][0][0][0][0][0]");  // 24 narrow glyphs: three lines of a 100 wide box
    for (int i = 0; i < 3; ++i) LayoutRebuilder::RebuildAll();
    RectTransform* label = RectTransform::Of(c.label);
    EXPECT_FLOAT_EQ(label->rect().height, 3 * c.label->lineHeight());
    // The label's string stays the same and only the icon list changes, so a measurement kept by
    // text alone would be out of date.
    RichText::SetInlineIcons({"ui/icon"});  // now eight wide icons: two lines
    for (int i = 0; i < 3; ++i) LayoutRebuilder::RebuildAll();
    EXPECT_FLOAT_EQ(label->rect().height, 2 * c.label->lineHeight());
    // The icon list is set through a static call and not on the label, so it is emptied here for
    // the tests that follow.
    RichText::SetInlineIcons({});
    Object::DestroyImmediate(c.canvas);
}

// A change to a scene of two canvases and the object that a raycast should then find on top.
struct HitChange {
    const char* what;
    std::function<void(GameObject* lower, GameObject* upper, Image* back, Image* front)> change;
    const char* expected;  // the top object hit afterwards ("" for none)
};

TEST(LayoutKeptStateTest, TheKeptDrawOrderFollowsWhatRaycastsDependOn) {
    // The canvas order counts before the order of siblings. Giving the lower canvas order 5 lifts
    // it above the upper one with 1, and moving the front image into the lower canvas puts it
    // below "Back". Moved to x = 600 the front image spans 550 to 650 and no longer covers the
    // tested point.
    const HitChange cases[] = {
        {"nothing changed", [](GameObject*, GameObject*, Image*, Image*) {}, "Front"},
        {"the front one moved behind",
         [](GameObject*, GameObject*, Image*, Image* front) { front->transform()->SetAsFirstSibling(); }, "Back"},
        {"the front one switched off",
         [](GameObject*, GameObject*, Image*, Image* front) { front->gameObject()->SetActive(false); }, "Back"},
        {"the front one's graphic disabled",
         [](GameObject*, GameObject*, Image*, Image* front) { front->SetEnabled(false); }, "Back"},
        {"the front one to be destroyed this frame",
         [](GameObject*, GameObject*, Image*, Image* front) { Object::Destroy(front->gameObject()); }, "Back"},
        {"the front one no raycast target",
         [](GameObject*, GameObject*, Image*, Image* front) { front->raycastTarget = false; }, "Back"},
        {"the lower canvas sorted above",
         [](GameObject* lower, GameObject*, Image*, Image*) { lower->GetComponent<Canvas>()->sortingOrder = 5; },
         "Lower"},
        {"the upper canvas switched off",
         [](GameObject*, GameObject* upper, Image*, Image*) { upper->SetActive(false); }, "Lower"},
        {"the front one taken into the lower canvas",
         [](GameObject* lower, GameObject*, Image*, Image* front) { front->transform()->SetParent(lower->transform()); },
         "Back"},
        {"the front one moved away",
         [](GameObject*, GameObject*, Image*, Image* front) { RectTransform::Of(front)->SetAnchoredPosition({600, 50}); },
         "Back"},
        {"a new image on top",
         [](GameObject*, GameObject* upper, Image*, Image*) { MakeImage(upper, "Newest", {100, 100}, {50, 50}); }, "Newest"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Screen::SetResolution(640, 1136);
        GameObject* lower = MakeCanvas("LowerCanvas", 0);
        // The three images share the centre (100, 100), so taking one away uncovers the next:
        // first "Front", then "Back", then "Lower".
        MakeImage(lower, "Lower", {100, 100}, {200, 200});
        GameObject* upper = MakeCanvas("UpperCanvas", 1);
        Image* back = MakeImage(upper, "Back", {100, 100}, {150, 150});
        Image* front = MakeImage(upper, "Front", {100, 100}, {100, 100});
        // Besides checking the start, this first raycast has the draw order worked out, so the
        // change has a kept order to upset.
        ASSERT_EQ(EventSystem::Raycast({100, 100}), front->gameObject());

        k.change(lower, upper, back, front);
        // No frame or layout runs between the change and this call, so the raycast itself has to
        // notice the change, even for an object that is only due to be destroyed.
        GameObject* hit = EventSystem::Raycast({100, 100});
        EXPECT_EQ(hit ? hit->name() : std::string(), k.expected);
        // The canvases are separate roots, so both must go, or their images could be hit in the
        // next case.
        Object::DestroyImmediate(lower);
        Object::DestroyImmediate(upper);
    }
}

} // namespace
} // namespace bagfire::platform::ui

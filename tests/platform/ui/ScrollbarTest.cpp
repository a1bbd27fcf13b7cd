/*
 * Checks how a scrollbar turns its value and size into handle anchors, how pointer input and a
 * scroll view work with it, and how a slider shows its value through a fill. The tests build their
 * objects on a fresh canvas over a 640 x 1136 screen, act through setters or simulated pointer
 * events, and read values, anchors and content positions back. A change to the bar is expected in
 * the scroll view at once, while the way back is checked after a stepped frame.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ViewAssets.h"

namespace bagfire::platform::ui {
namespace {

using namespace test;

class ScrollbarTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Init({});
        Screen::SetResolution(640, 1136);
        canvas = MakeCanvas();
    }
    /// A vertical bar 20 x 200 over y 468..668 with a handle that fills its width.
    Scrollbar* MakeBar(Vector2 centre = {600, 568}) {
        RectTransform* rt = MakeRect(canvas, "Bar", centre, {20, 200});
        rt->gameObject()->AddComponent<Image>();
        GameObject* handleGo = GameObject::Create("Handle", rt->gameObject());
        auto* handle = handleGo->AddComponent<RectTransform>();
        // With a zero size delta the handle's rectangle is exactly the span of its anchors, so the
        // fractions the bar writes into them give the handle's place and length directly.
        handle->SetSizeDelta({0, 0});
        handleGo->AddComponent<Image>();
        auto* bar = rt->gameObject()->AddComponent<Scrollbar>();
        bar->direction = Scrollbar::Direction::BottomToTop;
        bar->SetHandleRect(handle);
        return bar;
    }
    GameObject* canvas = nullptr;
};

TEST_F(ScrollbarTest, ValueClampsSnapsToStepsAndPlacesTheHandle) {
    Scrollbar* bar = MakeBar();
    bar->SetSize(0.25f);
    std::vector<float> seen;
    bar->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    struct Case {
        int steps;
        float set, value, handleMin;
    } cases[] = {
        {0, 0.5f, 0.5f, 0.375f},   // the handle travels over the 75% it does not cover
        {0, 2.0f, 1.0f, 0.75f},
        {0, -1.0f, 0.0f, 0.0f},
        {5, 0.6f, 0.5f, 0.375f},   // five stops: 0, .25, .5, .75, 1
        {5, 0.9f, 1.0f, 0.75f},
    };
    // Stops lie at multiples of 1 / (steps - 1): with five steps 0.6 is 2.4 quarters and snaps to
    // 0.5, while 0.9 is 3.6 quarters and snaps to 1. The lower anchor is value * (1 - size), so
    // 0.5 * 0.75 = 0.375.
    for (const auto& c : cases) {
        bar->SetNumberOfSteps(c.steps);
        bar->SetValue(c.set);
        EXPECT_FLOAT_EQ(bar->value(), c.value) << c.steps << " " << c.set;
        EXPECT_FLOAT_EQ(bar->handleRect()->anchorMin().y, c.handleMin) << c.steps << " " << c.set;
        EXPECT_FLOAT_EQ(bar->handleRect()->anchorMax().y, c.handleMin + 0.25f);
    }
    // One call per case and no more. The switch to five steps happens while the value is 0, which
    // is already a stop, so it adds no call of its own.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 0.0f, 0.5f, 1.0f}));
    bar->SetValueWithoutNotify(0.25f);
    EXPECT_EQ(seen.size(), 5u);

    bar->direction = Scrollbar::Direction::TopToBottom;
    bar->SetNumberOfSteps(0);
    // The value drops from 0.25 to 0 after the direction has changed, so the handle is placed by
    // the new direction: at value 0 it covers anchors 0.75 to 1.
    bar->SetValue(0);
    EXPECT_FLOAT_EQ(bar->handleRect()->anchorMax().y, 1.0f) << "a top-to-bottom bar starts at the top";
}

TEST_F(ScrollbarTest, DraggingTheHandleKeepsItUnderTheFinger) {
    Scrollbar* bar = MakeBar();
    bar->SetSize(0.5f);  // handle 100 high, travel 100
    bar->SetValue(0);    // handle over y 468..568, centre 518
    // The grab offset has to survive the drag: 50 of the 100 units of travel give 0.5. A handle
    // that centred itself on the finger at 578 would start at 528 and give 0.6 instead.
    EventSystem::DragPath({600, 528}, {600, 578}, 5);  // grabbed 10 above its centre, moved 50 up
    EXPECT_NEAR(bar->value(), 0.5f, 1e-3f);
    // The handle now covers 518..618, so 660 misses it. Centred there it would start at 610, 142
    // units along a travel of 100, and the value is clamped to 1.
    EventSystem::Tap({600, 660});  // beside the handle: it jumps to centre there
    EXPECT_NEAR(bar->value(), 1.0f, 1e-3f);
}

TEST_F(ScrollbarTest, AScrollViewAndItsScrollbarFollowEachOther) {
    auto* view = MakeRect(canvas, "View", {320, 568}, {200, 200});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    auto* content = GameObject::Create("Content", view->gameObject())->AddComponent<RectTransform>();
    // Anchored and pivoted at the view's top edge, the content is 800 high, 600 more than the view
    // shows. Its anchored y runs from 0 at position 1 (the top) to 600 at position 0, so the
    // middle is 300.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 800});
    scroll->SetContent(content);
    Scrollbar* bar = MakeBar();
    scroll->SetVerticalScrollbar(bar);

    // "The scroll position of the rows" set through the bar moves the content.
    bar->SetValue(0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().y, 300.0f, 1e-2f);
    // Scrolling by code moves the bar by the next LateUpdate, with the handle sized to the view.
    scroll->SetVerticalNormalizedPosition(1.0f);
    Engine::StepFrames(1);
    EXPECT_NEAR(bar->value(), 1.0f, 1e-3f);
    // The view shows 200 of the content's 800 units, which gives the handle a quarter of the bar.
    EXPECT_NEAR(bar->size(), 0.25f, 1e-3f);

    // A view names its bar by path.
    auto asset = ViewAssets::Register("ScrollbarProbe", R"({
      "rect": { "sizeDelta": [200, 200] },
      "components": [ { "type": "ScrollRect", "fields": { "content": "Content", "verticalScrollbar": "Bar",
                                                             "horizontal": false } } ],
      "children": [
        { "name": "Content", "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 400] } },
        { "name": "Bar", "rect": { "sizeDelta": [20, 200] },
          "components": [ { "type": "Scrollbar", "fields": { "direction": "BottomToTop", "value": 1, "size": 0.5 } } ] } ] })");
    ASSERT_TRUE(asset);
    GameObject* go = asset->Instantiate(canvas->transform());
    auto* loaded = go->GetComponent<ScrollRect>();
    ASSERT_NE(loaded->verticalScrollbar(), nullptr);
    // The bar is loaded with value 1, so 0 is a real change and must reach the view through the
    // reference found by name.
    loaded->verticalScrollbar()->SetValue(0);
    EXPECT_NEAR(loaded->verticalNormalizedPosition(), 0.0f, 1e-3f);
    GameObject::Destroy(go);
    Engine::StepFrames(1);
}

TEST_F(ScrollbarTest, ASliderWithAFilledImageShowsItsValueByTheFill) {
    RectTransform* rt = MakeRect(canvas, "Bar", {320, 568}, {200, 20});
    GameObject* fillGo = GameObject::Create("Fill", rt->gameObject());
    auto* fillRt = fillGo->AddComponent<RectTransform>();
    fillRt->Stretch();
    auto* fill = fillGo->AddComponent<Image>();
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    slider->SetFillRect(fillRt);
    slider->SetMaxValue(100);
    slider->SetValue(25);
    // 25 of 100 goes into the fill amount, and the anchors stay at 0 and 1. Shrinking the
    // rectangle as well would apply the value twice.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(fillRt->anchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(fillRt->anchorMax().x, 1.0f) << "the filled image spans the track";
    slider->SetValue(100);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);

    // A plain fill rectangle still grows along the track.
    fill->type = Image::Type::Simple;
    // The image type was switched after the fill was attached, so the slider has to look at it
    // again when the value changes: 50 of 100 now moves the right anchor to 0.5.
    slider->SetValue(50);
    EXPECT_FLOAT_EQ(fillRt->anchorMax().x, 0.5f);
}

} // namespace
} // namespace bagfire::platform::ui

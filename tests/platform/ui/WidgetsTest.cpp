/*
 * Exercises toggles, a slider, a dropdown, a scroll view and the draw list on canvases built in
 * code. Widgets are placed by centre and size on a 640x1136 screen, so touch points and expected
 * rectangles can be worked out by hand. Pointer input goes through EventSystem, and listeners
 * collect the reported changes so that their order and number can be checked.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIDrawList.h"


namespace bagfire::platform::ui {
namespace {

using namespace test;

class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(640, 1136);
        canvas = MakeCanvas();
    }
    GameObject* canvas = nullptr;
};

TEST_F(WidgetsTest, ToggleGroupKeepsOneOnAndReportsChanges) {
    auto* groupGo = MakeRect(canvas, "Group", {320, 568}, {300, 100})->gameObject();
    auto* group = groupGo->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The centres fall at x 50, 150 and 250, which spreads three 80-wide toggles over the
        // 300-wide group.
        auto* t = MakeImage(groupGo, "T" + std::to_string(i), {50.0f + 100 * i, 50}, {80, 80})->gameObject()->AddComponent<Toggle>();
        t->SetGroup(group);
        // The index is captured by value because it changes with each pass of the loop; the list
        // is shared by reference.
        t->onValueChanged.AddListener([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    toggles[2]->SetIsOn(true);
    // Turning toggle 2 on reports the old toggle's "0-" before the new one's "2+".
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
    toggles[2]->SetIsOn(false);  // not allowed to switch the last one off
    EXPECT_TRUE(toggles[2]->isOn());
    group->allowSwitchOff = true;
    toggles[2]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    toggles[1]->SetIsOnWithoutNotify(true);
    // Toggle 1 is now on, but no "1+" was added, so the last entry is still that of toggle 2.
    EXPECT_EQ(changes.back(), "2-");
}

TEST_F(WidgetsTest, SliderTakesItsValueFromThePointerAndClamps) {
    RectTransform* rt = MakeRect(canvas, "Slider", {320, 568}, {200, 20});  // x 220..420
    GameObject* fillGo = GameObject::Create("Fill", rt->gameObject());
    fillGo->AddComponent<RectTransform>()->Stretch();
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    rt->gameObject()->AddComponent<Image>();
    // Range and rounding are set before the listener is added, so the first value it records comes
    // from the tap.
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // The tap lies 50 units into a 200-wide slider: 0.25 of the range 0 to 10 is 2.5.
    EventSystem::Tap({270, 568});
    EXPECT_FLOAT_EQ(slider->value(), 2);  // 2.5 rounds to even
    // The drag ends at x 500, beyond the right edge at 420, so the value stops at the maximum.
    EventSystem::DragPath({270, 568}, {500, 568}, 3);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    slider->SetValue(-4);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_EQ(seen.front(), 2.0f);
    slider->direction = Slider::Direction::RightToLeft;
    // With the direction reversed the distance counts from the right edge: (420 - 400) / 200 =
    // 0.1, which gives 1.
    EventSystem::Tap({400, 568});
    EXPECT_FLOAT_EQ(slider->value(), 1);
}

TEST_F(WidgetsTest, DropdownOpensAListPicksAndCloses) {
    RectTransform* rt = MakeRect(canvas, "Dropdown", {320, 800}, {200, 40});  // y 780..820
    rt->gameObject()->AddComponent<Image>();
    GameObject* label = GameObject::Create("Label", rt->gameObject());
    label->AddComponent<RectTransform>()->Stretch();
    auto* caption = label->AddComponent<Text>();
    // The caption is stretched over the whole dropdown; taken out of raycasts, it leaves the tap
    // to the image behind it.
    caption->raycastTarget = false;
    auto* dd = rt->gameObject()->AddComponent<Dropdown>();
    dd->SetCaptionText(caption);
    dd->AddOptions({"Low", "Medium", "High"});
    // No value was chosen yet, so the caption shows the option at index 0.
    EXPECT_EQ(caption->text(), "Low");
    std::vector<int> picked;
    dd->onValueChanged.AddListener([&](int v) { picked.push_back(v); });

    EventSystem::Tap({320, 800});
    ASSERT_TRUE(dd->IsExpanded());
    // Rows hang below the dropdown, 40 px each, over everything else.
    EXPECT_EQ(EventSystem::Raycast({320, 720})->name(), "Item 1: Medium");
    // The list starts at the dropdown's lower edge, y 780. Low covers 740 to 780 and Medium 700 to
    // 740, so y 720 is the middle of Medium.
    EventSystem::Tap({320, 720});
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->value(), 1);
    EXPECT_EQ(caption->text(), "Medium");
    EXPECT_EQ(picked, (std::vector<int>{1}));
    // The rows stop taking raycasts as soon as the list closes, without a frame in between.
    EXPECT_EQ(EventSystem::Raycast({320, 720}), nullptr);

    // A touch outside the open list only closes it.
    EventSystem::Tap({320, 800});
    ASSERT_TRUE(dd->IsExpanded());
    EventSystem::Tap({100, 100});
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->value(), 1);
    // An index past the end is clamped to the last of the three options.
    dd->SetValue(7);
    EXPECT_EQ(dd->value(), 2);
}

TEST_F(WidgetsTest, ScrollViewNormalizedPositionAndClamping) {
    RectTransform* view = MakeRect(canvas, "Scroll", {320, 568}, {300, 300});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    GameObject* contentGo = GameObject::Create("Content", view->gameObject());
    auto* content = contentGo->AddComponent<RectTransform>();
    // The content hangs from the view's top edge and takes its width. With the pivot at the top as
    // well, y = 0 shows the top, and a growing y scrolls towards the bottom.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 900});
    scroll->SetContent(content);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // top shown
    scroll->SetVerticalNormalizedPosition(0);
    // The content can travel 900 - 300 = 600 units; 0 is the bottom and 1 the top, so 0.5 gives
    // 300.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 300);
    // Dragging past the end stops at the end.
    EventSystem::DragPath({320, 568}, {320, 1000}, 4);
    // The pointer moves up 432 units from a position of 300; the sum of 732 is cut to the limit of
    // 600.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(WidgetsTest, DrawListFollowsDrawOrderWithGroupAlphaAndClips) {
    Image* back = MakeImage(canvas, "Back", {320, 568}, {300, 300});
    back->sprite = "panel";
    back->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* label = MakeRect(back->gameObject(), "Label", {150, 150}, {100, 30})->gameObject()->AddComponent<Text>();
    label->SetText("<color=red>Hi</color>");
    back->gameObject()->AddComponent<RectMask2D>();
    Image* over = MakeImage(MakeCanvas("Top", 1), "Over", {100, 100}, {50, 50});
    over->type = Image::Type::Filled;
    over->fillMethod = Image::FillMethod::Vertical;
    over->SetFillAmount(0.5f);

    auto cmds = UIDrawList::Build();
    // Back comes before its child Label, and Over on the second canvas comes last.
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].source, back);
    EXPECT_EQ(cmds[0].sprite, "panel");
    // The group's alpha of 0.5 is multiplied into the image's own colour.
    EXPECT_FLOAT_EQ(cmds[0].color.a, 0.5f);
    EXPECT_EQ(cmds[1].kind, UIDrawCommand::Kind::Text);
    ASSERT_EQ(cmds[1].spans.size(), 1u);
    EXPECT_EQ(cmds[1].spans[0].color, Color::red());
    EXPECT_TRUE(cmds[1].clipped);
    // The clip is the rectangle of the masked parent: 320 - 150 = 170 and 568 - 150 = 418, with
    // its size of 300 by 300.
    EXPECT_TRUE(Near(cmds[1].clip, {170, 418, 300, 300}));
    EXPECT_EQ(cmds[2].source, over);
    // The whole image is {75, 75, 50, 50}; a vertical fill of one half keeps the lower 25 units.
    EXPECT_TRUE(Near(cmds[2].filledRect, {75, 75, 50, 25}));
}

} // namespace
} // namespace bagfire::platform::ui

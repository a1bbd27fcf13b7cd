/*
 * Runs tweens on UI properties in a headless engine and compares the values at chosen frames with
 * hand-worked ones. The fixture starts the engine with a fixed frame time and makes a canvas; a
 * test then creates a tween, steps a number of frames and reads the property back. With 64 frames
 * to the second, a frame count divided by 64 is the time elapsed. The typed-text prefix and length
 * functions are checked on their own, without engine or canvas.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"

namespace bagfire::platform::ui {
namespace {

using namespace test;

// Frames of exactly 1/64 s keep the arithmetic exact.
class UITweensTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineOptions o;
        o.headlessFrameSeconds = 1.0 / 64.0;
        Engine::Init(o);
        Screen::SetResolution(640, 1136);
        canvas = MakeCanvas();
    }
    GameObject* canvas = nullptr;
};

TEST_F(UITweensTest, AnchoredMovesReadTheirStartAfterTheDelayAndKeepTheOtherAxis) {
    RectTransform* banner = MakeRect(canvas, "Banner", {100, -400}, {200, 50});
    Tween tw = UITweens::AnchorPosY(banner, 600, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
    // Only x changes here, so the 120 checked below shows that the y tween does not write back an
    // x it saw when it was created.
    banner->SetAnchoredPosition({120, -400});  // moved before the tween starts
    // 16 frames use up the 0.25 s delay and 16 more are half of the 0.5 s move: halfway from -400
    // to 600 is 100.
    Engine::StepFrames(16 + 16);
    EXPECT_NEAR(banner->anchoredPosition().y, 100.0f, 1e-3f);
    EXPECT_FLOAT_EQ(banner->anchoredPosition().x, 120.0f) << "a y move keeps x";
    Engine::StepFrames(16);
    EXPECT_FLOAT_EQ(banner->anchoredPosition().y, 600.0f);
    EXPECT_TRUE(tw.IsComplete());

    // Position and size tweens run side by side on one rectangle. After half a second {120, 600}
    // is halfway to {0, 0}, at {60, 300}, and {200, 50} is halfway to {400, 150}, at {300, 100}.
    UITweens::AnchorPos(banner, {0, 0}, 1.0f).SetEase(Ease::Linear);
    UITweens::SizeDelta(banner, {400, 150}, 1.0f).SetEase(Ease::Linear);
    Engine::StepFrames(32);
    EXPECT_NEAR(banner->anchoredPosition().x, 60.0f, 1e-3f);
    EXPECT_NEAR(banner->anchoredPosition().y, 300.0f, 1e-3f);
    EXPECT_NEAR(banner->sizeDelta().x, 300.0f, 1e-3f);
    EXPECT_NEAR(banner->sizeDelta().y, 100.0f, 1e-3f);
}

TEST_F(UITweensTest, RectangleTweensBelongToTheTransformAndDieWithTheObject) {
    RectTransform* rt = MakeRect(canvas, "Wrapper", {0, 0}, {100, 100});
    UITweens::AnchorPosX(rt, 50, 1.0f).SetEase(Ease::Linear);
    Tweens::Scale(rt->transform(), 2.0f, 1.0f);
    // Completing "the wrapper's tweens" finishes the rectangle move with the scale.
    EXPECT_EQ(Tweens::Complete(rt->transform()), 2);
    // Completing puts the end value in place at once; no frame has been stepped since the tween
    // was made.
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 50.0f);

    int completes = 0;
    UITweens::AnchorPosX(rt, 0, 1.0f).OnComplete([&] { ++completes; });
    // The tween would need 64 frames, so 80 would have finished it had it outlived the object. The
    // callback count of 0 shows that dying with the object does not count as completing.
    GameObject::Destroy(rt->gameObject());
    Engine::StepFrames(80);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(UITweensTest, ColourAlphaFillAndSliderTweens) {
    Image* icon = MakeImage(canvas, "Icon", {0, 0}, {10, 10});
    icon->color = {1, 0, 0, 1};
    auto* group = icon->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0;
    Image* fill = MakeImage(canvas, "Fill", {0, 0}, {10, 10});
    fill->type = Image::Type::Filled;
    fill->SetFillAmount(0);
    auto* slider = MakeRect(canvas, "Slider", {0, 0}, {100, 10})->gameObject()->AddComponent<Slider>();
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    UITweens::Fade(icon, 0.0f, 1.0f).SetEase(Ease::Linear);
    UITweens::Fade(group, 1.0f, 1.0f).SetEase(Ease::Linear);
    // An overshooting ease must not push a fill past full.
    UITweens::FillAmount(fill, 1.0f, 1.0f).SetEase(Ease::OutBack);
    UITweens::Value(slider, 1.0f, 1.0f).SetEase(Ease::Linear);
    Engine::StepFrames(32);
    EXPECT_NEAR(icon->color.a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(icon->color.r, 1.0f) << "a fade leaves the colour";
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    // An OutBack ease runs above its end value before it settles, so the fill is read midway as
    // well as at the end.
    EXPECT_LE(fill->fillAmount(), 1.0f);
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
    Engine::StepFrames(32);
    EXPECT_FLOAT_EQ(icon->color.a, 0.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // The value grows by 1/64 a frame, so no two frames repeat a value and each of the 64 gives
    // one report.
    EXPECT_EQ(seen.size(), 64u) << "the slider reports every step";

    // "Shown red and faded to transparent": the colour tween starts from what the text has then.
    UITweens::Color(icon, {1, 1, 1, 0}, 1.0f).SetEase(Ease::Linear);
    // Set after the tween was created but before its first frame. From {0, 0, 0, 1} the halfway
    // point has red 0.5 and alpha 0.5; a start read at creation, {1, 0, 0, 0}, would have left red
    // at 1 and alpha at 0.
    icon->color = {0, 0, 0, 1};
    Engine::StepFrames(32);
    EXPECT_NEAR(icon->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(icon->color.a, 0.5f, 1e-4f);
}

TEST_F(UITweensTest, YoyoLoopsOfAShadowLikeValueEndWhereTheyStarted) {
    RectTransform* rt = MakeRect(canvas, "Cursor", {0, 0}, {10, 10});
    // One cycle is 32 frames, so the four take 128: out, back, out, back. At frame 48 the value is
    // halfway back, 215 / 2 = 107.5, and at frame 64 it is at the start again.
    UITweens::AnchorPosX(rt, 215, 0.5f).SetEase(Ease::Linear).SetLoops(4, LoopType::Yoyo);
    Engine::StepFrames(48);  // 1.5 cycles: on the way back
    EXPECT_NEAR(rt->anchoredPosition().x, 107.5f, 1e-3f);
    Engine::StepFrames(16);
    EXPECT_NEAR(rt->anchoredPosition().x, 0.0f, 1e-3f);
    Engine::StepFrames(64);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 0.0f) << "an even number of yoyo cycles ends at the start";
}

TEST(UITypedText, PrefixesCountCharactersAndNeverCutTags) {
    // Tags cost no characters and are copied whole. Those still open at the cut are closed,
    // innermost first, as in the <b><i> case, and a tag that would open right at the cut is left
    // out. A count beyond the end gives the whole text.
    struct Case {
        const char* text;
        bool rich;
        int visible;
        const char* expected;
    } cases[] = {
        {"abc", true, 0, ""},
        {"abc", true, 2, "ab"},
        {"abc", true, 9, "abc"},
        // Chinese text: whole code points, three bytes each.
        {"攻击力", true, 2, "攻击"},
        {"<color=red>12</color> more", true, 1, "<color=red>1</color>"},
        {"<color=red>12</color> more", true, 2, "<color=red>12</color>"},
        {"<color=red>12</color> more", true, 3, "<color=red>12</color> "},
        {"<b>A<i>bc</i></b>d", true, 2, "<b>A<i>b</i></b>"},
        {"<b>A</b><color=#28D121>x</color>", true, 1, "<b>A</b>"},
        // Without rich text, or for what is not a tag, the brackets are characters.
        {"<b>A</b>", false, 3, "<b>"},
        {"a<3 b", true, 3, "a<3"},
        {"<unknown>x", true, 2, "<u"},
    };
    // The call takes the count before the rich flag, the reverse of the table's order. Bool and
    // int convert silently, so swapping them would still compile.
    for (const auto& c : cases)
        EXPECT_EQ(UITweens::TypedPrefix(c.text, c.visible, c.rich), c.expected) << c.text << " @" << c.visible;
    // Rich: "12" and " more" make 2 + 5 = 7. Plain: the tags count too, 11 + 2 + 8 + 5 = 26. The
    // last text has three Chinese characters plus "+5", so 5, whatever its byte length.
    EXPECT_EQ(UITweens::TypedLength("<color=red>12</color> more", true), 7);
    EXPECT_EQ(UITweens::TypedLength("<color=red>12</color> more", false), 26);
    EXPECT_EQ(UITweens::TypedLength("攻击力+5", true), 5);
}

TEST_F(UITweensTest, TypedTextEmptiesWhenItStartsAndEndsOnTheWholeText) {
    auto* text = MakeRect(canvas, "Info", {0, 0}, {300, 100})->gameObject()->AddComponent<Text>();
    text->SetText("old");
    const std::string full = "HP <color=#28D121>+20</color>";  // 6 characters
    Tween tw = UITweens::TypeText(text, full, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Engine::StepFrames(16);
    EXPECT_EQ(text->text(), "old") << "nothing changes during the delay";
    Engine::StepFrames(16 + 32);  // halfway: 3 of the 6 characters
    // The cut falls just before the colour tag, so neither the tag nor its closing part appears
    // yet.
    EXPECT_EQ(text->text(), "HP ");
    Engine::StepFrames(16);  // three quarters: 4.5, rounded to 5
    EXPECT_EQ(text->text(), "HP <color=#28D121>+2</color>");
    EXPECT_EQ(text->PlainText(), "HP +2");
    // Stopping it ("running tweens on the text are stopped") leaves what is shown.
    tw.Kill();
    // Only 16 frames of typing were left, so after 64 a tween that was still running would have
    // shown the whole text.
    Engine::StepFrames(64);
    EXPECT_EQ(text->PlainText(), "HP +2");

    // Without a delay and without a frame stepped, completing by the text component still has to
    // deliver the full string, tags included.
    UITweens::TypeText(text, full, 1.0f);
    Tweens::Complete(text);
    EXPECT_EQ(text->text(), full);
}

TEST_F(UITweensTest, ScrollPositionTweens) {
    auto* view = MakeRect(canvas, "View", {320, 568}, {200, 200});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* contentGo = GameObject::Create("Content", view->gameObject());
    auto* content = contentGo->AddComponent<RectTransform>();
    // Anchored along the view's top edge with the pivot at its own top, the content takes the
    // view's width, and its anchored y is how far it has been scrolled up.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1000});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f) << "the top shows first";
    UITweens::NormalizedPosition(scroll, {0, 0}, 1.0f).SetEase(Ease::Linear);
    Engine::StepFrames(32);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-3f);
    // Content of 1000 in a view of 200 leaves 800 to scroll. Position 1 is y 0 and position 0 is y
    // 800, so 0.5 is y 400.
    EXPECT_NEAR(content->anchoredPosition().y, 400.0f, 1e-2f);
    Engine::StepFrames(32);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
}

} // namespace
} // namespace bagfire::platform::ui

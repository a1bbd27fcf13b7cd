#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/render/Graphics.h"
#include "platform/render/Image.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIDrawList.h"

namespace bagfire::platform::ui {
namespace {

using namespace test;

const UIDrawCommand* TextCommandOf(const std::vector<UIDrawCommand>& cmds, const Text* text) {
    for (const UIDrawCommand& c : cmds)
        if (c.kind == UIDrawCommand::Kind::Text && c.source == text) return &c;
    return nullptr;
}

// Texts are laid out in canvas units and drawn in screen pixels, like every other
// graphic: the canvas scale, a nested canvas's scale and the text's own all count.
struct ScaleRow {
    float canvasScale;
    float nestedScale;
    float ownScale;
    int fontSize;      // screen pixels
    float lineHeight;  // screen pixels
};

class TextDrawScale : public ::testing::TestWithParam<ScaleRow> {};

TEST_P(TextDrawScale, SizesFollowTheScaleAndTheLinesStayTheLayouts) {
    const ScaleRow row = GetParam();
    Screen::SetResolution(1280, 720);
    GameObject* canvas = MakeCanvas();
    canvas->GetComponent<Canvas>()->SetScaleFactor(row.canvasScale);
    RectTransform* nested = MakeRect(canvas, "Nested", {300, 200}, {400, 300});
    nested->gameObject()->AddComponent<Canvas>();
    nested->transform()->SetLocalScale({row.nestedScale, row.nestedScale, 1});
    RectTransform* rt = MakeRect(nested->gameObject(), "Label", {150, 150}, {200, 100});
    rt->transform()->SetLocalScale({row.ownScale, row.ownScale, 1});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->fontSize = 20;  // the estimate: 10 units a narrow glyph, 24 a line
    text->SetText("one two three four five");

    auto cmds = UIDrawList::Build();
    const UIDrawCommand* cmd = TextCommandOf(cmds, text);
    ASSERT_NE(cmd, nullptr);
    const float scale = row.canvasScale * row.nestedScale * row.ownScale;
    EXPECT_EQ(cmd->lines, (std::vector<std::string>{"one two three four", "five"}));
    EXPECT_EQ(cmd->fontSize, row.fontSize);
    EXPECT_NEAR(cmd->lineHeight, row.lineHeight, 1e-3f);
    EXPECT_NEAR(cmd->screenRect.width, 200 * scale, 1e-3f);
    EXPECT_NEAR(cmd->screenRect.height, 100 * scale, 1e-3f);
    // What is drawn fits what layout gave it, in screen pixels.
    for (const std::string& line : cmd->lines)
        EXPECT_LE(TextMeasure::Width(line, cmd->font, cmd->fontSize), cmd->screenRect.width) << line;
    EXPECT_LE(cmd->lineHeight * static_cast<float>(cmd->lines.size()), cmd->screenRect.height + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, TextDrawScale,
                         ::testing::Values(ScaleRow{0.5f, 1, 1, 10, 12}, ScaleRow{1, 1, 1, 20, 24},
                                           ScaleRow{2, 1, 1, 40, 48},
                                           // 12.6 px rounds to 13, whose line (15.6) is taller than the
                                           // laid out one scaled (15.12): one pixel down.
                                           ScaleRow{0.63f, 1, 1, 12, 24 * 0.63f},
                                           ScaleRow{2, 0.25f, 1, 10, 12}, ScaleRow{1, 1, 0.5f, 10, 12}));

// Real fonts round every advance to a pixel, so a text measured at its canvas size
// need not fit at the nearest screen size: the size steps down until it does.
TEST(TextDrawScaleFit, HintedMetricsStepTheSizeDownUntilTheLinesFit) {
    TextMeasure::SetBackend(
        [](std::string_view s, const std::string&, int size) {
            return static_cast<float>(TextMeasure::Glyphs(s).size()) * std::ceil(static_cast<float>(size) / 2);
        },
        [](const std::string&, int size) { return static_cast<float>(size); });
    Screen::SetResolution(1280, 720);
    GameObject* canvas = MakeCanvas();
    canvas->GetComponent<Canvas>()->SetScaleFactor(0.75f);
    auto* text = MakeRect(canvas, "Label", {300, 300}, {180, 40})->gameObject()->AddComponent<Text>();
    text->fontSize = 20;
    text->SetText("one two three four");  // 18 glyphs of 10 units: exactly the box
    auto cmds = UIDrawList::Build();
    const UIDrawCommand* cmd = TextCommandOf(cmds, text);
    ASSERT_NE(cmd, nullptr);
    ASSERT_EQ(cmd->lines.size(), 1u);
    // 15 px would be 18 x 8 = 144 wide in a 135 px box; 14 px is 18 x 7 = 126.
    EXPECT_EQ(cmd->fontSize, 14);
    EXPECT_FLOAT_EQ(cmd->lineHeight, 15);
}

// Drawn with the real font and the font's own metrics for layout, a text on a
// scaled canvas keeps its ink inside its rectangle.
struct InkRow {
    float canvasScale;
    TextAnchor alignment;
};

class TextInkInsideItsRect : public ::testing::TestWithParam<InkRow> {};

TEST_P(TextInkInsideItsRect, NoPixelOfItsColourOutside) {
    const InkRow row = GetParam();
    constexpr int W = 1280, H = 720;
    Screen::SetResolution(W, H);
    SdlRenderer::SetMeasureUiText(true);
    GameObject* canvas = MakeCanvas();
    canvas->GetComponent<Canvas>()->SetScaleFactor(row.canvasScale);
    Image* back = MakeImage(canvas, "Back", {0, 0}, {0, 0});
    RectTransform::Of(back)->Stretch();
    back->color = {0, 0, 1, 1};
    RectTransform* rt = MakeRect(canvas, "Label", {400, 300}, {500, 300});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->color = {1, 0, 0, 1};
    text->fontSize = 30;
    text->alignment = row.alignment;
    text->SetText("We use your data to show ads and to measure how the game is played. Wide WWWW and iiii too.");

    auto img = Graphics::Capture(W, H);
    ASSERT_NE(img, nullptr);
    ASSERT_TRUE(SdlRenderer::measuresUiText());
    // Layout fitted it (wrapped lines, tall enough box), with the font's metrics.
    ASSERT_GE(text->Lines().size(), 3u);
    ASSERT_LE(text->preferredHeight(), rt->rect().height);

    const Rect box = rt->worldRect();  // screen pixels, y up
    const int x0 = static_cast<int>(std::floor(box.x)), x1 = static_cast<int>(std::ceil(box.xMax()));
    const int y0 = H - static_cast<int>(std::ceil(box.yMax())), y1 = H - static_cast<int>(std::floor(box.y));
    int inside = 0, outside = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (img->GetPixel(x, y).r <= 40) continue;  // the blue back has none
            bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
            (in ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 500) << "the text is drawn";
    EXPECT_EQ(outside, 0) << "ink outside [" << x0 << "," << x1 << ") x [" << y0 << "," << y1 << ")";
}

INSTANTIATE_TEST_SUITE_P(Table, TextInkInsideItsRect,
                         ::testing::Values(InkRow{720.0f / 1136.0f, TextAnchor::UpperLeft},  // the consent page at 1280x720
                                           InkRow{720.0f / 1136.0f, TextAnchor::LowerRight},
                                           InkRow{1.5f, TextAnchor::MiddleCenter}));

} // namespace
} // namespace bagfire::platform::ui

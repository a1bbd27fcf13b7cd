#include <gtest/gtest.h>

#include "platform/render/SdlRenderer.h"
#include "platform/ui/TextMeasure.h"

using namespace bagfire::platform;

namespace {

// Headless layout stays on the estimate unless a run asks for the font's metrics.
TEST(UiTextMeasure, RendererKeepsTheEstimateUnlessAskedFor) {
    auto r = SdlRenderer::CreateOffscreen(64, 32);
    ASSERT_TRUE(r);
    EXPECT_EQ(ui::TextMeasure::Width("Wide words", "", 20), ui::TextMeasure::EstimateWidth("Wide words", 20));
    EXPECT_EQ(ui::TextMeasure::LineHeight("", 20), ui::TextMeasure::EstimateLineHeight(20));
}

// Opted in, the toolkit measures with the font the renderer draws in, also after
// the renderer that installed it is gone.
TEST(UiTextMeasure, OpenedRendererGivesTheToolkitRealMetrics) {
    SdlRenderer::SetMeasureUiText(true);
    Vector2 drawn;
    {
        auto r = SdlRenderer::CreateOffscreen(64, 32);
        ASSERT_TRUE(r);
        drawn = r->MeasureText("Wide words 你好", 20);
    }
    ASSERT_GT(drawn.x, 0);
    EXPECT_FLOAT_EQ(ui::TextMeasure::Width("Wide words 你好", "", 20), drawn.x);
    EXPECT_NE(ui::TextMeasure::Width("Wide words 你好", "", 20), ui::TextMeasure::EstimateWidth("Wide words 你好", 20));
    EXPECT_FLOAT_EQ(ui::TextMeasure::LineHeight("", 20), drawn.y);
    EXPECT_EQ(ui::TextMeasure::Width("", "", 20), 0.0f);
    // Narrow letters are narrower than wide ones in a real font, unlike in the estimate.
    EXPECT_LT(ui::TextMeasure::Width("iiii", "", 20), ui::TextMeasure::Width("WWWW", "", 20));
}

TEST(UiTextMeasure, MissingFontKeepsTheEstimate) {
    EXPECT_FALSE(SdlRenderer::InstallUiTextMeasure("/nonexistent/font.ttf"));
    EXPECT_EQ(ui::TextMeasure::Width("abc", "", 10), ui::TextMeasure::EstimateWidth("abc", 10));
}

} // namespace

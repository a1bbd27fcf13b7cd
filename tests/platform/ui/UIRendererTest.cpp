/*
 * Checks what the UI renderer asks of its drawing backend, without producing pixels. A recording
 * renderer stands in for the real one and stores the images and text runs it is given, with
 * source, destination and style, and counts filled rectangles. The tests build graphics on a 200 x
 * 200 canvas, call UIRenderer::Draw and compare the recorded calls in order. Recordings add up
 * over draws, so a test that draws again starts with a fresh recorder.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UITestSupport.h"
#include "platform/render/IRenderer.h"
#include "platform/render/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderer.h"
#include "platform/serial/Json.h"
#include "platform/ui/ViewAssets.h"

namespace bagfire::platform::ui {
namespace {

using namespace test;

/// Keeps the images drawn, with where from and how.
class ImageRecorder final : public IRenderer {
public:
    struct Draw {
        std::shared_ptr<platform::Image> image;
        Rect src, dst;
        ImageStyle style;
    };
    std::vector<Draw> images;
    int rects = 0;

    // Matches the screen resolution set in the fixture, so canvas units, screen pixels and
    // recorded rectangles share one scale.
    Vector2Int outputSize() const override { return {200, 200}; }
    void BeginFrame(Color) override {}
    void EndFrame() override {}
    void FillRect(const Rect&, Color) override { ++rects; }
    void DrawRect(const Rect&, Color, float) override {}
    void DrawLine(Vector2, Vector2, Color, float) override {}
    void FillCircle(Vector2, float, Color) override {}
    void DrawCircle(Vector2, float, Color, float) override {}
    void FillPolygon(const std::vector<Vector2>&, Color) override {}
    void DrawImage(const std::shared_ptr<platform::Image>& image, const Rect& src, const Rect& dst,
                   const ImageStyle& style) override {
        images.push_back({image, src, dst, style});
    }
    // Triangles, lines, circles, polygons and clips leave no trace here, so a test about those
    // would pass or fail without noticing them.
    void DrawTriangles(const std::shared_ptr<platform::Image>&, const std::vector<Vertex2D>&) override {}
    struct Line {
        std::string text;
        Rect box;
        Color color;
        bool bold = false;
    };
    std::vector<Line> texts;
    // The text arrives as a view into the caller's memory, so it is copied into a string that can
    // outlive the call.
    void DrawText(std::string_view text, const Rect& box, const TextStyle& style) override {
        texts.push_back({std::string(text), box, style.color, style.bold});
    }
    // Uses the approximate text size, so the layout does not depend on a loaded font. Tests should
    // compare positions with each other rather than expect exact widths.
    Vector2 MeasureText(std::string_view text, float size) override { return ApproximateTextSize(text, size); }
    void PushClip(const Rect&) override {}
    void PopClip() override {}
    std::shared_ptr<platform::Image> ReadPixels() override { return nullptr; }
    // Counts images and filled rectangles only; recorded texts are not included.
    int drawCalls() const override { return static_cast<int>(images.size()) + rects; }
};

class UIRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(200, 200);
        canvas = MakeCanvas();
    }
    GameObject* canvas = nullptr;
};

// Each weapon icon colours its own outline through its own copy of the material.
TEST_F(UIRendererTest, IconsDrawWithTheirMaterialsOutlineAndFlash) {
    auto pixels = std::make_shared<platform::Image>(16, 16);
    // The resolver gives both images the same picture, so a difference between their draws can
    // only come from the material.
    UIRenderer::SetSpriteResolver([pixels](const std::string&) { return Sprite::Create(pixels, "icon"); });
    Image* plain = MakeImage(canvas, "Plain", {50, 50}, {40, 40});
    plain->sprite = "icon";
    Image* merged = MakeImage(canvas, "Merged", {150, 50}, {40, 40});
    merged->sprite = "icon";
    // The clone has to be in place before the floats and colours are set. Writing to the material
    // as it was would change the one shared with the plain image, and its outline would no longer
    // be 0.
    merged->SetMaterial(merged->material()->Clone());
    merged->material()->SetFloat("_lineWidth", 5);
    merged->material()->SetColor("_lineColor", {1, 0.92156863f, 0.015686275f, 1});
    merged->material()->SetFloat("_hint_range", 0.5f);

    ImageRecorder out;
    UIRenderer::Draw(out);
    ASSERT_EQ(out.images.size(), 2u);
    EXPECT_EQ(out.images[0].style.outlineWidth, 0.0f) << "the shared material is untouched";
    EXPECT_EQ(out.images[1].style.outlineWidth, 5.0f);
    EXPECT_FLOAT_EQ(out.images[1].style.outlineColor.g, 0.92156863f);
    // The flash strength in the draw style comes from the material's _hint_range.
    EXPECT_FLOAT_EQ(out.images[1].style.flash, 0.5f);
}

TEST_F(UIRendererTest, RawImagesDrawThePartOfTheirTextureTheUvRectPicks) {
    auto pixels = std::make_shared<platform::Image>(100, 50);
    auto* raw = MakeRect(canvas, "Preview", {100, 100}, {80, 40})->gameObject()->AddComponent<RawImage>();
    ImageRecorder out;
    UIRenderer::Draw(out);
    EXPECT_EQ(out.images.size(), 0u);
    EXPECT_EQ(out.rects, 1) << "without a texture: a rectangle in its colour";

    raw->texture = pixels;
    // The uv origin is the lower left corner, while source rows count from the top. On the 100 x
    // 50 picture, v from 0 to 0.5 is therefore rows 25..50, and u from 0.5 to 1 is columns
    // 50..100.
    raw->uvRect = {0.5f, 0.0f, 0.5f, 0.5f};  // the lower right quarter
    out = ImageRecorder{};
    UIRenderer::Draw(out);
    ASSERT_EQ(out.images.size(), 1u);
    EXPECT_EQ(out.images[0].image, pixels);
    EXPECT_TRUE(Near(out.images[0].src, {50, 25, 50, 25}));
    // The rectangle spans x 60..140 and y 80..120 on a screen 200 high, so its top edge becomes
    // row 200 - 120 = 80.
    EXPECT_TRUE(Near(out.images[0].dst, {60, 80, 80, 40})) << "screen y up becomes pixel rows down";

    // Views name it and its uvRect.
    auto asset = ViewAssets::Register("RawImageProbe", R"({ "rect": { "sizeDelta": [10, 10] },
        "components": [ { "type": "RawImage", "fields": { "uvRect": [0, 0.25, 1, 0.5], "raycastTarget": false } } ] })");
    ASSERT_TRUE(asset);
    auto* loaded = asset->Instantiate(canvas->transform())->GetComponent<RawImage>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_FLOAT_EQ(loaded->uvRect.y, 0.25f);
    EXPECT_FALSE(loaded->raycastTarget);
}

TEST_F(UIRendererTest, AUvRectPastThePicturesEdgeShowsThePictureAgain) {
    auto pixels = std::make_shared<platform::Image>(100, 50);
    auto* raw = MakeRect(canvas, "Scroll", {100, 100}, {80, 40})->gameObject()->AddComponent<RawImage>();
    raw->texture = pixels;
    // Scrolled by 0.25 of a width and once around: the picture's right three quarters
    // first, then its left quarter.
    raw->uvRect = {1.25f, 0.0f, 1.0f, 1.0f};
    ImageRecorder out;
    UIRenderer::Draw(out);
    // 1.25 wraps to 0.25, and the picture ends after three quarters of the width. The first piece
    // takes 75 of 100 columns into 0.75 * 80 = 60 pixels, and the second starts at 60 + 60 = 120
    // with the remaining 20.
    ASSERT_EQ(out.images.size(), 2u);
    EXPECT_TRUE(Near(out.images[0].src, {25, 0, 75, 50}));
    EXPECT_TRUE(Near(out.images[0].dst, {60, 80, 60, 40}));
    EXPECT_TRUE(Near(out.images[1].src, {0, 0, 25, 50}));
    EXPECT_TRUE(Near(out.images[1].dst, {120, 80, 20, 40}));

    // Both ways at once: four pieces that tile the rectangle.
    raw->uvRect = {0.5f, -0.5f, 1.0f, 1.0f};
    out = ImageRecorder{};
    UIRenderer::Draw(out);
    // u runs from 0.5 to 1.5 and v from -0.5 to 0.5, so the cuts fall at u = 1 and v = 0. Each
    // piece covers 40 x 20 pixels, together the full 3200.
    ASSERT_EQ(out.images.size(), 4u);
    float area = 0;
    for (const auto& d : out.images) area += d.dst.width * d.dst.height;
    EXPECT_NEAR(area, 80 * 40, 0.5f);
    // The lower left piece has v from -0.5 to 0, which wraps to 0.5..1, the upper half of the
    // picture: rows 0..25.
    EXPECT_TRUE(Near(out.images[0].src, {50, 0, 50, 25})) << "the picture's upper right shows at the lower left";
}

// A description of several lines keeps each run's colour on its own line.
TEST_F(UIRendererTest, ColouredRunsOfSeveralLinesDrawEachOnItsLine) {
    auto* text = MakeRect(canvas, "Body", {100, 100}, {190, 120})->gameObject()->AddComponent<Text>();
    text->fontSize = 12;
    text->SetText("<color=red>Damage</color> : 5\n<color=grey>(2) +1 armour</color>");
    ImageRecorder out;
    UIRenderer::Draw(out);
    // The colour change splits the first line into two runs and the line break starts the third.
    // The tags and the break itself are not drawn.
    ASSERT_EQ(out.texts.size(), 3u);
    EXPECT_EQ(out.texts[0].text, "Damage");
    EXPECT_EQ(out.texts[0].color, Color::red());
    EXPECT_EQ(out.texts[1].text, " : 5");
    EXPECT_EQ(out.texts[1].color, Color::white());
    EXPECT_EQ(out.texts[2].text, "(2) +1 armour");
    EXPECT_EQ(out.texts[2].color, Color::gray());
    // Runs of one line share a row, and the later one starts further right. Box y counts
    // downwards, so a larger y is a lower line.
    EXPECT_FLOAT_EQ(out.texts[0].box.y, out.texts[1].box.y);
    EXPECT_GT(out.texts[2].box.y, out.texts[0].box.y) << "the second line lies below the first";
    EXPECT_GT(out.texts[1].box.x, out.texts[0].box.x);
}

// Titles, buttons and numbers are marked bold in their views (or in part, by tags).
TEST_F(UIRendererTest, BoldLabelsAndBoldRunsDrawInTheHeavyWeight) {
    using S = Text::FontStyle;
    struct Run {
        const char* text;
        bool bold;
    };
    // Heavy weight comes from the label's style or from a tag around a part. A colour tag splits
    // the text but must not drop the weight that the style gave, as the last case shows.
    const struct {
        const char* style;  // as a view writes it
        const char* text;
        std::vector<Run> runs;
    } cases[] = {
        {"Normal", "Start", {{"Start", false}}},
        {"Bold", "Start", {{"Start", true}}},
        {"BoldAndItalic", "Start", {{"Start", true}}},
        {"Normal", "<b>Wave</b> 3", {{"Wave", true}, {" 3", false}}},
        {"Bold", "<color=red>5</color> hp", {{"5", true}, {" hp", true}}},
    };
    for (const auto& c : cases) {
        GameObject* go = MakeRect(canvas, "Label", {100, 100}, {190, 40})->gameObject();
        auto* text = go->AddComponent<Text>();
        // The style goes through the JSON reader, so the enum names that views use are checked
        // along with the drawing.
        ASSERT_TRUE(FromJson(std::string(R"({"fontSize": 12, "fontStyle": ")") + c.style + "\"}", *text));
        text->SetText(c.text);
        ImageRecorder out;
        UIRenderer::Draw(out);
        // Stops the test on a wrong count, because the loop below indexes the recorded texts by
        // the expected runs.
        ASSERT_EQ(out.texts.size(), c.runs.size()) << c.style << " " << c.text;
        for (size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(out.texts[i].text, c.runs[i].text) << c.text;
            EXPECT_EQ(out.texts[i].bold, c.runs[i].bold) << c.style << " " << c.text << " run " << i;
        }
        // bold() speaks for the label's style alone: in the tagged case it is false although one
        // run draws heavy.
        EXPECT_EQ(text->bold(), text->fontStyle == S::Bold || text->fontStyle == S::BoldAndItalic);
        // The label has to be gone before the next case draws, or its runs would be recorded there
        // too.
        Object::DestroyImmediate(go);
    }
}

} // namespace
} // namespace bagfire::platform::ui

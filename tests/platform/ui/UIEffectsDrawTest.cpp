/*
 * Checks the shadow, grayscale and dissolve effects at three levels: their own settings and
 * arithmetic, the commands that the draw list makes from them, and the pixels of a headless
 * capture. Effects are components beside an image, and the draw list is built anew for each check,
 * so switching an effect or changing a field shows in the next build or capture. Screen positions
 * count y upwards while captured pixel rows count downwards, hence the 200 - y in the pixel
 * checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "UITestSupport.h"
#include "platform/fx/Effects.h"
#include "platform/fx/UIEffects.h"
#include "platform/render/Graphics.h"
#include "platform/render/Image.h"
#include "platform/serial/Json.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIRenderer.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ViewAssets.h"

namespace bagfire::platform::ui {
namespace {

using namespace test;

// Compares the colour channels one by one within the tolerance and ignores alpha, so a match says
// nothing about opacity.
bool Close(Color32 a, Color32 b, int tol = 6) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

TEST(UIShadowBlurTest, CopiesSpreadToTheBlurRadiusAndStackToTheShadowsAlpha) {
    struct Case {
        float blur;
        size_t copies;
        float reach;  // farthest copy from effectDistance
    };
    // Without blur there is a single copy exactly at effectDistance. With blur there are 17, and
    // the farthest lies at blur times the maximum radius, so half the blur reaches half as far.
    const Case cases[] = {{0, 1, 0}, {0.5f, 17, 0.5f * UIShadow::MAX_BLUR_RADIUS}, {1, 17, UIShadow::MAX_BLUR_RADIUS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blur);
        UIShadow shadow;
        shadow.effectDistance = {5, 5};
        shadow.effectColor = {0, 0, 0, 0.6f};
        shadow.SetBlur(c.blur);
        const auto copies = shadow.Copies();
        ASSERT_EQ(copies.size(), c.copies);
        float reach = 0, clear = 1;
        for (const auto& copy : copies) {
            reach = std::max(reach, (copy.offset - shadow.effectDistance).magnitude());
            // Each copy lets through 1 minus its own opacity, and stacked copies multiply. For the
            // unblurred shadow this is 1 - 1 * 0.6 = 0.4, and the 17 weaker copies must multiply
            // to the same 0.4 so that blurring does not darken or lighten the core.
            clear *= 1 - copy.alpha * shadow.effectColor.a;
        }
        EXPECT_NEAR(reach, c.reach, 1e-4f);
        EXPECT_NEAR(1 - clear, 0.6f, 1e-4f) << "where every copy overlaps the shadow keeps its strength";
    }
}

TEST(UIShadowBlurTest, BlurIsAFieldAndClamped) {
    UIShadow shadow;
    // The JSON value 3 is out of range on purpose: loading has to clamp to 0..1 just as the setter
    // does.
    ASSERT_TRUE(FromJson(R"({ "effectDistance": [0, 0], "blur": 3 })", shadow));
    EXPECT_FLOAT_EQ(shadow.blur(), 1);
    shadow.SetBlur(-1);
    EXPECT_FLOAT_EQ(shadow.blur(), 0);
    // The blur is read and set through methods, so this makes sure that saving still writes it
    // under its field name.
    EXPECT_NE(ToJson(shadow).find("\"blur\""), std::string::npos);
    UIGrayscale grey;
    ASSERT_TRUE(FromJson(R"({ "effectFactor": 2, "includeChildren": false })", grey));
    EXPECT_FLOAT_EQ(grey.effectFactor(), 1);
    EXPECT_FALSE(grey.includeChildren);
    // A view sets a dissolve's burning edge, colour included.
    UIDissolve dissolve;
    ASSERT_TRUE(FromJson(R"({ "effectFactor": 0.25, "width": 0.1, "color": [0, 0.5, 1, 1] })", dissolve));
    EXPECT_FLOAT_EQ(dissolve.effectFactor(), 0.25f);
    EXPECT_FLOAT_EQ(dissolve.width, 0.1f);
    EXPECT_FLOAT_EQ(dissolve.color.g, 0.5f);
    EXPECT_FLOAT_EQ(dissolve.color.b, 1.0f);
}

class UIEffectsDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(200, 200);
        canvas = MakeCanvas();
    }
    GameObject* canvas = nullptr;
};

TEST_F(UIEffectsDrawTest, ShadowCopiesComeFirstMovedInTheGraphicsUnits) {
    Image* icon = MakeImage(canvas, "Icon", {100, 100}, {40, 40});
    icon->color = {1, 0, 0, 0.5f};
    icon->transform()->SetLocalScale({2, 2, 1});
    auto* shadow = icon->gameObject()->AddComponent<UIShadow>();
    shadow->effectDistance = {3, -1};
    shadow->effectColor = {0, 0, 1, 0.8f};

    auto cmds = UIDrawList::Build();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_TRUE(cmds[0].shadow);
    EXPECT_FALSE(cmds[1].shadow);
    // The distance is scaled with the graphic: (3, -1) at a local scale of 2 becomes (6, -2), and
    // the 40-unit icon becomes 80 wide and high.
    EXPECT_TRUE(Near(cmds[0].screenRect, {cmds[1].screenRect.x + 6, cmds[1].screenRect.y - 2, 80, 80}));
    // The shadow's alpha is multiplied by the graphic's: 0.8 * 0.5 = 0.4. Its colour comes from
    // the effect, not from the red icon.
    EXPECT_EQ(cmds[0].color, (Color{0, 0, 1, 0.4f})) << "faded with the graphic";

    shadow->SetBlur(1);
    // 17 shadow copies and the icon itself.
    EXPECT_EQ(UIDrawList::Build().size(), 18u);
    shadow->SetEnabled(false);
    EXPECT_EQ(UIDrawList::Build().size(), 1u);
}

TEST_F(UIEffectsDrawTest, GreyCoversTheObjectAndByChoiceWhatIsBelow) {
    Image* button = MakeImage(canvas, "Confirm", {100, 100}, {80, 30});
    auto* label = MakeRect(button->gameObject(), "Label", {40, 15}, {80, 30})->gameObject()->AddComponent<Text>();
    label->SetText("OK");
    auto* grey = button->gameObject()->AddComponent<UIGrayscale>();

    // Returns the grey factor of each command in draw order, the button before its child label. It
    // builds the list on each call, so it sees the current settings.
    auto factors = [] {
        std::vector<float> out;
        for (const auto& cmd : UIDrawList::Build()) out.push_back(cmd.grayscale);
        return out;
    };
    EXPECT_EQ(factors(), (std::vector<float>{1, 1}));
    grey->includeChildren = false;
    EXPECT_EQ(factors(), (std::vector<float>{1, 0}));
    grey->SetEnabled(false);
    EXPECT_EQ(factors(), (std::vector<float>{0, 0}));
    // The channels become the weighted brightness, to which pure red contributes 0.299. Alpha is
    // kept, and factor 0 must return the colour unchanged.
    const Color greyRed = UIGrayscale::Apply({1, 0, 0, 0.5f}, 1);
    for (float channel : {greyRed.r, greyRed.g, greyRed.b}) EXPECT_NEAR(channel, 0.299f, 1e-5f);
    EXPECT_FLOAT_EQ(greyRed.a, 0.5f);
    EXPECT_EQ(UIGrayscale::Apply({1, 0, 0, 0.5f}, 0), (Color{1, 0, 0, 0.5f}));
}

TEST_F(UIEffectsDrawTest, ViewAssetsSetTheEffects) {
    // Has to come before the view is instantiated, since the JSON below names the effect
    // components by type.
    Effects::RegisterComponentTypes();
    ASSERT_TRUE(ViewAssets::Register("EffectsView", R"({
        "components": [ { "type": "Canvas" } ],
        "children": [
          { "name": "Cell", "rect": { "sizeDelta": [50, 50] },
            "components": [ { "type": "Image" },
                            { "type": "UIShadow", "fields": { "effectDistance": [5, 5], "blur": 1, "effectColor": [1, 1, 0, 1] } } ] },
          { "name": "Confirm", "rect": { "sizeDelta": [80, 30] },
            "components": [ { "type": "Image" }, { "type": "UIGrayscale", "fields": { "includeChildren": false } } ] } ]
    })"));
    GameObject* root = ViewAssets::Instantiate("EffectsView");
    ASSERT_NE(root, nullptr);
    // The JSON lists no UIView, so instantiating the view has to put one on the root. Find then
    // looks up the children by name.
    auto* view = root->GetComponent<UIView>();
    ASSERT_NE(view, nullptr);
    auto* cell = view->Find<Image>("Cell");
    auto* confirm = view->Find<Image>("Confirm");
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(confirm, nullptr);
    auto* shadow = cell->gameObject()->GetComponent<UIShadow>();
    ASSERT_NE(shadow, nullptr);
    EXPECT_FLOAT_EQ(shadow->blur(), 1);
    EXPECT_EQ(shadow->effectDistance, (Vector2{5, 5}));
    auto* grey = confirm->gameObject()->GetComponent<UIGrayscale>();
    ASSERT_NE(grey, nullptr);
    // The JSON leaves the factor out, so a grayscale effect added by a view is at full strength by
    // default.
    EXPECT_FLOAT_EQ(grey->effectFactor(), 1);
    EXPECT_FALSE(grey->includeChildren);
}

// The headless screenshot draws what the effects mean: a greyed button turns
// grey and comes back when the effect is switched off; a blurred shadow has a
// soft edge past the hard one.
TEST_F(UIEffectsDrawTest, ScreenshotShowsGreyAndSoftShadow) {
    auto red = platform::Image::Solid(8, 8, Color::red());
    // Answers any sprite name with the same red picture. The lambda holds its own shared pointer,
    // which keeps the picture alive as long as the resolver is.
    UIRenderer::SetSpriteResolver([red](const std::string&) { return Sprite::Create(red, "red"); });
    Image* back = MakeImage(canvas, "Back", {100, 100}, {200, 200});
    back->color = Color::white();
    Image* sprite = MakeImage(canvas, "Sprite", {50, 150}, {40, 40});
    sprite->sprite = "red";
    Image* plain = MakeImage(canvas, "Plain", {150, 150}, {40, 40});
    plain->color = Color::red();
    // Grey is checked on both kinds of image, one drawn from a picture and one filled with a plain
    // colour.
    auto* greySprite = sprite->gameObject()->AddComponent<UIGrayscale>();
    plain->gameObject()->AddComponent<UIGrayscale>();

    auto img = Graphics::Capture(200, 200);
    ASSERT_NE(img, nullptr);
    // 0.299 * 255 is about 76.
    const Color32 grey{76, 76, 76, 255};  // the brightness of pure red
    EXPECT_TRUE(Close(img->GetPixel(50, 200 - 150), grey));
    EXPECT_TRUE(Close(img->GetPixel(150, 200 - 150), grey));
    greySprite->SetEnabled(false);
    img = Graphics::Capture(200, 200);
    EXPECT_TRUE(Close(img->GetPixel(50, 200 - 150), {255, 0, 0, 255}));

    // A white box (x 80..120, y 30..70) on the white back, with a black shadow
    // right under it: hard, then blurred into a glow round its edge.
    Image* box = MakeImage(canvas, "Box", {100, 50}, {40, 40});
    box->color = Color::white();
    auto* shadow = box->gameObject()->AddComponent<UIShadow>();
    shadow->effectDistance = {0, 0};
    shadow->effectColor = {0, 0, 0, 1};
    img = Graphics::Capture(200, 200);
    const int edgeY = 200 - 50;
    // Pixel row 150 runs through the middle of the box, and x 122 lies just past its right edge at
    // 120. With zero distance the hard shadow is hidden exactly under the box.
    EXPECT_TRUE(Close(img->GetPixel(122, edgeY), {255, 255, 255, 255})) << "no blur: nothing past the edge";
    shadow->SetBlur(1);
    img = Graphics::Capture(200, 200);
    const Color32 soft = img->GetPixel(122, edgeY);
    // The wide bounds only ask for something between black and white, so the exact falloff may
    // change.
    EXPECT_GT(soft.r, 20);
    EXPECT_LT(soft.r, 235) << "blurred: a partial shade past the edge";
    EXPECT_LT(img->GetPixel(121, edgeY).r, img->GetPixel(123, edgeY).r) << "it fades outwards";
    // x 130 is ten pixels past the edge, so this holds only while the largest blur reaches less
    // than that at this scale.
    EXPECT_TRUE(Close(img->GetPixel(130, edgeY), {255, 255, 255, 255})) << "nothing past the blur radius";
}

} // namespace
} // namespace bagfire::platform::ui

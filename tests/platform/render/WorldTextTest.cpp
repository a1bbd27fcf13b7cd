// Floating texts in the world (damage numbers) stay legible over a busy battle:
// a dark ring around the glyphs sets them off from whatever lies below.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Image.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace bagfire::platform {
namespace {

struct Ink {
    int light = 0, dark = 0;
};

Ink InkOf(const Image& img) {
    Ink ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Color32 c = img.GetPixel(x, y);
            ink.light += c.r > 200 && c.g > 200 && c.b > 200;
            ink.dark += c.r < 60 && c.g < 60 && c.b < 70;
        }
    return ink;
}

TEST(WorldTextTest, DamageNumbersCarryADarkOutlineOverAnyGround) {
    Screen::SetResolution(200, 100);
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographicSize(50);
    cam->SetBackgroundColor({0.9f, 0.8f, 0.2f, 1});  // a bright ground, as busy as a battle
    auto* text = GameObject::Create("Damage")->AddComponent<TextRenderer2D>();
    text->text = "888";
    text->size = 40;
    Ink ringed = InkOf(*Graphics::Capture(200, 100));
    EXPECT_GT(ringed.light, 100) << "the white digits";
    EXPECT_GT(ringed.dark, ringed.light / 2) << "ringed in dark";
    text->outline = 0;
    Ink bare = InkOf(*Graphics::Capture(200, 100));
    EXPECT_LT(bare.dark, 10);
}

// The game's font has one weight; the heavy one is made from it, so bold labels carry
// more ink, take a little more room, and the layout is told so.
TEST(WorldTextTest, BoldTextSetsHeavierStrokesThanTheRegularWeight) {
    auto out = SdlRenderer::CreateOffscreen(240, 80);
    ASSERT_NE(out, nullptr);
    auto inkOf = [&](bool bold) {
        out->BeginFrame(Color::black());
        TextStyle st;
        st.size = 32;
        st.bold = bold;
        out->DrawText("Wave 18", {4, 4, 232, 72}, st);
        out->EndFrame();
        return InkOf(*out->ReadPixels()).light;
    };
    const int regular = inkOf(false), bold = inkOf(true);
    EXPECT_GT(regular, 200);
    EXPECT_GT(bold, regular * 6 / 5) << "bold strokes are visibly thicker";
    const float wide = out->MeasureStyledText("Wave 18", 32, true).x;
    const float plain = out->MeasureStyledText("Wave 18", 32, false).x;
    EXPECT_GE(wide, plain);
    EXPECT_LE(wide, plain + 4) << "a bold line is barely wider than the layout measured it";
    EXPECT_EQ(out->MeasureStyledText("Wave 18", 32, false).x, out->MeasureText("Wave 18", 32).x);

    // Floating numbers are bold unless a template says otherwise.
    EXPECT_TRUE(TextRenderer2D().bold);
}

} // namespace
} // namespace bagfire::platform

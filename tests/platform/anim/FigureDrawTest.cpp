// Figures drawn from their pictures: posed by the playing animation, with the
// hit flash and outline of their material, fading out as they die.
#include <memory>

#include <gtest/gtest.h>

#include "platform/anim/ArmatureComponent.h"
#include "platform/anim/ArmatureFactory.h"
#include "platform/anim/FigurePose.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/render/IRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Pictures.h"
#include "platform/render/SdlRenderer.h"

namespace bagfire::platform {
namespace {

constexpr int SIZE = 200;

// Starts inside out, with the minimum at SIZE and the maximum at -1, so that the first covered
// pixel sets all four edges. The edges and cx() mean something only when count is above 0.
struct Box {
    int x0 = SIZE, y0 = SIZE, x1 = -1, y1 = -1, count = 0;
    double r = 0, g = 0, b = 0;  // mean colour of the covered pixels
    float cx() const { return (x0 + x1) / 2.0f; }
};

/// Where the figure left pixels on the black background.
Box Covered(const Image& img, bool (*pick)(Color32) = nullptr) {
    Box box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Color32 c = img.GetPixel(x, y);
            // Nearly black pixels count as background: (10, 10, 10) sums to 30 and is skipped,
            // (20, 20, 20) sums to 60 and is kept.
            if (c.r + c.g + c.b < 40) continue;
            if (pick && !pick(c)) continue;
            box.x0 = std::min(box.x0, x);
            box.y0 = std::min(box.y0, y);
            box.x1 = std::max(box.x1, x);
            box.y1 = std::max(box.y1, y);
            box.r += c.r;
            box.g += c.g;
            box.b += c.b;
            ++box.count;
        }
    // Up to here r, g and b are sums. With nothing covered they stay 0, which also avoids dividing
    // by zero.
    if (box.count) box.r /= box.count, box.g /= box.count, box.b /= box.count;
    return box;
}

class FigureDrawTest : public ::testing::Test {
protected:
    // The data is built in code and has no slots, so the picture name comes straight from the data
    // until a test adds a Body slot.
    ArmatureComponent* Make(const std::string& picture, bool shadow = false) {
        auto data = std::make_shared<ArmatureData>();
        data->name = "Test";
        data->size = {80, 72};
        data->picture = picture;
        data->shadow = shadow;
        // Name, duration and play count. The durations matter to the tests, which pick their times
        // as fractions of them: 0.15 s of Walk's 0.6 s is a quarter of the step.
        for (auto [name, dur, times] : {std::tuple{"Idle", 1.0f, 0}, {"Walk", 0.6f, 0}, {"Shoot", 0.5f, 1}, {"Die", 0.8f, 1}})
            data->animations.push_back({name, dur, times, {}});
        auto* figure = GameObject::Create("Figure")->AddComponent<ArmatureComponent>();
        figure->SetData(data, "Test");
        figure->animation().Play("Idle");
        return figure;
    }
    // Each shot gets a fresh renderer and a black frame, so nothing of an earlier pose can leak
    // into the measurement. The foot point (100, 170) leaves room on both sides for lunges and
    // above for the bob.
    std::shared_ptr<Image> Shot(const ArmatureComponent& figure, bool mirrored = false) {
        auto out = SdlRenderer::CreateOffscreen(SIZE, SIZE);
        out->BeginFrame(Color::black());
        figure.DrawFigure(*out, {100, 170}, 1.0f, 0, mirrored);
        out->EndFrame();
        return out->ReadPixels();
    }
    // Play restarts the animation even if it is already the current one, so seconds is a position
    // from its start and not a step from the last call.
    void At(ArmatureComponent* f, const char* anim, float seconds) {
        f->animation().Play(anim);
        f->animation().Advance(seconds);
    }
};

TEST_F(FigureDrawTest, AFigureDrawsItsPictureStandingOnItsFoot) {
    ArmatureComponent* slime = Make("figures/Slime");
    Box box = Covered(*Shot(*slime));
    ASSERT_GT(box.count, 1500);
    EXPECT_GT(box.g, box.r) << "the slime is green";
    // Pixel rows grow downward, so the largest y is the lowest edge of the picture, which has to
    // meet the foot point at row 170.
    EXPECT_NEAR(box.y1, 170, 4) << "its foot on the foot point";
    EXPECT_NEAR(box.cx(), 100, 4);
    // The picture is 80 wide at scale 1; two more pixels are allowed for soft edges.
    EXPECT_LE(box.x1 - box.x0, 82);
}

TEST_F(FigureDrawTest, AnimationsMoveThePicture) {
    ArmatureComponent* f = Make("figures/Slime");
    At(f, "Walk", 0.15f);  // a quarter of the step: in the air
    Box walk = Covered(*Shot(*f));
    // Time 0 is the landing, the resting place that the bob and both lunges are measured against.
    At(f, "Walk", 0.0f);
    Box landed = Covered(*Shot(*f));
    // A smaller y0 means a higher top edge.
    EXPECT_LT(walk.y0, landed.y0 - 4) << "the walk bobs up";

    At(f, "Shoot", 0.25f);  // the middle of the attack
    Box lunge = Covered(*Shot(*f));
    EXPECT_GT(lunge.cx(), landed.cx() + 5) << "an attack lunges toward the facing side";
    Box lungeLeft = Covered(*Shot(*f, true));
    EXPECT_LT(lungeLeft.cx(), landed.cx() - 5) << "and a mirrored figure lunges the other way";

    At(f, "Idle", 0.25f);
    Box breathIn = Covered(*Shot(*f));
    // A quarter and three quarters of the 1 s breath are its opposite extremes, so the top edge
    // must differ between them.
    At(f, "Idle", 0.75f);
    Box breathOut = Covered(*Shot(*f));
    EXPECT_LT(breathIn.y0, breathOut.y0) << "idle breathing rises and falls";
}

TEST_F(FigureDrawTest, ADyingFigureFadesAwayByTheEndOfDie) {
    ArmatureComponent* f = Make("figures/Slime", true);
    // A quarter of the way through the 0.8 s, where the figure must still be clearly visible;
    // without this check a figure that never drew would pass the one below.
    At(f, "Die", 0.2f);
    EXPECT_GT(Covered(*Shot(*f)).count, 500);
    At(f, "Die", 0.8f);  // the play has ended: it holds its last pose
    EXPECT_TRUE(f->animation().isCompleted());
    // The shadow is switched on for this figure, so it has to fade along with the body.
    EXPECT_EQ(Covered(*Shot(*f)).count, 0) << "nothing is left of a dead figure, its shadow neither";
}

TEST_F(FigureDrawTest, TheMaterialsHitFlashAndOutlineShow) {
    ArmatureComponent* f = Make("figures/Slime");
    Box plain = Covered(*Shot(*f));
    f->material()->SetFloat("_hint_range", 0.5f);
    Box flashed = Covered(*Shot(*f));
    // Going half way to white adds (255 - v) / 2 to a channel of mean v: a mean of 100 rises by
    // about 77. The margin of 40 holds for means below 175.
    EXPECT_GT(flashed.r, plain.r + 40) << "half way to white";
    EXPECT_GT(flashed.b, plain.b + 40);
    // The flash is taken back first, as it would lighten the colours that the red filter looks
    // for.
    f->material()->SetFloat("_hint_range", 0);
    f->material()->SetFloat("_lineWidth", 3);
    f->material()->SetColor("_lineColor", Color::red());
    // It captures nothing, so it converts to the plain function pointer that Covered takes.
    auto red = [](Color32 c) { return c.r > 200 && c.g < 60 && c.b < 60; };
    Box rim = Covered(*Shot(*f), red);
    EXPECT_GT(rim.count, 100);
    EXPECT_LE(rim.x0, plain.x0) << "the outline rings the picture";
}

TEST_F(FigureDrawTest, TheBodySlotsPictureDisplaysWinAndAMissingOneIsAPlaceholder) {
    ArmatureComponent* f = Make("figures/Slime");
    auto& slot = f->slots();
    // A Body slot whose display names a picture takes over from the data's own picture, and the
    // chosen index decides which one is drawn.
    slot.push_back({"Body", {"figures/Slime", "figures/Bat", "figures/NoSuchMonster"}, 0, nullptr});
    EXPECT_EQ(f->pictureName(), "figures/Slime");
    ASSERT_TRUE(f->SetSlotDisplayIndex("Body", 1));
    EXPECT_EQ(f->pictureName(), "figures/Bat");
    Box bat = Covered(*Shot(*f));
    EXPECT_GT(bat.b, bat.g) << "the purple bat";

    LogCapture log;
    // The switch succeeds because index 2 is in range; that the picture is missing comes out only
    // in drawing.
    ASSERT_TRUE(f->SetSlotDisplayIndex("Body", 2));
    auto pink = [](Color32 c) { return c.r > 200 && c.g < 140 && c.b > 200; };
    EXPECT_GT(Covered(*Shot(*f), pink).count, 500) << "a missing picture is plain to see";
    // Draws the missing picture a second time: the warning must come once and not with every
    // frame.
    Shot(*f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(FigureDrawTest, HeadlessFiguresGoThroughTheirCallsWithoutPixels) {
    ArmatureComponent* f = Make("figures/Slime", true);
    // This renderer makes no pixels but counts its draw calls, so the figure's drawing path can be
    // checked without a surface.
    NullRenderer headless;
    headless.BeginFrame(Color::black());
    f->DrawFigure(headless, {100, 100}, 1.0f);
    EXPECT_EQ(headless.drawCalls(), 2);  // shadow and body
    EXPECT_EQ(Pictures::stats().rasterised, 0);
}

TEST(FigurePoseTest, EachAnimationHasItsMotion) {
    struct Case {
        const char* anim;
        // The share of the animation already played, from 0 at its start to 1 at its end.
        float phase;
        // Turns the attack motion around: the same Shoot at 0.5 goes forward without it and
        // backward with it.
        bool recoil;
        bool (*check)(const FigurePose&);
        const char* what;
    };
    // The checks use limits and signs, not exact values, so the motions can be tuned without
    // breaking them. Variants such as Walk2 and Shoot02 must move like their base animation. A
    // positive lean tips forward and one below -60 lies on its back, which Failed_Hand does at
    // full alpha while Die has faded to 0 by its end.
    const Case cases[] = {
        {"Idle", 0.25f, false, [](const FigurePose& p) { return p.scaleY > 1.02f && p.alpha == 1; }, "breathes in"},
        {"Walk", 0.25f, false, [](const FigurePose& p) { return p.up > 0.05f; }, "bobs up mid-step"},
        {"Walk2", 0.0f, false, [](const FigurePose& p) { return p.up == 0 && p.scaleY < 1; }, "squashes on landing"},
        {"Shoot", 0.5f, false, [](const FigurePose& p) { return p.forward > 0.1f && p.lean > 0; }, "lunges"},
        {"Shoot", 0.5f, true, [](const FigurePose& p) { return p.forward < 0 && p.lean < 0; }, "recoils"},
        {"Shoot02", 0.5f, false, [](const FigurePose& p) { return p.forward > 0.1f; }, "boss attacks lunge"},
        {"Die", 0.05f, false, [](const FigurePose& p) { return p.flash > 0.3f && p.alpha == 1; }, "blinks when struck"},
        {"Die", 1.0f, false, [](const FigurePose& p) { return p.alpha == 0 && p.lean < -60; }, "has fallen and faded"},
        {"Failed_Hand", 0.3f, false, [](const FigurePose& p) { return p.lean < -60 && p.alpha == 1; }, "lies still"},
        {"Born", 0.0f, false, [](const FigurePose& p) { return p.scaleX < 0.5f; }, "starts small"},
        {"Born", 1.0f, false, [](const FigurePose& p) { return std::fabs(p.scaleX - 1) < 0.02f; }, "ends full size"},
        {"Fall", 0.0f, false, [](const FigurePose& p) { return p.up > 1.5f; }, "drops from above"},
        {"Charge", 0.1f, false, [](const FigurePose& p) { return p.lean > 8; }, "leans into a charge"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.check(FigurePose::Of(c.anim, c.phase, c.recoil, 0.3f))) << c.anim << " at " << c.phase << ": " << c.what;
}

} // namespace
} // namespace bagfire::platform

// The game's pictures: SVG files from the art script, rasterised at the drawn
// size once and cached, a placeholder for what is missing, nothing made headless.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/assets/Content.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/ImageDraw.h"
#include "platform/render/Pictures.h"
#include "platform/render/SdlRenderer.h"
#include "support/fs/TempDir.h"

namespace bagfire::platform {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as they are on disk, so the comparison is byte for byte.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A range instead of one exact colour, so shades near the placeholder's pink count too.
bool IsPlaceholderPink(Color32 c) { return c.r > 200 && c.g < 140 && c.b > 200; }

// Runs the art script into a temporary folder and compares both ways: each generated file must be
// committed with the same bytes, and each committed file must be among the generated ones.
TEST(ShippedPictures, CommittedArtIsWhatTheArtScriptWrites) {
    if (std::system("python3 -c 'import json' > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    bagfire::test::TempDir out;
    const fs::path root = Content::Root().parent_path();
    // The script's path is relative, so the shell first changes to the folder above the content
    // root. The quotes keep paths with spaces in one piece.
    const std::string cmd = "cd '" + root.string() + "' && python3 scripts/gen_art.py '" + out.Path().string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::set<std::string> generated;
    for (const auto& entry : fs::recursive_directory_iterator(out.Path() / "art")) {
        if (!entry.is_regular_file()) continue;
        // Relative to the output folder, the path keeps its leading `art/`, so the same path can
        // be looked up under the content root.
        const fs::path rel = fs::relative(entry.path(), out.Path());
        generated.insert(rel.generic_string());
        const fs::path committed = Content::Root() / rel;
        // An assertion, because reading a file that is absent would only add a confusing
        // difference in contents.
        ASSERT_TRUE(fs::exists(committed)) << rel << " is drawn by the script but not committed";
        EXPECT_EQ(ReadAll(entry.path()), ReadAll(committed)) << rel << " differs from the script's output";
    }
    // A picture the script no longer draws must not linger in the content.
    for (const auto& entry : fs::recursive_directory_iterator(Content::Root() / "art")) {
        if (!entry.is_regular_file()) continue;
        EXPECT_TRUE(generated.count(fs::relative(entry.path(), Content::Root()).generic_string()))
            << entry.path() << " is committed but the script does not draw it";
    }
    // Without a floor on the count, a script that drew nothing would pass against an empty art
    // folder.
    EXPECT_GT(generated.size(), 100u);
}

// Get reads the metadata alone: the size and borders are known while `image` is still null and the
// raster count is still 0.
TEST(PicturesTest, AFileIsReadForItsSizeBordersAndPivotWithoutRasterising) {
    auto button = Pictures::Get("ui/button_green.png");  // content paths may carry an extension
    ASSERT_TRUE(button->vector);
    EXPECT_EQ(button->name, "ui/button_green");
    EXPECT_FLOAT_EQ(button->rect.width, 128);
    EXPECT_FLOAT_EQ(button->rect.height, 72);
    EXPECT_FLOAT_EQ(button->borderLeft, 30);
    EXPECT_FLOAT_EQ(button->borderBottom, 32);
    EXPECT_EQ(button->image, nullptr);
    // A leading slash and an extension are both dropped from the key, so the two spellings share
    // one sprite object.
    EXPECT_EQ(Pictures::Get("/ui/button_green"), button) << "one sprite per picture";
    EXPECT_EQ(Pictures::stats().rasterised, 0);
    EXPECT_TRUE(Pictures::Exists("ui/panel"));
    // Find answers null for an unknown picture, where Get would hand out a placeholder.
    EXPECT_EQ(Pictures::Find("ui/no_such_thing"), nullptr);
}

TEST(PicturesTest, DrawingRasterisesOncePerSizeAndKeepsTheTexture) {
    auto r = SdlRenderer::CreateOffscreen(256, 256);
    ASSERT_NE(r, nullptr);
    auto coin = Pictures::Get("ui/icon_gold");
    r->BeginFrame(Color::black());
    Rect src;
    // Holding the first raster keeps its address from being reused, so an equal pointer later
    // means the cached image itself came back.
    std::shared_ptr<Image> first;
    for (int i = 0; i < 200; ++i) {
        auto px = SpritePixels(*r, *coin, {60, 60}, src);
        if (!first) first = px;
        EXPECT_EQ(px, first);
        r->DrawImage(px, src, {0, 0, 60, 60});
    }
    ASSERT_NE(first, nullptr);
    EXPECT_GE(first->width(), 60) << "rasterised at least at the drawn size, not scaled up from a small one";
    // The upper bound leaves a few pixels for rounding the raster size up, but rules out a much
    // larger image scaled down.
    EXPECT_LE(first->width(), 68);
    EXPECT_EQ(Pictures::stats().rasterised, 1);
    // A size a few pixels off shares the raster; twice the size makes a second one.
    EXPECT_EQ(SpritePixels(*r, *coin, {58, 58}, src), first);
    auto big = SpritePixels(*r, *coin, {120, 120}, src);
    EXPECT_NE(big, first);
    EXPECT_GE(big->width(), 120);
    EXPECT_EQ(Pictures::stats().rasterised, 2);
    // The coin is drawn: gold in its middle, transparent in a corner.
    auto shot = r->ReadPixels();
    // The coin fills the square from (0, 0) to (60, 60), so (30, 34) is close to its centre. The
    // corner shows the black background, whose channels add up to 0.
    Color32 middle = shot->GetPixel(30, 34), corner = shot->GetPixel(1, 1);
    EXPECT_GT(middle.r, 180);
    EXPECT_GT(middle.g, 120);
    EXPECT_LT(middle.b, 120);
    EXPECT_EQ(corner.r + corner.g + corner.b, 0);
}

TEST(PicturesTest, HeadlessDrawingNeverRasterises) {
    NullRenderer headless;
    auto panel = Pictures::Get("ui/panel");
    headless.BeginFrame(Color::black());
    Rect src;
    // With this renderer SpritePixels returns null, so drawing code has to cope with having no
    // pixels. DrawSliced still records its call below, which lets headless tests count draws.
    EXPECT_EQ(SpritePixels(headless, *panel, {300, 300}, src), nullptr);
    DrawSliced(headless, *panel, {0, 0, 300, 200}, ImageStyle{}, 2.0f);
    EXPECT_GE(headless.drawCalls(), 1);
    EXPECT_EQ(Pictures::stats().rasterised, 0);
    EXPECT_EQ(Pictures::stats().cached, 0);
}

TEST(PicturesTest, AMissingPictureIsAVisiblePlaceholderWarnedOnce) {
    // The capture has to be in place before the first Get, since the warning comes once per
    // picture and the second spelling adds none.
    LogCapture log;
    auto missing = Pictures::Get("Image/UI/Weapon/Weapon_99999");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(Pictures::IsPlaceholder(*missing));
    EXPECT_EQ(Pictures::Get("Image/UI/Weapon/Weapon_99999.png"), missing);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Weapon_99999"));
    // Even after Get has handed out a placeholder, Find still reports the picture as absent.
    EXPECT_EQ(Pictures::Find("Image/UI/Weapon/Weapon_99999"), nullptr);

    auto r = SdlRenderer::CreateOffscreen(64, 64);
    ASSERT_NE(r, nullptr);
    r->BeginFrame(Color::black());
    Rect src;
    r->DrawImage(SpritePixels(*r, *missing, {64, 64}, src), src, {0, 0, 64, 64});
    auto shot = r->ReadPixels();
    int pink = 0;
    // Each match adds 1, as a bool converts to an int.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) pink += IsPlaceholderPink(shot->GetPixel(x, y));
    EXPECT_GT(pink, 64 * 64 / 3) << "a missing picture must be plain to see";
}

TEST(PicturesTest, ABrokenFileIsAPlaceholderToo) {
    bagfire::test::TempDir dir;
    dir.Write("art/bad/notsvg.svg", "this is not a picture");
    // Valid SVG, but with no width or height on its root element, so there is no size to give the
    // sprite.
    dir.Write("art/bad/nosize.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"4\" height=\"4\"/></svg>");
    dir.Write("art/good/dot.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"20\" data-pivot=\"0.5 0.1\">"
              "<circle cx=\"5\" cy=\"10\" r=\"5\" fill=\"#ff0000\"/></svg>");
    // The root must point at the temporary folder before the first lookup, or the names would be
    // sought in the shipped content.
    Content::SetRoot(dir.Path());
    LogCapture log;
    EXPECT_TRUE(Pictures::IsPlaceholder(*Pictures::Get("bad/notsvg")));
    EXPECT_TRUE(Pictures::IsPlaceholder(*Pictures::Get("bad/nosize")));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    auto dot = Pictures::Get("good/dot");
    EXPECT_FALSE(Pictures::IsPlaceholder(*dot));
    EXPECT_FLOAT_EQ(dot->pivot.y, 0.1f);
    // The names are sorted, lack the `art/` prefix and the extension, and include files that
    // turned out to be broken.
    EXPECT_EQ(Pictures::AllNames(), (std::vector<std::string>{"bad/nosize", "bad/notsvg", "good/dot"}));
}

TEST(PicturesTest, TheCacheKeepsToItsBudgetDroppingTheLeastRecentlyDrawn) {
    auto r = SdlRenderer::CreateOffscreen(16, 16);
    ASSERT_NE(r, nullptr);
    // The budget counts pixels, not bytes or images. The eight sizes from 40 to 180 need at least
    // 113600 pixels together, nearly twice the budget, so the loop forces rasters out.
    Pictures::SetCacheBudget(60000);
    auto star = Pictures::Get("ui/star");
    Rect src;
    auto keep = SpritePixels(*r, *star, {100, 100}, src);
    for (int size = 40; size <= 180; size += 20) {
        // Drawing this size before each new one keeps it recently used, so the eviction falls on
        // other sizes.
        SpritePixels(*r, *star, {100, 100}, src);  // drawn every time: stays
        SpritePixels(*r, *star, {static_cast<float>(size), static_cast<float>(size)}, src);
        EXPECT_LE(Pictures::stats().pixels, size_t{60000});
    }
    EXPECT_EQ(SpritePixels(*r, *star, {100, 100}, src), keep) << "the raster drawn most often is still cached";
}

} // namespace
} // namespace bagfire::platform

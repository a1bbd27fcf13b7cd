#include <gtest/gtest.h>

#include "platform/render/Image.h"

using namespace bagfire::platform;

namespace {

// One sprite cut from an atlas: 16x12 pixels whose top-left sits at (8, 4) from
// the atlas's top-left; the atlas is 64x32.
Sprite AtlasSprite() {
    Sprite s;
    s.image = std::make_shared<Image>(64, 32);
    s.rect = {8, 4, 16, 12};
    s.pivot = {0.25f, 0.5f};
    return s;
}

TEST(SpritePixelsTest, PivotInPixelsIsMeasuredFromTheRectsBottomLeft) {
    struct Case {
        Vector2 pivot;
        Vector2 pixels;
    };
    const Case cases[] = {{{0, 0}, {0, 0}}, {{0.5f, 0.5f}, {8, 6}}, {{1, 1}, {16, 12}}, {{0.25f, 0.75f}, {4, 9}}};
    Sprite s = AtlasSprite();
    for (const Case& c : cases) {
        s.pivot = c.pivot;
        EXPECT_EQ(s.pivotPixels(), c.pixels) << c.pivot.x << "," << c.pivot.y;
    }
    EXPECT_EQ(s.pivot, (Vector2{0.25f, 0.75f}));  // the 0..1 form is left as it was
}

TEST(SpritePixelsTest, RectFromBottomNamesTheSamePixels) {
    Sprite s = AtlasSprite();
    const Rect fromBottom = s.rectFromBottom();
    EXPECT_EQ(fromBottom, (Rect{8, 16, 16, 12}));  // 32 - 4 - 12
    EXPECT_EQ(s.rect, (Rect{8, 4, 16, 12}));        // unchanged

    // The rect's lowest-left pixel is row 15 from the top; counted from the bottom it is yMin.
    s.image->SetPixel(8, 15, {255, 0, 0, 255});
    const int rowFromTop = s.image->height() - 1 - static_cast<int>(fromBottom.yMin());
    EXPECT_EQ(s.image->GetPixel(static_cast<int>(fromBottom.xMin()), rowFromTop), (Color32{255, 0, 0, 255}));

    // A sprite covering its whole image reads the same both ways.
    auto whole = Sprite::Create(std::make_shared<Image>(20, 10));
    EXPECT_EQ(whole->rectFromBottom(), whole->rect);
}

TEST(SpritePixelsTest, WithoutAnImageTheRectIsReturnedAsItIs) {
    Sprite s;
    s.rect = {3, 5, 7, 9};
    EXPECT_EQ(s.rectFromBottom(), s.rect);
    EXPECT_EQ(s.pivotPixels(), (Vector2{3.5f, 4.5f}));
}

} // namespace

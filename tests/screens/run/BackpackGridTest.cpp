#include <gtest/gtest.h>

#include <set>

#include "BackpackFixture.h"
#include "data/save/GameSave.h"
#include "platform/core/Log.h"
#include "run/RunHooks.h"
#include "run/backpack/BagGrid.h"
#include "run/effects/LevelUpEffect.h"

namespace bagfire {
namespace {

using platform::Vector2;
using platform::Vector2Int;
using test::BackpackFixture;

using Footprint = std::vector<Vector2Int>;

std::set<std::pair<int, int>> Normalised(const Footprint& cells) {
    int minX = 1 << 20, minY = 1 << 20;
    for (const auto& c : cells) minX = std::min(minX, c.x), minY = std::min(minY, c.y);
    std::set<std::pair<int, int>> out;
    for (const auto& c : cells) out.insert({c.x - minX, c.y - minY});
    return out;
}
Footprint Rotated90(const Footprint& cells) {
    Footprint out;
    for (const auto& c : cells) out.push_back({-c.y, c.x});
    return out;
}
Footprint Mirrored(const Footprint& cells) {
    Footprint out;
    for (const auto& c : cells) out.push_back({-c.x, c.y});
    return out;
}

class BackpackGrid : public BackpackFixture {
protected:
    void SetUp() override {
        BackpackFixture::SetUp();
        screen->Show(true);
        Settle();
        for (auto& bag : screen->BagAppearRate) bag = 0;
    }
    Footprint TemplateFootprint(ShapeType shape) {
        auto* templ = screen->ShapeTemplates[static_cast<size_t>(shape) - 1];
        EXPECT_NE(templ, nullptr);
        auto* piece = templ->GetComponent<UIDragItemView>();
        piece->Setup(nullptr, nullptr);
        return piece->FootprintCells();
    }
};

TEST_F(BackpackGrid, EveryShapeCoversItsFootprintWhereItsAnchorSquareIsDropped) {
    // Footprints as columns and rows from the anchor square (rows count downwards).
    const std::vector<std::pair<ShapeType, Footprint>> shapes = {
        {ShapeType::One, {{0, 0}}},
        {ShapeType::TwoV, {{0, 0}, {0, 1}}},
        {ShapeType::TwoH, {{0, 0}, {1, 0}}},
        {ShapeType::ThreeV, {{0, 0}, {0, 1}, {0, 2}}},
        {ShapeType::ThreeH, {{0, 0}, {1, 0}, {2, 0}}},
        {ShapeType::LShaped, {{0, 0}, {0, 1}, {1, 1}}},
        {ShapeType::TShaped, {{0, 0}, {1, 0}, {2, 0}, {1, 1}}},
        {ShapeType::TwoTwo, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {ShapeType::LShapedR, {{0, 0}, {-1, 1}, {0, 1}}},
        {ShapeType::LShapedS, {{0, 0}, {1, 0}, {1, 1}}},
        {ShapeType::GunShaped, {{0, 0}, {1, 0}, {2, 0}, {0, 1}}},
        {ShapeType::LGunShaped, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {ShapeType::LShapedRS, {{0, 0}, {1, 0}, {0, 1}}},
    };
    ASSERT_EQ(shapes.size(), 13u);
    auto pistol = Card(20069);
    test::Restore<ShapeType> keep(pistol->ShapeType);
    const int anchor = 9;  // column 2, row 1: every footprint fits on the unlocked cells from here
    for (const auto& [shape, footprint] : shapes) {
        SCOPED_TRACE(static_cast<int>(shape));
        pistol->ShapeType = shape;
        Row({20069});
        UIDragItemView* piece = RowPiece(20069);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->FootprintCells(), footprint);
        DragToCell(piece, anchor);
        ASSERT_TRUE(screen->Bag->ContainsItem(piece));
        std::vector<int> expected;
        for (const auto& c : footprint) expected.push_back(anchor + c.x + c.y * UIBackPack::BagLineNum);
        EXPECT_EQ(Ids(piece->CurBagItems()), expected);
        ASSERT_NE(piece->PlaceBagItem(), nullptr);
        EXPECT_EQ(piece->PlaceBagItem()->Id, anchor);
        // Drawn where it lies: every square over the cell it occupies.
        for (size_t i = 0; i < piece->Items().size(); ++i) {
            const auto* cellRect = platform::ui::RectTransform::Of(piece->CurBagItems()[i]);
            EXPECT_TRUE(cellRect->ContainsScreenPoint(Centre(piece->Items()[i]))) << "square " << i;
        }
        EXPECT_EQ(RunWeapons(), std::vector<int>{20069});
        piece->Discard();
        Step();
    }
}

TEST_F(BackpackGrid, ShapeVariantsAreTurnsAndMirrorsOfEachOther) {
    auto fp = [this](ShapeType s) { return Normalised(TemplateFootprint(s)); };
    EXPECT_EQ(Normalised(Rotated90(TemplateFootprint(ShapeType::TwoV))), fp(ShapeType::TwoH));
    EXPECT_EQ(Normalised(Rotated90(TemplateFootprint(ShapeType::ThreeV))), fp(ShapeType::ThreeH));
    EXPECT_EQ(Normalised(Mirrored(TemplateFootprint(ShapeType::LShaped))), fp(ShapeType::LShapedR));
    EXPECT_EQ(Normalised(Rotated90(Rotated90(TemplateFootprint(ShapeType::LShaped)))), fp(ShapeType::LShapedS));
    EXPECT_EQ(Normalised(Rotated90(Rotated90(TemplateFootprint(ShapeType::LShapedR)))), fp(ShapeType::LShapedRS));
    EXPECT_EQ(Normalised(Mirrored(TemplateFootprint(ShapeType::GunShaped))).size(), 4u);
    // The anchor rule: a piece's centre lies Offset cells from its anchor square.
    for (int shape = 1; shape <= 13; ++shape) {
        auto* piece = screen->ShapeTemplates[static_cast<size_t>(shape - 1)]->GetComponent<UIDragItemView>();
        piece->Setup(nullptr, nullptr);
        const Vector2 square = platform::ui::RectTransform::Of(piece->Items().front())->anchoredPosition();
        EXPECT_NEAR(piece->Offset.x * UIBackPack::BagSize, -square.x, 1e-3) << shape;
        EXPECT_NEAR(piece->Offset.y * UIBackPack::BagSize, -square.y, 1e-3) << shape;
        EXPECT_EQ(static_cast<int>(piece->ShapeType), shape);
    }
}

} // namespace
} // namespace bagfire

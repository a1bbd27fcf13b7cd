/*
 * Checks layout groups, grids and size fitters against rectangles worked out by hand. Tests add a
 * group and children to one 400 x 300 panel, set the group's fields directly, run a layout and
 * compare world rectangles. World y grows upwards, so the panel's top edge is at 400 and rows
 * further down have smaller values. Changed fields show in the children only after a layout has
 * run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UITestSupport.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasure.h"


namespace bagfire::platform::ui {
namespace {

using namespace test;

class LayoutGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(640, 1136);
        canvas = MakeCanvas();
        // A 400 x 300 panel with its lower left corner at (100, 100).
        panel = MakeRect(canvas, "Panel", {300, 250}, {400, 300});
    }
    // All children start at the same spot, so where they end up is the work of the layout.
    std::vector<RectTransform*> Children(int n, Vector2 size = {50, 40}) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i) out.push_back(MakeRect(panel->gameObject(), "C" + std::to_string(i), {0, 0}, size));
        return out;
    }
    // Lays the panel out at once, without waiting for a frame.
    void Layout() { LayoutRebuilder::ForceRebuildLayoutImmediate(panel); }

    GameObject* canvas = nullptr;
    RectTransform* panel = nullptr;
};

TEST_F(LayoutGroupTest, HorizontalRowWithoutSizeControlKeepsSizesAndSpacing) {
    auto* g = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    g->childControlWidth = g->childControlHeight = false;
    g->childForceExpandWidth = g->childForceExpandHeight = false;
    g->spacing = 10;
    // The order is left, right, top, bottom: 5 px on the left and 7 px at the top.
    g->padding = {5, 0, 7, 0};
    auto kids = Children(3);
    Layout();
    for (int i = 0; i < 3; ++i) {
        Rect r = kids[static_cast<size_t>(i)]->worldRect();
        // Each child starts its own width and one gap after the last, 50 + 10 = 60. The second is
        // thus at x = 165, and all have y = 400 - 7 - 40 = 353.
        EXPECT_TRUE(Near(r, {100.0f + 5 + 60.0f * i, 400 - 7 - 40, 50, 40})) << i << ": " << r.x << "," << r.y;
    }
    EXPECT_FLOAT_EQ(g->preferredWidth(), 5 + 3 * 50 + 2 * 10);
}

TEST_F(LayoutGroupTest, VerticalColumnControlsAndExpandsWidths) {
    auto* g = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    // Controlling and expanding the width stretches both children from 50 to the panel's 400,
    // while their height of 40 is left alone.
    g->childControlWidth = true;
    g->childForceExpandWidth = true;
    g->childControlHeight = false;
    g->childForceExpandHeight = false;
    g->spacing = 5;
    auto kids = Children(2);
    Layout();
    EXPECT_TRUE(Near(kids[0]->worldRect(), {100, 360, 400, 40}));
    // One gap and one height below the first: 360 - 5 - 40 = 315.
    EXPECT_TRUE(Near(kids[1]->worldRect(), {100, 315, 400, 40}));
}

TEST_F(LayoutGroupTest, ChildAlignmentCentresTheRowAndReverseArrangementFlipsIt) {
    auto* g = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    g->childControlWidth = g->childControlHeight = false;
    g->childForceExpandWidth = g->childForceExpandHeight = false;
    g->childAlignment = TextAnchor::MiddleCenter;
    auto kids = Children(2);
    Layout();
    // 100 wide content in a 400 wide panel: starts 150 in; centred vertically.
    EXPECT_TRUE(Near(kids[0]->worldRect(), {250, 230, 50, 40}));
    EXPECT_TRUE(Near(kids[1]->worldRect(), {300, 230, 50, 40}));
    // Only the order within the row flips. The row as a whole stays centred, so the second child
    // now starts at 250.
    g->reverseArrangement = true;
    Layout();
    EXPECT_TRUE(Near(kids[1]->worldRect(), {250, 230, 50, 40}));
}

TEST_F(LayoutGroupTest, FlexibleChildrenShareTheSurplus) {
    auto* g = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // Forced expansion would give the fixed child a share of the surplus too.
    g->childForceExpandWidth = false;
    auto kids = Children(2);
    auto* fixed = kids[0]->gameObject()->AddComponent<LayoutElement>();
    fixed->m_preferredWidth = 100;
    auto* flex = kids[1]->gameObject()->AddComponent<LayoutElement>();
    flex->m_preferredWidth = 50;
    flex->m_flexibleWidth = 1;
    Layout();
    EXPECT_FLOAT_EQ(kids[0]->worldRect().width, 100);
    // The preferred widths take 100 + 50 of the 400. The remaining 250 goes to the one child with
    // a flexible width: 50 + 250 = 300.
    EXPECT_FLOAT_EQ(kids[1]->worldRect().width, 300);
}

TEST_F(LayoutGroupTest, IgnoredAndInactiveChildrenAreLeftOut) {
    auto* g = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    g->childControlWidth = g->childControlHeight = false;
    g->childForceExpandWidth = g->childForceExpandHeight = false;
    auto kids = Children(3);
    kids[0]->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    kids[1]->gameObject()->SetActive(false);
    Layout();
    // The third child takes the first place at the panel's left edge, so the other two leave no
    // gap behind.
    EXPECT_FLOAT_EQ(kids[2]->worldRect().x, 100);
    ASSERT_EQ(g->rectChildren().size(), 1u);
}

// A grid setting and the cells it should produce. Children 0 and 1 show the start corner and the
// direction of filling, and child 4 shows where the next line goes.
struct GridCase {
    const char* what;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    GridLayoutGroup::Constraint constraint;
    int count;
    // Expected cell (column, row) of child 0, 1 and 4 (row 0 at the top).
    int c0x, c0y, c1x, c1y, c4x, c4y;
};

TEST_F(LayoutGroupTest, GridFillsFromItsStartCornerAlongItsStartAxis) {
    // With three columns from the upper right, child 0 is in column 2 and child 1 in column 1,
    // while child 4, the second of the next row, is again in column 1. From the lower left the six
    // cells fill the bottom row first, so child 4 is in the top row. With two rows filled by
    // columns, child 4 opens the third column.
    const GridCase cases[] = {
        {"upper left, rows", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::FixedColumnCount, 3, 0, 0, 1, 0, 1, 1},
        {"upper right, rows", GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::FixedColumnCount, 3, 2, 0, 1, 0, 1, 1},
        {"lower left, rows", GridLayoutGroup::Corner::LowerLeft, GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::FixedColumnCount, 3, 0, 1, 1, 1, 1, 0},
        {"upper left, columns", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical,
         GridLayoutGroup::Constraint::FixedRowCount, 2, 0, 0, 0, 1, 2, 0},
        {"flexible: four 100-wide cells fit in 400", GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal, GridLayoutGroup::Constraint::Flexible, 0, 0, 0, 1, 0, 0, 1},
    };
    // One grid serves all the cases, so each also checks that the changed settings replace those
    // before.
    auto* g = panel->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    auto kids = Children(6);
    for (const auto& c : cases) {
        g->startCorner = c.corner;
        g->startAxis = c.axis;
        g->constraint = c.constraint;
        g->constraintCount = c.count;
        Layout();
        // Turns a world rectangle back into a cell: a left edge of 200 is column 1 and a top edge
        // of 350 is row 1. Rounding absorbs small float errors. The formula relies on cells
        // without gaps.
        auto cell = [&](int i) {
            Rect r = kids[static_cast<size_t>(i)]->worldRect();
            EXPECT_FLOAT_EQ(r.width, 100) << c.what;
            return Vector2Int{static_cast<int>(std::lround((r.x - 100) / 100)),
                              static_cast<int>(std::lround((400 - r.yMax()) / 50))};
        };
        EXPECT_EQ(cell(0), (Vector2Int{c.c0x, c.c0y})) << c.what;
        EXPECT_EQ(cell(1), (Vector2Int{c.c1x, c.c1y})) << c.what;
        EXPECT_EQ(cell(4), (Vector2Int{c.c4x, c.c4y})) << c.what;
    }
}

TEST_F(LayoutGroupTest, GridReportsTheHeightItsRowsNeed) {
    auto* g = panel->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {90, 90};
    g->spacing = {10, 10};
    g->padding = {0, 0, 5, 5};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 4;
    Children(6);
    auto* fit = panel->gameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Layout();
    // Six children in four columns need two rows. Each takes 90 + 10 = 100 with its gap, the gap
    // after the last is taken off, and the padding adds 10, which gives 200.
    EXPECT_FLOAT_EQ(g->preferredHeight(), 10 + 2 * 100 - 10);
    // The fitter brings the panel down from 300 to that height.
    EXPECT_FLOAT_EQ(panel->rect().height, 200);
}

// A grid that starts a new line after a given child, as a screen's own grid may.
class LineFeedGrid : public GridLayoutGroup {
public:
    // Index of the first child that goes to the new line.
    int lineFeed = 1;

protected:
    // Leaves axis 0 to the base class and sets both coordinates in the pass for axis 1. Cells
    // follow each other by their size alone, without the grid's spacing. The line length comes
    // from constraintCount, which must not be zero because the code divides by it.
    void SetCellsAlongAxis(int axis) override {
        if (axis == 0) return GridLayoutGroup::SetCellsAlongAxis(axis);
        int perLine = constraintCount;
        for (size_t i = 0; i < m_rectChildren.size(); ++i) {
            int p = static_cast<int>(i);
            // Skips the rest of the line. With lineFeed 1 and four columns, child 1 moves to slot
            // 4, the start of the second row, and child 5 to slot 8, the start of the third.
            if (p >= lineFeed) p += perLine - lineFeed % perLine;
            SetChildAlongAxis(m_rectChildren[i], 0, static_cast<float>(padding.left) + cellSize.x * (p % perLine), cellSize.x);
            SetChildAlongAxis(m_rectChildren[i], 1, static_cast<float>(padding.top) + cellSize.y * (p / perLine), cellSize.y);
        }
    }
};

TEST_F(LayoutGroupTest, GridPlacementCanBeOverridden) {
    auto* g = panel->gameObject()->AddComponent<LineFeedGrid>();
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 4;
    g->cellSize = {100, 50};
    auto kids = Children(6);
    Layout();
    EXPECT_FLOAT_EQ(kids[0]->worldRect().yMax(), 400);
    EXPECT_FLOAT_EQ(kids[1]->worldRect().yMax(), 350);
    EXPECT_FLOAT_EQ(kids[1]->worldRect().x, 100);
    // Third row: 400 - 2 * 50 = 300.
    EXPECT_FLOAT_EQ(kids[5]->worldRect().yMax(), 300);
}

TEST_F(LayoutGroupTest, ContentSizeFitterWrapsAText) {
    GameObject* label = GameObject::Create("Label", panel->gameObject());
    auto* rt = label->AddComponent<RectTransform>();
    auto* text = label->AddComponent<Text>();
    text->fontSize = 20;
    // Without wrapping the text stays on one line, so its full width becomes the preferred width.
    text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    text->SetText("<color=red>Hello</color> world");  // 11 narrow glyphs
    auto* fit = label->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    // The tags take no room, so the width is that of the plain words.
    EXPECT_FLOAT_EQ(rt->rect().width, TextMeasure::EstimateWidth("Hello world", 20));
    EXPECT_FLOAT_EQ(rt->rect().height, TextMeasure::EstimateLineHeight(20));
}

TEST_F(LayoutGroupTest, TheFrameRunsPendingLayouts) {
    auto* g = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    g->childControlHeight = false;
    g->childForceExpandHeight = false;
    auto kids = Children(2);
    // Pushes the child out of place. Nothing here asks for a layout of the panel, so the canvas
    // update has to find the pending one and bring the child back to the top.
    kids[0]->SetAnchoredPosition({999, 999});
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(kids[0]->worldRect().yMax(), 400);
}

} // namespace
} // namespace bagfire::platform::ui

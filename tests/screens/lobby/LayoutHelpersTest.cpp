// The layout and touch helpers: the grid with a line feed (where each child lands, and the
// height the grid asks for), the panel kept clear of the notch, and the touch relay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "screens/lobby/widgets/FixScreen.h"
#include "screens/lobby/widgets/MyGridLayoutGroup.h"
#include "screens/lobby/widgets/OnTouchEvent.h"

namespace bagfire {
namespace {

using platform::GameObject;
using platform::Vector2;
using platform::Vector2Int;
namespace ui = platform::ui;
using Grid = platform::ui::GridLayoutGroup;

// World positions here are screen pixels with y growing upwards. The panel spans x from 100 to 500
// and y from 100 to 400, and the fixed numbers in the checks are measured from those edges.
class LayoutHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Init();
        platform::Screen::SetResolution(640, 1136);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<ui::RectTransform>();
        canvas->AddComponent<ui::Canvas>();
        // A 400 x 300 panel with its lower left corner at (100, 100) of the screen.
        panel = Rect(canvas, "Panel", {300, 250}, {400, 300});
    }
    // Both anchors sit on the parent's lower left corner, so the position counts from there and
    // the size delta is the size itself. The panel's centre (300, 250) and size 400 x 300 give the
    // corner (100, 100).
    static ui::RectTransform* Rect(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<ui::RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return rt;
    }
    std::vector<ui::RectTransform*> Children(int n) {
        std::vector<ui::RectTransform*> out;
        // Children start at 10 x 10, so the cell size found on them later can come only from the
        // grid.
        for (int i = 0; i < n; ++i) out.push_back(Rect(panel->gameObject(), "C" + std::to_string(i), {0, 0}, {10, 10}));
        return out;
    }
    /// The cell (column, row) of a child, counted from the panel's upper left corner in steps
    /// of a cell and its spacing.
    static Vector2Int CellOf(const ui::RectTransform* child, Vector2 step) {
        // 100 is the panel's left edge and 400 its upper edge. With a step of 120 x 60, a child
        // whose left is at 220 and whose top is at 340 is in cell (1, 1). Rounding absorbs small
        // float errors.
        const platform::Rect r = child->worldRect();
        return {static_cast<int>(std::lround((r.x - 100) / step.x)), static_cast<int>(std::lround((400 - r.yMax()) / step.y))};
    }

    GameObject* canvas = nullptr;
    ui::RectTransform* panel = nullptr;
};

// The cells hold one expected place for each child in creation order, and the check indexes them
// by child, so their number must equal the child count.
struct LineFeedCase {
    const char* what;
    Grid::Constraint constraint;
    int count;
    int lineFeed;
    Grid::Corner corner;
    Grid::Axis axis;
    int children;
    std::vector<Vector2Int> cells;
    int rows;  // the rows the grid's height counts
};

TEST_F(LayoutHelpersTest, TheLineFeedStartsANewLineAndTheHeightCountsIt) {
    using C = Grid::Constraint;
    using K = Grid::Corner;
    using A = Grid::Axis;
    // With four to a row and feed 1, child 0 stands alone, children 1 to 4 fill the second row and
    // child 5 opens the third. Feed 4 falls where a full row ends anyway, so it adds no row. In
    // the flexible case three cells need 3 * 100 + 2 * 20 = 340 of the panel's 400, and a fourth
    // would need 460. Filled downwards, feed 1 leaves child 0 alone in its column, and the height
    // still counts two rows.
    const LineFeedCase cases[] = {
        {"four to a row, feed 1", C::FixedColumnCount, 4, 1, K::UpperLeft, A::Horizontal, 6,
         {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}}, 3},
        {"four to a row, feed 4 ends a full line", C::FixedColumnCount, 4, 4, K::UpperLeft, A::Horizontal, 6,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}}, 2},
        {"feed not below the children: a plain grid", C::FixedColumnCount, 4, 6, K::UpperLeft, A::Horizontal, 6,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}}, 2},
        {"feed 0: a plain grid", C::FixedColumnCount, 4, 0, K::UpperLeft, A::Horizontal, 5,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}}, 2},
        {"flexible: three fit across, feed 2", C::Flexible, 0, 2, K::UpperLeft, A::Horizontal, 7,
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}}, 3},
        {"a lower corner mirrors over every line, the fed one too", C::FixedColumnCount, 4, 1, K::LowerLeft,
         A::Horizontal, 6, {{0, 2}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 0}}, 3},
        {"a right corner mirrors the columns", C::FixedColumnCount, 3, 1, K::UpperRight, A::Horizontal, 4,
         {{2, 0}, {2, 1}, {1, 1}, {0, 1}}, 2},
        {"two to a column, filled down, feed 1", C::FixedRowCount, 2, 1, K::UpperLeft, A::Vertical, 5,
         {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}, 2},
    };
    const Vector2 cell{100, 50}, space{20, 10};
    const Vector2 step{cell.x + space.x, cell.y + space.y};
    for (const LineFeedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one panel, so the children of the last case are removed first. The
        // search also returns the panel itself, which must stay.
        for (auto* child : panel->GetComponentsInChildren<ui::RectTransform>(true))
            if (child != panel) platform::Object::DestroyImmediate(child->gameObject());
        // The old grid has to be gone at once; otherwise two grids would place the same children
        // in the rebuild below.
        if (auto* old = panel->GetComponent<MyGridLayoutGroup>()) platform::Object::DestroyImmediate(old);
        auto* grid = panel->gameObject()->AddComponent<MyGridLayoutGroup>();
        grid->cellSize = cell;
        grid->spacing = space;
        grid->padding = {0, 0, 0, 0};
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        // Assigned directly, so nothing is laid out yet; the forced rebuild below does that after
        // the children exist.
        grid->LineFeedNum = c.lineFeed;
        auto kids = Children(c.children);
        ui::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
        for (size_t i = 0; i < kids.size(); ++i) {
            EXPECT_EQ(CellOf(kids[i], step), c.cells[i]) << "child " << i;
            EXPECT_FLOAT_EQ(kids[i]->rect().width, cell.x);
            EXPECT_FLOAT_EQ(kids[i]->rect().height, cell.y);
        }
        // Each row adds cell and spacing, and the last row has no spacing after it: three rows
        // give 3 * 60 - 10 = 170.
        EXPECT_FLOAT_EQ(grid->preferredHeight(), step.y * static_cast<float>(c.rows) - space.y);
        // The minimum equals the preferred height, so the grid does not offer to shrink below its
        // full rows.
        EXPECT_FLOAT_EQ(grid->minHeight(), grid->preferredHeight());
        EXPECT_FLOAT_EQ(grid->flexibleHeight(), -1);
    }
}

TEST_F(LayoutHelpersTest, AFittedGridGrowsByTheFedLine) {
    auto* grid = panel->gameObject()->AddComponent<MyGridLayoutGroup>();
    grid->cellSize = {90, 90};
    grid->spacing = {10, 10};
    // Five above and five below, which is the leading 10 in the expected heights.
    grid->padding = {0, 0, 5, 5};
    grid->constraint = Grid::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    auto kids = Children(6);
    auto* fit = panel->gameObject()->AddComponent<ui::ContentSizeFitter>();
    // The fitter writes the grid's preferred height into the panel, so the panel's own height
    // shows what the grid asked for.
    fit->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    ui::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_FLOAT_EQ(panel->rect().height, 10 + 3 * 100 - 10) << "three rows with the line feed after child 0";
    // Changing the feed lays the grid out again at once.
    grid->SetLineFeedNum(4);
    // Feed 4 matches a full row of four, so the extra row goes: 10 + 200 - 10 = 200.
    EXPECT_FLOAT_EQ(panel->rect().height, 10 + 2 * 100 - 10);
    // Compared with child 0 rather than a fixed number, because the panel's edges moved when its
    // height changed.
    EXPECT_FLOAT_EQ(kids[1]->worldRect().yMax(), kids[0]->worldRect().yMax()) << "child 1 back on the first row";
    EXPECT_FLOAT_EQ(kids[4]->worldRect().x, kids[0]->worldRect().x);
}

TEST_F(LayoutHelpersTest, ACellThatTakesNoRoomNeverDivides) {
    // A cell as wide as its negative spacing: every child fits on one line.
    auto* grid = panel->gameObject()->AddComponent<MyGridLayoutGroup>();
    // The step across is 10 + (-10) = 0, so a count of columns found by dividing the width by the
    // step would divide by zero.
    grid->cellSize = {10, 50};
    grid->spacing = {-10, 10};
    grid->constraint = Grid::Constraint::Flexible;
    grid->LineFeedNum = 2;
    auto kids = Children(5);
    ui::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    for (size_t i = 0; i < kids.size(); ++i) {
        EXPECT_TRUE(std::isfinite(kids[i]->worldRect().x));
        // Lines are 50 + 10 = 60 apart. The feed ends the first line after children 0 and 1, and
        // the other three all fit on the second.
        EXPECT_EQ(std::lround((400 - kids[i]->worldRect().yMax()) / 60), i < 2 ? 0 : 1) << "child " << i;
    }
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 2 * 60 - 10) << "the line and the fed line";
}

TEST_F(LayoutHelpersTest, FixScreenLowersTheUpperAnchorByTheSafeAreasLowerInset) {
    struct Case {
        float lowerInset;
        float anchor;
    };
    // An inset of 80 on a screen 1280 high is 0.0625 of it, so the anchor comes down from 1 to
    // 0.9375.
    for (const Case c : {Case{0, 1}, Case{80, 1 - 80.0f / 1280}}) {
        platform::Screen::SetResolution(720, 1280);
        // The area starts above the lower inset and reaches the top of the screen, so the lower
        // inset is the only one that can move the anchor.
        platform::Screen::SetSafeArea({0, c.lowerInset, 720, 1280 - c.lowerInset});
        ui::RectTransform* rect = Rect(canvas, "Top", {0, 0}, {0, 0});
        // The upper anchor starts away from the results, which shows that both its parts are
        // written: x goes from 0.6 to 1 and y from 0.8 to the expected value.
        rect->SetAnchors({0, 0.5f}, {0.6f, 0.8f});
        rect->gameObject()->AddComponent<FixScreen>();
        // The component does its work on its own once a frame runs; nothing here calls it
        // directly.
        platform::Engine::StepFrames(1);
        EXPECT_FLOAT_EQ(rect->anchorMax().x, 1);
        EXPECT_FLOAT_EQ(rect->anchorMax().y, c.anchor) << "lower inset " << c.lowerInset;
        EXPECT_FLOAT_EQ(rect->anchorMin().y, 0.5f) << "the lower anchor stays";
    }
}

TEST_F(LayoutHelpersTest, FixScreenPadsARowClearOfALeftNotch) {
    platform::Screen::SetResolution(720, 1280);
    // A row under the plain canvas; the helper changes only its left padding.
    auto* row = Rect(canvas, "Row", {300, 300}, {600, 100})->gameObject()->AddComponent<ui::HorizontalLayoutGroup>();
    struct Case {
        float leftInset;
        int padding, expected;
    };
    // 45 screen pixels of 720 are 40 of the 640 reference pixels.
    for (const Case c : {Case{45, 10, 40}, Case{45, 50, 50}, Case{0, 10, 10}, Case{46, 0, 40}}) {
        platform::Screen::SetSafeArea({c.leftInset, 0, 720 - c.leftInset, 1280});
        // Set again for each case, because the helper overwrites it.
        row->padding.left = c.padding;
        FixScreen::FixScreenWithLayoutGroup(row);
        EXPECT_EQ(row->padding.left, c.expected) << "inset " << c.leftInset << ", padding " << c.padding;
    }
    platform::LogCapture log;
    // A missing row is reported with one error and the call returns.
    FixScreen::FixScreenWithLayoutGroup(nullptr);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
}

TEST_F(LayoutHelpersTest, TheTouchRelayCallsOnlyTheCallbacksItWasGiven) {
    ui::RectTransform* area = Rect(canvas, "Area", {320, 568}, {300, 300});
    // The image gives the area something for the pointer to hit; the relay draws nothing itself.
    area->gameObject()->AddComponent<ui::Image>();
    auto* touch = area->gameObject()->AddComponent<OnTouchEvent>();
    std::vector<std::string> heard;
    // Builds a callback that appends its name to the list. The list is captured by reference and
    // outlives the taps and drags below.
    auto note = [&heard](const char* what) { return [&heard, what](ui::PointerEventData&) { heard.push_back(what); }; };

    touch->OnEventUp = note("up");
    ui::EventSystem::Tap({320, 568});
    EXPECT_EQ(heard, std::vector<std::string>{"up"}) << "presses and clicks without a callback do nothing";

    heard.clear();
    touch->OnEventDown = note("down");
    touch->OnEventClick = note("click");
    touch->OnEventBeginDrag = note("begin");
    touch->OnEventDrag = note("drag");
    touch->OnEventEndDrag = note("end");
    ui::EventSystem::Tap({320, 568});
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "click"}));
    heard.clear();
    // The area spans x from 170 to 470, so the whole drag stays inside it.
    ui::EventSystem::DragPath({250, 568}, {400, 568}, 3);
    // Down, begin, at least one drag and end make four. The assertion also guards the front and
    // back reads below, which need a list that is not empty.
    ASSERT_GE(heard.size(), 4u);
    EXPECT_EQ(heard.front(), "down");
    EXPECT_NE(std::find(heard.begin(), heard.end(), "begin"), heard.end());
    EXPECT_NE(std::find(heard.begin(), heard.end(), "drag"), heard.end());
    // Only the first and last places are fixed. How many drags arrive, and where the up falls
    // among them, is left open.
    EXPECT_EQ(heard.back(), "end");
}

} // namespace
} // namespace bagfire

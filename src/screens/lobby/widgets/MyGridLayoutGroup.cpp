/*
 * Sizes and places a grid whose children may break to a new line at LineFeedNum. The height
 * calculation and the placement both count lines through LinesFor and, for the flexible
 * constraint, cells through FittingCells; they must keep agreeing, or the reported height would
 * not match the lines drawn. Placement then turns each child's number into a cell position,
 * skipping the cells left empty before the feed.
 */
#include "screens/lobby/widgets/MyGridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace bagfire {

using platform::Vector2;
using platform::ui::RectTransform;

namespace {
/// a / b rounded up, for a >= 0; 1 for a line length that is not a length.
int64_t CeilDiv(int64_t a, int64_t b) { return b <= 0 ? 1 : (a + b - 1) / b; }

int ClampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }
} // namespace

void MyGridLayoutGroup::SetLineFeedNum(int value) {
    LineFeedNum = value;
    SetDirty();
}

// LineFeedNum joins the base grid's settings because it affects the layout just as they do.
void MyGridLayoutGroup::AddSettings(platform::ui::LayoutInputs& in) const {
    GridLayoutGroup::AddSettings(in);
    in.Add(LineFeedNum);
}

// The children before the feed and those after it are rounded up separately. With 8 children, a
// feed at 1 and 3 to a line, that is 1 + 3 = 4 lines, against 3 for a plain grid. The 64-bit
// division matters because lineLength can be INT_MAX, where rounding up in int would overflow.
int MyGridLayoutGroup::LinesFor(int count, int lineLength) const {
    if (count <= 0) return 0;
    if (Feeds(count)) return ClampToInt(CeilDiv(LineFeedNum, lineLength) + CeilDiv(count - LineFeedNum, lineLength));
    return ClampToInt(CeilDiv(count, lineLength));
}

int MyGridLayoutGroup::FittingCells(int axis) const {
    const platform::Rect r = rectTransform()->rect();
    const float cell = axis == 0 ? cellSize.x : cellSize.y;
    const float space = axis == 0 ? spacing.x : spacing.y;
    if (cell + space <= 0) return INT_MAX;
    const float room = axis == 0 ? r.width - static_cast<float>(padding.horizontal())
                                 : r.height - static_cast<float>(padding.vertical());
    // The last cell needs no spacing after it, so one spacing is added to the room: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a cell
    // that fits exactly. The result is at least 1, even in a rectangle too small for a cell.
    const double fit = std::floor((static_cast<double>(room) + space + 0.001) / (cell + space));
    return std::max(1, static_cast<int>(std::min<double>(fit, INT_MAX)));
}

void MyGridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(m_rectChildren.size());
    int rows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        // Counted as the placement fills the rows: the line feed's short line is a row too.
        const int columns = ClampedConstraintCount();
        rows = Feeds(n) ? LinesFor(n, columns)
                        : static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(columns) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        rows = ClampedConstraintCount();
    } else {
        rows = LinesFor(n, FittingCells(0));
    }
    // Each row brings a spacing and the last one's is taken off: 4 rows of 100 with spacing 10 and
    // padding 20 make 20 + 440 - 10 = 450.
    const float size = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    SetLayoutInputForAxis(size, size, -1, 1);
}

void MyGridLayoutGroup::SetCellsAlongAxis(int /*axis*/) {
    const int n = static_cast<int>(m_rectChildren.size());
    if (n == 0) return;

    int across = 1, down = 1;  // cells across and down the rectangle
    if (constraint == Constraint::FixedColumnCount) {
        across = ClampedConstraintCount();
        down = n <= across ? 1 : ClampToInt(CeilDiv(n, across));
    } else if (constraint == Constraint::FixedRowCount) {
        down = ClampedConstraintCount();
        across = n <= down ? 1 : ClampToInt(CeilDiv(n, down));
    } else {
        across = FittingCells(0);
        down = FittingCells(1);
    }

    const bool horizontal = startAxis == Axis::Horizontal;
    const int lineLength = std::max(1, horizontal ? across : down);
    // The cells in use count the line feed's short line, so that the alignment and a lower
    // or right start corner see every line the children fill.
    const int lines = LinesFor(n, lineLength);
    // For a fixed column or row count, across and down ignore the feed and can fall a line short:
    // 6 children in 3 columns give down = 2, but a feed at 1 makes 3 lines.
    int usedAcross, usedDown;
    if (horizontal) {
        usedAcross = std::min(n, across);
        usedDown = constraint == Constraint::FixedColumnCount ? lines : std::min(lines, down);
    } else {
        usedDown = std::min(n, down);
        usedAcross = constraint == Constraint::FixedRowCount ? lines : std::min(lines, across);
    }
    usedAcross = std::max(1, usedAcross);
    usedDown = std::max(1, usedDown);

    const Vector2 required{static_cast<float>(usedAcross) * cellSize.x + static_cast<float>(usedAcross - 1) * spacing.x,
                           static_cast<float>(usedDown) * cellSize.y + static_cast<float>(usedDown - 1) * spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    // The corner's number holds two choices: odd values start at the right, 2 and 3 start at the
    // bottom.
    const bool rightCorner = static_cast<int>(startCorner) % 2 == 1;
    const bool lowerCorner = static_cast<int>(startCorner) / 2 == 1;

    // The shift is the number of cells left empty on the line before the feed. With a feed at 1
    // and 3 to a line it is 2, so child 1 moves to position 3, the start of the second line. A
    // feed that already falls on a line's end needs none.
    int64_t shift = 0;
    if (LineFeedNum >= 1) {
        const int64_t rest = LineFeedNum % lineLength;
        shift = rest == 0 ? 0 : lineLength - rest;
    }
    for (int i = 0; i < n; ++i) {
        const int64_t p = i + (LineFeedNum >= 1 && i >= LineFeedNum ? shift : 0);
        int64_t column = horizontal ? p % lineLength : p / lineLength;
        int64_t row = horizontal ? p / lineLength : p % lineLength;
        // Mirroring runs within the used cells, not the whole rectangle; the start offset has
        // already aligned that block.
        if (rightCorner) column = usedAcross - 1 - column;
        if (lowerCorner) row = usedDown - 1 - row;
        RectTransform* child = m_rectChildren[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(column), cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(row), cellSize.y);
    }
}

} // namespace bagfire

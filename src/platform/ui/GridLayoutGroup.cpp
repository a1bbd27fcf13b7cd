/*
 * Works out how much room a grid of equal cells asks for, then sizes and places the children. Both
 * input passes turn the child count and the constraint into columns or rows. In flexible mode the
 * vertical one reads the current width, so the width must be settled before it runs. Placement
 * recomputes the counts from the actual rectangle instead of reusing those of the input passes.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace bagfire::platform::ui {

using ui_detail::At;

void GridLayoutGroup::AddSettings(LayoutInputs& in) const {
    LayoutGroup::AddSettings(in);
    in.Add(startCorner);
    in.Add(startAxis);
    in.Add(cellSize);
    in.Add(spacing);
    in.Add(constraint);
    in.Add(constraintCount);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(m_rectChildren.size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = ClampedConstraintCount();
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up so that a partly filled column still counts: 7 children in 3 rows give 2.33,
        // so 3 columns. The 0.001 keeps float noise in an exact quotient from adding a column.
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(static_cast<float>(n) / ClampedConstraintCount() - 0.001f));
    } else {
        minColumns = 1;
        // Aims for a roughly square block: 7 children have a root of 2.65, so 3 columns are
        // preferred, while one is enough as the minimum.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float h = static_cast<float>(padding.horizontal());
    // Every column brings a spacing and the last one is taken back: 3 columns of 100 with spacing
    // 10 need 3 * 110 - 10 = 320, plus padding.
    SetLayoutInputForAxis(h + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          h + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(m_rectChildren.size());
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(static_cast<float>(n) / ClampedConstraintCount() - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = ClampedConstraintCount();
    } else {
        // One spacing is added to the width because the last column needs none after it: 320 wide
        // without padding gives 330 / 110 = 3 columns. The 0.001 keeps an exact fit from being
        // floored to 2, and a width too small for one cell still counts as one column.
        float width = rectTransform()->rect().width;
        int cellCountX = std::max(
            1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(n) / cellCountX));
    }
    float minSpace = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int n = static_cast<int>(m_rectChildren.size());
    // Positions wait for the vertical pass because the column of a child can depend on the row
    // count, which in flexible mode comes from the height.
    if (axis == 0) {
        for (RectTransform* child : m_rectChildren) {
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    Rect r = rectTransform()->rect();
    float width = r.width, height = r.height;
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = ClampedConstraintCount();
        // Integer division rounded up: 7 children in 3 columns give 2 full rows plus 1. With no
        // more children than columns the single row set above stands.
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = ClampedConstraintCount();
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        // A step of zero or less would never use up the space and cannot be divided by, so the
        // count is left unbounded here and clamped to the children further down.
        cellCountX = cellSize.x + spacing.x <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                                   (cellSize.x + spacing.x))));
        cellCountY = cellSize.y + spacing.y <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((height - padding.vertical() + spacing.y + 0.001f) /
                                                                   (cellSize.y + spacing.y))));
    }
    // The corner's value holds two flags: the remainder picks the right side, the quotient the
    // lower one. LowerRight is 3, which sets both.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    auto ceilDiv = [](int a, int b) { return b <= 0 ? 1 : static_cast<int>(std::ceil(static_cast<float>(a) / b)); };
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts only the cells in use, so that alignment works on the real block: 2 children with
        // room for 5 columns give a block 2 wide and 1 high.
        actualX = std::clamp(cellCountX, 1, std::max(1, n));
        actualY = std::clamp(cellCountY, 1, std::max(1, ceilDiv(n, cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(1, n));
        actualX = std::clamp(cellCountX, 1, std::max(1, ceilDiv(n, cellsPerMainAxis)));
    }
    Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    // The quotient is the line and the remainder the place in it: with 3 per line, child 5 lands
    // in column 2 of row 1, or in column 1 and row 2 when filling vertically.
    for (int i = 0; i < n; ++i) {
        int posX, posY;
        if (startAxis == Axis::Horizontal) {
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Mirrors within the used block, so with 3 columns the first child moves from column 0 to
        // 2 and a short last row sits against the right edge.
        if (cornerX == 1) posX = actualX - 1 - posX;
        if (cornerY == 1) posY = actualY - 1 - posY;
        RectTransform* child = m_rectChildren[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * posX, cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * posY, cellSize.y);
    }
}

} // namespace bagfire::platform::ui

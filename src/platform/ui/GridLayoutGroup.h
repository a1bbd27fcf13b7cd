#pragma once
// Lays the children out in cells of one size, filling lines from a start corner
// along a start axis, with the number of columns or rows fixed or following
// the space. The steps are virtual so a screen's own grid can change the
// placement (line feeds and such).

#include "platform/ui/LayoutGroup.h"

namespace bagfire::platform::ui {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    /// Columns or rows for the fixed constraints (at least 1).
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

    template <class V>
    void Fields(V& v) {
        auto cell = std::tie(cellSize.x, cellSize.y);
        auto space = std::tie(spacing.x, spacing.y);
        v("padding", padding);
        v("childAlignment", childAlignment);
        v("startCorner", startCorner);
        v("startAxis", startAxis);
        v("cellSize", cell);
        v("spacing", space);
        v("constraint", constraint);
        v("constraintCount", constraintCount);
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<GridLayoutGroup>(*this); }
    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup& o) = default;

protected:
    void AddSettings(LayoutInputs& in) const override;
    /// Axis 0 sizes every cell; axis 1 places them.
    virtual void SetCellsAlongAxis(int axis);
    int ClampedConstraintCount() const { return constraintCount < 1 ? 1 : constraintCount; }
};

constexpr auto SerialEnumNames(GridLayoutGroup::Corner) {
    using C = GridLayoutGroup::Corner;
    return std::array{EnumName<C>{C::UpperLeft, "UpperLeft"}, EnumName<C>{C::UpperRight, "UpperRight"},
                      EnumName<C>{C::LowerLeft, "LowerLeft"}, EnumName<C>{C::LowerRight, "LowerRight"}};
}
constexpr auto SerialEnumNames(GridLayoutGroup::Axis) {
    using A = GridLayoutGroup::Axis;
    return std::array{EnumName<A>{A::Horizontal, "Horizontal"}, EnumName<A>{A::Vertical, "Vertical"}};
}
constexpr auto SerialEnumNames(GridLayoutGroup::Constraint) {
    using C = GridLayoutGroup::Constraint;
    return std::array{EnumName<C>{C::Flexible, "Flexible"}, EnumName<C>{C::FixedColumnCount, "FixedColumnCount"},
                      EnumName<C>{C::FixedRowCount, "FixedRowCount"}};
}

} // namespace bagfire::platform::ui

#pragma once
// The toolkit's grid with a line feed: the child numbered LineFeedNum starts a new line,
// so a grid can show one leading cell (a title, a chosen item) alone on its first line
// and the rest below it.
//
// To use it, put a "MyGridLayoutGroup" component where a "GridLayoutGroup" would go and
// give it, besides the grid's own fields, "LineFeedNum" (1 when left out; 0 or anything
// not below the number of children lays out a plain grid). SetLineFeedNum changes it
// and lays the grid out again at once. Its height counts the extra line, so a
// ContentSizeFitter or a scroll view above sizes around every line.

#include <memory>

#include "platform/ui/GridLayoutGroup.h"

namespace bagfire {

class MyGridLayoutGroup : public platform::ui::GridLayoutGroup {
public:
    int LineFeedNum = 1;

    void SetLineFeedNum(int value);

    void CalculateLayoutInputVertical() override;

    template <class V>
    void Fields(V& v) {
        GridLayoutGroup::Fields(v);
        v("LineFeedNum", LineFeedNum);
    }
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<MyGridLayoutGroup>(*this); }
    MyGridLayoutGroup() = default;
    MyGridLayoutGroup(const MyGridLayoutGroup& o) = default;

protected:
    void AddSettings(platform::ui::LayoutInputs& in) const override;
    /// Both of the toolkit's placement steps size and place every child, since the
    /// rectangle may have changed in between.
    void SetCellsAlongAxis(int axis) override;

private:
    /// Whether a line feed splits `count` children.
    bool Feeds(int count) const { return LineFeedNum >= 1 && LineFeedNum < count; }
    /// The lines `count` children take with `lineLength` cells to a line, the line feed included.
    int LinesFor(int count, int lineLength) const;
    /// Cells of the flexible constraint that fit across the rectangle (or down it, for axis
    /// 1); unbounded when a cell with its spacing takes no room.
    int FittingCells(int axis) const;
};

} // namespace bagfire

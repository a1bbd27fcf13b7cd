/*
 * Rows and columns share CalcAlongAxis and SetChildrenAlongAxis, and differ only in the isVertical
 * flag they pass. Axis 0 is width and axis 1 height in both, so axis 0 runs along a row but across
 * a column. The horizontal calculation has to come first, as its base call collects the children
 * for the whole pass.
 */
#pragma once
// Lays the children out in a row (horizontal) or a column (vertical, from the
// top), with spacing, optionally controlling and expanding their sizes.

#include "platform/ui/LayoutGroup.h"

namespace bagfire::platform::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

    // Hands each setting to the visitor by reference, so a visitor can read or write it. A new
    // setting belongs here and in AddSettings as well.
    template <class V>
    void Fields(V& v) {
        v("padding", padding);
        v("childAlignment", childAlignment);
        v("spacing", spacing);
        v("childForceExpandWidth", childForceExpandWidth);
        v("childForceExpandHeight", childForceExpandHeight);
        v("childControlWidth", childControlWidth);
        v("childControlHeight", childControlHeight);
        v("reverseArrangement", reverseArrangement);
    }

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    // The base copies only padding and alignment, so a clone starts without the child list, the
    // totals or the record of the last pass.
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup& o) = default;
    // Settings missing from this list can change without the layout running the group again.
    void AddSettings(LayoutInputs& in) const override;
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    // Does not collect again: the children are those found by the horizontal calculation.
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<HorizontalLayoutGroup>(*this); }
    HorizontalLayoutGroup() = default;
    HorizontalLayoutGroup(const HorizontalLayoutGroup& o) = default;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    // Axis 1 with isVertical true is the stacking direction.
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<VerticalLayoutGroup>(*this); }
    VerticalLayoutGroup() = default;
    VerticalLayoutGroup(const VerticalLayoutGroup& o) = default;
};

} // namespace bagfire::platform::ui

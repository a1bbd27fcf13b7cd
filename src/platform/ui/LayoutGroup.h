#pragma once
// Base of the layout groups: they size and place their active children (those
// with a RectTransform and without ignoreLayout), and report the size the
// children need to the layout above. Placement follows the engine's layout
// groups, so authored views lay out the same way.

#include <vector>

#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEnums.h"

namespace bagfire::platform::ui {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    template <class V>
    void Fields(V& v) {
        v("left", left);
        v("right", right);
        v("top", top);
        v("bottom", bottom);
    }
    bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
    /// The children taking part, as of the last layout pass.
    const std::vector<RectTransform*>& rectChildren() const { return m_rectChildren; }

    /// Collects the children; derived groups call it first.
    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return m_totalMin.x; }
    float preferredWidth() const override { return m_totalPreferred.x; }
    float flexibleWidth() const override { return m_totalFlexible.x; }
    float minHeight() const override { return m_totalMin.y; }
    float preferredHeight() const override { return m_totalPreferred.y; }
    float flexibleHeight() const override { return m_totalFlexible.y; }

    /// Lays this group's subtree out now. Groups of their own kind with settings of
    /// their own call it when one changes (the frame's layout does not see them).
    void SetDirty();

    /// Its settings, its rectangle's size, and for each child: whether it takes part,
    /// its rectangle's fields and what its sizes are worked out from.
    void AddPlacementInputs(LayoutInputs& in) const override;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& o) : Component(o), padding(o.padding), childAlignment(o.childAlignment) {}
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// The settings of the group's kind, written down with the inputs; derived kinds add theirs after the base's.
    virtual void AddSettings(LayoutInputs& in) const;

    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return ui_detail::At(m_totalMin, axis); }
    float GetTotalPreferredSize(int axis) const { return ui_detail::At(m_totalPreferred, axis); }
    float GetTotalFlexibleSize(int axis) const { return ui_detail::At(m_totalFlexible, axis); }
    /// Where content of `requiredSpaceWithoutPadding` starts along `axis` (from the
    /// left for 0, from the top for 1), given the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const { return AnchorFraction(childAlignment, axis); }
    /// Places a child `pos` from the left (axis 0) or top (axis 1) edge, keeping its size.
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos);
    /// As above and sets its size along the axis.
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size);

    std::vector<RectTransform*> m_rectChildren;

private:
    Vector2 m_totalMin, m_totalPreferred, m_totalFlexible;
};

} // namespace bagfire::platform::ui

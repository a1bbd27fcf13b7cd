/*
 * Gives the rectangle on the same object its minimum or preferred size, per axis. While enabled it
 * is tracked by LayoutRebuilder, and the SetLayout calls end in Fit.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace bagfire::platform::ui {

void ContentSizeFitter::OnEnable() { LayoutRebuilder::Track(this, this); }
void ContentSizeFitter::OnDisable() { LayoutRebuilder::Untrack(this); }

// Whatever Fit's result depends on has to be added here, so a new setting needs a line too.
void ContentSizeFitter::AddPlacementInputs(LayoutInputs& in) const {
    in.Add(horizontalFit);
    in.Add(verticalFit);
    const RectTransform* rt = GetComponent<RectTransform>();
    in.Add(rt);
    if (!rt) return;
    in.Add(rt->anchorMin());
    in.Add(rt->anchorMax());
    in.Add(rt->sizeDelta());
    // The parent's size, through this rectangle's (anchors apart).
    in.Add(rt->rect().size());
    LayoutUtility::AddSizeInputs(rt, in);
}

// Axis 0 is horizontal, 1 vertical. An unconstrained axis or a missing rectangle leaves the size
// alone.
void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    auto* rt = GetComponent<RectTransform>();
    if (mode == FitMode::Unconstrained || !rt) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

} // namespace bagfire::platform::ui

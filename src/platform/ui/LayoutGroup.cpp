/*
 * Collects the children that take part, keeps the totals a derived group works out, and turns
 * distances from the left or top edge into anchored positions. AddPlacementInputs records what a
 * pass depends on, so it walks the same children as CalculateLayoutInputHorizontal and has to
 * change along with it. The group is tracked by LayoutRebuilder while it is enabled.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/ui/LayoutRebuilder.h"

namespace bagfire::platform::ui {

using ui_detail::At;

void LayoutGroup::Awake() {
    // GetStartOffset uses the rectangle without a null check, so the group makes sure it has one.
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void LayoutGroup::OnEnable() { LayoutRebuilder::Track(this, this); }
void LayoutGroup::OnDisable() { LayoutRebuilder::Untrack(this); }

void LayoutGroup::AddSettings(LayoutInputs& in) const {
    in.Add(padding);
    in.Add(childAlignment);
}

void LayoutGroup::AddPlacementInputs(LayoutInputs& in) const {
    const RectTransform* own = rectTransform();
    // Only the size counts: moving the group does not call for a new pass.
    in.Add(own ? own->rect().size() : Vector2{});
    AddSettings(in);
    // The children as CalculateLayoutInputHorizontal will look at them.
    for (const Transform* child : transform()->children()) {
        const GameObject* go = child->gameObject();
        const bool takes = go->activeInHierarchy() && !go->IsDestroyed();
        // Written in sibling order and for inactive children too, so reordering or switching a
        // child changes the list.
        in.Add(go);
        in.Add(takes);
        // Changes inside a child that takes no part cause no new pass.
        if (!takes) continue;
        in.Add(go->componentRevision());
        const RectTransform* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        in.Add(rt->anchorMin());
        in.Add(rt->anchorMax());
        in.Add(rt->pivot());
        in.Add(rt->sizeDelta());
        in.Add(rt->anchoredPosition());
        // Children with ignoreLayout are recorded as well, which is how turning the flag off gets
        // noticed.
        LayoutUtility::AddSizeInputs(rt, in);
    }
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // The list holds plain pointers that own nothing, so each pass builds it afresh.
    m_rectChildren.clear();
    for (Transform* child : transform()->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeInHierarchy() || go->IsDestroyed()) continue;
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt || LayoutUtility::IgnoresLayout(rt)) continue;
        m_rectChildren.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    At(m_totalMin, axis) = totalMin;
    At(m_totalPreferred, axis) = totalPreferred;
    At(m_totalFlexible, axis) = totalFlexible;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding +
                     static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    float available = At(rectTransform()->rect().size(), axis);
    float surplus = available - required;
    // With width 300, padding 10 on both sides and content of 200, the surplus is 80; an alignment
    // fraction of 0.5 starts at 10 + 40 = 50. Content that is too large makes the surplus negative
    // and moves the start back.
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
    if (!rect) return;
    // Pins both anchors to the parent's top left corner, on both axes even though one is placed,
    // so that sizeDelta is the child's full size below.
    rect->SetAnchors({0, 1}, {0, 1});
    Vector2 ap = rect->anchoredPosition();
    Vector2 size = rect->sizeDelta();
    Vector2 pivot = rect->pivot();
    // The anchored position is that of the pivot, and y points up. With pos 20, size 100 and pivot
    // 0.5, x becomes 70 and y becomes -70.
    At(ap, axis) = axis == 0 ? pos + At(size, axis) * At(pivot, axis) : -pos - At(size, axis) * (1.0f - At(pivot, axis));
    rect->SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
    if (!rect) return;
    rect->SetAnchors({0, 1}, {0, 1});
    Vector2 sd = rect->sizeDelta();
    At(sd, axis) = size;
    // The size goes in first because the placement below reads it back to find the pivot.
    rect->SetSizeDelta(sd);
    SetChildAlongAxis(rect, axis, pos);
}

void LayoutGroup::SetDirty() {
    if (auto* rt = rectTransform()) LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

} // namespace bagfire::platform::ui

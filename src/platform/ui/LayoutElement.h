#pragma once
// The layout interfaces: elements report their minimum, preferred and flexible
// sizes (texts, layout groups, LayoutElement overrides); controllers set the
// sizes and positions of rectangles (layout groups, content size fitters).
// LayoutRebuilder runs them: sizes bottom up, then placement top down, first
// horizontally and then vertically.

#include "platform/engine/GameObject.h"

namespace bagfire::platform::ui {

class RectTransform;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const { return 0; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    virtual float flexibleHeight() const { return -1; }
    /// Among several elements on one object the highest priority wins.
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

/// Overrides the sizes an object reports to the layout group above it; values
/// below 0 mean "not set". ignoreLayout takes the object out of its parent's layout.
class LayoutElement final : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float m_minWidth = -1, m_minHeight = -1;
    float m_preferredWidth = -1, m_preferredHeight = -1;
    float m_flexibleWidth = -1, m_flexibleHeight = -1;

    float minWidth() const override { return m_minWidth; }
    float preferredWidth() const override { return m_preferredWidth; }
    float flexibleWidth() const override { return m_flexibleWidth; }
    float minHeight() const override { return m_minHeight; }
    float preferredHeight() const override { return m_preferredHeight; }
    float flexibleHeight() const override { return m_flexibleHeight; }
    int layoutPriority() const override { return 1; }

    template <class V>
    void Fields(V& v) {
        v("ignoreLayout", ignoreLayout);
        v("minWidth", m_minWidth);
        v("minHeight", m_minHeight);
        v("preferredWidth", m_preferredWidth);
        v("preferredHeight", m_preferredHeight);
        v("flexibleWidth", m_flexibleWidth);
        v("flexibleHeight", m_flexibleHeight);
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<LayoutElement>(*this); }
    LayoutElement() = default;
    LayoutElement(const LayoutElement& o) = default;
};

/// What the layout system reads from an object's elements.
namespace LayoutUtility {
/// Axis 0 horizontal, 1 vertical.
float GetMinSize(const RectTransform* rect, int axis);
/// At least the minimum size.
float GetPreferredSize(const RectTransform* rect, int axis);
/// 0 when no element asks for flexible space.
float GetFlexibleSize(const RectTransform* rect, int axis);
/// True when a LayoutElement on the object says ignoreLayout.
bool IgnoresLayout(const RectTransform* rect);
} // namespace LayoutUtility

} // namespace bagfire::platform::ui

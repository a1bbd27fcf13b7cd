#pragma once
// The layout interfaces: elements report their minimum, preferred and flexible
// sizes (texts, layout groups, LayoutElement overrides); controllers set the
// sizes and positions of rectangles (layout groups, content size fitters).
// LayoutRebuilder runs them: sizes bottom up, then placement top down, first
// horizontally and then vertically.

#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace bagfire::platform::ui {

/// What a layout pass read, written down so that the next frame can tell whether
/// running it again could change anything: values are appended as raw words and
/// two lists are compared whole. Kept lists keep their room, so writing one down
/// again allocates nothing once warm.
class LayoutInputs {
public:
    void Clear() { m_words.clear(); }
    template <class T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>, "only plain values are written down");
        constexpr size_t WORDS = (sizeof(T) + sizeof(uint64_t) - 1) / sizeof(uint64_t);
        uint64_t words[WORDS] = {};
        std::memcpy(words, &value, sizeof(T));
        m_words.insert(m_words.end(), words, words + WORDS);
    }
    /// A string by its length and a hash of its bytes.
    void AddString(std::string_view s) {
        uint64_t h = 14695981039346656037ull;
        for (unsigned char ch : s) h = (h ^ ch) * 1099511628211ull;
        Add(s.size());
        Add(h);
    }
    bool operator==(const LayoutInputs& o) const { return m_words == o.m_words; }
    void CopyFrom(const LayoutInputs& o) { m_words.assign(o.m_words.begin(), o.m_words.end()); }

private:
    std::vector<uint64_t> m_words;
};

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Writes down what the sizes below are worked out from (beyond the object's
    /// rectangle fields), so that a change is noticed; nothing for sizes that are the
    /// outcome of a layout pass of their own (layout groups).
    virtual void AddSizeInputs(LayoutInputs&) const {}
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
    /// Writes down everything its placement reads: its settings, the rectangles it
    /// works in and places, the sizes its children report. The layout runs it again
    /// only when these differ from what they were after its last pass.
    virtual void AddPlacementInputs(LayoutInputs& inputs) const = 0;

private:
    friend class LayoutRebuilder;
    LayoutInputs m_lastInputs;
    bool m_laidOut = false;
    // Found outside every canvas, as of the rectangle key then.
    bool m_leftOut = false;
    ui_detail::RectKey m_leftOutKey{};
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
    void AddSizeInputs(LayoutInputs& in) const override;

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
/// Writes down what the three sizes above are worked out from: each element on the
/// object, whether it takes part, and its own inputs.
void AddSizeInputs(const RectTransform* rect, LayoutInputs& in);
} // namespace LayoutUtility

} // namespace bagfire::platform::ui

#pragma once
// A label. It measures itself (preferred width: the widest line unwrapped;
// preferred height: the lines it needs at its own width when wrapping), so
// layout groups and content size fitters can size around it.

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UIEnums.h"

namespace bagfire::platform::ui {

class Text : public Graphic, public ILayoutElement {
public:
    enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
    enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
    /// The weight and slant the label is set in (the font has one face: bold is emboldened, italic is not drawn).
    enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

    std::string font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;

    const std::string& text() const { return m_text; }
    /// Setting the text it already shows is free (labels refreshed every frame).
    void SetText(std::string t) {
        if (t == m_text) return;
        m_text = std::move(t);
        ++m_textRevision;
    }

    /// The styled runs to draw (one plain run when rich text is off).
    std::vector<TextSpan> Spans() const;
    /// What is shown, without tags.
    std::string PlainText() const;
    /// True when the whole label is set in the heavy weight.
    bool bold() const { return fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic; }
    /// The lines as laid out in the rectangle (wrapped at its width when wrapping).
    std::vector<std::string> Lines() const;
    /// Lines of the plain text wrapped at `width` (no wrapping when width <= 0).
    std::vector<std::string> WrapLines(float width) const;
    float lineHeight() const;

    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }
    void AddSizeInputs(LayoutInputs& in) const override;

    template <class V>
    void Fields(V& v) {
        GraphicFields(v);
        v("text", m_text);
        v("font", font);
        v("fontSize", fontSize);
        v("fontStyle", fontStyle);
        v("alignment", alignment);
        v("supportRichText", supportRichText);
        v("horizontalOverflow", horizontalOverflow);
        v("verticalOverflow", verticalOverflow);
        v("lineSpacing", lineSpacing);
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }
    Text() = default;
    Text(const Text& o) = default;

private:
    /// A preferred size and what it was measured from: layout asks several times a
    /// pass, and measuring wraps the text.
    struct Measured {
        bool valid = false;
        uint64_t measure = 0;
        uint64_t icons = 0;
        uint64_t revision = 0;
        int fontSize = 0;
        bool richText = false;
        float lineSpacing = 0;
        HorizontalWrapMode wrap = HorizontalWrapMode::Wrap;
        float width = 0;
        std::string font;
        float value = 0;
    };
    bool StillMeasured(const Measured& m, float width) const;
    void Remember(Measured& m, float width, float value) const;

    std::string m_text;
    uint64_t m_textRevision = 0;
    mutable Measured m_preferredWidth, m_preferredHeight;
};

constexpr auto SerialEnumNames(Text::HorizontalWrapMode) {
    using M = Text::HorizontalWrapMode;
    return std::array{EnumName<M>{M::Wrap, "Wrap"}, EnumName<M>{M::Overflow, "Overflow"}};
}
constexpr auto SerialEnumNames(Text::FontStyle) {
    using S = Text::FontStyle;
    return std::array{EnumName<S>{S::Normal, "Normal"}, EnumName<S>{S::Bold, "Bold"}, EnumName<S>{S::Italic, "Italic"},
                      EnumName<S>{S::BoldAndItalic, "BoldAndItalic"}};
}
constexpr auto SerialEnumNames(Text::VerticalWrapMode) {
    using M = Text::VerticalWrapMode;
    return std::array{EnumName<M>{M::Truncate, "Truncate"}, EnumName<M>{M::Overflow, "Overflow"}};
}

} // namespace bagfire::platform::ui

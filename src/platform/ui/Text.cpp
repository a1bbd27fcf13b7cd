/*
 * Splits a label's text into lines, wraps them at a width and derives the label's preferred size
 * from them. PlainText drops the tags, SplitLines cuts at newlines, WrapLines breaks each
 * paragraph that is too wide, and preferredHeight multiplies the number of lines by the line
 * height. Both preferred sizes are remembered together with the inputs they were measured from,
 * and StillMeasured compares those with the present state. A new input that affects a size
 * therefore belongs in StillMeasured, Remember and AddSizeInputs alike.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasure.h"

namespace bagfire::platform::ui {

namespace {
// A newline separates lines and does not end them: "a\n" gives "a" and an empty line, and an empty
// string gives one empty line.
std::vector<std::string> SplitLines(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t nl = s.find('\n', start);
        out.push_back(s.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

// Looks at the first byte only: 0xE1 begins the three-byte sequences from U+1000 on. The glyph
// must not be empty.
bool IsWide(std::string_view g) { return static_cast<unsigned char>(g[0]) >= 0xE1; }
} // namespace

std::vector<TextSpan> Text::Spans() const {
    if (supportRichText) return RichText::Parse(m_text);
    TextSpan s;
    s.text = m_text;
    return {s};
}

std::string Text::PlainText() const { return supportRichText ? RichText::StripTags(m_text) : m_text; }

float Text::lineHeight() const { return TextMeasure::LineHeight(font, fontSize) * lineSpacing; }

std::vector<std::string> Text::WrapLines(float width) const {
    std::vector<std::string> out;
    for (const std::string& para : SplitLines(PlainText())) {
        if (width <= 0 || TextMeasure::Width(para, font, fontSize) <= width) {
            out.push_back(para);
            continue;
        }
        // Greedy: break after spaces, or between any two wide (CJK) glyphs, or
        // mid-word when a single word is wider than the line.
        std::string line;
        size_t lastBreak = std::string::npos;  // byte length of `line` at the last break chance
        for (auto g : TextMeasure::Glyphs(para)) {
            // The whole trial line is measured each time, so a backend's width for a run need not
            // be the sum of its glyphs.
            std::string trial = line + std::string(g);
            // Without the check for an empty line, a width narrower than one glyph would push
            // empty lines.
            if (!line.empty() && TextMeasure::Width(trial, font, fontSize) > width) {
                // With room for five narrow characters, "ab cdef" overflows at "e" with the last
                // break at 3: "ab" is pushed and "cde" starts the next line. A break at the very
                // end of the line leaves nothing to carry over, so the other branch cuts the line
                // where it stands.
                if (lastBreak != std::string::npos && lastBreak > 0 && lastBreak < line.size()) {
                    std::string head = line.substr(0, lastBreak);
                    std::string rest = line.substr(lastBreak);
                    while (!head.empty() && head.back() == ' ') head.pop_back();
                    out.push_back(head);
                    line = rest + std::string(g);
                } else {
                    while (!line.empty() && line.back() == ' ') line.pop_back();
                    out.push_back(line);
                    // A space that falls on the break is dropped, so the next line does not begin
                    // with it.
                    line = g == " " ? std::string() : std::string(g);
                }
                // The offset counted bytes of the line just pushed and means nothing in the new
                // one.
                lastBreak = std::string::npos;
                continue;
            }
            line = trial;
            if (g == " " || IsWide(g)) lastBreak = line.size();
        }
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> Text::Lines() const {
    // A width of 0 means no wrapping, which is what remains with Overflow or without a rectangle.
    float width = 0;
    if (horizontalOverflow == HorizontalWrapMode::Wrap)
        if (RectTransform* rt = rectTransform()) width = rt->rect().width;
    return WrapLines(width);
}

bool Text::StillMeasured(const Measured& m, float width) const {
    // The two global revisions catch changes made outside the label, such as another measuring
    // backend. The text's own revision spares comparing the strings.
    return m.valid && m.measure == TextMeasure::Revision() && m.icons == RichText::InlineIconsRevision() &&
           m.revision == m_textRevision && m.fontSize == fontSize &&
           m.richText == supportRichText && m.lineSpacing == lineSpacing && m.wrap == horizontalOverflow &&
           m.width == width && m.font == font;
}

void Text::Remember(Measured& m, float width, float value) const {
    m.valid = true;
    m.measure = TextMeasure::Revision();
    m.icons = RichText::InlineIconsRevision();
    m.revision = m_textRevision;
    m.fontSize = fontSize;
    m.richText = supportRichText;
    m.lineSpacing = lineSpacing;
    m.wrap = horizontalOverflow;
    m.width = width;
    if (m.font != font) m.font = font;
    m.value = value;
}

float Text::preferredWidth() const {
    // The remembered width is a constant 0 here, because the unwrapped width does not depend on
    // the rectangle.
    if (StillMeasured(m_preferredWidth, 0)) return m_preferredWidth.value;
    float w = 0;
    for (const std::string& line : SplitLines(PlainText())) w = std::max(w, TextMeasure::Width(line, font, fontSize));
    Remember(m_preferredWidth, 0, w);
    return w;
}

void Text::AddSizeInputs(LayoutInputs& in) const {
    in.Add(TextMeasure::Revision());
    in.Add(RichText::InlineIconsRevision());
    in.Add(m_textRevision);
    in.Add(m_text.size());
    in.AddString(font);
    in.Add(fontSize);
    in.Add(fontStyle);
    in.Add(supportRichText);
    in.Add(horizontalOverflow);
    in.Add(lineSpacing);
    // Wrapped lines, and so the height, follow the width.
    if (horizontalOverflow == HorizontalWrapMode::Wrap)
        if (RectTransform* rt = rectTransform()) in.Add(rt->rect().width);
}

float Text::preferredHeight() const {
    // An empty label takes no height, although WrapLines would return one empty line for it.
    if (m_text.empty()) return 0;
    float width = 0;
    if (horizontalOverflow == HorizontalWrapMode::Wrap)
        if (RectTransform* rt = rectTransform()) width = rt->rect().width;
    if (StillMeasured(m_preferredHeight, width)) return m_preferredHeight.value;
    // With the estimated line height, size 20 and a spacing of 1, three lines give 3 * 24 = 72.
    const float h = static_cast<float>(WrapLines(width).size()) * lineHeight();
    Remember(m_preferredHeight, width, h);
    return h;
}

} // namespace bagfire::platform::ui

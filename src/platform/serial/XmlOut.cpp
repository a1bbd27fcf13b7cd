/*
 * Builds XML text by appending to one string while a stack of open elements tracks the nesting. A
 * start tag stays unfinished until its first content arrives: StartContent then records whether
 * text or children follow, and Close ends the element to suit. Calls nest as Open, then one kind
 * of content, then Close; Take closes whatever is still open.
 */
#include "platform/serial/XmlOut.h"

#include <utility>

namespace bagfire::platform {

XmlOut::XmlOut(size_t reserve) { m_text.reserve(reserve); }

void XmlOut::Declaration() { m_text += "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"; }

void XmlOut::Indent(size_t depth) { m_text.append(depth * 2, ' '); }

// Only the first content finishes the parent's start tag; later calls return early, so a second
// child adds no second ">".
void XmlOut::StartContent(Content kind) {
    if (m_open.empty()) return;
    OpenElement& parent = m_open.back();
    if (parent.content != Content::None) return;
    parent.content = kind;
    m_text += kind == Content::Children ? ">\n" : ">";
}

void XmlOut::Open(std::string_view name, std::string_view attributes) {
    StartContent(Content::Children);
    Indent(m_open.size());
    m_text += '<';
    m_text += name;
    m_text += attributes;
    m_open.push_back({name, Content::None});
}

void XmlOut::Text(std::string_view text) {
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    if (text.empty() || m_open.empty()) return;
    StartContent(Content::Text);
    size_t plain = 0;  // the start of the run not yet written
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const char* escaped = c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : nullptr;
        const bool control = c < 32 && c != '\t' && c != '\n' && c != '\r';
        if (!escaped && !control) continue;
        // For "a<b" this writes "a" when i is 1, the escape follows, and the append after the loop
        // writes "b".
        m_text.append(text.data() + plain, i - plain);
        plain = i + 1;
        if (escaped) {
            m_text += escaped;
        } else {
            m_text += "&#";
            // Control codes are below 32, so two digits are enough: 31 becomes "&#31;" and 1
            // becomes "&#01;".
            m_text += static_cast<char>('0' + c / 10);
            m_text += static_cast<char>('0' + c % 10);
            m_text += ';';
        }
    }
    m_text.append(text.data() + plain, text.size() - plain);
}

void XmlOut::Close() {
    if (m_open.empty()) return;
    const OpenElement element = m_open.back();
    m_open.pop_back();
    switch (element.content) {
        case Content::None: m_text += " />\n"; break;
        case Content::Text:
            m_text += "</";
            m_text += element.name;
            m_text += ">\n";
            break;
        case Content::Children:
            // The element is already popped, so the stack size equals the depth its start tag was
            // indented with.
            Indent(m_open.size());
            m_text += "</";
            m_text += element.name;
            m_text += ">\n";
            break;
    }
}

std::string XmlOut::Take() {
    while (!m_open.empty()) Close();
    while (!m_text.empty() && m_text.back() == '\n') m_text.pop_back();
    return std::move(m_text);
}

} // namespace bagfire::platform

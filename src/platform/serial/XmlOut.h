#pragma once
// The save documents' XML written straight into a string, in the very form the XML
// library prints a tree: the declaration, two spaces of indentation per level, an
// element with only text on one line, an empty element as "<Name />". Building the tree
// first cost a save more than its disk commit.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bagfire::platform {

class XmlOut {
public:
    /// `reserve`: the size expected (the text of the last save, say).
    explicit XmlOut(size_t reserve = 0);

    /// `<?xml version="1.0" encoding="utf-16"?>` (see XmlDocument::CreateRoot for why).
    void Declaration();
    /// Starts an element; `attributes` is written as given (" name=\"value\""). Its
    /// content follows: a Text, or child elements; then Close. `name` must stay alive
    /// until that Close (field names and the writer's own locals do).
    void Open(std::string_view name, std::string_view attributes = {});
    /// The element's text (escaped); an empty text leaves the element empty. A text stops
    /// at a NUL character, as the library's does.
    void Text(std::string_view text);
    void Close();

    /// The document; the writer is empty afterwards.
    std::string Take();

private:
    enum class Content { None, Text, Children };
    struct OpenElement {
        std::string_view name;
        Content content = Content::None;
    };
    void Indent(size_t depth);
    void StartContent(Content kind);

    std::string m_text;
    std::vector<OpenElement> m_open;
};

} // namespace bagfire::platform

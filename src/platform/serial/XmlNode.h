#pragma once
// Thin handles over the XML library's tree so that the visitor templates (and any
// game code that must look at a document) stay free of its headers.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
class xml_document;
} // namespace pugi

namespace bagfire::platform {

/// One element of an XmlDocument; valid while the document lives.
class XmlElement {
public:
    XmlElement() = default;
    explicit XmlElement(pugi::xml_node_struct* node) : m_node(node) {}

    bool IsValid() const { return m_node != nullptr; }
    explicit operator bool() const { return IsValid(); }
    std::string Name() const;
    /// All character data directly inside the element (text and CDATA, joined).
    std::string Text() const;
    /// First child element with this name (invalid when none).
    XmlElement Child(const char* name) const;
    /// Child elements with this name, in document order.
    std::vector<XmlElement> Children(const char* name) const;
    /// All child elements, in document order.
    std::vector<XmlElement> Children() const;
    bool HasAttribute(const char* name) const;
    std::string Attribute(const char* name) const;
    /// True when the element carries xsi:nil="true" (a null value).
    bool IsNil() const;

    XmlElement Append(const char* name);
    XmlElement Append(const std::string& name) { return Append(name.c_str()); }
    /// Sets the element's text; an empty text leaves the element empty (<Name />).
    void SetText(std::string_view text);
    void SetAttribute(const char* name, const char* value);

private:
    pugi::xml_node_struct* m_node = nullptr;
};

/// A document in the form the save files use: an XML declaration naming utf-16,
/// one root element declaring the xsi and xsd prefixes, two-space indentation.
class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    /// Parses `text`, replacing what the document held. False (with `error`
    /// naming the problem and its offset) when the text is not well-formed XML.
    bool Parse(std::string_view text, std::string* error = nullptr);
    /// The root element (invalid for an empty document).
    XmlElement Root() const;
    /// Starts a new document whose root element is `name`.
    XmlElement CreateRoot(const char* name);
    /// The document as text, without a trailing line break.
    std::string Text() const;

private:
    std::unique_ptr<pugi::xml_document> m_doc;
    /// The size of the last text, so that the next one is written without regrowing.
    mutable size_t m_reserve = 4096;
};

} // namespace bagfire::platform

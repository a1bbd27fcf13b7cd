#include "platform/serial/XmlNode.h"

#include <cstring>

#include <pugixml.hpp>

namespace bagfire::platform {
namespace {

constexpr const char* XSI_NS = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* XSD_NS = "http://www.w3.org/2001/XMLSchema";

pugi::xml_node Node(pugi::xml_node_struct* n) { return pugi::xml_node(n); }

} // namespace

std::string XmlElement::Name() const { return m_node ? Node(m_node).name() : ""; }

std::string XmlElement::Text() const {
    std::string text;
    if (!m_node) return text;
    for (pugi::xml_node child : Node(m_node).children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    return text;
}

XmlElement XmlElement::Child(const char* name) const {
    if (!m_node) return {};
    return XmlElement(Node(m_node).child(name).internal_object());
}

std::vector<XmlElement> XmlElement::Children(const char* name) const {
    std::vector<XmlElement> out;
    if (!m_node) return out;
    for (pugi::xml_node child : Node(m_node).children(name)) out.emplace_back(child.internal_object());
    return out;
}

std::vector<XmlElement> XmlElement::Children() const {
    std::vector<XmlElement> out;
    if (!m_node) return out;
    for (pugi::xml_node child : Node(m_node).children())
        if (child.type() == pugi::node_element) out.emplace_back(child.internal_object());
    return out;
}

bool XmlElement::HasAttribute(const char* name) const {
    return m_node && Node(m_node).attribute(name);
}

std::string XmlElement::Attribute(const char* name) const {
    return m_node ? Node(m_node).attribute(name).value() : "";
}

bool XmlElement::IsNil() const {
    if (!m_node) return false;
    // The prefix is whatever the document bound to the schema-instance namespace;
    // documents we read always use "xsi", so that is the one looked at.
    std::string_view v = Node(m_node).attribute("xsi:nil").value();
    return v == "true" || v == "1";
}

XmlElement XmlElement::Append(const char* name) {
    if (!m_node) return {};
    return XmlElement(Node(m_node).append_child(name).internal_object());
}

void XmlElement::SetText(std::string_view text) {
    if (!m_node || text.empty()) return;
    Node(m_node).append_child(pugi::node_pcdata).set_value(text.data(), text.size());
}

void XmlElement::SetAttribute(const char* name, const char* value) {
    if (!m_node) return;
    pugi::xml_node n = Node(m_node);
    pugi::xml_attribute a = n.attribute(name);
    if (!a) a = n.append_attribute(name);
    a.set_value(value);
}

XmlDocument::XmlDocument() : m_doc(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Parse(std::string_view text, std::string* error) {
    // Line ends are kept as written so that a text holding "\r" reads back unchanged;
    // a text made only of spaces is kept too (it is a value, not indentation).
    const unsigned flags = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result result = m_doc->load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);
    if (!result) {
        if (error) *error = std::string(result.description()) + " at offset " + std::to_string(result.offset);
        m_doc->reset();
        return false;
    }
    if (!m_doc->document_element()) {
        if (error) *error = "no root element";
        return false;
    }
    return true;
}

XmlElement XmlDocument::Root() const { return XmlElement(m_doc->document_element().internal_object()); }

XmlElement XmlDocument::CreateRoot(const char* name) {
    m_doc->reset();
    pugi::xml_node decl = m_doc->append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    // The text is built in memory as a string of UTF-16 units on the platform the
    // documents come from, and its declaration has always said so; we keep the
    // same words although the bytes we store are UTF-8.
    decl.append_attribute("encoding") = "utf-16";
    pugi::xml_node root = m_doc->append_child(name);
    root.append_attribute("xmlns:xsi") = XSI_NS;
    root.append_attribute("xmlns:xsd") = XSD_NS;
    return XmlElement(root.internal_object());
}

namespace {
// Straight into the string: a stream would copy every byte once more.
struct StringWriter final : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};
} // namespace

std::string XmlDocument::Text() const {
    StringWriter out;
    out.text.reserve(m_reserve);
    m_doc->save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    while (!out.text.empty() && out.text.back() == '\n') out.text.pop_back();
    m_reserve = out.text.size() + out.text.size() / 8;
    return std::move(out.text);
}

} // namespace bagfire::platform

/*
 * Builds a JSON tree in memory and turns it into text on Dump. Every value passes through
 * Impl::Place, which attaches it to the innermost open container, or makes it the root when none
 * is open. Begin calls place an empty container and push it on the stack; End calls pop it.
 */
#include "platform/serial/JsonOut.h"

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/serial/JsonNode.h"
#include "platform/serial/NumberText.h"

namespace bagfire::platform {

using Json = nlohmann::ordered_json;

struct JsonOut::Impl {
    Json root;
    bool rootSet = false;
    // Raw pointers into `root`, outermost first. They stay valid because only the innermost
    // container grows: a reallocation there moves its closed children, not anything on this stack.
    std::vector<Json*> open;
    std::string key;

    Json* Place(Json value) {
        if (open.empty()) {
            root = std::move(value);
            rootSet = true;
            return &root;
        }
        Json* top = open.back();
        if (top->is_array()) {
            top->push_back(std::move(value));
            return &top->back();
        }
        // Begin calls push only arrays and objects, so this is an object. A repeated key replaces
        // the earlier value.
        Json& slot = (*top)[key];
        slot = std::move(value);
        key.clear();
        return &slot;
    }
};

JsonOut::JsonOut() : m_impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
JsonOut::~JsonOut() = default;

void JsonOut::Key(std::string_view key) { m_impl->key.assign(key); }
void JsonOut::Int(int64_t value) { m_impl->Place(value); }
void JsonOut::UInt(uint64_t value) { m_impl->Place(value); }

void JsonOut::Float(float value) {
    // JSON has no NaN or infinity, so these become null.
    if (!std::isfinite(value)) return Null();
    // Going through the float's own shortest text keeps 0.1f as 0.1 instead of
    // the double expansion 0.10000000149011612.
    double d = 0;
    TextToDouble(FloatToText(value), d);
    m_impl->Place(d);
}

void JsonOut::Double(double value) {
    if (!std::isfinite(value)) return Null();
    m_impl->Place(value);
}

void JsonOut::Bool(bool value) { m_impl->Place(value); }
void JsonOut::String(std::string_view value) { m_impl->Place(std::string(value)); }
void JsonOut::Null() { m_impl->Place(nullptr); }

void JsonOut::Node(const JsonNode& node) {
    if (node.Raw()) m_impl->Place(*node.Raw());
    else Null();
}

void JsonOut::BeginObject() { m_impl->open.push_back(m_impl->Place(Json::object())); }
void JsonOut::BeginArray() { m_impl->open.push_back(m_impl->Place(Json::array())); }

// Pops whatever is innermost; with nothing open it does nothing.
void JsonOut::EndObject() {
    if (!m_impl->open.empty()) m_impl->open.pop_back();
}
void JsonOut::EndArray() {
    if (!m_impl->open.empty()) m_impl->open.pop_back();
}

std::string JsonOut::Dump(int indent) const {
    if (!m_impl->rootSet) return "null";
    return m_impl->root.dump(indent, ' ', false, Json::error_handler_t::replace);
}

} // namespace bagfire::platform

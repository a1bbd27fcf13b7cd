/*
 * Wraps one position inside a parsed JSON tree. Parse puts the tree in a shared_ptr, and a
 * successful lookup returns a new node that shares that root and points straight at the value
 * inside it, so walking copies no JSON. The tree is const, which keeps those raw pointers valid
 * for as long as a node holds the root. The stored kind is tested before the library is asked for
 * a value, because its typed getters throw on a mismatch. The As functions add a default to these
 * tests.
 */
#include "platform/serial/JsonNode.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace bagfire::platform {

using Json = nlohmann::ordered_json;

JsonNode JsonNode::Parse(std::string_view text, std::string* error) {
    try {
        auto root = std::make_shared<const Json>(Json::parse(text.begin(), text.end()));
        // Taken before the move: argument evaluation order is unspecified, so calling root.get()
        // beside std::move(root) could yield null.
        const Json* value = root.get();
        return JsonNode(std::move(root), value);
    } catch (const std::exception& e) {
        // Written only on failure, so text already in `error` survives a successful parse.
        if (error) *error = e.what();
        return {};
    }
}

JsonType JsonNode::Type() const {
    if (!m_value) return JsonType::Missing;
    switch (m_value->type()) {
    case Json::value_t::null: return JsonType::Null;
    case Json::value_t::boolean: return JsonType::Bool;
    // The parser stores 5 as unsigned and -5 as signed; both count as Integer here.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return JsonType::Integer;
    case Json::value_t::number_float: return JsonType::Float;
    case Json::value_t::string: return JsonType::String;
    case Json::value_t::array: return JsonType::Array;
    case Json::value_t::object: return JsonType::Object;
    default: return JsonType::Null;  // binary and discarded values never come from text
    }
}

const char* JsonNode::TypeName() const {
    switch (Type()) {
    case JsonType::Missing: return "missing";
    case JsonType::Null: return "null";
    case JsonType::Bool: return "bool";
    case JsonType::Integer: return "integer";
    case JsonType::Float: return "number";
    case JsonType::String: return "string";
    case JsonType::Array: return "array";
    case JsonType::Object: return "object";
    }
    return "?";
}

bool JsonNode::IsNumber() const { return m_value && m_value->is_number(); }

JsonNode JsonNode::operator[](std::string_view key) const {
    if (!m_value || !m_value->is_object()) return {};
    auto it = m_value->find(key);
    if (it == m_value->end()) return {};
    // Dereferencing the library's iterator gives the member's value, not a key/value pair, so this
    // is the address of the value inside the shared tree.
    return JsonNode(m_root, &*it);
}

JsonNode JsonNode::operator[](size_t index) const {
    // The library does not check an index on a const array, so the bound is tested here. A
    // negative int index arrives as SIZE_MAX and fails the same test.
    if (!m_value || !m_value->is_array() || index >= m_value->size()) return {};
    return JsonNode(m_root, &(*m_value)[index]);
}

size_t JsonNode::Size() const {
    // The library reports size 1 for a string, number or bool, hence the test for a container
    // first.
    if (!m_value || !(m_value->is_object() || m_value->is_array())) return 0;
    return m_value->size();
}

std::vector<std::string> JsonNode::Keys() const {
    std::vector<std::string> keys;
    if (!m_value || !m_value->is_object()) return keys;
    for (auto it = m_value->begin(); it != m_value->end(); ++it) keys.push_back(it.key());
    return keys;
}

std::vector<std::pair<std::string, JsonNode>> JsonNode::Members() const {
    std::vector<std::pair<std::string, JsonNode>> members;
    if (!m_value || !m_value->is_object()) return members;
    for (auto it = m_value->begin(); it != m_value->end(); ++it)
        members.emplace_back(it.key(), JsonNode(m_root, &it.value()));
    return members;
}

std::vector<JsonNode> JsonNode::Elements() const {
    std::vector<JsonNode> elements;
    if (!m_value || !m_value->is_array()) return elements;
    // Every element takes its own reference to the root, so the list stays usable after this node
    // is gone.
    for (const auto& v : *m_value) elements.emplace_back(m_root, &v);
    return elements;
}

bool JsonNode::TryInt64(int64_t& out) const {
    if (!m_value) return false;
    // is_number_integer() is also true for unsigned values, so they are excluded here and get the
    // range check below. 9223372036854775808 is unsigned and one past the int64_t maximum, so it
    // is refused instead of wrapping to a negative number.
    if (m_value->is_number_integer() && !m_value->is_number_unsigned()) {
        out = m_value->get<int64_t>();
        return true;
    }
    if (m_value->is_number_unsigned()) {
        uint64_t u = m_value->get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(u);
        return true;
    }
    if (m_value->is_number_float()) {
        double d = m_value->get<double>();
        // 2^63 itself is not representable, hence the strict upper bound.
        if (!std::isfinite(d) || d != std::floor(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            return false;
        // The cast is defined only for values in range, which the test above ensures: 3.0 gives 3,
        // while 3.5 has already been refused.
        out = static_cast<int64_t>(d);
        return true;
    }
    return false;
}

bool JsonNode::TryUInt64(uint64_t& out) const {
    if (!m_value) return false;
    if (m_value->is_number_unsigned()) {
        out = m_value->get<uint64_t>();
        return true;
    }
    // Signed and float values go through TryInt64, so 3.0 gives 3 and -1 is refused. Only the
    // unsigned branch above can return values beyond the int64_t maximum.
    int64_t i = 0;
    if (TryInt64(i) && i >= 0) {
        out = static_cast<uint64_t>(i);
        return true;
    }
    return false;
}

bool JsonNode::TryDouble(double& out) const {
    if (!m_value || !m_value->is_number()) return false;
    // Integers are converted too; beyond 2^53 the result may be rounded to the nearest double.
    out = m_value->get<double>();
    return true;
}

bool JsonNode::TryBool(bool& out) const {
    if (!m_value || !m_value->is_boolean()) return false;
    out = m_value->get<bool>();
    return true;
}

bool JsonNode::TryString(std::string& out) const {
    if (!m_value || !m_value->is_string()) return false;
    out = m_value->get_ref<const std::string&>();
    return true;
}

int JsonNode::AsInt(int def) const {
    int64_t v = 0;
    // Out of range means the default, not a clamp: 3000000000 with a default of 7 reads as 7 where
    // int has 32 bits.
    if (!TryInt64(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return def;
    return static_cast<int>(v);
}

int64_t JsonNode::AsInt64(int64_t def) const {
    int64_t v = 0;
    return TryInt64(v) ? v : def;
}

float JsonNode::AsFloat(float def) const {
    double v = 0;
    return TryDouble(v) ? static_cast<float>(v) : def;
}

// With a default of (0, 5, 9), the array [1, "x"] gives (1, 5, 9): y has the wrong type and z is
// absent. Elements after the third are ignored.
Vector3 JsonNode::AsVector3(Vector3 def) const {
    if (!IsArray()) return def;
    Vector3 v = def;
    if (Size() > 0) v.x = (*this)[0].AsFloat(def.x);
    if (Size() > 1) v.y = (*this)[1].AsFloat(def.y);
    if (Size() > 2) v.z = (*this)[2].AsFloat(def.z);
    return v;
}

double JsonNode::AsDouble(double def) const {
    double v = 0;
    return TryDouble(v) ? v : def;
}

bool JsonNode::AsBool(bool def) const {
    bool v = false;
    return TryBool(v) ? v : def;
}

std::string JsonNode::AsString(std::string_view def) const {
    if (m_value && m_value->is_string()) return m_value->get<std::string>();
    return std::string(def);
}

std::string JsonNode::Dump(int indent) const {
    // A missing node gives empty text, whereas a JSON null gives "null".
    if (!m_value) return {};
    // Replacement keeps invalid UTF-8 in strings from throwing out of here.
    return m_value->dump(indent, ' ', false, Json::error_handler_t::replace);
}

} // namespace bagfire::platform

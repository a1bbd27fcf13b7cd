#pragma once
// A read-only view of a parsed JSON document that game code can walk without the
// JSON library's headers. Object members keep the order they have in the text.
// A JsonNode keeps its document alive, so it may be stored (for example a block of
// settings read later, key by key). A missing member is an invalid node, so lookups
// chain safely: doc["adapters"]["admob"]["appId"].AsString("").

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"

namespace bagfire::platform {

enum class JsonType { Missing, Null, Bool, Integer, Float, String, Array, Object };

class JsonNode {
public:
    JsonNode() = default;

    /// Parses a document. Never throws: on failure the node is invalid and `error`
    /// (when given) holds the parser's message.
    static JsonNode Parse(std::string_view text, std::string* error = nullptr);

    bool IsValid() const { return m_value != nullptr; }
    explicit operator bool() const { return IsValid(); }
    JsonType Type() const;
    /// Lower-case name of the type for messages ("object", "string", "missing"...).
    const char* TypeName() const;
    bool IsNull() const { return Type() == JsonType::Null; }
    bool IsObject() const { return Type() == JsonType::Object; }
    bool IsArray() const { return Type() == JsonType::Array; }
    bool IsString() const { return Type() == JsonType::String; }
    bool IsBool() const { return Type() == JsonType::Bool; }
    /// Integer or float.
    bool IsNumber() const;

    /// Member by key (invalid when missing or when this is not an object).
    JsonNode operator[](std::string_view key) const;
    /// Element by index (invalid when out of range or when this is not an array).
    JsonNode operator[](size_t index) const;
    JsonNode operator[](int index) const { return (*this)[static_cast<size_t>(index < 0 ? SIZE_MAX : index)]; }
    JsonNode operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    bool Has(std::string_view key) const { return (*this)[key].IsValid(); }

    /// Members of an object or elements of an array; 0 for anything else.
    size_t Size() const;
    /// Keys of an object in document order.
    std::vector<std::string> Keys() const;
    /// Members of an object, in document order.
    std::vector<std::pair<std::string, JsonNode>> Members() const;
    /// Elements of an array, in order.
    std::vector<JsonNode> Elements() const;

    /// Typed reads that refuse the wrong kind: false and `out` untouched. Integers
    /// accept a float with an exact whole value; floats accept any number.
    bool TryInt64(int64_t& out) const;
    bool TryUInt64(uint64_t& out) const;
    bool TryDouble(double& out) const;
    bool TryBool(bool& out) const;
    bool TryString(std::string& out) const;

    /// Typed reads with a default for a missing or differently typed value.
    int AsInt(int def = 0) const;
    int64_t AsInt64(int64_t def = 0) const;
    float AsFloat(float def = 0) const;
    double AsDouble(double def = 0) const;
    bool AsBool(bool def = false) const;
    std::string AsString(std::string_view def = {}) const;
    /// An array of up to three numbers; components it leaves out (or that are not
    /// numbers) keep the default's. Anything but an array reads as the default.
    Vector3 AsVector3(Vector3 def) const;

    /// The node as JSON text (-1: compact; otherwise indented by that many spaces).
    std::string Dump(int indent = -1) const;

    /// The underlying value, for platform code that includes <nlohmann/json.hpp>.
    const nlohmann::ordered_json* Raw() const { return m_value; }
    /// Wraps a value that lives inside `root`.
    JsonNode(std::shared_ptr<const nlohmann::ordered_json> root, const nlohmann::ordered_json* value)
        : m_root(std::move(root)), m_value(value) {}

private:
    std::shared_ptr<const nlohmann::ordered_json> m_root;
    const nlohmann::ordered_json* m_value = nullptr;
};

} // namespace bagfire::platform

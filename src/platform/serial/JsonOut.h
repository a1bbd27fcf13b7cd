#pragma once
// A JSON text builder for the writing visitor: values go into the innermost open
// object (under the pending key) or array. Kept free of the JSON library's headers.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace bagfire::platform {

class JsonNode;

class JsonOut {
public:
    JsonOut();
    ~JsonOut();
    JsonOut(const JsonOut&) = delete;
    JsonOut& operator=(const JsonOut&) = delete;

    /// Names the member the next value becomes (inside an object).
    void Key(std::string_view key);
    void Int(int64_t value);
    void UInt(uint64_t value);
    /// Written as the shortest text that reads back as the same float.
    void Float(float value);
    void Double(double value);
    void Bool(bool value);
    void String(std::string_view value);
    void Null();
    /// A copy of an already parsed value (an invalid node writes null).
    void Node(const JsonNode& node);
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();

    /// The document built so far (-1: compact, otherwise indented by that many spaces).
    std::string Dump(int indent = 2) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace bagfire::platform

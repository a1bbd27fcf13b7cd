#pragma once
// JSON into records and records into JSON, driven by each record's Fields list
// (see Fields.h). Used by content loading; include it only where JSON is read or
// written (it is heavier than Fields.h, though it does not pull in the JSON library).
//
// Reading rules: a missing member, or one that is null, keeps the value the
// constructor gave; a member of the wrong type is logged (with its path), keeps its
// default and is counted in ReadStatus::fieldErrors; nothing throws. A vector takes
// exactly the elements read (an unreadable element becomes a default one, so
// positions stay put); a map takes exactly the members read.
//
// Polymorphic fields (effects tagged by kind and the like) read through a registry:
//
//     PolyRegistry<Effect> effects("kind");          // the tag member's name
//     effects.Register<DamageEffect>("damage");      // DamageEffect derives from Effect
//     ...
//     template <class V> void Fields(V& v) { v("Name", Name); v.Poly("Effects", Effects, Registry()); }
//
// where Effects is std::vector<std::unique_ptr<Effect>> (or one std::unique_ptr<Effect>).
// Each element's tag picks the registered type, which is built with its constructor
// and then reads its own Fields from the same object; RegisterFactory takes a
// function instead when a kind needs custom construction. Unknown or missing tags
// are logged and the element is skipped. Every visitor has Poly; the XML visitors
// ignore it (save documents hold no polymorphic members).
//
// A field of type JsonNode keeps the member's raw value for later walking (a block
// of settings read key by key); an AssetRef field reads the referenced key from a string.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/serial/Fields.h"
#include "platform/serial/JsonNode.h"
#include "platform/serial/JsonOut.h"
#include "platform/serial/ReadStatus.h"

namespace bagfire::platform {

template <class Base> class PolyRegistry;

/// Logs a document that could not be read at all (used by FromJson).
void JsonReaderLogFailure(std::string_view source, std::string_view error);

class JsonReader {
public:
    /// Reads fields from `object`; `source` names the document in error lines.
    explicit JsonReader(JsonNode object, std::string source = {}) : m_node(std::move(object)), m_source(std::move(source)) {}

    template <class T>
    void operator()(const char* name, T& field) {
        JsonNode child = m_node[name];
        if (!child) return;
        PathScope scope(*this, name);
        ReadValue(child, field);
    }

    template <class Base>
    void Poly(const char* name, std::vector<std::unique_ptr<Base>>& items, const PolyRegistry<Base>& registry) {
        JsonNode child = m_node[name];
        if (!child || child.IsNull()) return;
        PathScope scope(*this, name);
        if (!child.IsArray()) {
            Mismatch("array", child);
            return;
        }
        items.clear();
        size_t i = 0;
        for (const JsonNode& element : child.Elements()) {
            PathScope at(*this, i++);
            if (auto made = registry.Create(element, *this)) items.push_back(std::move(made));
        }
    }

    template <class Base>
    void Poly(const char* name, std::unique_ptr<Base>& item, const PolyRegistry<Base>& registry) {
        JsonNode child = m_node[name];
        if (!child) return;
        PathScope scope(*this, name);
        if (child.IsNull()) {
            item.reset();
            return;
        }
        if (auto made = registry.Create(child, *this)) item = std::move(made);
    }

    /// Reads `node` into `value` with the rules above; false (and logged) on a mismatch.
    template <class T>
    bool ReadValue(const JsonNode& node, T& value);

    /// Reads the fields of `record` from `node`, which must be an object.
    template <SerialRecord T>
    bool ReadRecord(const JsonNode& node, T& record) {
        if (!node.IsObject()) return Mismatch("object", node);
        JsonNode saved = std::exchange(m_node, node);
        record.Fields(*this);
        m_node = std::move(saved);
        return true;
    }

    /// The object whose fields are being read (for records that look at raw members).
    const JsonNode& Node() const { return m_node; }
    int ErrorCount() const { return m_errors; }
    /// Logs an error about the current field and counts it.
    void Error(std::string_view what);

private:
    struct PathScope {
        JsonReader& r;
        size_t len;
        PathScope(JsonReader& reader, const char* name) : r(reader), len(reader.m_path.size()) {
            if (!r.m_path.empty()) r.m_path += '.';
            r.m_path += name;
        }
        PathScope(JsonReader& reader, size_t index) : r(reader), len(reader.m_path.size()) {
            r.m_path += '[';
            r.m_path += std::to_string(index);
            r.m_path += ']';
        }
        PathScope(JsonReader& reader, std::string_view key) : r(reader), len(reader.m_path.size()) {
            r.m_path += '[';
            r.m_path += key;
            r.m_path += ']';
        }
        ~PathScope() { r.m_path.resize(len); }
    };

    bool Mismatch(const char* expected, const JsonNode& found);

    JsonNode m_node;
    std::string m_source;
    std::string m_path;
    int m_errors = 0;
};

class JsonWriter {
public:
    explicit JsonWriter(JsonOut& out) : m_out(out) {}

    template <class T>
    void operator()(const char* name, const T& field) {
        if constexpr (SerialOptional<T> || SerialPointer<T>) {
            if (!field) return;  // null members are left out
        }
        m_out.Key(name);
        Write(field);
    }

    template <class Base>
    void Poly(const char* name, const std::vector<std::unique_ptr<Base>>& items, const PolyRegistry<Base>& registry) {
        m_out.Key(name);
        m_out.BeginArray();
        for (const auto& item : items) {
            if (item) registry.Write(*item, *this);
            else m_out.Null();
        }
        m_out.EndArray();
    }

    template <class Base>
    void Poly(const char* name, const std::unique_ptr<Base>& item, const PolyRegistry<Base>& registry) {
        if (!item) return;
        m_out.Key(name);
        registry.Write(*item, *this);
    }

    template <class T>
    void Write(const T& value);

    /// Writes a record as an object whose first member is `tagField: kind`.
    template <SerialRecord T>
    void WriteTagged(std::string_view tagField, std::string_view kind, const T& record) {
        m_out.BeginObject();
        m_out.Key(tagField);
        m_out.String(kind);
        const_cast<T&>(record).Fields(*this);
        m_out.EndObject();
    }

    JsonOut& Out() { return m_out; }

private:
    JsonOut& m_out;
};

/// Builds polymorphic records from JSON objects by the value of their tag member.
template <class Base>
class PolyRegistry {
public:
    using Factory = std::function<std::unique_ptr<Base>(const JsonNode&, JsonReader&)>;

    explicit PolyRegistry(std::string tagField = "kind") : m_tag(std::move(tagField)) {}

    /// Registers a record type derived from Base under `kind`; it reads and writes
    /// through its own Fields.
    template <class Derived>
    void Register(std::string kind) {
        static_assert(std::is_base_of_v<Base, Derived> && SerialRecord<Derived>);
        m_make[kind] = [](const JsonNode& node, JsonReader& reader) -> std::unique_ptr<Base> {
            auto made = std::make_unique<Derived>();
            reader.ReadRecord(node, *made);
            return made;
        };
        m_write[std::type_index(typeid(Derived))] = [kind, tag = m_tag](const Base& obj, JsonWriter& w) {
            w.WriteTagged(tag, kind, static_cast<const Derived&>(obj));
        };
    }

    /// Registers a construction function for `kind` (read only: such objects are
    /// written as null unless their type is also registered with Register).
    void RegisterFactory(std::string kind, Factory make) { m_make[std::move(kind)] = std::move(make); }

    bool Has(std::string_view kind) const { return m_make.count(std::string(kind)) != 0; }
    const std::string& TagField() const { return m_tag; }

    /// The object for `node`, or null (logged through `reader`) when its tag is
    /// missing or unknown.
    std::unique_ptr<Base> Create(const JsonNode& node, JsonReader& reader) const {
        if (!node.IsObject()) {
            reader.Error(std::string("expected an object, found ") + node.TypeName());
            return nullptr;
        }
        std::string kind;
        if (!node[m_tag].TryString(kind)) {
            reader.Error("missing or non-text \"" + m_tag + "\"");
            return nullptr;
        }
        auto it = m_make.find(kind);
        if (it == m_make.end()) {
            reader.Error("unknown " + m_tag + " \"" + kind + "\"");
            return nullptr;
        }
        return it->second(node, reader);
    }

    /// Writes `obj` as a tagged object; null when its dynamic type was not registered.
    void Write(const Base& obj, JsonWriter& writer) const {
        auto it = m_write.find(std::type_index(typeid(obj)));
        if (it == m_write.end()) writer.Out().Null();
        else it->second(obj, writer);
    }

private:
    std::string m_tag;
    std::unordered_map<std::string, Factory> m_make;
    std::unordered_map<std::type_index, std::function<void(const Base&, JsonWriter&)>> m_write;
};

template <class T>
bool JsonReader::ReadValue(const JsonNode& node, T& value) {
    if constexpr (SerialOptional<T>) {
        if (node.IsNull()) {
            value.reset();
            return true;
        }
        if (!value) value.emplace();
        return ReadValue(node, *value);
    } else if constexpr (SerialPointer<T>) {
        if (node.IsNull()) {
            value.reset();
            return true;
        }
        using Elem = typename T::element_type;
        if (!value) value = T(new Elem());
        return ReadValue(node, *value);
    } else if constexpr (std::is_same_v<T, JsonNode>) {
        value = node;
        return true;
    } else if (node.IsNull()) {
        return true;  // null reads as "not given": the default stays
    } else if constexpr (std::is_same_v<T, bool>) {
        return node.TryBool(value) || Mismatch("bool", node);
    } else if constexpr (SerialInteger<T>) {
        if constexpr (std::is_signed_v<T>) {
            int64_t v = 0;
            if (!node.TryInt64(v)) return Mismatch("integer", node);
            if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
                return Mismatch("integer in range", node);
            value = static_cast<T>(v);
        } else {
            uint64_t v = 0;
            if (!node.TryUInt64(v)) return Mismatch("unsigned integer", node);
            if (v > std::numeric_limits<T>::max()) return Mismatch("integer in range", node);
            value = static_cast<T>(v);
        }
        return true;
    } else if constexpr (SerialFloat<T>) {
        double v = 0;
        if (!node.TryDouble(v)) return Mismatch("number", node);
        value = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return node.TryString(value) || Mismatch("string", node);
    } else if constexpr (std::is_same_v<T, AssetRef>) {
        return node.TryString(value.Key) || Mismatch("asset key (string)", node);
    } else if constexpr (SerialEnum<T>) {
        if (node.IsString()) {
            std::string name;
            node.TryString(name);
            if (EnumFromName(name, value)) return true;
            Error("unknown name \"" + name + "\"");
            return false;
        }
        using U = std::underlying_type_t<T>;
        U raw{};
        if (!ReadValue(node, raw)) return false;
        value = static_cast<T>(raw);
        return true;
    } else if constexpr (SerialVector<T>) {
        if (!node.IsArray()) return Mismatch("array", node);
        value.clear();
        size_t i = 0;
        for (const JsonNode& element : node.Elements()) {
            PathScope at(*this, i++);
            typename T::value_type item{};
            ReadValue(element, item);
            value.push_back(std::move(item));
        }
        return true;
    } else if constexpr (SerialStringMap<T>) {
        if (!node.IsObject()) return Mismatch("object", node);
        value.clear();
        for (const auto& [key, member] : node.Members()) {
            PathScope at(*this, std::string_view(key));
            ReadValue(member, value[key]);
        }
        return true;
    } else if constexpr (SerialTuple<T>) {
        constexpr size_t n = std::tuple_size_v<T>;
        if (node.IsArray()) {
            if (node.Size() != n) return Mismatch("array of the tuple's length", node);
            [&]<size_t... I>(std::index_sequence<I...>) {
                (ReadValue(node[I], std::get<I>(value)), ...);
            }(std::make_index_sequence<n>{});
            return true;
        }
        if (node.IsObject()) {  // {"Item1": ..., "Item2": ...}, the form the save documents use
            auto readItem = [&](size_t index, auto& item) {
                std::string key = "Item" + std::to_string(index + 1);
                JsonNode member = node[key];
                if (!member) return;
                PathScope at(*this, std::string_view(key));
                ReadValue(member, item);
            };
            [&]<size_t... I>(std::index_sequence<I...>) {
                (readItem(I, std::get<I>(value)), ...);
            }(std::make_index_sequence<n>{});
            return true;
        }
        return Mismatch("array", node);
    } else if constexpr (SerialRecord<T>) {
        return ReadRecord(node, value);
    } else {
        static_assert(sizeof(T) == 0, "this field type has no JSON form");
    }
}

template <class T>
void JsonWriter::Write(const T& value) {
    if constexpr (SerialOptional<T> || SerialPointer<T>) {
        if (value) Write(*value);
        else m_out.Null();
    } else if constexpr (std::is_same_v<T, JsonNode>) {
        m_out.Node(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        m_out.Bool(value);
    } else if constexpr (SerialInteger<T>) {
        if constexpr (std::is_signed_v<T>) m_out.Int(value);
        else m_out.UInt(value);
    } else if constexpr (std::is_same_v<T, float>) {
        m_out.Float(value);
    } else if constexpr (SerialFloat<T>) {
        m_out.Double(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        m_out.String(value);
    } else if constexpr (std::is_same_v<T, AssetRef>) {
        m_out.String(value.Key);
    } else if constexpr (SerialEnum<T>) {
        if (const char* name = EnumToName(value)) m_out.String(name);
        else m_out.Int(static_cast<int64_t>(value));
    } else if constexpr (SerialVector<T>) {
        m_out.BeginArray();
        for (const auto& element : value) Write(element);
        m_out.EndArray();
    } else if constexpr (SerialStringMap<T>) {
        m_out.BeginObject();
        for (const auto& [key, member] : value) {
            m_out.Key(key);
            Write(member);
        }
        m_out.EndObject();
    } else if constexpr (SerialTuple<T>) {
        m_out.BeginArray();
        std::apply([&](const auto&... item) { (Write(item), ...); }, value);
        m_out.EndArray();
    } else if constexpr (SerialRecord<T>) {
        m_out.BeginObject();
        const_cast<T&>(value).Fields(*this);
        m_out.EndObject();
    } else {
        static_assert(sizeof(T) == 0, "this field type has no JSON form");
    }
}

/// Reads a JSON document into `value`: usually a record (the root must then be an
/// object; the record keeps its defaults for what is missing), but any field type
/// works, e.g. a std::vector of records for a table whose root is an array. A
/// document that does not parse, or whose root has the wrong shape, fails and
/// leaves `value` untouched.
template <class T>
ReadStatus FromJson(const JsonNode& root, T& value, std::string_view source = {}) {
    const char* expected = nullptr;
    if constexpr (SerialRecord<T> || SerialStringMap<T>) {
        if (!root.IsObject()) expected = "an object";
    } else if constexpr (SerialVector<T>) {
        if (!root.IsArray()) expected = "an array";
    }
    if (!root || expected) {
        ReadStatus s = ReadStatus::Fail(std::string("expected ") + (expected ? expected : "a value") +
                                        " at the root, found " + root.TypeName());
        JsonReaderLogFailure(source, s.error);
        return s;
    }
    JsonReader reader(root, std::string(source));
    reader.ReadValue(root, value);
    ReadStatus s;
    s.fieldErrors = reader.ErrorCount();
    return s;
}

template <class T>
ReadStatus FromJson(std::string_view text, T& value, std::string_view source = {}) {
    std::string error;
    JsonNode root = JsonNode::Parse(text, &error);
    if (!root) {
        JsonReaderLogFailure(source, error);
        return ReadStatus::Fail(std::move(error));
    }
    return FromJson(root, value, source);
}

/// The JSON text of any field type (usually a record); indent -1 for compact text.
template <class T>
std::string ToJson(const T& value, int indent = 2) {
    JsonOut out;
    JsonWriter writer(out);
    writer.Write(value);
    return out.Dump(indent);
}

} // namespace bagfire::platform

#pragma once
// Records to and from the XML documents the saves are stored as, driven by each
// record's Fields list (see Fields.h). The form written:
//
//     <?xml version="1.0" encoding="utf-16"?>
//     <PlayerSave xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
//       <EquipDatas />                          an empty list
//       <Level>1</Level>                        integers (int and long) as decimal text
//       <Speed>0.1</Speed>                      floats in shortest round-trip form
//       <ShowPing>false</ShowPing>              booleans as true / false
//       <WeaponLocks>                           a vector: one element per entry, named
//         <int>1</int>                          after the entry's type: int, long, string,
//       </WeaponLocks>                          float, boolean, a record's TypeName,
//       <Effects>                               ValueTupleOf<Item types> for tuples
//         <ValueTupleOfStringInt32>
//           <Item1>stat_armor</Item1>
//           <Item2>3</Item2>
//         </ValueTupleOfStringInt32>
//       </Effects>
//     </PlayerSave>
//
// Elements follow the Fields order; a null member (empty std::optional or pointer)
// is left out; an empty text is an empty element. The root is named after the
// record's TypeName.
//
// Reading builds on the record as constructed: members found are set, missing ones
// keep their defaults, unknown elements are ignored. A vector takes exactly the
// entries read. A value that cannot be read (text in an int, say) is logged with its
// path, keeps its default and is counted in ReadStatus::fieldErrors. A document that
// is not well-formed, or whose root is not the record's TypeName, fails and leaves
// the record untouched. Maps and JsonNode fields have no XML form (compile error);
// Poly fields are skipped.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/serial/Fields.h"
#include "platform/serial/NumberText.h"
#include "platform/serial/ReadStatus.h"
#include "platform/serial/XmlNode.h"
#include "platform/serial/XmlOut.h"

namespace bagfire::platform {

class JsonNode;

/// The namespace declarations every save document's root carries.
inline constexpr std::string_view XML_ROOT_NAMESPACES =
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"";

namespace serial_detail {

template <class T>
std::string XmlClrName();

/// The element name of one entry of a vector of T.
template <class T>
std::string XmlEntryName() {
    if constexpr (SerialOptional<T> || SerialPointer<T>) {
        using Inner = std::remove_cvref_t<decltype(*std::declval<T&>())>;
        return XmlEntryName<Inner>();
    } else if constexpr (std::is_same_v<T, bool>) return "boolean";
    else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, AssetRef>) return "string";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, double>) return "double";
    else if constexpr (SerialInteger<T>) {
        constexpr bool s = std::is_signed_v<T>;
        if constexpr (sizeof(T) == 1) return s ? "byte" : "unsignedByte";
        else if constexpr (sizeof(T) == 2) return s ? "short" : "unsignedShort";
        else if constexpr (sizeof(T) == 4) return s ? "int" : "unsignedInt";
        else return s ? "long" : "unsignedLong";
    } else if constexpr (SerialEnum<T>) {
        if constexpr (requires(T e) { SerialTypeName(e); }) return SerialTypeName(T{});
        else return XmlEntryName<std::underlying_type_t<T>>();
    } else if constexpr (SerialVector<T>) {
        std::string inner = XmlEntryName<typename T::value_type>();
        if (!inner.empty() && inner[0] >= 'a' && inner[0] <= 'z') inner[0] = static_cast<char>(inner[0] - 'a' + 'A');
        return "ArrayOf" + inner;
    } else if constexpr (SerialTuple<T>) {
        return [&]<size_t... I>(std::index_sequence<I...>) {
            return ("ValueTupleOf" + ... + XmlClrName<std::tuple_element_t<I, T>>());
        }(std::make_index_sequence<std::tuple_size_v<T>>{});
    } else if constexpr (SerialRecord<T>) return RecordTypeName<T>();
    else static_assert(sizeof(T) == 0, "this field type has no XML form");
}

/// The runtime's own type name, as tuple element names spell their item types.
template <class T>
std::string XmlClrName() {
    if constexpr (std::is_same_v<T, bool>) return "Boolean";
    else if constexpr (std::is_same_v<T, std::string>) return "String";
    else if constexpr (std::is_same_v<T, float>) return "Single";
    else if constexpr (std::is_same_v<T, double>) return "Double";
    else if constexpr (SerialInteger<T>) {
        constexpr bool s = std::is_signed_v<T>;
        if constexpr (sizeof(T) == 1) return s ? "SByte" : "Byte";
        else if constexpr (sizeof(T) == 2) return s ? "Int16" : "UInt16";
        else if constexpr (sizeof(T) == 4) return s ? "Int32" : "UInt32";
        else return s ? "Int64" : "UInt64";
    } else return XmlEntryName<T>();
}

template <class T>
constexpr bool XmlUnsupported = SerialStringMap<T> || std::is_same_v<T, JsonNode>;

} // namespace serial_detail

/// Logs a document that could not be read at all (used by FromXml).
void XmlReaderLogFailure(std::string_view source, std::string_view error);

class XmlReader {
public:
    explicit XmlReader(XmlElement element, std::string source = {})
        : m_element(element), m_source(std::move(source)) {}

    template <class T>
    void operator()(const char* name, T& field) {
        XmlElement child = m_element.Child(name);
        if (!child) return;
        PathScope scope(*this, name);
        ReadValue(child, field);
    }

    /// Polymorphic members live only in JSON content; save documents skip them.
    template <class Field, class Registry>
    void Poly(const char*, Field&, const Registry&) {}

    template <class T>
    bool ReadValue(XmlElement element, T& value);

    template <SerialRecord T>
    bool ReadRecord(XmlElement element, T& record) {
        XmlElement saved = std::exchange(m_element, element);
        record.Fields(*this);
        m_element = saved;
        return true;
    }

    int ErrorCount() const { return m_errors; }
    void Error(std::string_view what);

private:
    struct PathScope {
        XmlReader& r;
        size_t len;
        PathScope(XmlReader& reader, std::string_view name) : r(reader), len(reader.m_path.size()) {
            if (!r.m_path.empty()) r.m_path += '.';
            r.m_path += name;
        }
        PathScope(XmlReader& reader, size_t index) : r(reader), len(reader.m_path.size()) {
            r.m_path += '[' + std::to_string(index) + ']';
        }
        ~PathScope() { r.m_path.resize(len); }
    };

    bool Unreadable(const char* expected, const std::string& text);

    XmlElement m_element;
    std::string m_source;
    std::string m_path;
    int m_errors = 0;
};

class XmlWriter {
public:
    explicit XmlWriter(XmlOut& out) : m_out(out) {}

    template <class T>
    void operator()(const char* name, const T& field) {
        if constexpr (SerialOptional<T> || SerialPointer<T>) {
            if (!field) return;  // null members are left out
        }
        Element(name, field);
    }

    template <class Field, class Registry>
    void Poly(const char*, const Field&, const Registry&) {}

    /// One element named `name` holding `value`.
    template <class T>
    void Element(std::string_view name, const T& value);

private:
    template <class T>
    void Content(const T& value);

    XmlOut& m_out;
};

template <class T>
bool XmlReader::ReadValue(XmlElement element, T& value) {
    static_assert(!serial_detail::XmlUnsupported<T>, "this field type has no XML form");
    if constexpr (SerialOptional<T>) {
        if (element.IsNil()) {
            value.reset();
            return true;
        }
        if (!value) value.emplace();
        return ReadValue(element, *value);
    } else if constexpr (SerialPointer<T>) {
        if (element.IsNil()) {
            value.reset();
            return true;
        }
        using Elem = typename T::element_type;
        if (!value) value = T(new Elem());
        return ReadValue(element, *value);
    } else if (element.IsNil()) {
        return true;  // a null value where the field cannot hold one: keep the default
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = element.Text();
        return true;
    } else if constexpr (std::is_same_v<T, AssetRef>) {
        value.Key = element.Text();
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        std::string text = element.Text();
        return TextToBool(text, value) || Unreadable("boolean", text);
    } else if constexpr (SerialInteger<T>) {
        std::string text = element.Text();
        if constexpr (std::is_signed_v<T>) {
            int64_t v = 0;
            if (!TextToInt64(text, v) || v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
                return Unreadable("integer", text);
            value = static_cast<T>(v);
        } else {
            uint64_t v = 0;
            if (!TextToUInt64(text, v) || v > std::numeric_limits<T>::max()) return Unreadable("integer", text);
            value = static_cast<T>(v);
        }
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        std::string text = element.Text();
        return TextToFloat(text, value) || Unreadable("float", text);
    } else if constexpr (SerialFloat<T>) {
        std::string text = element.Text();
        double v = 0;
        if (!TextToDouble(text, v)) return Unreadable("double", text);
        value = static_cast<T>(v);
        return true;
    } else if constexpr (SerialEnum<T>) {
        std::string text = element.Text();
        if (EnumFromName(text, value)) return true;
        int64_t v = 0;
        using U = std::underlying_type_t<T>;
        if (!TextToInt64(text, v) || v < std::numeric_limits<U>::min() || v > std::numeric_limits<U>::max())
            return Unreadable("enum name or number", text);
        value = static_cast<T>(v);
        return true;
    } else if constexpr (SerialVector<T>) {
        using Entry = typename T::value_type;
        const std::string entryName = serial_detail::XmlEntryName<Entry>();
        value.clear();
        size_t i = 0;
        for (XmlElement entry : element.Children(entryName.c_str())) {
            PathScope at(*this, i++);
            Entry item{};
            ReadValue(entry, item);
            value.push_back(std::move(item));
        }
        return true;
    } else if constexpr (SerialTuple<T>) {
        auto readItem = [&](size_t index, auto& item) {
            std::string key = "Item" + std::to_string(index + 1);
            XmlElement child = element.Child(key.c_str());
            if (!child) return;
            PathScope at(*this, key);
            ReadValue(child, item);
        };
        [&]<size_t... I>(std::index_sequence<I...>) {
            (readItem(I, std::get<I>(value)), ...);
        }(std::make_index_sequence<std::tuple_size_v<T>>{});
        return true;
    } else if constexpr (SerialRecord<T>) {
        return ReadRecord(element, value);
    } else {
        static_assert(sizeof(T) == 0, "this field type has no XML form");
    }
}

template <class T>
void XmlWriter::Element(std::string_view name, const T& value) {
    static_assert(!serial_detail::XmlUnsupported<T>, "this field type has no XML form");
    if constexpr (SerialOptional<T> || SerialPointer<T>) {
        if (!value) {
            // Only reached for entries of a vector (null members are left out).
            m_out.Open(name, " xsi:nil=\"true\"");
            m_out.Close();
            return;
        }
        Element(name, *value);
    } else {
        m_out.Open(name);
        Content(value);
        m_out.Close();
    }
}

template <class T>
void XmlWriter::Content(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        m_out.Text(value);
    } else if constexpr (std::is_same_v<T, AssetRef>) {
        m_out.Text(value.Key);
    } else if constexpr (std::is_same_v<T, bool>) {
        m_out.Text(value ? "true" : "false");
    } else if constexpr (SerialInteger<T>) {
        m_out.Text(std::to_string(value));
    } else if constexpr (std::is_same_v<T, float>) {
        m_out.Text(FloatToText(value));
    } else if constexpr (SerialFloat<T>) {
        m_out.Text(DoubleToText(static_cast<double>(value)));
    } else if constexpr (SerialEnum<T>) {
        if (const char* name = EnumToName(value)) m_out.Text(name);
        else m_out.Text(std::to_string(static_cast<int64_t>(value)));
    } else if constexpr (SerialVector<T>) {
        const std::string entryName = serial_detail::XmlEntryName<typename T::value_type>();
        for (const auto& entry : value) Element(entryName, entry);
    } else if constexpr (SerialTuple<T>) {
        [&]<size_t... I>(std::index_sequence<I...>) {
            (Element("Item" + std::to_string(I + 1), std::get<I>(value)), ...);
        }(std::make_index_sequence<std::tuple_size_v<T>>{});
    } else if constexpr (SerialRecord<T>) {
        const_cast<T&>(value).Fields(*this);
    } else {
        static_assert(sizeof(T) == 0, "this field type has no XML form");
    }
}

/// The XML document of a record (root element named after its TypeName).
template <SerialRecord T>
std::string ToXml(const T& record) {
    // Documents of one type are about as long as the last one: written without regrowing.
    thread_local size_t expected = 4096;
    XmlOut out(expected);
    out.Declaration();
    out.Open(RecordTypeName<T>(), XML_ROOT_NAMESPACES);
    XmlWriter writer(out);
    const_cast<T&>(record).Fields(writer);
    out.Close();
    std::string text = out.Take();
    expected = text.size() + text.size() / 8;
    return text;
}

/// Reads an XML document into `record`, which keeps its constructor defaults for
/// what the document lacks. A root marked xsi:nil reads as a null record:
/// the status is Ok with `nil` set and the record untouched.
template <SerialRecord T>
ReadStatus FromXml(std::string_view text, T& record, std::string_view source = {}) {
    XmlDocument doc;
    std::string error;
    if (!doc.Parse(text, &error)) {
        XmlReaderLogFailure(source, error);
        return ReadStatus::Fail(std::move(error));
    }
    XmlElement root = doc.Root();
    if (root.Name() != RecordTypeName<T>()) {
        ReadStatus s = ReadStatus::Fail("root element is <" + root.Name() + ">, expected <" +
                                        RecordTypeName<T>() + ">");
        XmlReaderLogFailure(source, s.error);
        return s;
    }
    ReadStatus s;
    if (root.IsNil()) {
        s.nil = true;
        return s;
    }
    XmlReader reader(root, std::string(source));
    reader.ReadRecord(root, record);
    s.fieldErrors = reader.ErrorCount();
    return s;
}

} // namespace bagfire::platform

/*
 * Routes calls on Java handles to the simulator that owns the object, and reads boxed values back
 * as C++ types. A call goes from the handle through its instance's type to the simulator, whose
 * boxed answer is then unpacked by As. Null is read quietly as an empty value, so a failed call is
 * logged once where it failed and not again on conversion.
 */
#include "platform/android/JavaValue.h"

#include <fmt/format.h>

#include "platform/android/AndroidBridge.h"
#include "platform/android/JavaClassSimulator.h"
#include "platform/core/Log.h"

namespace bagfire::platform {

std::string AndroidJavaObject::ClassName() const {
    return m_instance && m_instance->type ? m_instance->type->ClassName() : std::string();
}

AndroidJavaObject AndroidJavaObject::NewWith(std::string_view className, const JavaArgs& args) {
    auto type = AndroidBridge::FindClass(className);
    if (!type) {
        Log::WarningF("[AndroidBridge] no Java class {}; object not made", className);
        return {};
    }
    return type->Construct(args);
}

// The instance's type does the dispatch, so a subclass that overrides CallInstance answers here
// too. Exceptions raised by the simulator are not caught and pass straight through.
JavaValue AndroidJavaObject::CallWith(std::string_view method, const JavaArgs& args) const {
    if (!m_instance || !m_instance->type) {
        Log::WarningF("[AndroidBridge] {} called on a null Java object", method);
        return {};
    }
    return m_instance->type->CallInstance(*m_instance, method, args);
}

void JavaValue::ReportMismatch(const char* wanted) const {
    Log::WarningF("[AndroidBridge] a Java {} was read as {}", TypeName(), wanted);
}

template <>
JavaValue JavaValue::As<JavaValue>() const {
    return *this;
}

// There is no narrowing: a box holding the long 5 is logged as a mismatch and read as 0, since a
// silent cut could hide a wrong signature.
template <>
int JavaValue::As<int>() const {
    if (auto* v = std::get_if<int32_t>(&m_value)) return *v;
    if (!IsNull()) ReportMismatch("int");
    return 0;
}

template <>
long long JavaValue::As<long long>() const {
    if (auto* v = std::get_if<int64_t>(&m_value)) return *v;
    if (auto* v = std::get_if<int32_t>(&m_value)) return *v;
    if (!IsNull()) ReportMismatch("long");
    return 0;
}

// Goes through the long long conversion, so both C++ integer types share one set of widening rules
// and one log text.
template <>
long JavaValue::As<long>() const {
    return long(As<long long>());
}

template <>
double JavaValue::As<double>() const {
    if (auto* v = std::get_if<double>(&m_value)) return *v;
    if (auto* v = std::get_if<float>(&m_value)) return *v;
    if (auto* v = std::get_if<int64_t>(&m_value)) return double(*v);
    if (auto* v = std::get_if<int32_t>(&m_value)) return *v;
    if (!IsNull()) ReportMismatch("double");
    return 0;
}

// A double is refused because it would lose precision; 1.5 boxed as a double reads as 0 with a
// warning, while 1.5f reads as 1.5.
template <>
float JavaValue::As<float>() const {
    if (auto* v = std::get_if<float>(&m_value)) return *v;
    if (auto* v = std::get_if<int64_t>(&m_value)) return float(*v);
    if (auto* v = std::get_if<int32_t>(&m_value)) return float(*v);
    if (!IsNull()) ReportMismatch("float");
    return 0;
}

// Numbers don't count as truth values: the int 1 is logged and gives false.
template <>
bool JavaValue::As<bool>() const {
    if (auto* v = std::get_if<bool>(&m_value)) return *v;
    if (!IsNull()) ReportMismatch("boolean");
    return false;
}

template <>
std::string JavaValue::As<std::string>() const {
    if (auto* v = std::get_if<std::string>(&m_value)) return *v;
    if (!IsNull()) ReportMismatch("String");
    return {};
}

template <>
JavaValue::Strings JavaValue::As<JavaValue::Strings>() const {
    if (auto* v = std::get_if<Strings>(&m_value)) return *v;
    if (!IsNull()) ReportMismatch("String[]");
    return {};
}

template <>
AndroidJavaObject JavaValue::As<AndroidJavaObject>() const {
    if (auto* v = std::get_if<AndroidJavaObject>(&m_value)) return *v;
    if (!IsNull()) ReportMismatch("Object");
    return {};
}

std::string JavaValue::TypeName() const {
    // The case numbers are positions in the Value variant, null being 0 and the object 8.
    // Reordering or inserting an alternative there means renumbering both this switch and the one
    // in ToString.
    switch (m_value.index()) {
    case 0: return "null";
    case 1: return "int";
    case 2: return "long";
    case 3: return "float";
    case 4: return "double";
    case 5: return "boolean";
    case 6: return "String";
    case 7: return "String[]";
    default: {
        std::string name = std::get<AndroidJavaObject>(m_value).ClassName();
        return name.empty() ? "Object" : name;
    }
    }
}

std::string JavaValue::ToString() const {
    switch (m_value.index()) {
    case 0: return "null";
    case 1: return std::to_string(std::get<int32_t>(m_value));
    case 2: return std::to_string(std::get<int64_t>(m_value)) + "L";
    case 3: return fmt::format("{}f", std::get<float>(m_value));
    case 4: return fmt::format("{}", std::get<double>(m_value));
    case 5: return std::get<bool>(m_value) ? "true" : "false";
    case 6: return "\"" + std::get<std::string>(m_value) + "\"";
    case 7: {
        std::string out = "[";
        for (const auto& text : std::get<Strings>(m_value)) {
            // The opening bracket makes the length 1, so a longer text means an element is already
            // written and needs a separator. An empty array gives [].
            if (out.size() > 1) out += ", ";
            out += "\"" + text + "\"";
        }
        return out + "]";
    }
    default: {
        const auto& object = std::get<AndroidJavaObject>(m_value);
        return fmt::format("<{}#{}>", object.ClassName(), object.Instance() ? object.Instance()->id : 0);
    }
    }
}

} // namespace bagfire::platform

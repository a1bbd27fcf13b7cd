#pragma once
// Boxed values passed to and returned from Java calls, and the handle to a Java
// object. A box holds null, an int, a long, a float, a double, a bool, a text,
// an array of texts or an object.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace bagfire::platform {

class JavaValue;
class JavaClassSimulator;
using JavaArgs = std::vector<JavaValue>;

/// One Java object as the desktop simulators keep it.
struct JavaInstance {
    uint64_t id = 0;
    std::shared_ptr<JavaClassSimulator> type;
    /// Free storage for the simulator that made the object.
    std::vector<std::pair<std::string, std::shared_ptr<void>>> state;
};

/// A handle to a Java object; null when a call gave none. Copies name the same object.
class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    explicit AndroidJavaObject(std::shared_ptr<JavaInstance> instance) : m_instance(std::move(instance)) {}

    /// Makes a new object of a registered class through its constructor. An
    /// unknown class is logged and gives a null object.
    template <class... Args>
    static AndroidJavaObject New(std::string_view className, Args&&... args);
    static AndroidJavaObject NewWith(std::string_view className, const JavaArgs& args);

    bool IsNull() const { return !m_instance; }
    explicit operator bool() const { return !IsNull(); }
    /// The Java class name ("" for null).
    std::string ClassName() const;

    /// Calls an instance method: `obj.Call("m", 1, "a")` answers the box,
    /// `obj.Call<bool>("m")` the value as bool. A null object or an unknown method
    /// is logged and answers a null box; an AndroidJavaException thrown by the
    /// simulator reaches the caller.
    template <class R = JavaValue, class... Args>
    R Call(std::string_view method, Args&&... args) const;
    JavaValue CallWith(std::string_view method, const JavaArgs& args) const;

    const std::shared_ptr<JavaInstance>& Instance() const { return m_instance; }
    bool operator==(const AndroidJavaObject& other) const { return m_instance == other.m_instance; }

private:
    std::shared_ptr<JavaInstance> m_instance;
};

class JavaValue {
public:
    using Strings = std::vector<std::string>;

    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(int v) : m_value(int32_t(v)) {}
    JavaValue(long v) : m_value(int64_t(v)) {}
    JavaValue(long long v) : m_value(int64_t(v)) {}
    JavaValue(float v) : m_value(v) {}
    JavaValue(double v) : m_value(v) {}
    JavaValue(bool v) : m_value(v) {}
    JavaValue(const char* v) : m_value(v ? Value(std::string(v)) : Value()) {}
    JavaValue(std::string v) : m_value(std::move(v)) {}
    JavaValue(std::string_view v) : m_value(std::string(v)) {}
    JavaValue(Strings v) : m_value(std::move(v)) {}
    JavaValue(AndroidJavaObject v) : m_value(v.IsNull() ? Value() : Value(std::move(v))) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool IsInt() const { return std::holds_alternative<int32_t>(m_value); }
    bool IsLong() const { return std::holds_alternative<int64_t>(m_value); }
    bool IsFloat() const { return std::holds_alternative<float>(m_value); }
    bool IsDouble() const { return std::holds_alternative<double>(m_value); }
    bool IsBool() const { return std::holds_alternative<bool>(m_value); }
    bool IsString() const { return std::holds_alternative<std::string>(m_value); }
    bool IsStrings() const { return std::holds_alternative<Strings>(m_value); }
    bool IsObject() const { return std::holds_alternative<AndroidJavaObject>(m_value); }

    /// The value as T: int, long long, float, double, bool, std::string, Strings,
    /// AndroidJavaObject or JavaValue itself. Integers widen to long and to floating point, a float to
    /// double. Null gives T's empty value; any other mismatch is logged and does too.
    template <class T>
    T As() const;

    /// "null", "12", "12L", "1.5f", "true", "\"text\"", "[\"a\", \"b\"]", "<com.x.Y#3>" (for logs and tests).
    std::string ToString() const;
    /// The Java type name for log lines ("int", "String", ...).
    std::string TypeName() const;

    bool operator==(const JavaValue& other) const { return m_value == other.m_value; }

private:
    using Value = std::variant<std::monostate, int32_t, int64_t, float, double, bool, std::string, Strings,
                               AndroidJavaObject>;
    void ReportMismatch(const char* wanted) const;
    Value m_value;
};

// The conversions As<T> offers (defined in JavaValue.cpp).
template <> JavaValue JavaValue::As<JavaValue>() const;
template <> int JavaValue::As<int>() const;
template <> long JavaValue::As<long>() const;
template <> long long JavaValue::As<long long>() const;
template <> float JavaValue::As<float>() const;
template <> double JavaValue::As<double>() const;
template <> bool JavaValue::As<bool>() const;
template <> std::string JavaValue::As<std::string>() const;
template <> JavaValue::Strings JavaValue::As<JavaValue::Strings>() const;
template <> AndroidJavaObject JavaValue::As<AndroidJavaObject>() const;

template <class... Args>
AndroidJavaObject AndroidJavaObject::New(std::string_view className, Args&&... args) {
    return NewWith(className, JavaArgs{JavaValue(std::forward<Args>(args))...});
}

template <class R, class... Args>
R AndroidJavaObject::Call(std::string_view method, Args&&... args) const {
    return CallWith(method, JavaArgs{JavaValue(std::forward<Args>(args))...}).template As<R>();
}

} // namespace bagfire::platform

/*
 * Plays a Java class from functions stored by method name. Static calls, instance calls and
 * construction share one path: record the call, throw if a failure was set for that name, then
 * look up the function and run it. The recorded calls are what CallCount and LastArgs search.
 */
#include "platform/android/JavaClassSimulator.h"

#include "platform/android/AndroidBridge.h"
#include "platform/android/AndroidJavaException.h"
#include "platform/core/Log.h"

namespace bagfire::platform {

JavaClassSimulator::JavaClassSimulator(std::string className) : m_className(std::move(className)) {}

// Defining the same name again replaces the earlier function. Static and instance methods are
// stored apart, so one name can exist in both.
void JavaClassSimulator::DefineStatic(std::string method, StaticMethod fn) { m_statics[std::move(method)] = std::move(fn); }
void JavaClassSimulator::DefineMethod(std::string method, InstanceMethod fn) { m_methods[std::move(method)] = std::move(fn); }
void JavaClassSimulator::DefineConstructor(Constructor fn) { m_constructor = std::move(fn); }
void JavaClassSimulator::SetStaticField(std::string field, JavaValue value) { m_fields[std::move(field)] = std::move(value); }

// The failure lasts until ClearThrow, not for one call. It goes by name alone, so it hits static
// and instance methods alike, and "<init>" makes Construct fail.
void JavaClassSimulator::ThrowOn(std::string method, std::string message) {
    m_throws[std::move(method)] = std::move(message);
}

void JavaClassSimulator::ClearThrow(const std::string& method) { m_throws.erase(method); }

int JavaClassSimulator::CallCount(std::string_view method) const {
    int count = 0;
    for (const auto& call : m_calls)
        if (call.method == method) ++count;
    return count;
}

std::optional<JavaArgs> JavaClassSimulator::LastArgs(std::string_view method) const {
    // Searched from the newest call back: after calls with 1 and then 2, the answer is 2. No value
    // means never called, while an empty list means called without arguments.
    for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it)
        if (it->method == method) return it->args;
    return std::nullopt;
}

void JavaClassSimulator::Record(std::string_view method, const JavaArgs& args, bool isStatic, uint64_t instanceId) {
    m_calls.push_back({std::string(method), args, isStatic, instanceId});
}

void JavaClassSimulator::ThrowIfAsked(std::string_view method) const {
    auto it = m_throws.find(method);
    if (it != m_throws.end()) throw AndroidJavaException(it->second);
}

JavaValue JavaClassSimulator::CallStatic(std::string_view method, const JavaArgs& args) {
    // Recorded before the throw and the lookup, so failed calls and calls of undefined methods
    // count too.
    Record(method, args, true, 0);
    ThrowIfAsked(method);
    auto it = m_statics.find(method);
    if (it == m_statics.end()) {
        Log::WarningF("[AndroidBridge] {} has no static method {}", m_className, method);
        return {};
    }
    auto fn = it->second;  // the method may redefine itself
    return fn(args);
}

JavaValue JavaClassSimulator::CallInstance(JavaInstance& self, std::string_view method, const JavaArgs& args) {
    Record(method, args, false, self.id);
    ThrowIfAsked(method);
    auto it = m_methods.find(method);
    if (it == m_methods.end()) {
        Log::WarningF("[AndroidBridge] {} has no method {}", m_className, method);
        return {};
    }
    // Copied for the same reason as in CallStatic: replacing the map entry during the call would
    // destroy the function being run.
    auto fn = it->second;
    return fn(self, args);
}

// Field reads are neither recorded nor affected by ThrowOn.
JavaValue JavaClassSimulator::GetStatic(std::string_view field) {
    auto it = m_fields.find(field);
    if (it == m_fields.end()) {
        Log::WarningF("[AndroidBridge] {} has no static field {}", m_className, field);
        return {};
    }
    return it->second;
}

AndroidJavaObject JavaClassSimulator::Construct(const JavaArgs& args) {
    // The id is 0 because the instance doesn't exist yet.
    Record("<init>", args, false, 0);
    ThrowIfAsked("<init>");
    if (!m_constructor) {
        Log::WarningF("[AndroidBridge] {} has no constructor", m_className);
        return {};
    }
    auto instance = std::make_shared<JavaInstance>();
    instance->id = AndroidBridge::NextInstanceId();
    // Needs this simulator to be held by a shared_ptr; on a stack object shared_from_this throws
    // std::bad_weak_ptr.
    instance->type = shared_from_this();
    // Runs after id and type are set, so the constructor function can rely on both.
    m_constructor(*instance, args);
    return AndroidJavaObject(instance);
}

} // namespace bagfire::platform

#pragma once
// The desktop stand-in for one Java class. A simulator defines the static
// methods, instance methods, constructor and static fields the game calls, each
// as a function of the boxed arguments; it records every call so tests can see
// what the game asked of the SDK. Register it with AndroidBridge::RegisterClass.
//
//   auto sim = std::make_shared<JavaClassSimulator>("com.zdq.csjsdk.CSJAdBridge");
//   sim->DefineStatic("hasCachedFinished", [](const JavaArgs&) { return JavaValue(true); });
//   sim->ThrowOn("loadAd", "network down");   // the next calls raise AndroidJavaException
//   AndroidBridge::RegisterClass(sim);

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/JavaValue.h"

namespace bagfire::platform {

class JavaClassSimulator : public std::enable_shared_from_this<JavaClassSimulator> {
public:
    using StaticMethod = std::function<JavaValue(const JavaArgs& args)>;
    using InstanceMethod = std::function<JavaValue(JavaInstance& self, const JavaArgs& args)>;
    using Constructor = std::function<void(JavaInstance& self, const JavaArgs& args)>;

    struct CallRecord {
        std::string method;  // "<init>" for constructors
        JavaArgs args;
        bool isStatic = true;
        uint64_t instanceId = 0;
    };

    explicit JavaClassSimulator(std::string className);
    virtual ~JavaClassSimulator() = default;

    const std::string& ClassName() const { return m_className; }

    void DefineStatic(std::string method, StaticMethod fn);
    void DefineMethod(std::string method, InstanceMethod fn);
    /// Objects can be made only once a constructor is defined.
    void DefineConstructor(Constructor fn);
    void SetStaticField(std::string field, JavaValue value);

    /// Every later call of `method` (static or instance) raises an
    /// AndroidJavaException with `message`, until ClearThrow.
    void ThrowOn(std::string method, std::string message);
    void ClearThrow(const std::string& method);

    const std::vector<CallRecord>& Calls() const { return m_calls; }
    int CallCount(std::string_view method) const;
    /// The arguments of the latest call of `method`, or nothing.
    std::optional<JavaArgs> LastArgs(std::string_view method) const;
    void ClearCalls() { m_calls.clear(); }

    // The calls the handles make. Subclasses may override them to answer any name.
    virtual JavaValue CallStatic(std::string_view method, const JavaArgs& args);
    virtual JavaValue CallInstance(JavaInstance& self, std::string_view method, const JavaArgs& args);
    virtual JavaValue GetStatic(std::string_view field);
    virtual AndroidJavaObject Construct(const JavaArgs& args);

protected:
    void Record(std::string_view method, const JavaArgs& args, bool isStatic, uint64_t instanceId);
    void ThrowIfAsked(std::string_view method) const;

private:
    std::string m_className;
    std::map<std::string, StaticMethod, std::less<>> m_statics;
    std::map<std::string, InstanceMethod, std::less<>> m_methods;
    std::map<std::string, JavaValue, std::less<>> m_fields;
    std::map<std::string, std::string, std::less<>> m_throws;
    Constructor m_constructor;
    std::vector<CallRecord> m_calls;
};

} // namespace bagfire::platform

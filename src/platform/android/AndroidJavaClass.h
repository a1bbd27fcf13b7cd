#pragma once
// A handle to a Java class by name, for static calls:
//   AndroidJavaClass bridge("com.zdq.csjsdk.CSJAdBridge");
//   if (!bridge) Log::Error("[TTADMgr] init sdk fail.");
//   bool ready = bridge.CallStatic<bool>("hasCachedFinished");
// A class no simulator registered gives a null handle (logged); calls on it,
// and calls of methods the class lacks, are logged and answer a null box. An
// AndroidJavaException thrown by the simulator reaches the caller, who catches it.

#include <memory>
#include <string>
#include <string_view>

#include "platform/android/JavaValue.h"

namespace bagfire::platform {

class AndroidJavaClass {
public:
    AndroidJavaClass() = default;
    /// Looks the class up among the registered simulators.
    explicit AndroidJavaClass(std::string_view className);

    bool IsNull() const { return !m_type; }
    explicit operator bool() const { return !IsNull(); }
    const std::string& ClassName() const { return m_className; }

    /// `cls.CallStatic("m", args...)` answers the box, `cls.CallStatic<int>("m")` the value.
    template <class R = JavaValue, class... Args>
    R CallStatic(std::string_view method, Args&&... args) const {
        return CallStaticWith(method, JavaArgs{JavaValue(std::forward<Args>(args))...}).template As<R>();
    }
    JavaValue CallStaticWith(std::string_view method, const JavaArgs& args) const;

    /// A static field, such as UnityPlayer's "currentActivity".
    template <class R = JavaValue>
    R GetStatic(std::string_view field) const {
        return GetStaticBox(field).template As<R>();
    }
    JavaValue GetStaticBox(std::string_view field) const;

private:
    std::string m_className;
    std::shared_ptr<JavaClassSimulator> m_type;
};

} // namespace bagfire::platform

#pragma once
// What the bridges ask of the device itself: the current Android activity (read the way
// the Java side publishes it, so a failing bridge fails here too), the operating system's
// description and the engine's device identifier. On the desktop the activity comes from
// the Android bridge stand-in and the system text from the running kernel.

#include <functional>
#include <string>

#include "platform/android/JavaValue.h"

namespace bagfire {

class DeviceInfo {
public:
    /// The current activity (UnityPlayer's "currentActivity"); null when there is none.
    /// Throws platform::AndroidJavaException when the bridge fails: callers catch it.
    static platform::AndroidJavaObject CurrentActivity();
    /// The operating system's description, such as "Linux 6.1" or "iOS 17.2".
    static std::string OperatingSystem();
    /// Replaces the system description (tests); null restores the real one.
    static void SetOperatingSystem(std::function<std::string()> source);
    /// The engine's unique identifier of this device.
    static std::string DeviceUniqueIdentifier();

    /// The real system description again (part of the global reset).
    static void Reset();
};

} // namespace bagfire

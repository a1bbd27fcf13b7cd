/*
 * Answers questions about the device from the Java player class, the running kernel and the
 * Android bridge. The only state is a replaceable function for the system text, which takes
 * precedence over the kernel's while it is set.
 */
#include "bridges/device/DeviceInfo.h"

#include <sys/utsname.h>

#include "platform/android/AndroidBridge.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/core/Reset.h"

namespace bagfire {

namespace {

std::function<std::string()>& SystemSource() {
    static std::function<std::string()> source;
    static const bool registered = (platform::RegisterReset("DeviceInfo", [] { DeviceInfo::Reset(); }), true);
    (void)registered;
    return source;
}

std::string KernelDescription() {
    utsname name{};
    // If the kernel can't be asked, the text is "Unknown"; otherwise "Linux" and "6.1" are joined
    // as "Linux 6.1".
    if (uname(&name) != 0) return "Unknown";
    return std::string(name.sysname) + " " + name.release;
}

} // namespace

platform::AndroidJavaObject DeviceInfo::CurrentActivity() {
    platform::AndroidJavaClass player(platform::AndroidBridge::UNITY_PLAYER_CLASS);
    return player.GetStatic<platform::AndroidJavaObject>("currentActivity");
}

std::string DeviceInfo::OperatingSystem() {
    const auto& source = SystemSource();
    // An empty std::function tests false here; calling it would throw.
    return source ? source() : KernelDescription();
}

void DeviceInfo::SetOperatingSystem(std::function<std::string()> source) { SystemSource() = std::move(source); }

std::string DeviceInfo::DeviceUniqueIdentifier() { return platform::AndroidBridge::DeviceUniqueIdentifier(); }

void DeviceInfo::Reset() { SystemSource() = {}; }

} // namespace bagfire

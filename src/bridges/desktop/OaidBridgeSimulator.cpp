/*
 * Gives VorqAndroidTools a Java class to bind to on the desktop, made of static handlers that read
 * the shared device id when they are called. SetDeviceId therefore takes effect on the next
 * "getDeviceId", before or after Register, and Reset empties only the id.
 */
#include "bridges/desktop/OaidBridgeSimulator.h"

#include <memory>

#include "bridges/device/VorqAndroidTools.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/JavaClassSimulator.h"
#include "platform/core/Reset.h"

namespace bagfire {

using platform::JavaArgs;
using platform::JavaValue;

namespace {
std::string& DeviceId() {
    static std::string id;
    static const bool registered =
        (platform::RegisterReset("OaidBridgeSimulator", [] { OaidBridgeSimulator::Reset(); }), true);
    (void)registered;
    return id;
}
} // namespace

void OaidBridgeSimulator::Register() {
    // Called for its side effect: the first use of DeviceId registers the reset hook, even when
    // the class exists already and nothing more is done.
    DeviceId();
    if (platform::AndroidBridge::FindClass(VorqAndroidTools::BRIDGE_CLASS)) return;
    auto sim = std::make_shared<platform::JavaClassSimulator>(VorqAndroidTools::BRIDGE_CLASS);
    sim->DefineStatic("bind", [](const JavaArgs&) { return JavaValue(); });
    sim->DefineStatic("getAndroidSDKInt", [](const JavaArgs&) { return JavaValue(platform::AndroidBridge::SdkInt()); });
    sim->DefineStatic("getDeviceId", [](const JavaArgs&) { return JavaValue(DeviceId()); });
    sim->DefineStatic("enableDebug", [](const JavaArgs&) { return JavaValue(); });
    platform::AndroidBridge::RegisterClass(sim);
}

void OaidBridgeSimulator::SetDeviceId(std::string id) { DeviceId() = std::move(id); }

void OaidBridgeSimulator::Reset() { DeviceId().clear(); }

} // namespace bagfire

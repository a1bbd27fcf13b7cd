#pragma once
// The Android bridge on the desktop: the registry of Java class simulators,
// the current activity, the device's SDK level and runtime permissions, and the
// way simulated SDKs call back into scene objects.
//
// Callbacks: a simulator answers the game with SendCallback(objectName, method,
// text), as the Android side does with its message to a scene object. The
// message is queued and delivered on the main thread at the start of the next
// frame, through the engine's SendMessage (the object's registered message
// handler `method` gets `text`).
//
// The current activity is an "android.app.Activity" object, also reachable as
// the static field "currentActivity" of "com.unity3d.player.UnityPlayer". It
// answers "checkSelfPermission"(name) with 0 (granted) or -1 (denied) and
// records "requestPermissions"(names, code); "getPackageName"() gives the
// package name. These two classes are always registered.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/AndroidJavaClass.h"
#include "platform/android/JavaClassSimulator.h"
#include "platform/android/JavaValue.h"

namespace bagfire::platform {

class AndroidBridge {
public:
    static constexpr const char* UNITY_PLAYER_CLASS = "com.unity3d.player.UnityPlayer";
    static constexpr const char* ACTIVITY_CLASS = "android.app.Activity";
    static constexpr int PERMISSION_GRANTED = 0;
    static constexpr int PERMISSION_DENIED = -1;

    /// Registers (or replaces) the simulator of its class name.
    static void RegisterClass(std::shared_ptr<JavaClassSimulator> simulator);
    static void UnregisterClass(std::string_view className);
    /// The registered simulator of `className`, or null.
    static std::shared_ptr<JavaClassSimulator> FindClass(std::string_view className);

    /// The current activity; null while SetActivityAvailable(false).
    static AndroidJavaObject CurrentActivity();
    static void SetActivityAvailable(bool available);

    /// Queues `method(text)` for the scene object named `objectName` (see above).
    static void SendCallback(std::string_view objectName, std::string_view method, std::string_view text = {});

    // Settable device values of the desktop simulator.
    /// The Android SDK level (Build.VERSION.SDK_INT); default 30.
    static int SdkInt();
    static void SetSdkInt(int level);
    static bool IsPermissionGranted(std::string_view permission);
    static void SetPermissionGranted(std::string_view permission, bool granted);
    /// When true, a permission request grants what it asks for. Default false.
    static void SetGrantOnRequest(bool grant);
    /// Every permission list the game asked for, in order.
    static const std::vector<std::vector<std::string>>& PermissionRequests();
    /// The device's unique identifier as the engine reports it.
    static const std::string& DeviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string id);

    /// A fresh object id (simulators making objects call it).
    static uint64_t NextInstanceId();

    /// Forgets every registered simulator and restores the device defaults and
    /// the built-in activity (part of the global reset).
    static void Reset();
};

} // namespace bagfire::platform

#pragma once
// The Android device helper: binds the app to its device-identifier bridge
// ("com.zdq.oaidsdk.OaidSDKBridge"), asks the player once for the runtime permissions
// listed on its object, and offers the SDK level and a device id. One instance lives for
// the whole process; a later copy removes its object at once and binds nothing.
//
// Every bridge and activity call is guarded: a failure is logged and answered with the
// safe value. A permission whose check fails counts as not granted, so it is asked for.

#include <memory>
#include <string>
#include <vector>

#include "platform/android/AndroidJavaClass.h"
#include "platform/engine/Component.h"

namespace bagfire {

class VorqAndroidTools : public platform::Component {
public:
    static constexpr const char* BRIDGE_CLASS = "com.zdq.oaidsdk.OaidSDKBridge";
    static constexpr const char* READ_PHONE_STATE = "android.permission.READ_PHONE_STATE";
    static constexpr const char* RECORD_AUDIO = "android.permission.RECORD_AUDIO";
    static constexpr const char* ACCESS_FINE_LOCATION = "android.permission.ACCESS_FINE_LOCATION";
    static constexpr const char* ACCESS_COARSE_LOCATION = "android.permission.ACCESS_COARSE_LOCATION";
    static constexpr const char* ACCESS_LOCATION_EXTRA_COMMANDS = "android.permission.ACCESS_LOCATION_EXTRA_COMMANDS";
    /// Permissions are asked for only above this SDK level (runtime permissions).
    static constexpr int RUNTIME_PERMISSION_LEVEL = 22;

    /// The permission names to ask for, set on the object (empty by default).
    std::vector<std::string> permissions;

    /// The kept helper; null before it is made and once it is gone.
    static VorqAndroidTools* ins();

    /// Binds the bridge: "bind"(current activity, `gameObjectName`).
    void Init(const std::string& gameObjectName);
    /// The Android SDK level; 0 when unknown (no bridge, or a failing one).
    int getAndroidSDKInt();
    /// True when every name is granted (also for none); false at the first that is not.
    bool CheckPermission(const std::vector<std::string>& names);
    bool CheckPermission(const std::string& name);
    /// Asks the player for the permissions (request code 0); the answer is not awaited.
    void RequestPermissions(const std::vector<std::string>& names);
    /// The bridge's device id, or the engine's device identifier when it has none.
    std::string getDeviceId();
    void EnableDebug();
    bool HasBridge() const { return !m_mgrJC.IsNull(); }

    template <class V>
    void Fields(V& v) {
        v("permissions", permissions);
    }

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<VorqAndroidTools>(*this); }
    VorqAndroidTools() = default;
    VorqAndroidTools(const VorqAndroidTools& o) : platform::Component(o), permissions(o.permissions) {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    platform::AndroidJavaClass m_mgrJC;
    bool m_duplicate = false;
};

} // namespace bagfire

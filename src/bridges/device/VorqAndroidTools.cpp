/*
 * Keeps one helper component in a shared slot and wraps the Java calls it makes. Awake claims the
 * slot and binds the bridge, Start then uses the bridge's SDK level to decide whether to ask for
 * permissions, and OnDestroy frees the slot. Device id, SDK level and debug calls go through
 * m_mgrJC, which stays null until Init has found an activity. Permission calls go to the current
 * activity instead, fetched anew each time.
 */
#include "bridges/device/VorqAndroidTools.h"

#include "bridges/BridgeObjects.h"
#include "bridges/device/DeviceInfo.h"
#include "platform/android/AndroidBridge.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bagfire {

using platform::Log;

namespace {

platform::Ref<VorqAndroidTools>& Slot() {
    static platform::Ref<VorqAndroidTools> slot;
    static const bool registered = (platform::RegisterReset("VorqAndroidTools", [] { Slot().Reset(); }), true);
    (void)registered;
    return slot;
}

} // namespace

VorqAndroidTools* VorqAndroidTools::ins() { return Slot().get(); }

void VorqAndroidTools::Awake() {
    if (VorqAndroidTools* kept = ins(); kept && kept != this) {
        // The flag keeps Start from asking for permissions should it still run on this copy before
        // the object is gone.
        m_duplicate = true;
        platform::Object::Destroy(gameObject());
        return;
    }
    Slot() = this;
    Init(gameObject()->name());
    KeepAcrossSceneLoads(this);
}

void VorqAndroidTools::Start() {
    if (m_duplicate) return;
    // Level 22 asks for nothing and 23 is the first that can; an unknown level reads as 0 and so
    // asks for nothing either. An empty list counts as granted, while one missing permission
    // causes the whole list to be requested.
    if (getAndroidSDKInt() > RUNTIME_PERMISSION_LEVEL && !CheckPermission(permissions)) RequestPermissions(permissions);
}

void VorqAndroidTools::OnDestroy() {
    // A duplicate that is destroyed must not clear the slot, which belongs to the kept helper.
    if (Slot().get() == this) Slot().Reset();
}

void VorqAndroidTools::Init(const std::string& gameObjectName) {
    try {
        platform::AndroidJavaObject activity = DeviceInfo::CurrentActivity();
        // Without an activity m_mgrJC stays null, so later bridge calls return their fallback
        // values.
        if (!activity) return;
        m_mgrJC = platform::AndroidJavaClass(BRIDGE_CLASS);
        if (m_mgrJC.IsNull()) {
            Log::Error("[OaidSDKBridge] init sdk fail.");
            return;
        }
        // The class is already stored at this point: if "bind" throws, HasBridge still answers
        // true and later calls are still tried.
        m_mgrJC.CallStatic("bind", activity, gameObjectName);
    } catch (const std::exception& e) {
        Log::Warning(std::string("[OaidSDKBridge] init sdk fail: ") + e.what());
    }
}

int VorqAndroidTools::getAndroidSDKInt() {
    if (m_mgrJC.IsNull()) return 0;
    try {
        return m_mgrJC.CallStatic<int>("getAndroidSDKInt");
    } catch (const std::exception& e) {
        Log::ErrorF("{} {}", gameObject()->name(), e.what());
        return 0;
    }
}

bool VorqAndroidTools::CheckPermission(const std::vector<std::string>& names) {
    for (const auto& name : names)
        if (!CheckPermission(name)) return false;
    return true;
}

bool VorqAndroidTools::CheckPermission(const std::string& name) {
    try {
        platform::AndroidJavaObject activity = DeviceInfo::CurrentActivity();
        if (!activity) {
            Log::Warning("DataPersist error : no current activity");
            return false;
        }
        const int result = activity.Call<int>("checkSelfPermission", name);
        Log::Message("==============> result :" + std::to_string(result));
        // Any result other than PERMISSION_DENIED counts as granted.
        return result != platform::AndroidBridge::PERMISSION_DENIED;
    } catch (const std::exception& e) {
        // A check that cannot be made proves nothing: ask rather than assume.
        Log::Warning(std::string("DataPersist error : ") + e.what());
        return false;
    }
}

void VorqAndroidTools::RequestPermissions(const std::vector<std::string>& names) {
    try {
        platform::AndroidJavaObject activity = DeviceInfo::CurrentActivity();
        if (!activity) {
            Log::Warning("DataPersist error : no current activity");
            return;
        }
        activity.Call("requestPermissions", names, 0);
    } catch (const std::exception& e) {
        Log::Warning(std::string("DataPersist error : ") + e.what());
    }
}

std::string VorqAndroidTools::getDeviceId() {
    // A missing bridge, a failed call and an empty answer all leave this empty, so they share the
    // one fallback at the end.
    std::string id;
    if (!m_mgrJC.IsNull()) {
        try {
            id = m_mgrJC.CallStatic<std::string>("getDeviceId");
        } catch (const std::exception& e) {
            Log::ErrorF("{} {}", gameObject()->name(), e.what());
            id.clear();
        }
    }
    return id.empty() ? DeviceInfo::DeviceUniqueIdentifier() : id;
}

void VorqAndroidTools::EnableDebug() {
    if (m_mgrJC.IsNull()) return;
    try {
        m_mgrJC.CallStatic("enableDebug", true, true);
    } catch (const std::exception& e) {
        Log::ErrorF("{} {}", gameObject()->name(), e.what());
    }
}

} // namespace bagfire

/*
 * Binds a store's Java bridge on that store's channel and passes the back key on to it. Awake
 * decides whether the object lives at all; LateUpdate stores the back key state that Update hands
 * to BackKeyQuitsNow in a later frame.
 */
#include "bridges/accounts/XiaomiLogin.h"

#include "bridges/accounts/SDKManager.h"
#include "bridges/BridgeObjects.h"
#include "bridges/device/DeviceInfo.h"
#include "framework/config/DevConfig.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

namespace bagfire {

using platform::Log;

void XiaomiLogin::Awake() {
    if (DevConfig::DownloadSources != SDKManager::CHANNEL_XIAOMI) {
        platform::Object::Destroy(gameObject());
        return;
    }
    KeepAcrossSceneLoads(this);
    gameObject()->SetName(OBJECT_NAME);
    try {
        platform::AndroidJavaObject activity = DeviceInfo::CurrentActivity();
        // Without an activity the plugin stays unbound, and the null test in Update keeps the back
        // key away from the bridge.
        if (!activity) return;
        plugin = platform::AndroidJavaClass(BRIDGE_CLASS);
        plugin.CallStatic("Init", activity);
    } catch (const std::exception& e) {
        Log::ErrorF("[XiaomiLogin] init failed: {}", e.what());
    }
}

void XiaomiLogin::Update() {
    if (plugin.IsNull() || !SDKManager::BackKeyQuitsNow(m_homeLastFrame)) return;
    try {
        plugin.CallStatic("setExitClickListener");
    } catch (const std::exception& e) {
        Log::ErrorF("[XiaomiLogin] exit listener failed: {}", e.what());
    }
}

void XiaomiLogin::LateUpdate() { m_homeLastFrame = SDKManager::BackKeyQuits(); }

void FaceBookBridge::Awake() { KeepAcrossSceneLoads(this); }

} // namespace bagfire

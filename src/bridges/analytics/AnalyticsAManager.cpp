/*
 * Starts analytics service A under its own app id, borrowing the channel, custom text and sample
 * profile from AnalyticsASDKHost, so a change to those constants reaches both hosts.
 */
#include "bridges/analytics/AnalyticsAManager.h"

#include "bridges/BridgeBuild.h"
#include "bridges/analytics/AnalyticsASDKHost.h"
#include "bridges/analytics/AnalyticsKits.h"
#include "platform/engine/GameObject.h"

namespace bagfire {

void AnalyticsAManager::Awake() {
    SingletonComponent<AnalyticsAManager>::Awake();
    // A duplicate host or one under a parent is not marked to outlive a scene load.
    if (Instance() == this && !transform()->parent()) Object::DontDestroyOnLoad(gameObject());
}

void AnalyticsAManager::Start() {
    // Keeps a duplicate from starting the service again.
    if (Instance() != this) return;
    AnalyticsKitA::StartService(BridgeBuild::Key(BridgeBuild::ANALYTICS_A_MANAGER_APP_ID),
                                AnalyticsASDKHost::CHANNEL, AnalyticsASDKHost::CUSTOM);
}

void AnalyticsAManager::ZhuChe() {
    AnalyticsKitA::OnRegister(AnalyticsASDKHost::SAMPLE_PROFILE_ID, AnalyticsProfile::Sample(),
                              AnalyticsASDKHost::SAMPLE_INVITATION);
}

void AnalyticsAManager::Login() {
    AnalyticsKitA::OnLogin(AnalyticsASDKHost::SAMPLE_PROFILE_ID, AnalyticsProfile::Sample());
}

} // namespace bagfire

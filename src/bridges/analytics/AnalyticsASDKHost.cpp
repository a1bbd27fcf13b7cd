/*
 * Starts analytics service A from the one kept host and passes events and the sample profile on to
 * AnalyticsKitA.
 */
#include "bridges/analytics/AnalyticsASDKHost.h"

#include <map>

#include "bridges/BridgeBuild.h"
#include "bridges/analytics/AnalyticsKits.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

namespace bagfire {

using platform::Log;

void AnalyticsASDKHost::Awake() {
    SingletonComponent<AnalyticsASDKHost>::Awake();
    if (Instance() == this && !transform()->parent()) Object::DontDestroyOnLoad(gameObject());
}

void AnalyticsASDKHost::Start() {
    // A duplicate may still reach its first frame; without this test it would start the service a
    // second time.
    if (Instance() != this) return;
    Log::Message("[AnalyticsA] starting service A");
    AnalyticsKitA::StartService(BridgeBuild::Key(BridgeBuild::ANALYTICS_A_APP_ID), CHANNEL, CUSTOM);
}

// Static, so it needs no host: the event goes to the kit even when ins() is null.
void AnalyticsASDKHost::SendEvent(const std::string& id, const std::string& key, const std::string& value) {
    Log::MessageF("[AnalyticsA] event {}", id);
    AnalyticsKitA::OnEvent(id, std::map<std::string, std::string>{{key, value}});
}

void AnalyticsASDKHost::Register() {
    AnalyticsKitA::OnRegister(SAMPLE_PROFILE_ID, AnalyticsProfile::Sample(), SAMPLE_INVITATION);
}

void AnalyticsASDKHost::Login() { AnalyticsKitA::OnLogin(SAMPLE_PROFILE_ID, AnalyticsProfile::Sample()); }

} // namespace bagfire

/*
 * Keeps one registered instance and the attribution keys. Awake registers the object and reads the
 * keys, so the local id, which is made from the access token, is meaningful only after it;
 * OnDestroy and the reset empty the registration.
 */
#include "bridges/publisher/GravityEngineManager.h"

#include <map>

#include "bridges/BridgeBuild.h"
#include "bridges/publisher/DrasolManager.h"
#include "platform/core/Reset.h"
#include "platform/engine/Ref.h"

namespace bagfire::TalvoSDK {

namespace {

platform::Ref<GravityEngineManager>& Slot() {
    static platform::Ref<GravityEngineManager> instance;
    static const bool registered = [] {
        platform::RegisterReset("GravityEngineManager", [] { GravityEngineManager::ResetStatics(); });
        return true;
    }();
    (void)registered;
    return instance;
}

} // namespace

GravityEngineManager* GravityEngineManager::Instance() { return Slot().get(); }
void GravityEngineManager::ResetStatics() { Slot().Reset(); }

void GravityEngineManager::Awake() {
    // A later instance replaces an earlier one here.
    Slot() = this;
    appKey = BridgeBuild::Key(BridgeBuild::ATTRIBUTION_APP_KEY);
    accessToken = BridgeBuild::Key(BridgeBuild::ATTRIBUTION_ACCESS_TOKEN);
}

void GravityEngineManager::OnDestroy() {
    // The check keeps a replaced instance from clearing its successor's registration.
    if (Slot().get() == this) Slot().Reset();
}

void GravityEngineManager::TrackAdShowEvent(const std::string&) {
    if (!Instance()) return;
    const std::map<std::string, std::string> properties{{"other_key", "other_value"}};
    (void)properties;  // the attribution service takes nothing from this build
}

// Uses the reporter's id scheme and storage with the token as id part, so equal parts would share
// one stored id.
std::string GravityEngineManager::generateUUID() const { return DrasolManager::LocalUserId(accessToken); }

} // namespace bagfire::TalvoSDK

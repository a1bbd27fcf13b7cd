#pragma once
// The companion of the publisher reporter for an attribution service: it registers itself
// when made and keeps its key and token from the settings, but sends nothing.

#include <string>

#include "platform/engine/Component.h"

namespace bagfire::TalvoSDK {

class GravityEngineManager : public platform::Component {
public:
    std::string appKey;
    std::string accessToken;
    std::string clientId;

    static GravityEngineManager* Instance();

    /// Builds the event's properties and sends nothing.
    static void TrackAdShowEvent(const std::string& unit_id);
    /// The stored local user id of the access token, generated the first time.
    std::string generateUUID() const;
    void Init() {}

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override {}
    void OnDestroy() override;
};

} // namespace bagfire::TalvoSDK

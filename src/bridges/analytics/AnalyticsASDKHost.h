#pragma once
// The host of analytics service A: the first host made is kept for the whole process (a
// later one gives way and starts nothing); it starts the service on its first frame and
// sends events with a one-entry parameter map.

#include <string>

#include "framework/core/SingletonComponent.h"

namespace bagfire {

class AnalyticsASDKHost : public SingletonComponent<AnalyticsASDKHost> {
public:
    static constexpr const char* CHANNEL = "XiaoMi";
    static constexpr const char* CUSTOM = "Init";
    static constexpr const char* SAMPLE_PROFILE_ID = "user01";
    static constexpr const char* SAMPLE_INVITATION = "123456";

    /// The kept host, or null.
    static AnalyticsASDKHost* ins() { return Instance(); }

    /// Sends `id` to service A with the parameters { key: value }.
    static void SendEvent(const std::string& id, const std::string& key, const std::string& value);

    /// The sample registration and log-in of the profile "user01" (nothing calls them).
    void Register();
    void Login();

protected:
    void Awake() override;
    void Start() override;
};

} // namespace bagfire

#pragma once
// What the bridges ask of the build: whether it is a debug build (adapters switch
// trace lines and the SDKs' debug modes by it) and the SDK keys and secrets of the
// settings file. Keys are never written to the log.

#include <string>
#include <string_view>

namespace bagfire {

class BridgeBuild {
public:
    // Names of the SDK keys in the settings file ("SdkKeys").
    static constexpr const char* ANALYTICS_A_APP_ID = "AnalyticsAAppId";
    static constexpr const char* ANALYTICS_A_MANAGER_APP_ID = "AnalyticsAManagerAppId";
    static constexpr const char* ANALYTICS_B_APP_KEY = "AnalyticsBAppKey";
    static constexpr const char* PUBLISHER_SERVER = "PublisherServer";
    static constexpr const char* PUBLISHER_APP_ID = "PublisherAppId";
    static constexpr const char* PUBLISHER_SECRET = "PublisherSecret";
    static constexpr const char* ATTRIBUTION_APP_KEY = "AttributionAppKey";
    static constexpr const char* ATTRIBUTION_ACCESS_TOKEN = "AttributionAccessToken";
    static constexpr const char* WX_BANNER_UNIT_ID = "WXBannerUnitId";
    static constexpr const char* WX_INTERSTITIAL_UNIT_ID = "WXInterstitialUnitId";
    static constexpr const char* WX_REWARD_UNIT_ID = "WXRewardUnitId";

    /// The title the ad networks show for the app.
    static constexpr const char* APP_TITLE = "Bagfire";

    /// A debug build: the compiler's (no NDEBUG) unless a test set it.
    static bool IsDebug();
    static void SetDebug(bool debug);

    /// The SDK key `name` of the settings file; empty when the file leaves it out.
    static std::string Key(std::string_view name);

    /// Back to the compiler's choice (part of the global reset).
    static void Reset();
};

} // namespace bagfire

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
    // Built-in ids of ad networks that the configuration document replaces.
    static constexpr const char* ADUNION_APP_ID = "ADUnionAppId";
    static constexpr const char* ADUNION_BANNER_POS_ID = "ADUnionBannerPosId";
    static constexpr const char* ADUNION_INTERSTITIAL_POS_ID = "ADUnionInterstitialPosId";
    static constexpr const char* ADUNION_VIDEO_POS_ID = "ADUnionVideoPosId";
    static constexpr const char* HUAWEI_BANNER_APP_KEY = "HuaweiBannerAppKey";
    static constexpr const char* HUAWEI_INTERSTITIAL_APP_KEY = "HuaweiInterstitialAppKey";
    static constexpr const char* HUAWEI_REWARD_APP_KEY = "HuaweiRewardAppKey";
    static constexpr const char* HUAWEI_SPLASH_APP_KEY = "HuaweiSplashAppKey";
    static constexpr const char* WQ_APP_ID = "WqAppId";
    static constexpr const char* WQ_REWARD_POS_ID = "WqRewardPosId";
    static constexpr const char* WQ_FULLSCREEN_POS_ID = "WqFullscreenPosId";
    static constexpr const char* METAAD_APP_KEY = "MetaAdAppKey";

    /// The title the ad networks show for the app (the CSJ rewarded video and the Wq ads).
    static constexpr const char* APP_TITLE = "Bagfire";
    /// The title the other CSJ ad kinds show.
    static constexpr const char* APP_TITLE_FULL = "Bagfire: Backpack Arena";

    /// A debug build: the compiler's (no NDEBUG) unless a test set it.
    static bool IsDebug();
    static void SetDebug(bool debug);

    /// The SDK key `name` of the settings file; empty when the file leaves it out.
    static std::string Key(std::string_view name);

    /// Back to the compiler's choice (part of the global reset).
    static void Reset();
};

} // namespace bagfire

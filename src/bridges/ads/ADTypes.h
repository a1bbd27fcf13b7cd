#pragma once
// The ad codes and styles every adapter, the registry and the game-facing operations
// share. A code names one network and one ad kind, in blocks of 100 per network; its
// member name doubles as text in analytics event names and log lines.

#include <string>
#include <string_view>

namespace bagfire {

enum class EADSDKType : int {
    None = -1,
    GADReward = 101,
    GADInterstitial = 102,
    GADBanner = 103,
    GADNative = 104,
    GADSplash = 105,
    WqReward = 201,
    WqFullscreen = 202,
    FBReward = 301,
    FBInterstitial = 302,
    FBBanner = 303,
    CSJReward = 401,
    CSJFullscreen = 402,
    CSJBanner = 403,
    CSJInterstitial = 404,
    CSJNewInterstitial = 405,
    CSJNative = 406,
    ADUnionInter = 501,
    ADUnionVideo = 502,
    ADUnionBanner = 503,
    IronSourceInterstitial = 601,
    IronSourceVideo = 602,
    GDTReward = 701,
    GDTInter = 702,
    GDTBanner = 703,
    GDTFullScreen = 704,
    MetaAdInter = 801,
    MetaAdVideo = 802,
    MetaAdBanner = 803,
    MetaAdFull = 804,
    KSReward = 901,
    KSInterstitial = 902,
    KSFullScreen = 903,
    HuaWeiBanner = 1001,
    HuaWeiInter = 1002,
    HuaWeiReward = 1003,
    HuaWeiSplash = 1004,
    XMBanner = 1101,
    XMInter = 1102,
    XMReward = 1103,
    XMNative = 1104,
    XMSplash = 1105,
    XMFullScreen = 1106,
    WXBanner = 1201,
    WXInterstitial = 1202,
    WXReward = 1203,
    DYBanner = 1301,
    DYInterstitial = 1302,
    DYReward = 1303,
};

enum class EADStyle : int {
    None = -1,
    Banner = 0,
    Interstitial = 1,
    RewardVideo = 2,
    FullScreenVideo = 3,
    Splash = 4,
    Native = 5,
};

/// The member name of a code ("CSJReward"); the decimal code for a value that names no member.
std::string EADSDKTypeName(EADSDKType code);
/// The member name of a style ("RewardVideo").
std::string EADStyleName(EADStyle style);
/// Whether `code` is one of the enumeration's members.
bool IsKnownSDKType(int code);

/// The code sets the game-facing operations and the ad listener sort events by.
struct ADCodeSets {
    static bool IsReward(EADSDKType code);
    static bool IsBanner(EADSDKType code);
    static bool IsFullScreen(EADSDKType code);
    static bool IsInterstitial(EADSDKType code);
    static bool IsNative(EADSDKType code);
    static bool IsSplash(EADSDKType code);
};

} // namespace bagfire

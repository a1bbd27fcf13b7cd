/*
 * Holds the lookup tables behind the ad codes: one pairs each code with its text, the others sort
 * codes by ad kind. All are constant and searched linearly, so there is no state and no call order
 * to respect. Names and kinds are kept apart, so a new code needs a row in the name table and,
 * separately, an entry in the set of its kind.
 */
#include "bridges/ads/ADTypes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace bagfire {

namespace {

// The size must equal the number of rows: a larger one would add rows of code 0 with a null name,
// which EADSDKTypeName would then turn into a std::string. The texts also become part of the
// analytics event names, so changing one renames its events.
constexpr std::array<std::pair<EADSDKType, const char*>, 49> NAMES{{
    {EADSDKType::None, "None"},
    {EADSDKType::GADReward, "GADReward"},
    {EADSDKType::GADInterstitial, "GADInterstitial"},
    {EADSDKType::GADBanner, "GADBanner"},
    {EADSDKType::GADNative, "GADNative"},
    {EADSDKType::GADSplash, "GADSplash"},
    {EADSDKType::WqReward, "WqReward"},
    {EADSDKType::WqFullscreen, "WqFullscreen"},
    {EADSDKType::FBReward, "FBReward"},
    {EADSDKType::FBInterstitial, "FBInterstitial"},
    {EADSDKType::FBBanner, "FBBanner"},
    {EADSDKType::CSJReward, "CSJReward"},
    {EADSDKType::CSJFullscreen, "CSJFullscreen"},
    {EADSDKType::CSJBanner, "CSJBanner"},
    {EADSDKType::CSJInterstitial, "CSJInterstitial"},
    {EADSDKType::CSJNewInterstitial, "CSJNewInterstitial"},
    {EADSDKType::CSJNative, "CSJNative"},
    {EADSDKType::ADUnionInter, "ADUnionInter"},
    {EADSDKType::ADUnionVideo, "ADUnionVideo"},
    {EADSDKType::ADUnionBanner, "ADUnionBanner"},
    {EADSDKType::IronSourceInterstitial, "IronSourceInterstitial"},
    {EADSDKType::IronSourceVideo, "IronSourceVideo"},
    {EADSDKType::GDTReward, "GDTReward"},
    {EADSDKType::GDTInter, "GDTInter"},
    {EADSDKType::GDTBanner, "GDTBanner"},
    {EADSDKType::GDTFullScreen, "GDTFullScreen"},
    {EADSDKType::MetaAdInter, "MetaAdInter"},
    {EADSDKType::MetaAdVideo, "MetaAdVideo"},
    {EADSDKType::MetaAdBanner, "MetaAdBanner"},
    {EADSDKType::MetaAdFull, "MetaAdFull"},
    {EADSDKType::KSReward, "KSReward"},
    {EADSDKType::KSInterstitial, "KSInterstitial"},
    {EADSDKType::KSFullScreen, "KSFullScreen"},
    {EADSDKType::HuaWeiBanner, "HuaWeiBanner"},
    {EADSDKType::HuaWeiInter, "HuaWeiInter"},
    {EADSDKType::HuaWeiReward, "HuaWeiReward"},
    {EADSDKType::HuaWeiSplash, "HuaWeiSplash"},
    {EADSDKType::XMBanner, "XMBanner"},
    {EADSDKType::XMInter, "XMInter"},
    {EADSDKType::XMReward, "XMReward"},
    {EADSDKType::XMNative, "XMNative"},
    {EADSDKType::XMSplash, "XMSplash"},
    {EADSDKType::XMFullScreen, "XMFullScreen"},
    {EADSDKType::WXBanner, "WXBanner"},
    {EADSDKType::WXInterstitial, "WXInterstitial"},
    {EADSDKType::WXReward, "WXReward"},
    {EADSDKType::DYBanner, "DYBanner"},
    {EADSDKType::DYInterstitial, "DYInterstitial"},
    {EADSDKType::DYReward, "DYReward"},
}};

template <size_t N>
bool In(const std::array<int, N>& set, EADSDKType code) {
    return std::find(set.begin(), set.end(), static_cast<int>(code)) != set.end();
}

// Membership is listed, not computed, because the last digit does not tell the kind: 101 and 1003
// are both rewarded. The six sets share no code. This one also decides whether a completed ad runs
// the success callback of AdMgrHelper.
constexpr std::array<int, 11> REWARD{101, 301, 401, 502, 701, 802, 901, 1003, 1103, 1203, 1303};
constexpr std::array<int, 10> BANNER{103, 303, 403, 503, 703, 803, 1001, 1101, 1201, 1301};
constexpr std::array<int, 4> FULL_SCREEN{402, 804, 903, 1106};
constexpr std::array<int, 10> INTERSTITIAL{102, 302, 404, 702, 801, 902, 1002, 1102, 1202, 1302};
constexpr std::array<int, 2> NATIVE{406, 1104};
constexpr std::array<int, 1> SPLASH{1004};

} // namespace

std::string EADSDKTypeName(EADSDKType code) {
    for (const auto& [value, name] : NAMES)
        if (value == code) return name;
    // A value without a row still gives readable text: 9999 becomes "9999", while None has a row
    // and gives "None" rather than "-1".
    return std::to_string(static_cast<int>(code));
}

std::string EADStyleName(EADStyle style) {
    switch (style) {
    case EADStyle::None: return "None";
    case EADStyle::Banner: return "Banner";
    case EADStyle::Interstitial: return "Interstitial";
    case EADStyle::RewardVideo: return "RewardVideo";
    case EADStyle::FullScreenVideo: return "FullScreenVideo";
    case EADStyle::Splash: return "Splash";
    case EADStyle::Native: return "Native";
    }
    // Reached only by a value cast from outside the enumeration, such as 9, which gives "9".
    // Without a default case, compilers can warn when a new style is not handled.
    return std::to_string(static_cast<int>(style));
}

// None has a row too, so -1 counts as known while 0 does not.
bool IsKnownSDKType(int code) {
    for (const auto& entry : NAMES)
        if (static_cast<int>(entry.first) == code) return true;
    return false;
}

bool ADCodeSets::IsReward(EADSDKType code) { return In(REWARD, code); }
bool ADCodeSets::IsBanner(EADSDKType code) { return In(BANNER, code); }
bool ADCodeSets::IsFullScreen(EADSDKType code) { return In(FULL_SCREEN, code); }
bool ADCodeSets::IsInterstitial(EADSDKType code) { return In(INTERSTITIAL, code); }
bool ADCodeSets::IsNative(EADSDKType code) { return In(NATIVE, code); }
bool ADCodeSets::IsSplash(EADSDKType code) { return In(SPLASH, code); }

} // namespace bagfire

// The style operations of the ad helper: each style's configured order of networks,
// walked until the first network the style knows.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "bridges/ads/ADAdapterCatalog.h"
#include "bridges/ads/ADMgr.h"
#include "bridges/ads/AdMgrHelper.h"
#include "bridges/ads/IADManager.h"
#include "framework/config/ClientStaticConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace bagfire {

namespace {

// These are the type numbers callers pass to ShowAD. Timewait switches on the same numbers as bare
// literals, so the two must change together.
enum Style { BANNER = 1, FULL_SCREEN = 2, REWARD = 3, INTERSTITIAL = 4, SPLASH = 5, NATIVE = 6 };

/// One cell of the order table: what a network code means for one style.
struct OrderEntry {
    // Matched exactly, including case, against the names in the configured order lists.
    const char* network;
    int style;
    EADSDKType code;
    /// Shown without asking whether it is ready.
    bool atOnce = false;
    /// Its load request carries an empty user id.
    bool emptyId = false;
};

using T = EADSDKType;
// Each pair of network and style appears once, and a missing pair means the network does not serve
// that style. GDT uses GDTInter for both full-screen and interstitial, so its full-screen shows
// are reported as interstitial events.
constexpr std::array<OrderEntry, 42> ORDER{{
    {"CSJ", BANNER, T::CSJBanner},
    {"CSJ", FULL_SCREEN, T::CSJFullscreen},
    {"CSJ", REWARD, T::CSJReward},
    {"CSJ", INTERSTITIAL, T::CSJInterstitial},
    {"CSJ", NATIVE, T::CSJNative},
    {"GDT", BANNER, T::GDTBanner},
    {"GDT", FULL_SCREEN, T::GDTInter},
    {"GDT", REWARD, T::GDTReward},
    {"GDT", INTERSTITIAL, T::GDTInter},
    {"M233", BANNER, T::MetaAdBanner},
    {"M233", FULL_SCREEN, T::MetaAdFull},
    {"M233", REWARD, T::MetaAdVideo},
    {"M233", INTERSTITIAL, T::MetaAdInter},
    {"M4399", BANNER, T::ADUnionBanner},
    {"M4399", REWARD, T::ADUnionVideo},
    {"M4399", INTERSTITIAL, T::ADUnionInter},
    {"KS", FULL_SCREEN, T::KSFullScreen, true},
    {"KS", REWARD, T::KSReward, true},
    {"KS", INTERSTITIAL, T::KSInterstitial, true},
    {"XMI", BANNER, T::XMBanner, true},
    {"XMI", FULL_SCREEN, T::XMFullScreen, true},
    {"XMI", REWARD, T::XMReward, true},
    {"XMI", INTERSTITIAL, T::XMInter, true},
    {"XMI", SPLASH, T::XMSplash, true},
    {"XMI", NATIVE, T::XMNative, true},
    {"HUAWEI", BANNER, T::HuaWeiBanner, false, true},
    {"HUAWEI", REWARD, T::HuaWeiReward, false, true},
    {"HUAWEI", INTERSTITIAL, T::HuaWeiInter, false, true},
    {"HUAWEI", SPLASH, T::HuaWeiSplash},
    {"FB", BANNER, T::FBBanner, false, true},
    {"FB", REWARD, T::FBReward, false, true},
    {"FB", INTERSTITIAL, T::FBInterstitial, false, true},
    {"GAD", BANNER, T::GADBanner},
    {"GAD", REWARD, T::GADReward, false, true},
    {"GAD", INTERSTITIAL, T::GADInterstitial},
    {"GAD", NATIVE, T::GADNative},
    {"WX", BANNER, T::WXBanner},
    {"WX", REWARD, T::WXReward},
    {"WX", INTERSTITIAL, T::WXInterstitial},
    {"DY", BANNER, T::DYBanner},
    {"DY", REWARD, T::DYReward},
    {"DY", INTERSTITIAL, T::DYInterstitial},
}};

// Compares text, not pointers, because one side is a string_view. Null tells the walk to move on
// to the next network.
const OrderEntry* FindOrder(std::string_view network, int style) {
    for (const auto& entry : ORDER)
        if (entry.style == style && network == entry.network) return &entry;
    return nullptr;
}

// Drawn anew for each load request, so the id does not identify a player from one load to the
// next.
std::string RandomUserId() { return std::to_string(platform::Random::Range(1, 10000000)); }

} // namespace

bool AdMgrHelper::ShowStyle(int type) {
    const auto& config = ClientStaticConfig::Instance();
    bool enabled = false;
    // Points into the configuration instead of copying the list.
    const std::vector<std::string>* order = nullptr;
    switch (type) {
    case BANNER: enabled = config.EnableADBanner, order = &config.OrderADBanner; break;
    case FULL_SCREEN: enabled = config.EnableADFullScreen, order = &config.OrderADFullScreen; break;
    case REWARD: enabled = config.EnableADReward, order = &config.OrderADReward; break;
    case INTERSTITIAL: enabled = config.EnableADInterstitial, order = &config.OrderADInterstitial; break;
    case SPLASH: enabled = config.EnableADSplash, order = &config.OrderADSplash; break;
    case NATIVE: enabled = config.EnableADNative, order = &config.OrderADNative; break;
    // Reached when test mode has let an unknown type through Timewait.
    default: return false;
    }
    // Tested before the enabled flag, so free ads work even when rewarded ads are switched off.
    if (type == REWARD && config.EnableFreeAD) {
        // Free ads: the request completes at once, as if the CSJ rewarded ad had.
        CompleteFreeAd();
        return true;
    }
    if (!enabled) return false;
    // Only networks that cannot serve the style are passed over. For a native ad with the order
    // "WX", "CSJ", WX has no native row, so CSJ decides: it is shown if ready, otherwise it is
    // asked to load and the request ends.
    for (const std::string& network : *order) {
        const OrderEntry* entry = FindOrder(network, type);
        if (!entry) continue;
        const ADAdapterEntry* adapterClass = ADAdapterCatalog::FindByCode(entry->code);
        // A code without an adapter class is skipped with a warning, so one bad entry does not
        // block the networks after it.
        if (!adapterClass) {
            platform::Log::WarningF("[AdMgrHelper] no adapter class serves {} for \"{}\"; skipped",
                                    EADSDKTypeName(entry->code), network);
            continue;
        }
        IADManager* adapter = adapterClass->instance();
        if (!adapter) continue;
        // The result is final either way: a refused show does not fall back to the next network.
        // Entries marked atOnce go straight to the show, so their adapters are never asked to load
        // here.
        if (entry->atOnce || adapter->HasCached()) return ShowAdapter(entry->code, *adapter);
        // This load serves a later request. The current one returns false, and ShowAD then drops
        // its callbacks, so the outcome of the load reaches no caller.
        if (ADMgr* registry = ADMgr::Instance())
            registry->LoadAD(entry->code, entry->emptyId ? std::string() : RandomUserId(), false);
        // A Huawei splash that is not ready lets the next network of the splash order try.
        if (type == SPLASH && entry->code == EADSDKType::HuaWeiSplash) continue;
        // Later networks are not tried, even if one of them has an ad ready; the order is a
        // priority, not a search for any available ad.
        return false;
    }
    // The list was empty, no entry could serve the style, or the splash walk ran out of networks.
    return false;
}

} // namespace bagfire

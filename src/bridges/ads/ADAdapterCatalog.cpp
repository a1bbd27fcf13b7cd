/*
 * Holds the compile-time table that ties an adapter class's name to its code and to two functions
 * that reach its instance, and searches it by name or by code. The rows carry function pointers,
 * so neither the table nor a lookup makes an adapter; that happens when a caller runs the row's
 * instance function. Both searches go through the rows in order and return a pointer into the
 * table, or null. ADMgr uses the name search for the keys of its configuration document and the
 * code search for InitSDKByType.
 */
#include "bridges/ads/ADAdapterCatalog.h"

#include <array>

#include "bridges/ads/adunion/ADUnionAdapters.h"
#include "bridges/ads/csj/CSJAdapters.h"
#include "bridges/ads/csj/CSJRewardADMgr.h"
#include "bridges/ads/gdt/GDTAdapters.h"
#include "bridges/ads/huawei/HuaweiAdapters.h"
#include "bridges/ads/ks/KSAdapters.h"
#include "bridges/ads/metaad/MetaAdAdapters.h"
#include "bridges/ads/wq/WqAdapters.h"
#include "bridges/ads/xm/XMAdapters.h"
#include "bridges/ads/placeholder/PlaceholderADManager.h"

namespace bagfire {

namespace {

using T = EADSDKType;

// Every adapter class of the game, by its exact name.
constexpr std::array ENTRIES{
    ADAdapterRow<CSJRewardADMgr>("CSJRewardADMgr", T::CSJReward),
    ADAdapterRow<CSJFullscreenADMgr>("CSJFullscreenADMgr", T::CSJFullscreen),
    ADAdapterRow<CSJBannerADMgr>("CSJBannerADMgr", T::CSJBanner),
    ADAdapterRow<CSJInterstitialADMgr>("CSJInterstitialADMgr", T::CSJInterstitial),
    ADAdapterRow<CSJNewInterstitialADMgr>("CSJNewInterstitialADMgr", T::CSJNewInterstitial),
    ADAdapterRow<CSJNativeADMgr>("CSJNativeADMgr", T::CSJNative),
    ADAdapterRow<ADUnionInterstitialADMgr>("ADUnionInterstitialADMgr", T::ADUnionInter),
    ADAdapterRow<ADUnionVideoADMgr>("ADUnionVideoADMgr", T::ADUnionVideo),
    ADAdapterRow<ADUnionBannerADMgr>("ADUnionBannerADMgr", T::ADUnionBanner),
    ADAdapterRow<GDTRewardADMgr>("GDTRewardADMgr", T::GDTReward),
    ADAdapterRow<GDTInterADMgr>("GDTInterADMgr", T::GDTInter),
    ADAdapterRow<GDTBannerADMgr>("GDTBannerADMgr", T::GDTBanner),
    ADAdapterRow<GDTFullScreenADMgr>("GDTFullScreenADMgr", T::GDTFullScreen),
    ADAdapterRow<HuaweiBannerADMgr>("HuaweiBannerADMgr", T::HuaWeiBanner),
    ADAdapterRow<HuaweiInterstitialADMgr>("HuaweiInterstitialADMgr", T::HuaWeiInter),
    ADAdapterRow<HuaweiRewardADMgr>("HuaweiRewardADMgr", T::HuaWeiReward),
    ADAdapterRow<HuaweiSplashADMgr>("HuaweiSplashADMgr", T::HuaWeiSplash),
    ADAdapterRow<KSRewardADMgr>("KSRewardADMgr", T::KSReward),
    ADAdapterRow<KSInterstitialADMgr>("KSInterstitialADMgr", T::KSInterstitial),
    ADAdapterRow<KSFullScreenADMgr>("KSFullScreenADMgr", T::KSFullScreen),
    ADAdapterRow<WqRewardADMgr>("WqRewardADMgr", T::WqReward),
    ADAdapterRow<WqFullscreenADMgr>("WqFullscreenADMgr", T::WqFullscreen),
    ADAdapterRow<MetaAdInterstitialADMgr>("MetaAdInterstitialADMgr", T::MetaAdInter),
    ADAdapterRow<MetaAdVideoADMgr>("MetaAdVideoADMgr", T::MetaAdVideo),
    ADAdapterRow<MetaAdBannerADMgr>("MetaAdBannerADMgr", T::MetaAdBanner),
    ADAdapterRow<MetaAdFullscreenMgr>("MetaAdFullscreenMgr", T::MetaAdFull),
    ADAdapterRow<XMBannerADMgr>("XMBannerADMgr", T::XMBanner),
    ADAdapterRow<XMInterstitialADMgr>("XMInterstitialADMgr", T::XMInter),
    ADAdapterRow<XMVideoADMgr>("XMVideoADMgr", T::XMReward),
    ADAdapterRow<XMNativeADMgr>("XMNativeADMgr", T::XMNative),
    ADAdapterRow<XMSplashADMgr>("XMSplashADMgr", T::XMSplash),
    ADAdapterRow<XMFullScreenADMgr>("XMFullScreenADMgr", T::XMFullScreen),
    ADAdapterRow<GADReward>("GADReward", T::GADReward),
    ADAdapterRow<GADInterstitial>("GADInterstitial", T::GADInterstitial),
    ADAdapterRow<GADBanner>("GADBanner", T::GADBanner),
    ADAdapterRow<GADNative>("GADNative", T::GADNative),
    ADAdapterRow<GADSplash>("GADSplash", T::GADSplash),
    ADAdapterRow<FBReward>("FBReward", T::FBReward),
    ADAdapterRow<FBInterstitial>("FBInterstitial", T::FBInterstitial),
    ADAdapterRow<FBBanner>("FBBanner", T::FBBanner),
    ADAdapterRow<WXBanner>("WXBanner", T::WXBanner),
    ADAdapterRow<WXInterstitial>("WXInterstitial", T::WXInterstitial),
    ADAdapterRow<WXReward>("WXReward", T::WXReward),
    ADAdapterRow<DYBanner>("DYBanner", T::DYBanner),
    ADAdapterRow<DYInterstitial>("DYInterstitial", T::DYInterstitial),
    ADAdapterRow<DYReward>("DYReward", T::DYReward),
};

} // namespace

// The span views the table itself without copying it. The table has static storage, so the span
// and the row pointers returned below stay valid for the whole run, and callers neither free nor
// change them.
std::span<const ADAdapterEntry> ADAdapterCatalog::All() { return ENTRIES; }

const ADAdapterEntry* ADAdapterCatalog::Find(std::string_view className) {
    // This compares characters, not pointers, so the name may come from parsed text.
    // "XMVideoADMgr" finds the row whose code is XMReward, whereas "xmvideoadmgr" or "XMVideo"
    // finds nothing; a class name and its code's name need not match.
    for (const auto& entry : ENTRIES)
        if (className == entry.className) return &entry;
    // A null result is an ordinary answer: ADMgr::InitSDK takes it as a key that does not concern
    // the adapters and moves on.
    return nullptr;
}

const ADAdapterEntry* ADAdapterCatalog::FindByCode(EADSDKType code) {
    // The first row with the code wins, so a new row needs a code of its own; a second class under
    // a used code could be found by name but not from here.
    for (const auto& entry : ENTRIES)
        if (entry.code == code) return &entry;
    return nullptr;
}

} // namespace bagfire

#include "bridges/ads/ADAdapterCatalog.h"

#include <array>

#include "bridges/ads/csj/CSJRewardADMgr.h"
#include "bridges/ads/placeholder/PlaceholderADManager.h"

namespace bagfire {

namespace {

using T = EADSDKType;

// Every adapter class of the game, by its exact name.
constexpr std::array ENTRIES{
    ADAdapterRow<CSJRewardADMgr>("CSJRewardADMgr", T::CSJReward),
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

std::span<const ADAdapterEntry> ADAdapterCatalog::All() { return ENTRIES; }

const ADAdapterEntry* ADAdapterCatalog::Find(std::string_view className) {
    for (const auto& entry : ENTRIES)
        if (className == entry.className) return &entry;
    return nullptr;
}

const ADAdapterEntry* ADAdapterCatalog::FindByCode(EADSDKType code) {
    for (const auto& entry : ENTRIES)
        if (entry.code == code) return &entry;
    return nullptr;
}

} // namespace bagfire

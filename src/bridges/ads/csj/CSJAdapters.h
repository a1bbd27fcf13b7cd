#pragma once
// The CSJ network's other five ad kinds, on the same bridge class as its rewarded video
// ("com.zdq.csjsdk.CSJAdBridge"): full-screen video, banner, interstitial, the new
// interstitial (loaded and reloaded by the registry, never shown by the game) and native.
// The full-screen and new-interstitial kinds raise a completion on every completion or
// skip; the banner, interstitial and native kinds report their loads.

#include "bridges/ads/ADFamilySpecs.h"

namespace bagfire {

/// The bridge description of each CSJ class but the rewarded video (CSJAdapters.cpp).
const ADBridgeSpec& CSJSpec(EADSDKType code);

// The position id (ADUINTFULL of the full-screen kinds, ADUINT of the others) is the base's PosID.

class CSJFullscreenADMgr final : public FamilyADManager<CSJFullscreenADMgr, EADSDKType::CSJFullscreen, &CSJSpec> {};
class CSJNewInterstitialADMgr final
    : public FamilyADManager<CSJNewInterstitialADMgr, EADSDKType::CSJNewInterstitial, &CSJSpec> {};
class CSJBannerADMgr final : public FamilyADManager<CSJBannerADMgr, EADSDKType::CSJBanner, &CSJSpec> {};
class CSJInterstitialADMgr final
    : public FamilyADManager<CSJInterstitialADMgr, EADSDKType::CSJInterstitial, &CSJSpec> {};
class CSJNativeADMgr final : public FamilyADManager<CSJNativeADMgr, EADSDKType::CSJNative, &CSJSpec> {};

} // namespace bagfire

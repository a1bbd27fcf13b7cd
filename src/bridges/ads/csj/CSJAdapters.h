#pragma once
// The CSJ network's other five ad kinds, on the same bridge class as its rewarded video
// ("com.zdq.csjsdk.CSJAdBridge"): full-screen video, banner, interstitial, the new
// interstitial (loaded and reloaded by the registry, never shown by the game) and native.
// The full-screen and new-interstitial kinds raise a completion on every completion or
// skip; the banner, interstitial and native kinds report their loads.

#include "bridges/ads/BridgedADManager.h"

namespace bagfire {

/// The spec of each CSJ class but the rewarded video (CSJAdapters.cpp).
const ADBridgeSpec& CSJSpec(EADSDKType code);

template <class T, EADSDKType CODE>
using CSJADManager = FamilyADManager<T, CODE, &CSJSpec>;

// The position id (ADUINTFULL of the full-screen kinds, ADUINT of the others) is the base's PosID.

class CSJFullscreenADMgr final : public CSJADManager<CSJFullscreenADMgr, EADSDKType::CSJFullscreen> {};
class CSJNewInterstitialADMgr final : public CSJADManager<CSJNewInterstitialADMgr, EADSDKType::CSJNewInterstitial> {};
class CSJBannerADMgr final : public CSJADManager<CSJBannerADMgr, EADSDKType::CSJBanner> {};
class CSJInterstitialADMgr final : public CSJADManager<CSJInterstitialADMgr, EADSDKType::CSJInterstitial> {};
class CSJNativeADMgr final : public CSJADManager<CSJNativeADMgr, EADSDKType::CSJNative> {};

} // namespace bagfire

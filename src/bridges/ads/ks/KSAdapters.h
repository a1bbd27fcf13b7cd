#pragma once
// The KS network ("com.zdq.kssdk.KSADBridge"): rewarded video, interstitial and
// full-screen video. The bridge loads and shows in one operation: a load request only
// moves the retry counter, and a show asks the bridge to load an ad and show it. The
// three classes answer the bridge's one cached test.

#include "bridges/ads/ADFamilySpecs.h"

namespace bagfire {

/// The bridge description of each KS class (KSAdapters.cpp).
const ADBridgeSpec& KSSpec(EADSDKType code);

class KSRewardADMgr final : public FamilyADManager<KSRewardADMgr, EADSDKType::KSReward, &KSSpec> {};
class KSInterstitialADMgr final : public FamilyADManager<KSInterstitialADMgr, EADSDKType::KSInterstitial, &KSSpec> {};
class KSFullScreenADMgr final : public FamilyADManager<KSFullScreenADMgr, EADSDKType::KSFullScreen, &KSSpec> {};

} // namespace bagfire

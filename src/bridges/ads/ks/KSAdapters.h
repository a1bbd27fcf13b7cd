#pragma once
// The KS network ("com.zdq.kssdk.KSADBridge"): rewarded video, interstitial and
// full-screen video. The bridge loads and shows in one operation: a load request only
// moves the retry counter, and a show asks the bridge to load an ad and show it. The
// three classes answer the bridge's one cached test.

#include "bridges/ads/BridgedADManager.h"

namespace bagfire {

/// The spec of each KS class (KSAdapters.cpp).
const ADBridgeSpec& KSSpec(EADSDKType code);

template <class T, EADSDKType CODE>
using KSADManager = FamilyADManager<T, CODE, &KSSpec>;

class KSRewardADMgr final : public KSADManager<KSRewardADMgr, EADSDKType::KSReward> {};
class KSInterstitialADMgr final : public KSADManager<KSInterstitialADMgr, EADSDKType::KSInterstitial> {};
class KSFullScreenADMgr final : public KSADManager<KSFullScreenADMgr, EADSDKType::KSFullScreen> {};

} // namespace bagfire

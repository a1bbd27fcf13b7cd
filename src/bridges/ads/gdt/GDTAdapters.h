#pragma once
// The GDT network ("com.tenk.gdtsdkbridge.GDTADBridge"): rewarded video, interstitial,
// banner and full-screen video. The family keeps the object name the registry gave it,
// turns the bridge's debug mode on in every build, answers a show as started once the
// bridge took it, and reports every completion. The interstitial and the full-screen
// classes call the same bridge operations: the bridge decides which one it answers.

#include "bridges/ads/BridgedADManager.h"

namespace bagfire {

/// The spec of each GDT class (GDTAdapters.cpp).
const ADBridgeSpec& GDTSpec(EADSDKType code);

template <class T, EADSDKType CODE>
using GDTADManager = FamilyADManager<T, CODE, &GDTSpec>;

class GDTRewardADMgr final : public GDTADManager<GDTRewardADMgr, EADSDKType::GDTReward> {};
class GDTInterADMgr final : public GDTADManager<GDTInterADMgr, EADSDKType::GDTInter> {};
class GDTBannerADMgr final : public GDTADManager<GDTBannerADMgr, EADSDKType::GDTBanner> {};
class GDTFullScreenADMgr final : public GDTADManager<GDTFullScreenADMgr, EADSDKType::GDTFullScreen> {};

} // namespace bagfire

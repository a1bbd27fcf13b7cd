#pragma once
// The GDT network ("com.tenk.gdtsdkbridge.GDTADBridge"): rewarded video, interstitial,
// banner and full-screen video. The family keeps the object name the registry gave it,
// turns the bridge's debug mode on in every build, answers a show as started once the
// bridge took it, and reports every completion. The interstitial and the full-screen
// classes call the same bridge operations: the bridge decides which one it answers.

#include "bridges/ads/ADFamilySpecs.h"

namespace bagfire {

/// The bridge description of each GDT class (GDTAdapters.cpp).
const ADBridgeSpec& GDTSpec(EADSDKType code);

class GDTRewardADMgr final : public FamilyADManager<GDTRewardADMgr, EADSDKType::GDTReward, &GDTSpec> {};
class GDTInterADMgr final : public FamilyADManager<GDTInterADMgr, EADSDKType::GDTInter, &GDTSpec> {};
class GDTBannerADMgr final : public FamilyADManager<GDTBannerADMgr, EADSDKType::GDTBanner, &GDTSpec> {};
class GDTFullScreenADMgr final : public FamilyADManager<GDTFullScreenADMgr, EADSDKType::GDTFullScreen, &GDTSpec> {};

} // namespace bagfire

#pragma once
// The Wq network ("com.morvalist.wqsdkbridge.WqSdkBridge"): rewarded video and
// full-screen video. No order list of the game names this network: its ads are made,
// loaded and reloaded by the registry and never shown by the game. The app id and both
// position ids have built-in values (settings keys) that the configuration replaces; a
// skip counts as a completion.

#include "bridges/ads/ADFamilySpecs.h"

namespace bagfire {

/// The bridge description of each Wq class (WqAdapters.cpp).
const ADBridgeSpec& WqSpec(EADSDKType code);

// The position id (ADUINTREWARD, ADUINTFULL) is the base's PosID.
class WqRewardADMgr final : public FamilyADManager<WqRewardADMgr, EADSDKType::WqReward, &WqSpec> {};
class WqFullscreenADMgr final : public FamilyADManager<WqFullscreenADMgr, EADSDKType::WqFullscreen, &WqSpec> {};

} // namespace bagfire

#pragma once
// The Wq network ("com.morvalist.wqsdkbridge.WqSdkBridge"): rewarded video and
// full-screen video. No order list of the game names this network: its ads are made,
// loaded and reloaded by the registry and never shown by the game. The app id and both
// position ids have built-in values (settings keys) that the configuration replaces; a
// skip counts as a completion.

#include "bridges/ads/BridgedADManager.h"

namespace bagfire {

/// The spec of each Wq class (WqAdapters.cpp).
const ADBridgeSpec& WqSpec(EADSDKType code);

template <class T, EADSDKType CODE>
using WqADManager = FamilyADManager<T, CODE, &WqSpec>;

// The position id (ADUINTREWARD, ADUINTFULL) is the base's PosID.
class WqRewardADMgr final : public WqADManager<WqRewardADMgr, EADSDKType::WqReward> {};
class WqFullscreenADMgr final : public WqADManager<WqFullscreenADMgr, EADSDKType::WqFullscreen> {};

} // namespace bagfire

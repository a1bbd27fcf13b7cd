#pragma once
// The Huawei network ("com.zdq.hwad.HuaweiADBridge"): banner, interstitial, rewarded
// video and splash. Each class has a built-in app key (a settings key) that the
// configuration replaces. A failed load always reaches the registry, under a fixed
// message, with the bridge's code in the log; only the rewarded video reports its show,
// clicks and completions.

#include "bridges/ads/BridgedADManager.h"

namespace bagfire {

/// The spec of each Huawei class (HuaweiAdapters.cpp).
const ADBridgeSpec& HuaweiSpec(EADSDKType code);

template <class T, EADSDKType CODE>
using HuaweiADManager = FamilyADManager<T, CODE, &HuaweiSpec>;

class HuaweiBannerADMgr final : public HuaweiADManager<HuaweiBannerADMgr, EADSDKType::HuaWeiBanner> {};
class HuaweiInterstitialADMgr final : public HuaweiADManager<HuaweiInterstitialADMgr, EADSDKType::HuaWeiInter> {};
class HuaweiRewardADMgr final : public HuaweiADManager<HuaweiRewardADMgr, EADSDKType::HuaWeiReward> {};
class HuaweiSplashADMgr final : public HuaweiADManager<HuaweiSplashADMgr, EADSDKType::HuaWeiSplash> {};

} // namespace bagfire

#pragma once
// The Huawei network ("com.zdq.hwad.HuaweiADBridge"): banner, interstitial, rewarded
// video and splash. Each class has a built-in app key (a settings key) that the
// configuration replaces. A failed load always reaches the registry, under a fixed
// message, with the bridge's code in the log; only the rewarded video reports its show,
// clicks and completions.

#include "bridges/ads/ADFamilySpecs.h"

namespace bagfire {

/// The bridge description of each Huawei class (HuaweiAdapters.cpp).
const ADBridgeSpec& HuaweiSpec(EADSDKType code);

class HuaweiBannerADMgr final : public FamilyADManager<HuaweiBannerADMgr, EADSDKType::HuaWeiBanner, &HuaweiSpec> {};
class HuaweiInterstitialADMgr final
    : public FamilyADManager<HuaweiInterstitialADMgr, EADSDKType::HuaWeiInter, &HuaweiSpec> {};
class HuaweiRewardADMgr final : public FamilyADManager<HuaweiRewardADMgr, EADSDKType::HuaWeiReward, &HuaweiSpec> {};
class HuaweiSplashADMgr final : public FamilyADManager<HuaweiSplashADMgr, EADSDKType::HuaWeiSplash, &HuaweiSpec> {};

} // namespace bagfire

#pragma once
// The ADUnion network ("com.zdq.adunion.AdUnionBridge"): banner, interstitial (which
// answers the full-screen style) and rewarded video. Every build turns the bridge's debug
// mode on; the interstitial and rewarded shows test readiness themselves and load when
// nothing is ready. The app id and the position ids have built-in values (settings keys)
// that the configuration replaces.

#include "bridges/ads/ADFamilySpecs.h"

namespace bagfire {

/// The bridge description of each ADUnion class (ADUnionAdapters.cpp).
const ADBridgeSpec& ADUnionSpec(EADSDKType code);

template <class T, EADSDKType CODE>
class ADUnionADManager : public FamilyADManager<T, CODE, &ADUnionSpec> {
public:
    /// The position id: built in, or the configuration's.
    const std::string& VIDEO_POSID() const { return this->PosID; }
    /// The bridge handle obtained by InitSDK.
    const platform::AndroidJavaClass& _plugin() const { return this->m_bridge; }
};

class ADUnionInterstitialADMgr final : public ADUnionADManager<ADUnionInterstitialADMgr, EADSDKType::ADUnionInter> {};
class ADUnionVideoADMgr final : public ADUnionADManager<ADUnionVideoADMgr, EADSDKType::ADUnionVideo> {};
class ADUnionBannerADMgr final : public ADUnionADManager<ADUnionBannerADMgr, EADSDKType::ADUnionBanner> {};

} // namespace bagfire

#pragma once
// The Xiaomi network ("com.zdq.xiaomiad.XiaoMiADBridge"): banner, interstitial, rewarded
// video, native, splash and full-screen video. The bridge loads and shows in one
// operation: a load request only marks the adapter ready (while the retry counter allows
// it), and a show asks the bridge to load an ad and show it. Initialisation calls "Init"
// and never turns the bridge's debug mode on.

#include "bridges/ads/ADFamilySpecs.h"

namespace bagfire {

/// The bridge description of each XM class (XMAdapters.cpp).
const ADBridgeSpec& XMSpec(EADSDKType code);

template <class T, EADSDKType CODE>
class XMADManager : public FamilyADManager<T, CODE, &XMSpec> {
public:
    /// A load was allowed since the adapter was made: what the cached test answers (with a bridge handle).
    bool hasCachedFinished() const { return this->m_loadRequested; }
};

class XMBannerADMgr final : public XMADManager<XMBannerADMgr, EADSDKType::XMBanner> {};
class XMVideoADMgr final : public XMADManager<XMVideoADMgr, EADSDKType::XMReward> {};
class XMNativeADMgr final : public XMADManager<XMNativeADMgr, EADSDKType::XMNative> {};
class XMSplashADMgr final : public XMADManager<XMSplashADMgr, EADSDKType::XMSplash> {};
class XMFullScreenADMgr final : public XMADManager<XMFullScreenADMgr, EADSDKType::XMFullScreen> {};

/// The interstitial passes the configuration's landscape switch and logs it with each show.
class XMInterstitialADMgr final : public XMADManager<XMInterstitialADMgr, EADSDKType::XMInter> {
public:
    bool ADShow() override;
};

} // namespace bagfire

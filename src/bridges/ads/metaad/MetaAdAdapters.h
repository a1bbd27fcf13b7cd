#pragma once
// The MetaAd network ("com.zdq.metaad.MetaAdBridge"): rewarded video, interstitial,
// banner and full-screen video. A show asks the bridge's cached test first and, with
// nothing cached, starts a load of its own and answers false. The banner stops showing
// after its fifth close of the process. All four share a built-in app key (a settings
// key) that the configuration replaces.

#include "bridges/ads/BridgedADManager.h"

namespace bagfire {

/// The spec of each MetaAd class (MetaAdAdapters.cpp).
const ADBridgeSpec& MetaAdSpec(EADSDKType code);

template <class T, EADSDKType CODE>
using MetaAdADManager = FamilyADManager<T, CODE, &MetaAdSpec>;

class MetaAdInterstitialADMgr final : public MetaAdADManager<MetaAdInterstitialADMgr, EADSDKType::MetaAdInter> {};
class MetaAdVideoADMgr final : public MetaAdADManager<MetaAdVideoADMgr, EADSDKType::MetaAdVideo> {};
class MetaAdFullscreenMgr final : public MetaAdADManager<MetaAdFullscreenMgr, EADSDKType::MetaAdFull> {};

class MetaAdBannerADMgr final : public MetaAdADManager<MetaAdBannerADMgr, EADSDKType::MetaAdBanner> {
public:
    /// The closes the bridge reported during this process; never lowered.
    int closeCount = 0;
    /// Closes after which the banner no longer shows.
    static constexpr int MAX_CLOSES = 4;

    /// False at once after more than MAX_CLOSES closes; otherwise the family's show.
    bool ADShow() override;

protected:
    void AfterCallback(const ADCallbackSpec& row, const std::string& text) override;
};

} // namespace bagfire

#pragma once
// The MetaAd network ("com.zdq.metaad.MetaAdBridge"): rewarded video, interstitial,
// banner and full-screen video. A show asks the bridge's cached test first and, with
// nothing cached, starts a load of its own and answers false. The banner stops showing
// after its fifth close of the process. All four share a built-in app key (a settings
// key) that the configuration replaces.

#include "bridges/ads/ADFamilySpecs.h"

namespace bagfire {

/// The bridge description of each MetaAd class (MetaAdAdapters.cpp).
const ADBridgeSpec& MetaAdSpec(EADSDKType code);

class MetaAdInterstitialADMgr final
    : public FamilyADManager<MetaAdInterstitialADMgr, EADSDKType::MetaAdInter, &MetaAdSpec> {};
class MetaAdVideoADMgr final : public FamilyADManager<MetaAdVideoADMgr, EADSDKType::MetaAdVideo, &MetaAdSpec> {};
class MetaAdFullscreenMgr final : public FamilyADManager<MetaAdFullscreenMgr, EADSDKType::MetaAdFull, &MetaAdSpec> {};

class MetaAdBannerADMgr final : public FamilyADManager<MetaAdBannerADMgr, EADSDKType::MetaAdBanner, &MetaAdSpec> {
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

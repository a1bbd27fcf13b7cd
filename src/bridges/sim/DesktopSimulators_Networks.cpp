// The desktop stand-ins of the ad networks' bridge classes other than CSJ's: each network
// is one table of the ad kinds its bridge serves, with the Java side's method and
// callback names, written from the bridges' own descriptions (not from the adapters, so
// that an adapter calling or hearing a wrong name shows up as an ad that never answers).
#include <string>
#include <vector>

#include "bridges/sim/DesktopSimulators.h"

namespace bagfire {

namespace {

using K = AdSimKind;

// The Make functions below fill this by position, without field names, so the order of the fields
// is part of every table: class, no-ops, loadsOnShow, title, slots. Moving or inserting a field
// means changing each of them.
struct NetworkTable {
    const char* javaClass;
    /// Calls that only need recording (bind, debug switches).
    std::vector<std::string> noOps;
    /// The bridge loads and shows in one operation.
    bool loadsOnShow;
    // One name for the whole network; the rows leave their own title unset because Build writes
    // this one into each of them.
    const char* title;
    // Order matters where rows share a method name, since the simulator tries sharing slots in the
    // order they were added.
    std::vector<AdSimSlot> slots;
};

// Turns a table into a simulator: the no-ops first, then one AddSlot per row with the network-wide
// settings filled in. The result is not registered with the bridge; Install does that, and a test
// can set behaviours on it before doing the same.
std::shared_ptr<AdNetworkSimulator> Build(const NetworkTable& table) {
    auto sim = AdNetworkSimulator::Make(table.javaClass);
    sim->AddNoOps(table.noOps);
    // Taken by value on purpose: the table is const, and each row needs two fields changed before
    // it is moved into the simulator.
    for (AdSimSlot slot : table.slots) {
        // Overwrites whatever the row says, so a showLoadsFirst written in a row has no effect. A
        // bridge that mixes both styles could not be described by one table as it stands.
        slot.showLoadsFirst = table.loadsOnShow;
        slot.title = table.title;
        sim->AddSlot(std::move(slot));
    }
    return sim;
}

} // namespace

// Three slots with separate method names, so each call has exactly one slot to go to. The rewarded
// ad is keyed "video", not "reward", and that is the name to pass to Behaviour or IsLoaded.
// Interstitial and video name a show-failure callback but the banner does not, so a forced show
// failure has no callback name to use there. No slot has a close method.
std::shared_ptr<AdNetworkSimulator> DesktopSimulators::MakeADUnion() {
    return Build({"com.zdq.adunion.AdUnionBridge", {"enableDebug", "bind"}, false, "ADUnion",
                  {
                      {.name = "banner", .objectName = "ADUnionBannerADMgr", .kind = K::Banner, .load = "adLoadBanner",
                       .show = "adShowBanner", .cached = "hasBannerCachedFinished", .onLoadOk = "OnADLoadOk",
                       .onLoadFail = "OnADLoadFail", .onShow = "OnADShow", .onComplete = "OnADComplete",
                       .onClose = "OnADClose", .onClick = "OnADClicked"},
                      {.name = "interstitial", .objectName = "ADUnionInterstitialADMgr", .kind = K::Interstitial,
                       .load = "adLoadInterstitialAd", .show = "adShowInterstitialAd",
                       .cached = "hasInterstitialCachedFinished", .onLoadOk = "AdInterstitialLoaded",
                       .onLoadFail = "AdInterstitialLoadFailed", .onShow = "AdInterstitialShow",
                       .onComplete = "AdInterstitialComplete", .onClose = "AdInterstitialClosed",
                       .onClick = "AdInterstitialClick", .onShowFail = "AdInterstitialShowFail"},
                      {.name = "video", .objectName = "ADUnionVideoADMgr", .kind = K::Reward, .load = "adLoadVideoAd",
                       .show = "adShowVideoAd", .cached = "hasVideoAdCachedFinished",
                       .onLoadOk = "AdUnionVideoAdLoaded", .onLoadFail = "AdUnionVideoAdFailed",
                       .onShow = "AdUnionVideoAdShow", .onComplete = "AdUnionVideoAdComplete",
                       .onClose = "AdUnionVideoAdClosed", .onClick = "AdUnionVideoAdClick",
                       .onShowFail = "AdUnionVideoAdShowFail"},
                  }});
}

// For example, with nothing loaded, a first "loadInter" goes to the interstitial slot and a second
// one, made while that ad is loading or loaded, goes to the full-screen slot. "showInter" then
// takes the interstitial ad first if it is ready. Callbacks go to the object of the slot that was
// picked, whichever adapter made the call, so swapping the two rows changes which adapter hears
// the answer. "hasInterCachedFinished" is true as soon as either has an ad. All four slots use the
// same callback names and differ by objectName.
std::shared_ptr<AdNetworkSimulator> DesktopSimulators::MakeGDT() {
    // The interstitial and the full-screen ads share the bridge's operations.
    return Build({"com.tenk.gdtsdkbridge.GDTADBridge", {"enableDebug", "bind"}, false, "GDT",
                  {
                      {.name = "reward", .objectName = "GDTRewardADMgr", .kind = K::Reward, .load = "loadRewardAd",
                       .show = "showRewardAd", .cached = "hasCachedFinished", .onLoadOk = "OnADLoadOk",
                       .onLoadFail = "OnADLoadFail", .onShow = "OnADShow", .onComplete = "OnADComplete",
                       .onClose = "OnADClose", .onClick = "OnADClicked", .onSkip = "OnADSkip"},
                      {.name = "interstitial", .objectName = "GDTInterADMgr", .kind = K::Interstitial,
                       .load = "loadInter", .show = "showInter", .cached = "hasInterCachedFinished",
                       .onLoadOk = "OnADLoadOk", .onLoadFail = "OnADLoadFail", .onShow = "OnADShow",
                       .onComplete = "OnADComplete", .onClose = "OnADClose", .onClick = "OnADClicked"},
                      {.name = "fullscreen", .objectName = "GDTFullScreenADMgr", .kind = K::FullScreen,
                       .load = "loadInter", .show = "showInter", .cached = "hasInterCachedFinished",
                       .onLoadOk = "OnADLoadOk", .onLoadFail = "OnADLoadFail", .onShow = "OnADShow",
                       .onComplete = "OnADComplete", .onClose = "OnADClose", .onClick = "OnADClicked"},
                      {.name = "banner", .objectName = "GDTBannerADMgr", .kind = K::Banner, .load = "loadBanner",
                       .show = "showBanner", .cached = "hasBannerCachedFinished", .close = "closeBanner",
                       .onLoadOk = "OnADLoadOk", .onLoadFail = "OnADLoadFail", .onShow = "OnADShow",
                       .onClose = "OnADClose", .onClick = "OnADClicked"},
                  }});
}

// Only the reward slot names show, completion and click callbacks. Banner, interstitial and splash
// report no more than the load's result and the close, so their adapters get no callback when the
// ad appears. No slot names a show-failure callback either, so a failShow text set here reaches no
// adapter. "LoadOk", "LoadFail" and "OnClose" are the same for all four, and the objectName
// decides who receives them.
std::shared_ptr<AdNetworkSimulator> DesktopSimulators::MakeHuawei() {
    return Build({"com.zdq.hwad.HuaweiADBridge", {"enableDebug", "bind"}, false, "Huawei",
                  {
                      {.name = "banner", .objectName = "HuaweiBannerADMgr", .kind = K::Banner, .load = "loadBanner",
                       .show = "showBanner", .cached = "hasBannerCache", .onLoadOk = "LoadOk",
                       .onLoadFail = "LoadFail", .onClose = "OnClose"},
                      {.name = "interstitial", .objectName = "HuaweiInterstitialADMgr", .kind = K::Interstitial,
                       .load = "loadInterAd", .show = "showInter", .cached = "hasInterstitialCache",
                       .onLoadOk = "LoadOk", .onLoadFail = "LoadFail", .onClose = "OnClose"},
                      {.name = "reward", .objectName = "HuaweiRewardADMgr", .kind = K::Reward, .load = "loadRewardAd",
                       .show = "showReward", .cached = "hasVideoCache", .onLoadOk = "LoadOk", .onLoadFail = "LoadFail",
                       .onShow = "OnShow", .onComplete = "OnComplete", .onClose = "OnClose", .onClick = "OnClick"},
                      {.name = "splash", .objectName = "HuaweiSplashADMgr", .kind = K::Splash, .load = "loadSplashAd",
                       .show = "showSplash", .cached = "hasSplashCache", .onLoadOk = "LoadOk",
                       .onLoadFail = "LoadFail", .onClose = "OnClose"},
                  }});
}

// The bridge has no separate load operation, so the methods named "Load..." stand in the show
// field and the load field stays empty. A call to "LoadRewardAd" starts a load and shows the ad
// once that succeeds: with the default delays, "OnADLoadOk" comes after about 0.5 seconds and
// "OnADShow" about 0.2 seconds later. Put in the load field instead, the same call would fetch an
// ad and never show it. Since "hasCachedFinished" is shared, a true answer does not tell which of
// the three kinds has the ad.
std::shared_ptr<AdNetworkSimulator> DesktopSimulators::MakeKS() {
    // One cached test for the three kinds.
    return Build({"com.zdq.kssdk.KSADBridge", {"enableDebug", "bind"}, true, "KS",
                  {
                      {.name = "reward", .objectName = "KSRewardADMgr", .kind = K::Reward, .show = "LoadRewardAd",
                       .cached = "hasCachedFinished", .onLoadOk = "OnADLoadOk", .onLoadFail = "OnADLoadFail",
                       .onShow = "OnADShow", .onComplete = "OnADComplete", .onClose = "OnADClose",
                       .onClick = "OnADClicked", .onSkip = "OnADSkip"},
                      {.name = "interstitial", .objectName = "KSInterstitialADMgr", .kind = K::Interstitial,
                       .show = "LoadInterAd", .cached = "hasCachedFinished", .onLoadOk = "OnADLoadOk",
                       .onLoadFail = "OnADLoadFail", .onShow = "OnADShow", .onComplete = "OnADComplete",
                       .onClose = "OnADClose", .onClick = "OnADClicked", .onSkip = "OnADSkip"},
                      {.name = "fullscreen", .objectName = "KSFullScreenADMgr", .kind = K::FullScreen,
                       .show = "LoadFullScreen", .cached = "hasCachedFinished", .onLoadOk = "OnADLoadOk",
                       .onLoadFail = "OnADLoadFail", .onShow = "OnADShow", .onComplete = "OnADComplete",
                       .onClose = "OnADClose", .onClick = "OnADClicked", .onSkip = "OnADSkip"},
                  }});
}

// Both slots use the same callback names, told apart by objectName, while their bridge methods are
// all distinct. The skip callback is spelt "OnADSkiped" here and "OnADSkip" in the GDT and KS
// tables; callbacks are sent by name, so the spelling has to match the adapter's method exactly.
std::shared_ptr<AdNetworkSimulator> DesktopSimulators::MakeWq() {
    return Build({"com.morvalist.wqsdkbridge.WqSdkBridge", {"enableDebug", "bind"}, false, "Wq",
                  {
                      {.name = "reward", .objectName = "WqRewardADMgr", .kind = K::Reward, .load = "loadVideoAd",
                       .show = "showVideoAd", .cached = "hasVideoCachedFinished", .onLoadOk = "OnADLoadOk",
                       .onLoadFail = "OnADLoadFail", .onShow = "OnADShow", .onComplete = "OnADComplete",
                       .onClose = "OnADClose", .onClick = "OnADClicked", .onSkip = "OnADSkiped"},
                      {.name = "fullscreen", .objectName = "WqFullscreenADMgr", .kind = K::FullScreen,
                       .load = "loadFullScreenAd", .show = "showFullScreenAd", .cached = "hasFullScreenCachedFinished",
                       .onLoadOk = "OnADLoadOk", .onLoadFail = "OnADLoadFail", .onShow = "OnADShow",
                       .onComplete = "OnADComplete", .onClose = "OnADClose", .onClick = "OnADClicked",
                       .onSkip = "OnADSkiped"},
                  }});
}

// The interstitial and the banner also have no load-success callback, so their adapters can learn
// that an ad is ready only by asking the cached method. Because onLoadFail and onShowFail carry
// the same name in those two rows, the adapter cannot tell from the callback which step failed;
// only the text can differ. The rewarded ad is keyed "video", as in the ADUnion table.
std::shared_ptr<AdNetworkSimulator> DesktopSimulators::MakeMetaAd() {
    // The interstitial and the banner report failed loads through their show-failure callbacks.
    return Build({"com.zdq.metaad.MetaAdBridge", {"enableDebug", "bind"}, false, "MetaAd",
                  {
                      {.name = "video", .objectName = "MetaAdVideoADMgr", .kind = K::Reward, .load = "adLoadVideoAd",
                       .show = "adShowVideoAd", .cached = "hasVideoAdCachedFinished", .onLoadOk = "MetaAdVideoAdLoaded",
                       .onLoadFail = "MetaAdVideoAdFailed", .onShow = "MetaAdVideoAdShow",
                       .onComplete = "MetaAdVideoAdComplete", .onClose = "MetaAdVideoAdClosed",
                       .onClick = "MetaAdVideoAdClick", .onSkip = "MetaAdVideoAdSkiped"},
                      {.name = "interstitial", .objectName = "MetaAdInterstitialADMgr", .kind = K::Interstitial,
                       .load = "adLoadInterAd", .show = "adShowInterAd", .cached = "hasInterAdCachedFinished",
                       .onLoadFail = "MetaAdInterAdShowFail", .onShow = "MetaAdInterAdShow",
                       .onClose = "MetaAdInterAdClosed", .onClick = "MetaAdInterAdClick",
                       .onShowFail = "MetaAdInterAdShowFail"},
                      {.name = "banner", .objectName = "MetaAdBannerADMgr", .kind = K::Banner, .load = "adLoadBannerAd",
                       .show = "adShowBannerAd", .cached = "hasBannerAdCachedFinished",
                       .onLoadFail = "MetaAdBannerAdShowFail", .onShow = "MetaAdBannerAdShow",
                       .onClose = "MetaAdBannerAdClosed", .onClick = "MetaAdBannerAdClick",
                       .onShowFail = "MetaAdBannerAdShowFail"},
                      {.name = "fullscreen", .objectName = "MetaAdFullscreenMgr", .kind = K::FullScreen,
                       .load = "adLoadFullAd", .show = "adShowFullAd", .cached = "hasFullAdCachedFinished",
                       .onLoadOk = "MetaAdFullAdLoaded", .onLoadFail = "MetaAdFullAdFailed",
                       .onShow = "MetaAdFullAdShow", .onComplete = "MetaAdVideoAdComplete",
                       .onClose = "MetaAdFullAdClosed", .onClick = "MetaAdFullAdClick", .onSkip = "MetaAdFullAdSkip"},
                  }});
}

// As with KS, each "Load..." method stands in the show field and does both steps. No slot has a
// cached or close method, so the game can neither ask whether an ad is ready nor close one through
// the bridge. Callback names vary by row and must be checked one at a time: clicks are "OnAdClick"
// for reward and native but "OnAdClicked" for the others, and completion is "OnAdReward" for the
// rewarded ad. Splash names no load-success or show-failure callback, and native names none for
// closing.
std::shared_ptr<AdNetworkSimulator> DesktopSimulators::MakeXM() {
    // The only no-op is "Init"; unlike the other tables here, this one does not define
    // "enableDebug" or "bind".
    return Build({"com.zdq.xiaomiad.XiaoMiADBridge", {"Init"}, true, "Xiaomi",
                  {
                      {.name = "banner", .objectName = "XMBannerADMgr", .kind = K::Banner, .show = "LoadBannerAd",
                       .onLoadOk = "OnAdLoadOk", .onLoadFail = "OnAdLoadError", .onShow = "OnAdShow",
                       .onClose = "OnAdClosed", .onClick = "OnAdClicked", .onShowFail = "OnAdShowFail"},
                      {.name = "interstitial", .objectName = "XMInterstitialADMgr", .kind = K::Interstitial,
                       .show = "LoadInter", .onLoadOk = "OnAdLoadOk", .onLoadFail = "OnAdLoadError",
                       .onShow = "OnAdShow", .onComplete = "OnAdComplete", .onClose = "OnAdClosed",
                       .onClick = "OnAdClicked", .onSkip = "OnAdSkipped", .onShowFail = "OnAdShowFail"},
                      {.name = "reward", .objectName = "XMVideoADMgr", .kind = K::Reward, .show = "LoadReward",
                       .onLoadOk = "OnAdLoadOk", .onLoadFail = "OnAdLoadError", .onShow = "OnAdShow",
                       .onComplete = "OnAdReward", .onClose = "OnAdClosed", .onClick = "OnAdClick",
                       .onSkip = "OnAdSkipped", .onShowFail = "OnAdShowFail"},
                      {.name = "native", .objectName = "XMNativeADMgr", .kind = K::Native, .show = "LoadNativeAd",
                       .onLoadOk = "OnAdLoadOk", .onLoadFail = "OnAdLoadError", .onShow = "OnAdShow",
                       .onClick = "OnAdClick", .onShowFail = "OnAdError"},
                      {.name = "splash", .objectName = "XMSplashADMgr", .kind = K::Splash, .show = "LoadSplash",
                       .onLoadFail = "OnAdLoadError", .onShow = "OnAdShow", .onClose = "OnAdClosed",
                       .onClick = "OnAdClicked", .onSkip = "OnAdSkipped"},
                      {.name = "fullscreen", .objectName = "XMFullScreenADMgr", .kind = K::FullScreen,
                       .show = "LoadFullScreen", .onLoadOk = "OnAdLoadOk", .onLoadFail = "OnAdLoadError",
                       .onShow = "OnAdShow", .onComplete = "OnAdComplete", .onClose = "OnAdClosed",
                       .onClick = "OnAdClicked", .onSkip = "OnAdSkipped", .onShowFail = "OnAdShowFail"},
                  }});
}

// Builds new simulators on every call, so behaviours set on one list do not carry over to the
// next. Install registers exactly what this returns: a new network's Make function has to be added
// here, or the desktop game runs without that bridge class.
std::vector<std::shared_ptr<AdNetworkSimulator>> DesktopSimulators::MakeAdNetworks() {
    return {MakeCSJ(), MakeADUnion(), MakeGDT(), MakeHuawei(), MakeKS(), MakeWq(), MakeMetaAd(), MakeXM()};
}

} // namespace bagfire

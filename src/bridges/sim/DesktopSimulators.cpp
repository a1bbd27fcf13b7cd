/*
 * Makes the simulators of the CSJ bridge class and the two analytics classes, and installs the
 * whole desktop set. Install gives every ad network the same behaviour, registers each with the
 * Android bridge, then adds the analytics classes and makes the ad panel the presenter. The
 * analytics classes define methods that return an empty value, while the CSJ class is a table of
 * slots.
 */
#include "bridges/sim/DesktopSimulators.h"

#include "bridges/analytics/AnalyticsKits.h"
#include "bridges/ads/csj/CSJRewardADMgr.h"
#include "bridges/sim/AdStandIn.h"
#include "platform/android/AndroidBridge.h"

namespace bagfire {

using platform::JavaArgs;
using platform::JavaValue;

namespace {

// Only the listed methods are defined, so a new call made by an analytics kit needs its name added
// to the list passed here.
std::shared_ptr<platform::JavaClassSimulator> RecordingClass(const char* javaClass,
                                                             std::initializer_list<const char*> methods) {
    auto sim = std::make_shared<platform::JavaClassSimulator>(javaClass);
    for (const char* method : methods) sim->DefineStatic(method, [](const JavaArgs&) { return JavaValue(); });
    return sim;
}

} // namespace

// Each slot has its own load, show and cached names, so no call is shared between slots. Callback
// names do repeat: banner, interstitial and native all use "OnADLoadOk", and only objectName
// separates them.
std::shared_ptr<AdNetworkSimulator> DesktopSimulators::MakeCSJ() {
    auto sim = AdNetworkSimulator::Make(CSJRewardADMgr::JAVA_CLASS);
    sim->AddNoOps({"enableDebug", "bind", "requestPermissionIfNecessary"});
    sim->AddSlot({.name = "reward", .objectName = "CSJRewardADMgr", .kind = AdSimKind::Reward,
                  .load = "loadAd", .show = "showAd", .cached = "hasCachedFinished",
                  .onLoadOk = "TTADLoadOk", .onLoadFail = "TTADLoadFail", .onShow = "TTADVideoShow",
                  .onComplete = "TTADVideoComplete", .onClose = "TTADVideoClose", .onClick = "TTADClicked",
                  .onSkip = "TTADVideoSkip", .title = "CSJ"});
    sim->AddSlot({.name = "fullscreen", .objectName = "CSJFullscreenADMgr", .kind = AdSimKind::FullScreen,
                  .load = "loadFullScreenAd", .show = "showFullScreenAd", .cached = "hasFullScreenCachedFinished",
                  .onLoadOk = "TTFullADLoadOk", .onLoadFail = "TTFullADLoadFail", .onShow = "TTFullADVideoShow",
                  .onComplete = "TTFullADVideoComplete", .onClose = "TTFullADVideoClose",
                  .onClick = "TTFullADVideoClicked", .onSkip = "TTFullADVideoSkip", .title = "CSJ"});
    sim->AddSlot({.name = "newinterstitial", .objectName = "CSJNewInterstitialADMgr",
                  .kind = AdSimKind::Interstitial, .load = "loadNewInteraction", .show = "showNewInteractionAd",
                  .cached = "hasNewInteractionCachedFinished", .onLoadOk = "TTNewInterADLoadOk",
                  .onLoadFail = "TTNewInterADLoadFail", .onShow = "TTNewInterADVideoShow",
                  .onComplete = "TTNewInterADVideoComplete", .onClose = "TTNewInterADVideoClose",
                  .onClick = "TTNewInterADVideoClicked", .onSkip = "TTNewInterADVideoSkip", .title = "CSJ"});
    // The only CSJ slot with a close method, so the game can take the banner down itself. It names
    // no completion callback.
    sim->AddSlot({.name = "banner", .objectName = "CSJBannerADMgr", .kind = AdSimKind::Banner, .load = "loadBanner",
                  .show = "showBanner", .cached = "hasBannerCachedFinished", .close = "closeBanner",
                  .onLoadOk = "OnADLoadOk", .onLoadFail = "OnADLoadFail", .onShow = "OnADShow",
                  .onClose = "OnADClose", .onClick = "OnADClicked", .title = "CSJ"});
    sim->AddSlot({.name = "interstitial", .objectName = "CSJInterstitialADMgr", .kind = AdSimKind::Interstitial,
                  .load = "loadInteraction", .show = "showInteractionAd", .cached = "hasInteractionFinished",
                  .onLoadOk = "OnADLoadOk", .onLoadFail = "TTInterADLoadFail", .onShow = "TTInterADVideoShow",
                  .onComplete = "TTInterADVideoComplete", .onClose = "OnADClose",
                  .onClick = "TTInterADVideoClicked", .title = "CSJ"});
    // Without a close method, the game has no bridge call to end a native ad; it ends from the
    // ad's side.
    sim->AddSlot({.name = "native", .objectName = "CSJNativeADMgr", .kind = AdSimKind::Native, .load = "loadNativeAd",
                  .show = "ShowNativeAD", .cached = "hasNativeCached", .onLoadOk = "OnADLoadOk",
                  .onLoadFail = "OnADLoadFail", .onShow = "OnADShow", .onClose = "OnADClose",
                  .onClick = "OnADClicked", .title = "CSJ"});
    return sim;
}

std::shared_ptr<platform::JavaClassSimulator> DesktopSimulators::MakeAnalyticsA() {
    return RecordingClass(AnalyticsKitA::JAVA_CLASS,
                          {"setBackgroundSessionEnabled", "start", "onEvent", "onRegister", "onLogin"});
}

std::shared_ptr<platform::JavaClassSimulator> DesktopSimulators::MakeAnalyticsB() {
    return RecordingClass(AnalyticsKitB::JAVA_CLASS, {"init", "setLogEnabled", "onEvent", "setUserLevel", "use",
                                                      "startLevel", "finishLevel", "failLevel"});
}

// Only autoClose depends on the mode; the rest keeps its defaults. Headless, a shown ad has a 5
// second countdown and closes 0.5 seconds after it, about 5.5 seconds in all; in a window it stays
// until closed.
void DesktopSimulators::Install(bool headless) {
    AdSimBehaviour behaviour;
    behaviour.autoClose = headless;
    for (auto& network : MakeAdNetworks()) {
        network->SetAllBehaviours(behaviour);
        platform::AndroidBridge::RegisterClass(network);
    }
    platform::AndroidBridge::RegisterClass(MakeAnalyticsA());
    platform::AndroidBridge::RegisterClass(MakeAnalyticsB());
    // Set in both modes, so a headless run also goes through the panel code.
    AdNetworkSimulator::SetPresenter(&AdStandIn::Present);
}

} // namespace bagfire

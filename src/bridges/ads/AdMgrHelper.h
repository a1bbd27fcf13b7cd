#pragma once
// The game-facing ad operations. A screen asks for an ad by style (1 banner, 2 full-screen
// video, 3 rewarded video, 4 interstitial, 5 splash, 6 native) with success, failure and
// shown callbacks. The style's cool-down applies, its configured order of networks is
// walked, and the first known network's adapter is shown when it is ready (or asked to
// load when not). The registry's events then become the callbacks: success at most once,
// when the rewarded ad completes (and it is counted), failure when the shown network
// fails to load or never answers. Every step is reported as an analytics event.
//
// A request belongs to the network that was asked to show: events of other networks
// (background loads and retries) never end it, and a show that no event answers ends as
// a failure after REQUEST_TIMEOUT_SECONDS of real time, so no screen waits forever.

#include <cstdint>
#include <functional>
#include <string>

#include "bridges/ads/ADTypes.h"

namespace bagfire {

class AdMgrHelper {
public:
    using Action = std::function<void()>;

    /// Real seconds a shown ad may stay silent before its request fails.
    static constexpr double REQUEST_TIMEOUT_SECONDS = 30.0;
    static constexpr const char* Characters = "QWERTYUIOPASDFGHJKLZXCVBNMqwertyuiopasdfghjklzxcvbnm";

    /// An ad started by ShowAD is on screen or on its way: no complete, close or failure yet.
    static bool AdPlaying;
    /// A scene has loaded since the MetaAd banner last closed (the banner gate's second condition).
    static bool hadSwtichScene;

    /// Starts an ad of `type` and answers whether an adapter started a show. Any callback
    /// may be empty; they replace those of an earlier request. False (no callback runs) for
    /// a type outside 1-6, a cool-down that refuses, a disabled style, an order without a
    /// known network or a network with nothing ready (which is then asked to load).
    static bool ShowAD(int type, Action successCall, Action failCall, Action showCall);

    /// An ad event id: the trusted clock's Unix seconds followed by `min` to `max - 1` letters.
    static std::string GetRondomCharacters(int min, int max);

    /// Attaches the event handlers to the registry, once (a repeat adds nothing); the
    /// registry runs it when it starts.
    static void Init();
    /// A nonzero mode makes completions skip the success handling.
    static void SwitchAdHandle(int handle);
    static int AdHandle();

    /// The analytics event of one ad step ("ev_ADReward_CSJReward_Complete").
    static void DottingReport(EADSDKType code, const std::string& action);
    /// The analytics name of one step, or empty when the code is not reported.
    static std::string DottingEventName(EADSDKType code, const std::string& action);

    // The event handlers (called by the registry's events).
    /// The complete handler: a rewarded completion of the request's network runs its success
    /// callback once (with the rewarded-ad notice and the count of watched ads).
    static void HandleAdComplete(EADSDKType code, const std::string& message);
    static void OnClose(EADSDKType code, const std::string& message);
    static void OnClicked(EADSDKType code, const std::string& message);
    static void OnShow(EADSDKType code, const std::string& message);
    static void OnSkiped(EADSDKType code, const std::string& message);
    static void OnLoadOk(EADSDKType code, const std::string& message);
    static void OnLoadFail(EADSDKType code, const std::string& message);

    /// The network asked to show for the running request; None when no request runs.
    static EADSDKType PendingCode();
    /// Cool-down state, in trusted-clock Unix seconds (read by tests and the debug overlay).
    struct CoolDowns {
        int64_t timeFullStamp = 0, timeInterStamp = 0, timeBannerStamp = 0, timeNativeStamp = 0;
        bool closeBanner = false;
    };
    static CoolDowns Stamps();

    /// Back to the process start (part of the global reset).
    static void ResetStatics();

private:
    static bool Timewait(int type);
    static bool ShowStyle(int type);
    /// Shows `adapter` for `code` as the request's network; false when its show refused.
    static bool ShowAdapter(EADSDKType code, class IADManager& adapter);
    /// The free-ad path: the request completes at once as a CSJ rewarded ad.
    static void CompleteFreeAd();
    static void FailPending(const char* why);
    static void CheckTimeout();
};

} // namespace bagfire

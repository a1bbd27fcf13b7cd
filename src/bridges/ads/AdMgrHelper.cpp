/*
 * Runs one ad request at a time and turns the registry's events into that request's callbacks.
 * ShowAD stores the callbacks, passes the cool-down, and lets the style walk choose an adapter;
 * ShowAdapter then records the network's code, which the event handlers compare with their own.
 * Request, cool-downs and hooks live in one static state. Init must have run for events, the
 * timeout and the scene gate to work. Callbacks may start a new request, so the handlers clear the
 * old one before calling them.
 */
#include "bridges/ads/AdMgrHelper.h"

#include <exception>
#include <utility>

#include "bridges/ads/ADMgr.h"
#include "bridges/ads/IADManager.h"
#include "bridges/analytics/Reporter.h"
#include "data/save/Prefs.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/events/EventHelper.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace bagfire {

using platform::Log;

bool AdMgrHelper::AdPlaying = false;
bool AdMgrHelper::hadSwtichScene = false;

namespace {

struct Request {
    AdMgrHelper::Action success, fail, shown;
    /// The network asked to show; None while no request runs.
    EADSDKType code = EADSDKType::None;
    double startedAt = 0;
    /// An event of that network has come since the show.
    bool answered = false;
};

struct HelperState {
    Request request;
    int adHandle = 0;
    bool stampsTaken = false;
    AdMgrHelper::CoolDowns coolDowns;
    platform::Subscription frameHook;
    platform::Subscription sceneHook;
};

HelperState& S() {
    static HelperState state;
    static const bool registered = [] {
        platform::RegisterReset("AdMgrHelper", [] { AdMgrHelper::ResetStatics(); });
        return true;
    }();
    (void)registered;
    return state;
}

int64_t Now() { return ExtensionsStatic::GetTimestampSeconds(); }

/// The stamps start at the first use, so the first full-screen, interstitial or native ad
/// comes an interval after the ads started.
AdMgrHelper::CoolDowns& TheCoolDowns() {
    HelperState& s = S();
    if (!s.stampsTaken) {
        const int64_t now = Now();
        // All four stamps take the same start time. With a start at 1000 and an interval of 60,
        // the first full-screen ad is refused until 1060.
        s.coolDowns.timeFullStamp = s.coolDowns.timeInterStamp = now;
        s.coolDowns.timeBannerStamp = s.coolDowns.timeNativeStamp = now;
        s.stampsTaken = true;
    }
    return s.coolDowns;
}

bool IsPending(EADSDKType code) {
    const Request& r = S().request;
    // The first test keeps an event carrying None from matching the idle state, whose code is also
    // None.
    return r.code != EADSDKType::None && r.code == code;
}

template <class F>
F Take(F& slot) {
    // The slot is empty before the caller runs what it held, so a repeated event, or one raised
    // inside the callback, finds nothing to call.
    return std::exchange(slot, F{});
}

void CountWatchedAd() { prefs::SetInt("TotalAd", prefs::GetInt("TotalAd", 0) + 1); }

} // namespace

void AdMgrHelper::Init() {
    HelperState& s = S();
    TheCoolDowns();
    if (ADMgr* registry = ADMgr::Instance()) {
        auto attach = [](ADMgr::ADEventList& list, void (*handler)(EADSDKType, const std::string&)) {
            // Removing first leaves exactly one entry however often Init runs; a doubled handler
            // would report each event twice.
            list.Remove(ADMgr::ADListener(handler));
            list.Add(ADMgr::ADListener(handler));
        };
        attach(registry->OnADComplete, &AdMgrHelper::HandleAdComplete);
        attach(registry->OnADClose, &AdMgrHelper::OnClose);
        attach(registry->OnADClicked, &AdMgrHelper::OnClicked);
        attach(registry->OnADShow, &AdMgrHelper::OnShow);
        attach(registry->OnADSkiped, &AdMgrHelper::OnSkiped);
        attach(registry->OnADLoadOk, &AdMgrHelper::OnLoadOk);
        attach(registry->OnADLoadFail, &AdMgrHelper::OnLoadFail);
    }
    if (!s.frameHook) s.frameHook = platform::Engine::AddHook(platform::EnginePhase::AfterUpdate, [] { CheckTimeout(); });
    if (!s.sceneHook) {
        // The banner gate reopens after a scene change.
        s.sceneHook = platform::SceneManager::sceneLoaded().Subscribe([](platform::Scene, platform::LoadSceneMode mode) {
            // Additive loads do not count as a scene change for the banner gate.
            if (mode == platform::LoadSceneMode::Single) hadSwtichScene = true;
        });
    }
}

void AdMgrHelper::SwitchAdHandle(int handle) { S().adHandle = handle; }
int AdMgrHelper::AdHandle() { return S().adHandle; }
EADSDKType AdMgrHelper::PendingCode() { return S().request.code; }
// Returns a copy, but the first call also starts the cool-downs.
AdMgrHelper::CoolDowns AdMgrHelper::Stamps() { return TheCoolDowns(); }

void AdMgrHelper::ResetStatics() {
    HelperState& s = S();
    // The frame and scene hooks go with the state, so the timeout and the banner gate stay
    // inactive until Init runs again.
    s.frameHook.Reset();
    s.sceneHook.Reset();
    s = HelperState{};
    AdPlaying = false;
    hadSwtichScene = false;
}

bool AdMgrHelper::ShowAD(int type, Action successCall, Action failCall, Action showCall) {
    HelperState& s = S();
    // Every request starts with normal completion handling, so SwitchAdHandle affects a request
    // only when called after its ShowAD.
    s.adHandle = 0;
    // A new request replaces the one before: its callbacks are dropped, and events of its
    // network no longer belong to anyone.
    s.request = Request{std::move(successCall), std::move(failCall), std::move(showCall)};
    const bool result = Timewait(type) && ShowStyle(type);
    // A true result does not prove that an ad is still running: a free ad has already completed
    // here, and an adapter may raise its final event inside ADShow. In both cases the code is None
    // again.
    AdPlaying = result && s.request.code != EADSDKType::None;
    if (!result) {
        // The caller is told there is no ad: nothing may call it back for this request later.
        s.request = Request{};
    }
    return result;
}

bool AdMgrHelper::ShowAdapter(EADSDKType code, IADManager& adapter) {
    Request& r = S().request;
    DottingReport(code, "Request");
    // Set before ADShow so that events raised during the call already match the request.
    r.code = code;
    r.startedAt = platform::Time::realtimeSinceStartupAsDouble();
    r.answered = false;
    bool shown = false;
    try {
        shown = adapter.ADShow();
    } catch (const std::exception& e) {
        // A std::exception from the adapter counts as a refused show; other exception types pass
        // through to the caller.
        Log::ErrorF("[AdMgrHelper] the show of {} failed: {}", EADSDKTypeName(code), e.what());
    }
    // The state is read again because an event raised inside ADShow may have ended this request or
    // let a callback start another.
    if (!shown && IsPending(code)) S().request.code = EADSDKType::None;
    return shown;
}

bool AdMgrHelper::Timewait(int type) {
    const auto& config = ClientStaticConfig::Instance();
    // Test mode skips the type check and leaves the stamps alone; ShowStyle still refuses an
    // unknown type.
    if (config.TestAD != 0) return true;
    if (type <= 0 || type > 6) return false;
    auto& cd = TheCoolDowns();
    const int64_t now = Now();
    // The interval is inclusive: with a stamp of 1000 and an interval of 60, 1059 is refused and
    // 1060 passes. A pass writes the stamp at once, before any network is tried.
    auto passInterval = [now](int64_t& stamp, int interval) {
        if (now - stamp < interval) return false;
        stamp = now;
        return true;
    };
    switch (type) {
    case 1:
        // Banners are unrestricted until a MetaAdBanner closes. After that, both the interval and
        // a scene loaded since the close are required. The interval counts from the last pass
        // through this gate, or from the start, not from the close.
        if (!cd.closeBanner) return true;
        if (now - cd.timeBannerStamp < config.MetaBannerADInterVal) return false;
        if (!hadSwtichScene) return false;
        cd.timeBannerStamp = now;
        cd.closeBanner = false;
        return true;
    case 2: return passInterval(cd.timeFullStamp, config.MetaFullScreenADInterval);
    case 4: return passInterval(cd.timeInterStamp, config.MetaInterADInterval);
    case 6: return passInterval(cd.timeNativeStamp, config.MetaNativeADInterval);
    default: return true;  // rewarded and splash have no cool-down
    }
}

void AdMgrHelper::CompleteFreeAd() {
    // The code is set only so that HandleAdComplete accepts the completion. It must be one from
    // the reward set, or the success callback would be dropped.
    S().request.code = EADSDKType::CSJReward;
    HandleAdComplete(EADSDKType::CSJReward, "");
}

void AdMgrHelper::FailPending(const char* why) {
    Request& r = S().request;
    // Logged first, since the name comes from the code cleared on the next line.
    Log::WarningF("[AdMgrHelper] the ad of {} {}; the request fails", EADSDKTypeName(r.code), why);
    r.code = EADSDKType::None;
    AdPlaying = false;
    r.success = nullptr;
    r.shown = nullptr;
    // Called last: the callback may call ShowAD, which overwrites the same request object.
    if (Action fail = Take(r.fail)) fail();
}

void AdMgrHelper::CheckTimeout() {
    const Request& r = S().request;
    // A show or close event lifts the limit for good, so a long video is not cut off. A silent
    // show started at 100.0 fails on the first check at or after 130.0.
    if (r.code == EADSDKType::None || r.answered) return;
    if (platform::Time::realtimeSinceStartupAsDouble() - r.startedAt < REQUEST_TIMEOUT_SECONDS) return;
    FailPending("did not answer its show within 30 s");
}

void AdMgrHelper::HandleAdComplete(EADSDKType code, const std::string&) {
    HelperState& s = S();
    if (IsPending(code)) {
        AdPlaying = false;
        s.request.code = EADSDKType::None;
        // A nonzero mode ends the request but leaves its callbacks stored and uncalled until the
        // next ShowAD replaces them.
        if (s.adHandle == 0) {
            // Taken out first: the success callback may well start the next request.
            Action success = Take(s.request.success);
            s.request.fail = nullptr;
            // Completions outside the reward set, such as CSJBanner, drop the success callback
            // without running it.
            if (success && ADCodeSets::IsReward(code)) {
                EventHelper::DispatchWatchRewardAD();
                success();
                // Counted after the callback, which therefore still reads the old total.
                CountWatchedAd();
            }
        }
    }
    // Reported for requested and unrequested ads alike. If the success callback starts another ad,
    // that ad's "Request" event is sent before this "Complete".
    DottingReport(code, "Complete");
}

void AdMgrHelper::OnClose(EADSDKType code, const std::string&) {
    if (IsPending(code)) {
        // The request stays with its network: a reward reported after the close still counts.
        AdPlaying = false;
        S().request.answered = true;
    }
    DottingReport(code, "Close");
    if (code == EADSDKType::MetaAdBanner) {
        // Arms the banner gate. Clearing the scene flag here means only a scene loaded after this
        // close can open it.
        TheCoolDowns().closeBanner = true;
        hadSwtichScene = false;
    }
}

void AdMgrHelper::OnClicked(EADSDKType code, const std::string&) { DottingReport(code, "Click"); }
void AdMgrHelper::OnSkiped(EADSDKType code, const std::string&) { DottingReport(code, "Skip"); }
void AdMgrHelper::OnLoadOk(EADSDKType code, const std::string&) { DottingReport(code, "LoadOk"); }

void AdMgrHelper::OnShow(EADSDKType code, const std::string&) {
    if (IsPending(code)) {
        Request& r = S().request;
        // Stops the timeout even when no shown callback was given.
        r.answered = true;
        if (Action shown = Take(r.shown)) shown();
    }
    DottingReport(code, "Show");
}

void AdMgrHelper::OnLoadFail(EADSDKType code, const std::string&) {
    DottingReport(code, "LoadFail");
    // Only the network asked to show can end the request; background loads and retries of
    // the others (or of this one once its request ended) are reported and nothing more.
    if (!IsPending(code)) return;
    Request& r = S().request;
    r.code = EADSDKType::None;
    AdPlaying = false;
    r.success = nullptr;
    // The request is already ended here, so the callback can ask for another ad straight away.
    if (Action fail = Take(r.fail)) fail();
}

std::string AdMgrHelper::DottingEventName(EADSDKType code, const std::string& action) {
    const std::string name = EADSDKTypeName(code);
    // Codes with "GAD" in their name are never reported. An empty result tells DottingReport to
    // send nothing.
    if (name.find("GAD") != std::string::npos) return {};
    const char* group = nullptr;
    if (ADCodeSets::IsBanner(code)) group = "ADBanner_";
    else if (ADCodeSets::IsFullScreen(code)) group = "ADFullScreen_";
    else if (ADCodeSets::IsReward(code)) group = "ADReward_";
    else if (ADCodeSets::IsInterstitial(code)) group = "ADInter_";
    else if (ADCodeSets::IsNative(code)) group = "ADNative_";
    else if (ADCodeSets::IsSplash(code)) group = "ADSplash_";
    // A code in none of the sets, None included, has no event. CSJBanner with "Click" gives
    // "ev_ADBanner_CSJBanner_Click".
    if (!group) return {};
    return "ev_" + std::string(group) + name + "_" + action;
}

void AdMgrHelper::DottingReport(EADSDKType code, const std::string& action) {
    const std::string event = DottingEventName(code, action);
    if (!event.empty()) Reporter::Event(event, "");
}

std::string AdMgrHelper::GetRondomCharacters(int min, int max) {
    // Must equal the length of Characters, since it bounds the index drawn below. With min 3 and
    // max 6, the id ends in 3 to 5 letters.
    static constexpr int LETTERS = 52;
    const int count = platform::Random::Range(min, max);
    std::string id = std::to_string(Now());
    for (int i = 0; i < count; ++i) id += Characters[platform::Random::Range(0, LETTERS)];
    return id;
}

} // namespace bagfire

/*
 * Answers an adapter's load, show and callback calls from one fixed row per class. The core reads
 * Spec() at each step and the row picks the branch. isLoaded carries readiness from a load or
 * load-OK callback to the cached test and the show, and some shows use it up. m_IsCompleted
 * carries a completion to the close callback, which resets it. BindCallbacks ties callback names
 * to the handlers, and the rows near the end supply what Spec() returns.
 */
#include "bridges/ads/placeholder/PlaceholderADManager.h"

#include "bridges/BridgeBuild.h"
#include "platform/core/Log.h"

namespace bagfire {

using platform::Log;
using Family = PlaceholderFamily;

void PlaceholderCore::SetAPPKEY(const std::string& value) {
    if (Spec().family != Family::FB) m_appKey = value;
}

void PlaceholderCore::SetPOSID(const std::string& value) {
    if (Spec().family != Family::FB) PosID = value;
}

// Only sets the debug flag: GAD follows the build, WX and DY turn it on in every build. FB leaves
// it alone, and its load-fail handler returns before reading it.
void PlaceholderCore::InitSDK() {
    switch (Spec().family) {
    case Family::GAD: m_IsDebug = BridgeBuild::IsDebug(); break;
    case Family::WX:
    case Family::DY: m_IsDebug = true; break;
    case Family::FB: break;
    }
}

void PlaceholderCore::ADLoad(const std::string& userId, bool useCount) {
    ADManagerBase::ADLoad(userId, useCount);
    // A BaseThenReady row (GADBanner, DYReward) turns ready here without a LoadOk event. The
    // base's step comes first, so LoadAllowed() answers for the state that step leaves.
    if (Spec().load == PlaceholderLoad::BaseThenReady && LoadAllowed()) isLoaded = true;
}

bool PlaceholderCore::ADShow() {
    // Copied before the switch because some cases clear isLoaded and must still answer with the
    // earlier value.
    const bool loaded = isLoaded;
    switch (Spec().show) {
    case PlaceholderShow::True: return true;
    case PlaceholderShow::Loaded: return loaded;
    case PlaceholderShow::LoadedAndClear: isLoaded = false; return loaded;
    case PlaceholderShow::Base: return ADManagerBase::ADShow();
    case PlaceholderShow::ClearAnswerFalse: isLoaded = false; return false;
    case PlaceholderShow::False: return false;
    case PlaceholderShow::ShowIfLoadedClearAnswerLoaded:
        if (loaded) {
            // Cleared before the event, so HasCached() is false while Show is raised, and a
            // listener that makes the adapter ready again is not overwritten.
            isLoaded = false;
            OnADShow();
        }
        return loaded;
    case PlaceholderShow::ShowIfLoadedClearAnswerFalse:
        if (loaded) {
            isLoaded = false;
            OnADShow();
        }
        return false;
    case PlaceholderShow::ShowIfLoadedAnswerLoaded:
        if (loaded) OnADShow();
        // Reads the field again instead of the copy, so a change made while Show is raised counts
        // in the answer.
        return isLoaded;
    }
    return false;
}

bool PlaceholderCore::TryShowNative(const std::string&, const std::string&, const std::string&, const std::string&,
                                    const std::string&, const std::string&) {
    // One load gives one true answer: after OnADLoadOk on a GADNative the first call returns true
    // and the next false. The row's show rule is not consulted and no Show event is raised.
    const bool loaded = isLoaded;
    isLoaded = false;
    return loaded;
}

void PlaceholderCore::FamilyTrace(std::string_view text) const {
    if (Spec().family != Family::FB) Trace(text);
}

void PlaceholderCore::OnADShow() {
    if (Spec().family == Family::FB) return Raise(ADEvent::Show, "AD Show");
    FamilyTrace("OnADShow");
    Raise(ADEvent::Show, "ADVIDEO_SHOW");
}

void PlaceholderCore::OnADClose() {
    if (Spec().family == Family::FB) return Raise(ADEvent::Close, "AD Close");
    if (Spec().closeTraceShowsFlag) FamilyTrace(std::string("OnADClose  m_IsCompleted:") + (m_IsCompleted ? "True" : "False"));
    else FamilyTrace("OnADClose");
    Raise(ADEvent::Close, "ADVIDEO_CLOSE");
    // Reset after the event, so the flag still tells, while Close is raised, whether the ad
    // completed. The FB branch returns earlier and leaves it alone.
    m_IsCompleted = false;
}

void PlaceholderCore::OnADComplete() {
    if (Spec().family == Family::FB) return Raise(ADEvent::Complete, "AD Complete");
    FamilyTrace("OnADComplete");
    Raise(ADEvent::Complete, "ADVideoComplete");
    m_IsCompleted = true;
}

void PlaceholderCore::OnADLoadOk() {
    switch (Spec().loadOk) {
    case PlaceholderLoadOk::ReadyAndEvent:
        // Set before the event, so a listener that calls ADShow() at once finds the adapter ready.
        isLoaded = true;
        Raise(ADEvent::LoadOk, "ADVIDEO_LOAD_SUCCESS");
        break;
    case PlaceholderLoadOk::ReadyOnly: isLoaded = true; break;
    case PlaceholderLoadOk::EventOnly:
        Raise(ADEvent::LoadOk, Spec().family == Family::FB ? "AD Load OK" : "ADVIDEO_LOAD_SUCCESS");
        break;
    case PlaceholderLoadOk::TraceOnly: break;
    }
    FamilyTrace("OnADLoadOk");
}

// FB raises the event on each failure; the other families raise it only while
// m_WhenLoadFailIsReload is set, though their log lines do not depend on that flag. isLoaded stays
// as it was.
void PlaceholderCore::OnADLoadFail(const std::string& text) {
    const PlaceholderSpec& spec = Spec();
    if (spec.family == Family::FB) {
        Raise(ADEvent::LoadFail, "AD load Fail");
        Log::MessageF("{}load Fail：{}", ObjectName(), text);
        return;
    }
    // A row with loadFailError gets the text in its error line below, so the debug line is held
    // back to avoid logging it twice.
    const bool debugText = !spec.loadFailError && m_IsDebug;
    if (spec.loadFailTextFirst && debugText) Log::Message(text);
    // GADBanner appends the text: "no fill" gives "ADVIDEO_LOAD_FAIL:no fill". A row with the
    // defaults sends "ADVideoLoadFail" alone.
    if (m_WhenLoadFailIsReload)
        Raise(ADEvent::LoadFail, spec.loadFailAppendsText ? spec.loadFailMessage + text : spec.loadFailMessage);
    if (!spec.loadFailTextFirst && debugText) Log::Message(text);
    if (spec.loadFailError) Log::ErrorF("{}{}", spec.loadFailError, text);
}

void PlaceholderCore::OnADClicked() { FamilyTrace("OnADClicked"); }

void PlaceholderCore::OnADClick() {
    if (Spec().family == Family::FB) Raise(ADEvent::Clicked, "AD Click");
}

// Goes through OnADComplete, so a skip also sets m_IsCompleted and the close that follows sees a
// completion. The row is checked here as well as at binding because the method is public.
void PlaceholderCore::OnADVideoSkiped() {
    if (!Spec().skipCompletes) return;
    FamilyTrace("OnADVideoSkiped");
    OnADComplete();
}

// The names bound depend on the row, so this needs a fully built object: Spec() is pure virtual in
// the core.
void PlaceholderCore::BindCallbacks() {
    OnCallback("OnADShow", [this](const std::string&) { OnADShow(); });
    OnCallback("OnADClose", [this](const std::string&) { OnADClose(); });
    OnCallback("OnADComplete", [this](const std::string&) { OnADComplete(); });
    OnCallback("OnADLoadOk", [this](const std::string&) { OnADLoadOk(); });
    OnCallback("OnADLoadFail", [this](const std::string& text) { OnADLoadFail(text); });
    if (Spec().family == Family::FB) {
        OnCallback("OnADClick", [this](const std::string&) { OnADClick(); });
    } else {
        OnCallback("OnADClicked", [this](const std::string&) { OnADClicked(); });
    }
    if (Spec().skipCompletes) OnCallback("OnADVideoSkiped", [this](const std::string&) { OnADVideoSkiped(); });
    // Replaces PosID at binding time: an id set later through SetPOSID wins, one set earlier is
    // lost.
    if (Spec().builtInUnitKey) PosID = BridgeBuild::Key(Spec().builtInUnitKey);
}

void PlaceholderCore::LogDestroyed() const {
    if (Spec().destroyLine) Log::Message(Spec().destroyLine);
}

void DYBanner::OnBannerLoaded() {
    isLoaded = true;
    OnADLoadOk();
}

void DYBanner::OnAdError(int, const std::string& text) { OnADLoadFail(text); }

void DYBanner::BindCallbacks() {
    PlaceholderCore::BindCallbacks();
    OnCallback("OnBannerLoaded", [this](const std::string&) { OnBannerLoaded(); });
    // One text crosses the bridge: "<code>,<message>", or the message alone.
    OnCallback("OnAdError", [this](const std::string& text) {
        // Splits at the first comma only, so the message may hold more: "40,no fill, wait" gives
        // 40 and "no fill, wait", while "timeout" gives 0 and the whole text.
        const size_t comma = text.find(',');
        int code = 0;
        if (comma != std::string::npos) {
            try {
                // std::stoi throws when there is no leading number or it does not fit an int; the
                // code then stays 0 and the failure is still delivered.
                code = std::stoi(text.substr(0, comma));
            } catch (const std::exception&) {
                code = 0;
            }
        }
        OnAdError(code, comma == std::string::npos ? text : text.substr(comma + 1));
    });
}

platform::Ref<WXReward> WXReward::instance;
platform::Ref<DYReward> DYReward::instance;

void WXReward::Awake() {
    // Set before the base's Awake, so code that runs there can already reach the instance. A
    // WXReward that wakes later takes the reference over.
    instance = this;
    PlaceholderADManager<WXReward>::Awake();
}

void DYReward::Awake() {
    instance = this;
    PlaceholderADManager<DYReward>::Awake();
}

namespace {

using S = PlaceholderShow;
using L = PlaceholderLoadOk;
using T = EADSDKType;
using Y = EADStyle;

constexpr const char* DESTROY_INTERSTITIAL = "销毁插屏AD";

} // namespace

// Defines a class's row as a function-local static, built on the first call, so the reference
// Spec() hands out stays valid. The designated initialisers must keep the field order of
// PlaceholderSpec. Fields left out take their defaults there; code, style and family have none, so
// each row names them.
#define BAGFIRE_PLACEHOLDER_ROW(Name, ...)                         \
    const PlaceholderSpec& Name::PlaceholderRow() {                \
        static const PlaceholderSpec row{__VA_ARGS__};             \
        return row;                                                \
    }

// Reading a row: GADReward keeps the base load, so OnADLoadOk is what makes it ready; ADShow()
// then answers true and leaves it ready. The FB rows set neverCached, so their cached test is
// false whatever isLoaded holds.
BAGFIRE_PLACEHOLDER_ROW(GADReward, .code = T::GADReward, .style = Y::RewardVideo, .family = Family::GAD,
                        .show = S::Loaded, .loadOk = L::ReadyAndEvent, .skipCompletes = true)
BAGFIRE_PLACEHOLDER_ROW(GADInterstitial, .code = T::GADInterstitial, .style = Y::FullScreenVideo,
                        .family = Family::GAD, .show = S::Loaded, .loadOk = L::ReadyOnly, .skipCompletes = true)
BAGFIRE_PLACEHOLDER_ROW(GADBanner, .code = T::GADBanner, .style = Y::Banner, .family = Family::GAD,
                        .load = PlaceholderLoad::BaseThenReady, .show = S::True, .loadOk = L::ReadyAndEvent,
                        .loadFailMessage = "ADVIDEO_LOAD_FAIL:", .loadFailAppendsText = true)
BAGFIRE_PLACEHOLDER_ROW(GADNative, .code = T::GADNative, .style = Y::Native, .family = Family::GAD,
                        .show = S::LoadedAndClear, .loadOk = L::ReadyAndEvent, .skipCompletes = true)
BAGFIRE_PLACEHOLDER_ROW(GADSplash, .code = T::GADSplash, .style = Y::Splash, .family = Family::GAD,
                        .show = S::Loaded, .loadOk = L::ReadyOnly, .loadFailMessage = "ADLoadFail",
                        .skipCompletes = true)
BAGFIRE_PLACEHOLDER_ROW(FBReward, .code = T::FBReward, .style = Y::RewardVideo, .family = Family::FB,
                        .show = S::Base, .loadOk = L::EventOnly, .neverCached = true)
BAGFIRE_PLACEHOLDER_ROW(FBInterstitial, .code = T::FBInterstitial, .style = Y::Interstitial, .family = Family::FB,
                        .show = S::Base, .loadOk = L::EventOnly, .neverCached = true)
BAGFIRE_PLACEHOLDER_ROW(FBBanner, .code = T::FBBanner, .style = Y::Banner, .family = Family::FB, .show = S::Base,
                        .loadOk = L::EventOnly, .neverCached = true)
BAGFIRE_PLACEHOLDER_ROW(WXBanner, .code = T::WXBanner, .style = Y::Banner, .family = Family::WX,
                        .show = S::ClearAnswerFalse, .loadOk = L::ReadyAndEvent, .loadFailError = "Banner Load Fail",
                        .builtInUnitKey = BridgeBuild::WX_BANNER_UNIT_ID)
BAGFIRE_PLACEHOLDER_ROW(WXInterstitial, .code = T::WXInterstitial, .style = Y::FullScreenVideo,
                        .family = Family::WX, .show = S::ShowIfLoadedClearAnswerLoaded, .loadOk = L::EventOnly,
                        .destroyLine = DESTROY_INTERSTITIAL, .builtInUnitKey = BridgeBuild::WX_INTERSTITIAL_UNIT_ID)
BAGFIRE_PLACEHOLDER_ROW(WXReward, .code = T::WXReward, .style = Y::RewardVideo, .family = Family::WX,
                        .show = S::False, .loadOk = L::TraceOnly, .loadFailTextFirst = true,
                        .builtInUnitKey = BridgeBuild::WX_REWARD_UNIT_ID)
BAGFIRE_PLACEHOLDER_ROW(DYBanner, .code = T::DYBanner, .style = Y::Banner, .family = Family::DY,
                        .show = S::ShowIfLoadedClearAnswerFalse, .loadOk = L::ReadyAndEvent)
BAGFIRE_PLACEHOLDER_ROW(DYInterstitial, .code = T::DYInterstitial, .style = Y::FullScreenVideo, .family = Family::DY,
                        .show = S::ShowIfLoadedAnswerLoaded, .loadOk = L::EventOnly, .neverCached = true,
                        .destroyLine = DESTROY_INTERSTITIAL)
BAGFIRE_PLACEHOLDER_ROW(DYReward, .code = T::DYReward, .style = Y::RewardVideo, .family = Family::DY,
                        .load = PlaceholderLoad::BaseThenReady, .show = S::False, .loadOk = L::TraceOnly,
                        .loadFailTextFirst = true, .closeTraceShowsFlag = true)

#undef BAGFIRE_PLACEHOLDER_ROW

} // namespace bagfire

/*
 * Describes five CSJ ad kinds as data, all on the Java class that the rewarded video's manager
 * names. CSJSpec combines the shared family values, the class row for the requested code and the
 * callback rows whose kind string contains that row's letter. The full-screen and new-interstitial
 * kinds have callback names of their own and share one hook; the banner, interstitial and native
 * kinds partly share names such as OnADLoadOk. A skip in the first two kinds also runs their
 * completion row.
 */
#include "bridges/ads/csj/CSJAdapters.h"

#include "bridges/BridgeBuild.h"
#include "bridges/ads/csj/CSJRewardADMgr.h"

namespace bagfire {

namespace {

using namespace adtable;

// Kinds: F full screen, N new interstitial, B banner, I interstitial, V native.
constexpr ADFamilyCallback CALLBACKS[] = {
    {"F", {.method = "TTFullADVideoShow", .event = E::Show, .message = "ADVIDEO_SHOW"}},
    {"F", {.method = "TTFullADVideoClose", .event = E::Close, .message = "ADVIDEO_CLOSE", .flags = F::CLEAR_COMPLETED_AFTER}},
    {"F", {.method = "TTFullADVideoComplete", .event = E::Complete, .message = "ADVideoComplete", .flags = F::SET_COMPLETED}},
    {"F", {.method = "TTFullADVideoSkip", .alsoRuns = "TTFullADVideoComplete"}},
    {"F", {.method = "TTFullADLoadFail", .event = E::LoadFail, .message = "ADVideoLoadFail",
           .flags = F::NEEDS_RELOAD_FLAG | F::NO_TRACE}},
    {"F", {.method = "TTFullADLoadOk"}},
    {"F", {.method = "TTFullADVideoClicked"}},

    {"N", {.method = "TTNewInterADVideoShow", .event = E::Show, .message = "ADVIDEO_SHOW"}},
    {"N", {.method = "TTNewInterADVideoClose", .event = E::Close, .message = "ADVIDEO_CLOSE",
           .flags = F::CLEAR_COMPLETED_AFTER}},
    {"N", {.method = "TTNewInterADVideoComplete", .event = E::Complete, .message = "ADVideoComplete",
           .flags = F::SET_COMPLETED}},
    {"N", {.method = "TTNewInterADVideoSkip", .alsoRuns = "TTNewInterADVideoComplete"}},
    {"N", {.method = "TTNewInterADLoadFail", .event = E::LoadFail, .message = "ADVideoLoadFail",
           .flags = F::NEEDS_RELOAD_FLAG | F::NO_TRACE}},
    {"N", {.method = "TTNewInterADLoadOk"}},
    {"N", {.method = "TTNewInterADVideoClicked"}},

    {"BV", {.method = "OnADShow", .event = E::Show, .message = ""}},
    {"BV", {.method = "OnADClose", .event = E::Close, .message = "ADVIDEO_CLOSE"}},
    {"BV", {.method = "OnADComplete", .event = E::Complete, .message = "", .flags = F::SET_COMPLETED}},
    {"B", {.method = "OnADLoadFail", .event = E::LoadFail, .flags = F::NEEDS_RELOAD_FLAG | F::NO_TRACE | F::LOG_TEXT_IN_DEBUG}},
    {"V", {.method = "OnADLoadFail", .event = E::LoadFail, .flags = F::NEEDS_RELOAD_FLAG | F::NO_TRACE,
           .log = {.pattern = "CSJ Express Load Faill :{text}", .level = LogLevel::Error}}},
    {"BIV", {.method = "OnADLoadOk", .event = E::LoadOk, .message = "ADVIDEO_LOAD_SUCCESS", .flags = F::TRACE_AFTER}},
    {"BV", {.method = "OnADClicked"}},

    {"I", {.method = "TTInterADVideoShow", .event = E::Show, .message = "", .trace = "TTInteractionShowed"}},
    {"I", {.method = "OnADClose", .event = E::Close, .message = "ADVIDEO_CLOSE", .trace = "TTInteractionClosed"}},
    {"I", {.method = "TTInterADVideoComplete", .event = E::Complete, .message = "ADVideoComplete", .flags = F::SET_COMPLETED}},
    {"I", {.method = "TTInterADLoadFail", .event = E::LoadFail, .message = "ADVideoLoadFail",
           .flags = F::NEEDS_RELOAD_FLAG | F::NO_TRACE}},
    {"I", {.method = "TTInterADVideoClicked", .trace = "TTFullADVideoClicked"}},
};

// The full-screen and new-interstitial kinds answer the bridge's show as it is, logged,
// without the base's show step.
void FullScreenShow(ADBridgeSpec& spec) {
    // Only the two kinds using this hook choose a load argument form; FAMILY names none, so the
    // other three keep the spec's default.
    spec.loadArgs = ADLoadArgs::PositionAnd2;
    // With the base step off, these kinds rely on their close rows, which carry
    // CLEAR_COMPLETED_AFTER, to reset the flag that a completion set. Dropping that flag from a
    // close row would leave the completed state standing.
    spec.showRunsBaseStep = false;
    spec.showLogsAnswer = true;
    // Reads the code, so the spec must already hold it when this hook runs. Any class other than
    // CSJFullscreen gets the second text; a third class pointed at this hook would therefore log
    // as the new interaction.
    spec.cachedError = spec.code == T::CSJFullscreen ? "[CSJ FullScreen HasCachedAll] error: "
                                                     : "[CSJ NewInteraction HasCachedAll] error: ";
}

// A row's letter is looked up in the kind strings: 'V' matches "BV", "V" and "BIV", which gives
// the native kind six callbacks. OnADLoadFail is split into a B row and a V row because the two
// log differently. The banner is the only class here with a close operation.
constexpr ADFamilyClass CLASSES[] = {
    {'F', T::CSJFullscreen, S::FullScreenVideo, "loadFullScreenAd", "showFullScreenAd", "hasFullScreenCachedFinished",
     nullptr, &FullScreenShow},
    {'N', T::CSJNewInterstitial, S::Interstitial, "loadNewInteraction", "showNewInteractionAd",
     "hasNewInteractionCachedFinished", nullptr, &FullScreenShow},
    {'B', T::CSJBanner, S::Banner, "loadBanner", "showBanner", "hasBannerCachedFinished", "closeBanner",
     [](ADBridgeSpec& s) { s.showAnswer = ADShowAnswer::True; }},
    {'I', T::CSJInterstitial, S::Interstitial, "loadInteraction", "showInteractionAd", "hasInteractionFinished", nullptr,
     [](ADBridgeSpec& s) { s.cachedError = "[CSJ Interaction HasCachedAll] error: "; }},
    {'V', T::CSJNative, S::Native, "loadNativeAd", "ShowNativeAD", "hasNativeCached", nullptr,
     [](ADBridgeSpec& s) { s.showAnswer = ADShowAnswer::True; }},
};

// The class name is taken from CSJRewardADMgr, so changing it there moves all six CSJ kinds at
// once. The bind title is not shared: the rewarded video uses APP_TITLE. Fields not named here
// keep the spec's own defaults, and C++ requires the named ones to follow the struct's declaration
// order.
const ADBridgeSpec FAMILY{
    .javaClass = CSJRewardADMgr::JAVA_CLASS,
    .initTag = "[TTADMgr]",
    .debugCall = ADDebugCall::DebugBuildOnly,
    .bindTitle = BridgeBuild::APP_TITLE_FULL,
};

} // namespace

// The code must be one of the five in CLASSES; CSJReward is not among them, since its manager
// supplies a spec of its own.
const ADBridgeSpec& CSJSpec(EADSDKType code) { return ADFamilySpec<FAMILY, CLASSES, CALLBACKS>(code); }

} // namespace bagfire

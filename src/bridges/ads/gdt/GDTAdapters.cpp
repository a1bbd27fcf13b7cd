/*
 * Describes the four GDT ad kinds as data and lets GDTSpec build the spec of one class from it.
 * Six callback names are common to all four kinds, so those rows carry all four letters; only the
 * rewarded video also hears a skip.
 */
#include "bridges/ads/gdt/GDTAdapters.h"

namespace bagfire {

namespace {

using namespace adtable;

// Kinds: R rewarded video, I interstitial, B banner, U full screen.
constexpr ADFamilyCallback CALLBACKS[] = {
    {"RIBU", {.method = "OnADShow", .event = E::Show, .message = ""}},
    {"RIBU", {.method = "OnADClose", .event = E::Close, .message = "ADVIDEO_CLOSE"}},
    {"RIBU", {.method = "OnADComplete", .event = E::Complete, .message = ""}},
    {"RIBU", {.method = "OnADLoadFail", .event = E::LoadFail,
              .flags = F::NEEDS_RELOAD_FLAG | F::TRACE_AFTER | F::TRACE_TEXT, .trace = ""}},
    {"RIBU", {.method = "OnADLoadOk", .event = E::LoadOk, .message = "ADVIDEO_LOAD_SUCCESS", .flags = F::TRACE_AFTER}},
    {"RIBU", {.method = "OnADClicked"}},
    {"R", {.method = "OnADSkip", .event = E::Skiped, .message = "", .flags = F::NO_TRACE}},
};

// Rows that stop early leave the close operation or the hook at its default. The rewarded video
// needs its hook because its load also passes the user.
constexpr ADFamilyClass CLASSES[] = {
    {'R', T::GDTReward, S::RewardVideo, "loadRewardAd", "showRewardAd", "hasCachedFinished", nullptr,
     [](ADBridgeSpec& s) { s.loadArgs = ADLoadArgs::PositionAndUser; }},
    {'I', T::GDTInter, S::Interstitial, "loadInter", "showInter", "hasInterCachedFinished"},
    {'B', T::GDTBanner, S::Banner, "loadBanner", "showBanner", "hasBannerCachedFinished", "closeBanner"},
    {'U', T::GDTFullScreen, S::FullScreenVideo, "loadInter", "showInter", "hasInterCachedFinished"},
};

// No built-in app key or position id is given, unlike in the ADUnion family. The completion rows
// carry no once-per-show flag, so repeated completions are all raised.
const ADBridgeSpec FAMILY{
    .javaClass = "com.tenk.gdtsdkbridge.GDTADBridge",
    .renamesObject = false,
    .missingClass = "Can't find GDTADBridge",
    .initFailure = "{name} init error: ",
    .initFailureLevel = LogLevel::Error,
    .needsActivity = false,
    .debugCall = ADDebugCall::Always,
    .bindTitle = "TEST",
    .loadError = "{name} ADLoad Error: ",
    .showAnswer = ADShowAnswer::True,
};

} // namespace

const ADBridgeSpec& GDTSpec(EADSDKType code) { return ADFamilySpec<FAMILY, CLASSES, CALLBACKS>(code); }

} // namespace bagfire

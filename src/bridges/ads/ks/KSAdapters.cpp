/*
 * Describes the three KS ad kinds as data, from which KSSpec builds the spec of one class. The
 * kinds hear the same seven callbacks and differ only in code, style and show operation. Since a
 * show also loads, the load outcome callbacks belong to a show request here.
 */
#include "bridges/ads/ks/KSAdapters.h"

namespace bagfire {

namespace {

using namespace adtable;

// Kinds: R rewarded video, I interstitial, U full screen; all three hear the same names.
constexpr ADFamilyCallback CALLBACKS[] = {
    {"RIU", {.method = "OnADLoadOk", .event = E::LoadOk, .message = "", .flags = F::NO_TRACE,
             .log = {.pattern = "{name}OnADLoadOk", .debugOnly = true}}},
    {"RIU", {.method = "OnADLoadFail", .event = E::LoadFail, .flags = F::NO_TRACE,
             .log = {.pattern = "{name}LoadFail:{text}", .debugOnly = true}}},
    {"RIU", {.method = "OnADShow", .event = E::Show, .message = "", .flags = F::NO_TRACE}},
    {"RIU", {.method = "OnADClicked", .event = E::Clicked, .message = "", .flags = F::NO_TRACE}},
    {"RIU", {.method = "OnADSkip", .event = E::Skiped, .message = "", .flags = F::NO_TRACE}},
    {"RIU", {.method = "OnADComplete", .event = E::Complete, .message = "", .flags = F::NO_TRACE}},
    {"RIU", {.method = "OnADClose", .event = E::Close, .message = "ADVIDEO_CLOSE", .flags = F::NO_TRACE}},
};

// No load operation: the show is the bridge's load-and-show.
constexpr ADFamilyClass CLASSES[] = {
    {'R', T::KSReward, S::RewardVideo, nullptr, "LoadRewardAd", "hasCachedFinished"},
    {'I', T::KSInterstitial, S::Interstitial, nullptr, "LoadInterAd", "hasCachedFinished"},
    {'U', T::KSFullScreen, S::FullScreenVideo, nullptr, "LoadFullScreen", "hasCachedFinished"},
};

// The show passes the position because the bridge operation behind it loads the ad as well. For
// the same reason the show's error text speaks of a load.
const ADBridgeSpec FAMILY{
    .javaClass = "com.zdq.kssdk.KSADBridge",
    .initTag = "[KSADMgr]",
    .debugCall = ADDebugCall::DebugBuildOnly,
    .showArgs = ADShowArgs::Position,
    .showAnswer = ADShowAnswer::True,
    .showError = "{name}ADLoad Error: ",
    .showErrorLevel = LogLevel::Message,
};

} // namespace

// KSReward, for example, gets a null load operation and LoadRewardAd as its show.
const ADBridgeSpec& KSSpec(EADSDKType code) { return ADFamilySpec<FAMILY, CLASSES, CALLBACKS>(code); }

} // namespace bagfire

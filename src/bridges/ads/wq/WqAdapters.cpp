/*
 * Describes a rewarded and a full-screen video adapter as tables instead of code. WqSpec takes an
 * SDK type and builds its description from the shared FAMILY fields, the matching CLASSES row and
 * the CALLBACKS entries. A row's kind letter links it to the callbacks whose letter string
 * contains it, so both classes here hear the whole list.
 */
#include "bridges/ads/wq/WqAdapters.h"

#include "bridges/BridgeBuild.h"

namespace bagfire {

namespace {

using namespace adtable;

// Kinds: R rewarded video, U full screen; both hear the same names.
constexpr ADFamilyCallback CALLBACKS[] = {
    {"RU", {.method = "OnADShow", .event = E::Show, .message = "ADVIDEO_SHOW"}},
    {"RU", {.method = "OnADClose", .event = E::Close, .message = "ADVIDEO_CLOSE"}},
    {"RU", {.method = "OnADComplete", .event = E::Complete, .message = "ADVideoComplete"}},
    {"RU", {.method = "OnADSkiped", .alsoRuns = "OnADComplete"}},
    {"RU", {.method = "OnADLoadFail", .event = E::LoadFail, .message = "ADVideoLoadFail",
            .flags = F::NEEDS_RELOAD_FLAG | F::NO_TRACE | F::LOG_TEXT_IN_DEBUG}},
    {"RU", {.method = "OnADLoadOk", .event = E::LoadOk, .message = "ADVIDEO_LOAD_SUCCESS", .flags = F::TRACE_AFTER}},
    {"RU", {.method = "OnADClicked"}},
};

// Each row's function changes only what differs from FAMILY: the reward row replaces PositionAnd2
// with PositionAnd2AndUser, while the full-screen row leaves the family's load arguments standing.
constexpr ADFamilyClass CLASSES[] = {
    {'R', T::WqReward, S::RewardVideo, "loadVideoAd", "showVideoAd", "hasVideoCachedFinished", nullptr,
     [](ADBridgeSpec& s) {
         s.loadArgs = ADLoadArgs::PositionAnd2AndUser;
         s.showLog = "Wq Reward ADShow:";
         s.builtInPosition = BridgeBuild::WQ_REWARD_POS_ID;
     }},
    {'U', T::WqFullscreen, S::FullScreenVideo, "loadFullScreenAd", "showFullScreenAd", "hasFullScreenCachedFinished",
     nullptr, [](ADBridgeSpec& s) {
         s.showLog = "Wq Full ADShow";
         s.builtInPosition = BridgeBuild::WQ_FULLSCREEN_POS_ID;
     }},
};

const ADBridgeSpec FAMILY{
    .javaClass = "com.morvalist.wqsdkbridge.WqSdkBridge",
    .missingClass = "{name} init sdk fail.",
    .initFailure = "{name} init sdk fail: ",
    .debugCall = ADDebugCall::DebugBuildOnly,
    .bindTitle = BridgeBuild::APP_TITLE,
    .loadArgs = ADLoadArgs::PositionAnd2,
    .loadLog = "{name} ADLoad:",
    .showRunsBaseStep = false,
    .builtInAppKey = BridgeBuild::WQ_APP_ID,
};

} // namespace

// The code has to be one that CLASSES lists; a new adapter class needs its row there first.
const ADBridgeSpec& WqSpec(EADSDKType code) { return ADFamilySpec<FAMILY, CLASSES, CALLBACKS>(code); }

} // namespace bagfire

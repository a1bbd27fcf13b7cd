/*
 * Describes the adapters of a network whose show call also loads the ad, mostly as tables. XMSpec
 * combines FAMILY, the CLASSES row of the given SDK type and the CALLBACKS entries that contain
 * the row's kind letter. The callback names differ by kind: a rewarded video completes through
 * OnAdReward, while banner, interstitial and full screen use OnAdComplete. Native reports its
 * failure through OnAdError where others use OnAdShowFail. Only the interstitial adds code of its
 * own, a log line ahead of the shared show.
 */
#include "bridges/ads/xm/XMAdapters.h"

#include "framework/config/ClientStaticConfig.h"

namespace bagfire {

namespace {

using namespace adtable;

// Kinds: B banner, I interstitial, V rewarded video, N native, P splash, U full screen.
// The family writes no trace lines. A show failure the bridge reports is a failure of the
// request that asked for the show, so it is raised as a failed load as well as logged.
constexpr ADFamilyCallback CALLBACKS[] = {
    {"BIVU", {.method = "OnAdLoadOk", .event = E::LoadOk, .message = "", .flags = F::NO_TRACE,
              .log = {.pattern = "{name}OnADLoadOk", .debugOnly = true}}},
    {"N", {.method = "OnAdLoadOk", .event = E::LoadOk, .message = "", .flags = F::NO_TRACE,
           .log = {.pattern = "{name}OnADLoadOk"}}},
    {"B", {.method = "OnAdLoadError", .event = E::LoadFail, .flags = F::NO_TRACE,
           .log = {.pattern = "{name}LoadFail:{text}", .level = LogLevel::Error}}},
    {"IVNPU", {.method = "OnAdLoadError", .event = E::LoadFail, .flags = F::NO_TRACE,
               .log = {.pattern = "{name}LoadFail:{text}"}}},
    {"BIVNPU", {.method = "OnAdShow", .event = E::Show, .message = "", .flags = F::NO_TRACE}},
    {"BIPU", {.method = "OnAdClicked", .event = E::Clicked, .message = "", .flags = F::NO_TRACE}},
    {"VN", {.method = "OnAdClick", .event = E::Clicked, .message = "", .flags = F::NO_TRACE}},
    {"BIVPU", {.method = "OnAdSkipped", .event = E::Skiped, .message = "", .flags = F::NO_TRACE}},
    {"BIU", {.method = "OnAdComplete", .event = E::Complete, .message = "", .flags = F::NO_TRACE}},
    {"V", {.method = "OnAdReward", .event = E::Complete, .message = "", .flags = F::NO_TRACE}},
    {"BIVPU", {.method = "OnAdClosed", .event = E::Close, .message = "ADVIDEO_CLOSE", .flags = F::NO_TRACE}},
    {"B", {.method = "OnAdShowFail", .event = E::LoadFail, .flags = F::NO_TRACE,
           .log = {.pattern = "{name}-XM Banner Show Fail{text}", .level = LogLevel::Error}}},
    {"IVU", {.method = "OnAdShowFail", .event = E::LoadFail, .flags = F::NO_TRACE,
             .log = {.pattern = "{name}-XM Reward Show Fail{text}", .level = LogLevel::Error}}},
    {"N", {.method = "OnAdError", .event = E::LoadFail, .flags = F::NO_TRACE,
           .log = {.pattern = "{name}-XM Reward Show Fail{text}", .level = LogLevel::Error}}},
};

// No load or cached operation: the show is the bridge's load-and-show.
constexpr ADFamilyClass CLASSES[] = {
    {'B', T::XMBanner, S::Banner, nullptr, "LoadBannerAd", nullptr},
    {'I', T::XMInter, S::Interstitial, nullptr, "LoadInter", nullptr, nullptr,
     [](ADBridgeSpec& s) { s.showArgs = ADShowArgs::PositionAndHorizontal; }},
    {'V', T::XMReward, S::RewardVideo, nullptr, "LoadReward", nullptr},
    {'N', T::XMNative, S::Native, nullptr, "LoadNativeAd", nullptr},
    {'P', T::XMSplash, S::Splash, nullptr, "LoadSplash", nullptr},
    {'U', T::XMFullScreen, S::FullScreenVideo, nullptr, "LoadFullScreen", nullptr, nullptr,
     [](ADBridgeSpec& s) { s.showArgs = ADShowArgs::PositionAndTrue; }},
};

// The fields the classes share. Position is the usual show argument; the interstitial and
// full-screen rows replace it with PositionAndHorizontal and PositionAndTrue. The rows name no
// cached operation to ask the bridge, so the cached test rests on a load having been requested.
const ADBridgeSpec FAMILY{
    .javaClass = "com.zdq.xiaomiad.XiaoMiADBridge",
    .initTag = "[XMADMgr]",
    .initFailure = "XMADMgr init error: ",
    .initFailureLevel = LogLevel::Error,
    .debugCall = ADDebugCall::Never,
    .bindMethod = "Init",
    .bindTitle = "",
    .showArgs = ADShowArgs::Position,
    .showAnswer = ADShowAnswer::True,
    .cachedTest = ADCachedTest::LoadRequested,
};

} // namespace

const ADBridgeSpec& XMSpec(EADSDKType code) { return ADFamilySpec<FAMILY, CLASSES, CALLBACKS>(code); }

// Adds only the log line; the answer is whatever the shared show returns.
bool XMInterstitialADMgr::ADShow() {
    // Logged before the show, so the orientation is on record even when the show then fails. The
    // switch is read anew at each call.
    platform::Log::MessageF("{} ADShow===============>{}", ObjectName(),
                            ClientStaticConfig::Instance().XMAdHorizontal ? "True" : "False");
    // The qualified name calls the shared show directly; an unqualified ADShow() would call this
    // override again without end.
    return BridgedADCore::ADShow();
}

} // namespace bagfire

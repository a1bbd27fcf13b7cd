/*
 * Describes the ADUnion bridge as data: one spec holds the values its three classes share, one
 * table holds each class's operations and differences, and one holds the callback names each kind
 * hears with the event they raise. ADUnionSpec hands all three to ADFamilySpec with a class code,
 * and the managers in the header are built on that function. The kind letter ties the tables
 * together, so a class row and its callback rows must carry the same letter.
 */
#include "bridges/ads/adunion/ADUnionAdapters.h"

#include "bridges/BridgeBuild.h"

namespace bagfire {

namespace {

using namespace adtable;

// Kinds: B banner, I interstitial, V rewarded video. A show failure the bridge reports is
// a failure of the request that asked for the show, so it is raised as a failed load.
constexpr ADFamilyCallback CALLBACKS[] = {
    {"B", {.method = "OnADShow", .event = E::Show, .message = "ADVIDEO_SHOW"}},
    {"B", {.method = "OnADClose"}},
    {"B", {.method = "OnADComplete", .event = E::Complete, .message = "ADVideoComplete", .flags = F::SET_COMPLETED}},
    {"B", {.method = "OnADLoadFail", .event = E::LoadFail, .message = "ADVideoLoadFail",
           .flags = F::NEEDS_RELOAD_FLAG | F::NO_TRACE | F::LOG_TEXT_IN_DEBUG}},
    {"B", {.method = "OnADLoadOk", .event = E::LoadOk, .message = "ADVIDEO_LOAD_SUCCESS", .flags = F::TRACE_AFTER}},
    {"B", {.method = "OnADClicked"}},

    {"I", {.method = "AdUnionInitResult", .flags = F::NO_TRACE, .log = {.pattern = "{text}", .level = LogLevel::Error}}},
    {"I", {.method = "AdInterstitialLoaded", .flags = F::TRACE_TEXT, .trace = "ADUnion FullADLoadOk:"}},
    {"I", {.method = "AdInterstitialShow", .event = E::Show, .message = "ADVIDEO_SHOW", .trace = "ADUnion FullADVideoShow"}},
    {"I", {.method = "AdInterstitialClick", .trace = "ADUnion FullADVideoClicked"}},
    {"I", {.method = "AdInterstitialClosed", .event = E::Close, .message = "ADVIDEO_CLOSE",
           .flags = F::CLEAR_COMPLETED_AFTER, .trace = "ADUnion FullADVideoClose"}},
    {"I", {.method = "AdInterstitialComplete", .event = E::Complete, .message = "ADVideoComplete",
           .flags = F::SET_COMPLETED, .trace = "ADUnion FullADVideoComplete"}},
    {"I", {.method = "AdInterstitialShowFail", .event = E::LoadFail, .flags = F::NO_TRACE}},
    {"I", {.method = "AdInterstitialLoadFailed", .event = E::LoadFail, .message = "ADVideoLoadFail",
           .flags = F::NEEDS_RELOAD_FLAG | F::NO_TRACE}},

    {"V", {.method = "AdUnionInitResult", .flags = F::NO_TRACE,
           .log = {.pattern = "{text}", .level = LogLevel::Error, .debugOnly = true}}},
    {"V", {.method = "AdUnionVideoAdLoaded", .flags = F::TRACE_TEXT, .trace = "ADUnion Reward LoadOk Msg:"}},
    {"V", {.method = "AdUnionVideoAdShow", .event = E::Show, .message = "ADVIDEO_SHOW", .trace = "ADUnion Reward VideoShow"}},
    {"V", {.method = "AdUnionVideoAdClick", .trace = "ADUnion Reward VideoClicked"}},
    {"V", {.method = "AdUnionVideoAdClosed", .event = E::Close, .message = "ADVIDEO_CLOSE",
           .flags = F::CLEAR_COMPLETED_AFTER, .trace = "ADUnion ADVideoClose"}},
    {"V", {.method = "AdUnionVideoAdComplete", .event = E::Complete, .message = "ADVideoComplete",
           .flags = F::SET_COMPLETED, .trace = "ADUnion Reward VideoComplete"}},
    {"V", {.method = "AdUnionVideoAdShowFail", .event = E::LoadFail, .flags = F::NO_TRACE}},
    {"V", {.method = "AdUnionVideoAdFailed", .event = E::LoadFail, .message = "ADVideoLoadFail",
           .flags = F::NEEDS_RELOAD_FLAG | F::NO_TRACE}},
};

/// The banner's texts name its object; it shows whatever the bridge has.
void Banner(ADBridgeSpec& s) {
    // The family's texts are written with {class}; the banner replaces them one by one with {name}
    // forms. A text added to FAMILY later would reach the banner in its {class} form unless it is
    // overridden here too.
    s.initFailure = "{name} init error: ";
    s.loadLog = "{name} loadAd";
    s.loadError = "{name}ADLoad Error: ";
    s.showLog = "Adunion adShowBanner";
    s.showError = "{name} ADShow Error:";
    // The family sets this to true. Left that way, a banner show would first test for a cached ad
    // and turn into a load when none is ready.
    s.showOnlyWhenCached = false;
    // Replaces the family's BridgeInHasCached, which the interstitial and the rewarded video keep.
    s.cachedTest = ADCachedTest::Bridge;
    s.cachedError = "{name}[HasCachedAll] error: ";
    // The position id differs per class, so each hook sets its own, while the app id is shared and
    // sits in FAMILY.
    s.builtInPosition = BridgeBuild::ADUNION_BANNER_POS_ID;
}

constexpr ADFamilyClass CLASSES[] = {
    {'I', T::ADUnionInter, S::FullScreenVideo, "adLoadInterstitialAd", "adShowInterstitialAd",
     "hasInterstitialCachedFinished", nullptr, [](ADBridgeSpec& s) {
         // Only the load and show texts change here; the interstitial's failure texts keep the
         // family's {class} form.
         s.loadLog = "{name} loadAd";
         // Replaces the family's show text, which the rewarded video keeps because its hook sets
         // nothing but a position id.
         s.showLog = "Adunion adShowInterstitialAd";
         s.builtInPosition = BridgeBuild::ADUNION_INTERSTITIAL_POS_ID;
     }},
    {'V', T::ADUnionVideo, S::RewardVideo, "adLoadVideoAd", "adShowVideoAd", "hasVideoAdCachedFinished", nullptr,
     [](ADBridgeSpec& s) { s.builtInPosition = BridgeBuild::ADUNION_VIDEO_POS_ID; }},
    {'B', T::ADUnionBanner, S::Banner, "adLoadBanner", "adShowBanner", "hasBannerCachedFinished", nullptr, &Banner},
};

// The interstitial's and the rewarded video's texts name their class.
const ADBridgeSpec FAMILY{
    .javaClass = "com.zdq.adunion.AdUnionBridge",
    .missingClass = "Can't find AdUnionBridge",
    .initFailure = "{class} init error: ",
    .initFailureLevel = LogLevel::Error,
    .needsActivity = false,
    .debugCall = ADDebugCall::Always,
    .loadLog = "{class} loadAd",
    .loadError = "{class} ADLoad Error: ",
    .showAnswer = ADShowAnswer::True,
    .showLog = "{name} loadAd",
    .showOnlyWhenCached = true,
    .showError = "{class} ADShow Error:",
    .cachedTest = ADCachedTest::BridgeInHasCached,
    .cachedError = "{class} HasCached Error:",
    .builtInAppKey = BridgeBuild::ADUNION_APP_ID,
};

} // namespace

// For example, ADUnionInter leads to row 'I', so the spec carries adLoadInterstitialAd,
// adShowInterstitialAd and the interstitial position id. The tables are template arguments with
// internal linkage, so this family has an instantiation of its own, apart from other files that
// also use the names FAMILY and CLASSES. The header passes this function's address as a template
// argument, so its signature must stay as it is.
const ADBridgeSpec& ADUnionSpec(EADSDKType code) { return ADFamilySpec<FAMILY, CLASSES, CALLBACKS>(code); }

} // namespace bagfire

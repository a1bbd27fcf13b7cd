/*
 * Describes the four MetaAd ad kinds as data and adds a close limit for the banner. MetaAdSpec
 * builds one class's spec from the family values, the class row and the callback rows with its
 * letter. The banner manager counts close callbacks in AfterCallback, and its ADShow reads that
 * count before it lets the family's show run.
 */
#include "bridges/ads/metaad/MetaAdAdapters.h"

#include "bridges/BridgeBuild.h"

namespace bagfire {

namespace {

using namespace adtable;

// Used both in the callback table and in AfterCallback. If the two names drifted apart, closes
// would no longer be counted and the banner would never stop showing.
constexpr const char* BANNER_CLOSED = "MetaAdBannerAdClosed";

// Kinds: V rewarded video, I interstitial, B banner, U full screen. Failures and skips
// write no trace; the load and initialisation answers only log.
constexpr ADFamilyCallback CALLBACKS[] = {
    {"V", {.method = "MetaAdVideoAdShow", .event = E::Show, .message = "ADVIDEO_SHOW", .trace = "MetaAd Reward VideoShow"}},
    {"I", {.method = "MetaAdInterAdShow", .event = E::Show, .message = "ADVIDEO_SHOW", .trace = "MetaAd inter VideoShow"}},
    {"B", {.method = "MetaAdBannerAdShow", .event = E::Show, .message = "ADVIDEO_SHOW", .trace = "MetaAd Banner VideoShow"}},
    {"U", {.method = "MetaAdFullAdShow", .event = E::Show, .message = "ADVIDEO_SHOW", .trace = "MetaAd Reward VideoShow"}},
    {"V", {.method = "MetaAdVideoAdClick", .trace = "MetaAd Reward VideoClicked"}},
    {"I", {.method = "MetaAdInterAdClick", .trace = "MetaAd Inter Clicked"}},
    {"B", {.method = "MetaAdBannerAdClick", .trace = "MetaAd Banner Clicked"}},
    {"U", {.method = "MetaAdFullAdClick", .trace = "MetaAd Reward VideoClicked"}},
    {"V", {.method = "MetaAdVideoAdClosed", .event = E::Close, .message = "ADVIDEO_CLOSE", .trace = "MetaAd ADVideoClose"}},
    {"I", {.method = "MetaAdInterAdClosed", .event = E::Close, .message = "ADVIDEO_CLOSE", .trace = "MetaAd InterAdClosed"}},
    {"B", {.method = BANNER_CLOSED, .event = E::Close, .message = "ADVIDEO_CLOSE", .trace = "MetaAd BannerAdClosed"}},
    {"U", {.method = "MetaAdFullAdClosed", .event = E::Close, .message = "ADVIDEO_CLOSE", .trace = "MetaAd FullAdClosed"}},
    {"V", {.method = "MetaAdVideoAdFailed", .event = E::LoadFail, .flags = F::NEEDS_RELOAD_FLAG | F::NO_TRACE}},
    {"I", {.method = "MetaAdInterAdShowFail", .event = E::LoadFail, .flags = F::NEEDS_RELOAD_FLAG | F::NO_TRACE}},
    {"B", {.method = "MetaAdBannerAdShowFail", .event = E::LoadFail, .flags = F::NEEDS_RELOAD_FLAG | F::NO_TRACE}},
    {"U", {.method = "MetaAdFullAdFailed", .event = E::LoadFail, .flags = F::NEEDS_RELOAD_FLAG | F::NO_TRACE}},
    {"VU", {.method = "MetaAdVideoAdComplete", .event = E::Complete, .message = "ADVideoComplete",
            .trace = "MetaAd Reward VideoComplete"}},
    {"V", {.method = "MetaAdVideoAdSkiped", .event = E::Skiped, .message = "ADVideoSkip", .flags = F::NO_TRACE}},
    {"U", {.method = "MetaAdFullAdSkip", .event = E::Skiped, .message = "ADVIDEO_SKIP", .flags = F::NO_TRACE}},
    {"V", {.method = "MetaAdVideoAdLoaded", .flags = F::TRACE_TEXT, .trace = "MetaAd Reward LoadOk Msg:"}},
    {"U", {.method = "MetaAdFullAdLoaded", .flags = F::TRACE_TEXT, .trace = "MetaAd Reward LoadOk Msg:"}},
    {"V", {.method = "MetaAdInitResult", .flags = F::NO_TRACE,
           .log = {.pattern = "{text}", .level = LogLevel::Error, .debugOnly = true}}},
    {"U", {.method = "MetaFullAdInitResult", .flags = F::NO_TRACE,
           .log = {.pattern = "{text}", .level = LogLevel::Error, .debugOnly = true}}},
};

// The rewarded video and the full screen match eight callback rows each, the interstitial and the
// banner four: show, click, close and failure. The full screen hears its completion under the
// rewarded video's name, through the row marked "VU", although its other callbacks have names of
// their own.
constexpr ADFamilyClass CLASSES[] = {
    {'I', T::MetaAdInter, S::Interstitial, "adLoadInterAd", "adShowInterAd", "hasInterAdCachedFinished", nullptr,
     [](ADBridgeSpec& s) { s.logName = "MetaAdInterADMgr"; }},
    {'V', T::MetaAdVideo, S::RewardVideo, "adLoadVideoAd", "adShowVideoAd", "hasVideoAdCachedFinished"},
    {'B', T::MetaAdBanner, S::Banner, "adLoadBannerAd", "adShowBannerAd", "hasBannerAdCachedFinished", nullptr,
     [](ADBridgeSpec& s) {
         // FAMILY sets loadLogFirst but not loadLog, so this text is an addition for the banner,
         // not a replacement.
         s.loadLog = "MetaAdBannerADMgr loadAd";
         s.showLog = "{name} Meta BannerAd show";
     }},
    // The full-screen class writes the rewarded video's texts.
    {'U', T::MetaAdFull, S::FullScreenVideo, "adLoadFullAd", "adShowFullAd", "hasFullAdCachedFinished", nullptr,
     [](ADBridgeSpec& s) {
         // This is also the class name of the rewarded video's manager, so a log line with this
         // name does not by itself tell which of the two kinds wrote it.
         s.logName = "MetaAdVideoADMgr";
         s.initLog = "MetaAdVideoADMgr Init";
         s.showLog = "{name} loadAd";
     }},
};

// One app key serves all four classes, so it sits here and not in the hooks. showOnlyWhenCached
// applies to the banner too, unlike in the ADUnion family, where the banner turns it off.
const ADBridgeSpec FAMILY{
    .javaClass = "com.zdq.metaad.MetaAdBridge",
    .missingClass = "Can't find MetaAdBridge",
    .initFailure = "{class} init error: ",
    .initFailureLevel = LogLevel::Error,
    .needsActivity = false,
    .debugCall = ADDebugCall::Always,
    .loadLogFirst = "{name} loadAd",
    .loadError = "{class} ADLoad Error: ",
    .showAnswer = ADShowAnswer::True,
    .showLog = "{name} showAd",
    .showOnlyWhenCached = true,
    .ownUserId = "user123",
    .showError = "{class} ADShow Error:",
    .cachedTest = ADCachedTest::BridgeInHasCached,
    .cachedError = "{class} HasCached Error:",
    .builtInAppKey = BridgeBuild::METAAD_APP_KEY,
};

} // namespace

// The header passes this function as a template argument to all four managers, the banner's
// included; its close limit lies outside the spec.
const ADBridgeSpec& MetaAdSpec(EADSDKType code) { return ADFamilySpec<FAMILY, CLASSES, CALLBACKS>(code); }

bool MetaAdBannerADMgr::ADShow() {
    // The comparison is strict: with closeCount at 4 the banner may still show, and at 5 it is
    // refused. The refusal comes before the family's show, so it neither asks the bridge nor
    // starts a load.
    if (closeCount > MAX_CLOSES) return false;
    // The qualified name calls the base version directly; an unqualified call would come back to
    // this override and recurse.
    return BridgedADCore::ADShow();
}

// Receives the table row that was handled and counts it only if it is the banner's close row. The
// string_view makes the comparison go by characters and not by pointer, so it does not depend on
// both sides sharing one literal.
void MetaAdBannerADMgr::AfterCallback(const ADCallbackSpec& row, const std::string&) {
    // Counted whether or not the registry heard the close.
    if (row.method == std::string_view(BANNER_CLOSED)) ++closeCount;
}

} // namespace bagfire

/*
 * Describes the four Huawei ad kinds as data, from which HuaweiSpec builds the spec of one class.
 * All four report a finished load, a failed load and a close; the rewarded video adds show, click
 * and completion, so it matches six callback rows and the others three. Every row switches tracing
 * off, and the load rows write their own log lines instead. The splash has a separate LoadFail row
 * because its log text uses a plain colon where the other three have a full-width one.
 */
#include "bridges/ads/huawei/HuaweiAdapters.h"

#include "bridges/BridgeBuild.h"

namespace bagfire {

namespace {

using namespace adtable;

// Kinds: B banner, I interstitial, R rewarded video, S splash. The family writes no trace
// lines; its load results have lines of their own.
constexpr ADFamilyCallback CALLBACKS[] = {
    {"BIRS", {.method = "LoadOk", .event = E::LoadOk, .message = "huaweiAD load ok", .flags = F::NO_TRACE,
              .log = {.pattern = "{name}load OK", .debugOnly = true, .beforeEvent = true}}},
    {"BIR", {.method = "LoadFail", .event = E::LoadFail, .message = "huaweiAD load Fail", .flags = F::NO_TRACE,
             .log = {.pattern = "{object}load Fail：{text}"}}},
    {"S", {.method = "LoadFail", .event = E::LoadFail, .message = "huaweiAD load Fail", .flags = F::NO_TRACE,
           .log = {.pattern = "{object}load Fail:{text}"}}},
    {"BIRS", {.method = "OnClose", .event = E::Close, .message = "huaweiADClose", .flags = F::NO_TRACE}},
    {"R", {.method = "OnShow", .event = E::Show, .message = "huaweiADShow", .flags = F::NO_TRACE}},
    {"R", {.method = "OnClick", .event = E::Clicked, .message = "huaweiADClick", .flags = F::NO_TRACE}},
    {"R", {.method = "OnComplete", .event = E::Complete, .message = "huaweiADComplete", .flags = F::NO_TRACE}},
};

// Each class has its own app key, so the hooks set it rather than FAMILY. A class added without
// such a hook would have no built-in key from this file.
constexpr ADFamilyClass CLASSES[] = {
    {'B', T::HuaWeiBanner, S::Banner, "loadBanner", "showBanner", "hasBannerCache", nullptr,
     [](ADBridgeSpec& s) { s.builtInAppKey = BridgeBuild::HUAWEI_BANNER_APP_KEY; }},
    {'I', T::HuaWeiInter, S::Interstitial, "loadInterAd", "showInter", "hasInterstitialCache", nullptr,
     [](ADBridgeSpec& s) { s.builtInAppKey = BridgeBuild::HUAWEI_INTERSTITIAL_APP_KEY; }},
    {'R', T::HuaWeiReward, S::RewardVideo, "loadRewardAd", "showReward", "hasVideoCache", nullptr,
     [](ADBridgeSpec& s) { s.builtInAppKey = BridgeBuild::HUAWEI_REWARD_APP_KEY; }},
    {'S', T::HuaWeiSplash, S::Splash, "loadSplashAd", "showSplash", "hasSplashCache", nullptr,
     [](ADBridgeSpec& s) { s.builtInAppKey = BridgeBuild::HUAWEI_SPLASH_APP_KEY; }},
};

const ADBridgeSpec FAMILY{
    .javaClass = "com.zdq.hwad.HuaweiADBridge",
    .missingClass = "Can't find HuaWeiBridge",
    .initFailure = "{name} init error: ",
    .initFailureLevel = LogLevel::Error,
    .needsActivity = false,
    .debugCall = ADDebugCall::DebugBuildOnly,
    .bindsFalse = true,
    .showAnswer = ADShowAnswer::True,
    .cachedTest = ADCachedTest::BridgeInHasCached,
};

} // namespace

// For example, HuaWeiSplash leads to row 'S' and so to loadSplashAd, showSplash and the splash app
// key.
const ADBridgeSpec& HuaweiSpec(EADSDKType code) { return ADFamilySpec<FAMILY, CLASSES, CALLBACKS>(code); }

} // namespace bagfire

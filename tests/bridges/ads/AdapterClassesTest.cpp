// Every bridged ad adapter class against a recording bridge, from one table: identity,
// the bind, the load and its retry allowance, the readiness tests, the show and its
// answer, the close, and what each callback raises on the registry.
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridges/BridgeBuild.h"
#include "bridges/BridgeTestWorld.h"
#include "bridges/ads/ADAdapterCatalog.h"
#include "bridges/ads/BridgedADManager.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/core/Reset.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

// Takes every row of one table through the same long sequence, against a bridge that records calls
// and answers as the fixture tells it. A row goes from the catalogue through bind, loads,
// readiness, show and close to its callbacks, and each stage builds on what the one before left
// behind, such as the retry counter, so the order of the stages matters. A reset separates the
// rows. Arguments are compared as text made by Describe, events as kind, code and message. A new
// adapter class needs a row here and a higher row count in the test.
constexpr const char* APP = "app-1";
constexpr const char* POS = "pos-1";
constexpr const char* USER = "u-1";
// Sent along with every callback. Where an expected event contains it, the adapter passes the
// bridge's text on; where it does not, the adapter puts in a text of its own or none.
constexpr const char* TEXT = "why-7";

/// A callback and the one event it raises ("Show:ADVIDEO_SHOW"), or "" for none.
struct Heard {
    // A bare pointer, so the text has to live as long as the table: a literal, or a string that
    // CSJFullScreenLike keeps.
    const char* method;
    // Written without the adapter code, so classes with different codes can share a list; the test
    // puts the code in after the first colon.
    const char* event;
};

// The expected behaviour of one adapter class. Rows are filled by position, so a field added or
// moved here shifts the meaning of the values in every row.
struct AdapterCase {
    // Serves three times: as the key in the catalogue, as the expected object name and as the
    // address for callbacks.
    const char* className;
    // The name the recording bridge is registered under. Classes of one network share it, so the
    // rows rely on the reset between them.
    const char* javaClass;
    // A plain number instead of an EADSDKType, so the table pins the values of the enum too.
    int code;
    EADStyle style;
    /// 'A' in every build, 'D' in debug builds only, 'N' never.
    char enableDebug;
    /// The bind call and its arguments after the activity.
    const char* bind;
    // Compared from the second argument on; the activity is an object and is checked by itself.
    const char* bindArgs;
    /// Null: loads never reach the bridge.
    const char* load;
    // Read only when load is not null; the rows without a load leave it empty.
    const char* loadArgs;
    // In the KS and XM rows this is an operation whose name begins with Load: there ADShow is the
    // call that reaches the bridge, and ADLoad never does.
    const char* show;
    // An empty string means no arguments at all, while two single quotes mean one argument that is
    // an empty text.
    const char* showArgs;
    /// The show answers the bridge's answer (else true once the call returned).
    bool showAnswersBridge;
    /// The show asks the cached test first and loads instead when nothing is ready.
    bool showWhenCached;
    /// Null: readiness is the adapter's own "a load was allowed".
    const char* cached;
    /// HasCachedAll answers the cached test (else the base's false).
    bool allIsCached;
    // Null: ADClose makes no bridge call.
    const char* close;
    std::vector<Heard> heard;
};

// Arguments as text: texts as they are ('' for empty), integers with '#', booleans as words.
std::string Describe(const JavaArgs& args, size_t from = 0) {
    std::string out;
    // Text "pos-1", integer 2 and text "u-1" become pos-1|#2|u-1. Starting from 1 leaves out the
    // activity at the head of a bind call.
    for (size_t i = from; i < args.size(); ++i) {
        // The separator depends on what has been written so far, not on the index. This works
        // because an empty text is written as two quotes; written as nothing, a leading one would
        // vanish without a trace.
        if (!out.empty()) out += "|";
        const JavaValue& v = args[i];
        // The mark keeps an integer 2 from comparing equal to the text "2".
        if (v.IsInt()) out += "#" + std::to_string(v.As<int>());
        else if (v.IsBool()) out += v.As<bool>() ? "true" : "false";
        else if (v.IsString()) out += v.As<std::string>().empty() ? "''" : v.As<std::string>();
        else out += v.TypeName();
    }
    return out;
}

// Callback lists the classes of a family share.
const std::vector<Heard> CSJ_BANNER_LIKE = {
    {"OnADShow", "Show:"}, {"OnADComplete", "Complete:"}, {"OnADClose", "Close:ADVIDEO_CLOSE"},
    {"OnADLoadFail", "LoadFail:why-7"}, {"OnADLoadOk", "LoadOk:ADVIDEO_LOAD_SUCCESS"}, {"OnADClicked", ""},
};
// Puts the stem in front of seven shared suffixes, so "TTFull" yields TTFullADVideoShow. A skipped
// ad is expected to raise the same completion event as one watched to the end, and the failure
// text is fixed, not the one the bridge sends.
std::vector<Heard> CSJFullScreenLike(const std::string& stem) {
    // A deque does not move its elements when it grows at the end, so the pointers handed out
    // earlier stay valid. In a growing vector, short strings would move and leave them dangling.
    static std::deque<std::string> names;  // keeps the method names alive for the table
    auto n = [&](const char* suffix) { return names.emplace_back(stem + suffix).c_str(); };
    return {{n("ADVideoShow"), "Show:ADVIDEO_SHOW"},        {n("ADVideoComplete"), "Complete:ADVideoComplete"},
            {n("ADVideoSkip"), "Complete:ADVideoComplete"}, {n("ADVideoClose"), "Close:ADVIDEO_CLOSE"},
            {n("ADLoadFail"), "LoadFail:ADVideoLoadFail"},   {n("ADLoadOk"), ""},
            {n("ADVideoClicked"), ""}};
}
// An event that ends in its colon has an empty message although the callback is sent with a text;
// in this list only the load failure passes that text on. OnADSkip is left to the rows, because
// the reward and interstitial classes treat it differently.
const std::vector<Heard> GDT_ALL = {
    {"OnADShow", "Show:"},        {"OnADComplete", "Complete:"},
    {"OnADClose", "Close:ADVIDEO_CLOSE"}, {"OnADLoadFail", "LoadFail:why-7"},
    {"OnADLoadOk", "LoadOk:ADVIDEO_LOAD_SUCCESS"}, {"OnADClicked", ""},
};
const std::vector<Heard> HUAWEI_ALL = {
    {"LoadOk", "LoadOk:huaweiAD load ok"}, {"LoadFail", "LoadFail:huaweiAD load Fail"}, {"OnClose", "Close:huaweiADClose"}};
// Listed so that the test proves their silence. The reward class raises events for these same
// three names and therefore brings its own entries.
const std::vector<Heard> HUAWEI_SILENT = {{"OnShow", ""}, {"OnClick", ""}, {"OnComplete", ""}};
// Clicks and skips raise events of their own here, unlike in the CSJ and GDT lists, where a click
// stays silent.
const std::vector<Heard> KS_ALL = {
    {"OnADLoadOk", "LoadOk:"}, {"OnADLoadFail", "LoadFail:why-7"}, {"OnADShow", "Show:"},
    {"OnADClicked", "Clicked:"}, {"OnADSkip", "Skiped:"}, {"OnADComplete", "Complete:"},
    {"OnADClose", "Close:ADVIDEO_CLOSE"},
};
// As with the CSJ full-screen classes, a skip is expected as a completion, and the load failure
// carries a fixed text.
const std::vector<Heard> WQ_ALL = {
    {"OnADShow", "Show:ADVIDEO_SHOW"}, {"OnADComplete", "Complete:ADVideoComplete"},
    {"OnADSkiped", "Complete:ADVideoComplete"}, {"OnADClose", "Close:ADVIDEO_CLOSE"},
    {"OnADLoadFail", "LoadFail:ADVideoLoadFail"}, {"OnADLoadOk", "LoadOk:ADVIDEO_LOAD_SUCCESS"}, {"OnADClicked", ""},
};
// A failed show is reported as a load failure, with the bridge's text, just like a load error.
const std::vector<Heard> XM_BANNER_LIKE = {
    {"OnAdLoadOk", "LoadOk:"},   {"OnAdLoadError", "LoadFail:why-7"}, {"OnAdShow", "Show:"},
    {"OnAdClicked", "Clicked:"}, {"OnAdSkipped", "Skiped:"},          {"OnAdComplete", "Complete:"},
    {"OnAdClosed", "Close:ADVIDEO_CLOSE"}, {"OnAdShowFail", "LoadFail:why-7"},
};

// Takes the first list by value and extends that copy, so the shared lists keep their contents.
std::vector<Heard> Join(std::vector<Heard> a, const std::vector<Heard>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

using namespace test::java;
constexpr const char* ADU = ADUNION;
constexpr const char* HW = HUAWEI;
constexpr const char* META = METAAD;
using S = EADStyle;

const std::vector<AdapterCase>& Cases() {
    // To read a row, take the first: code 401, debug switch in debug builds only, a bind with app
    // id and title, a load with position, integer 2 and user. Its show passes one empty text and
    // returns the bridge's answer without testing for an ad first; readiness comes from
    // hasCachedFinished, HasCachedAll follows that, and no close reaches the bridge. Being static,
    // the rows stay in place while a bridge refers to them.
    static const std::vector<AdapterCase> cases = {
        {"CSJRewardADMgr", CSJ, 401, S::RewardVideo, 'D', "bind", "app-1|Bagfire", "loadAd", "pos-1|#2|u-1", "showAd",
         "''", true, false, "hasCachedFinished", true, nullptr,
         {{"TTADVideoShow", "Show:ADVIDEO_SHOW"}, {"TTADVideoComplete", "Complete:ADVideoComplete"},
          {"TTADVideoClose", "Close:ADVIDEO_CLOSE"}, {"TTADLoadFail", "LoadFail:why-7"}, {"TTADLoadOk", ""},
          {"TTADClicked", ""}, {"TTADVideoSkip", ""}}},
        {"CSJFullscreenADMgr", CSJ, 402, S::FullScreenVideo, 'D', "bind", "app-1|Bagfire: Backpack Arena",
         "loadFullScreenAd", "pos-1|#2", "showFullScreenAd", "", true, false, "hasFullScreenCachedFinished", true,
         nullptr, CSJFullScreenLike("TTFull")},
        {"CSJBannerADMgr", CSJ, 403, S::Banner, 'D', "bind", "app-1|Bagfire: Backpack Arena", "loadBanner", "pos-1",
         "showBanner", "", false, false, "hasBannerCachedFinished", true, "closeBanner", CSJ_BANNER_LIKE},
        {"CSJInterstitialADMgr", CSJ, 404, S::Interstitial, 'D', "bind", "app-1|Bagfire: Backpack Arena",
         "loadInteraction", "pos-1", "showInteractionAd", "", true, false, "hasInteractionFinished", true, nullptr,
         {{"TTInterADVideoShow", "Show:"}, {"TTInterADVideoComplete", "Complete:ADVideoComplete"},
          {"OnADClose", "Close:ADVIDEO_CLOSE"}, {"TTInterADLoadFail", "LoadFail:ADVideoLoadFail"},
          {"OnADLoadOk", "LoadOk:ADVIDEO_LOAD_SUCCESS"}, {"TTInterADVideoClicked", ""}}},
        {"CSJNewInterstitialADMgr", CSJ, 405, S::Interstitial, 'D', "bind", "app-1|Bagfire: Backpack Arena",
         "loadNewInteraction", "pos-1|#2", "showNewInteractionAd", "", true, false, "hasNewInteractionCachedFinished",
         true, nullptr, CSJFullScreenLike("TTNewInter")},
        {"CSJNativeADMgr", CSJ, 406, S::Native, 'D', "bind", "app-1|Bagfire: Backpack Arena", "loadNativeAd", "pos-1",
         "ShowNativeAD", "", false, false, "hasNativeCached", true, nullptr, CSJ_BANNER_LIKE},

        {"ADUnionInterstitialADMgr", ADU, 501, S::FullScreenVideo, 'A', "bind", "app-1", "adLoadInterstitialAd",
         "pos-1", "adShowInterstitialAd", "", false, true, "hasInterstitialCachedFinished", false, nullptr,
         {{"AdUnionInitResult", ""}, {"AdInterstitialLoaded", ""}, {"AdInterstitialShow", "Show:ADVIDEO_SHOW"},
          {"AdInterstitialClick", ""}, {"AdInterstitialComplete", "Complete:ADVideoComplete"},
          {"AdInterstitialClosed", "Close:ADVIDEO_CLOSE"}, {"AdInterstitialShowFail", "LoadFail:why-7"},
          {"AdInterstitialLoadFailed", "LoadFail:ADVideoLoadFail"}}},
        {"ADUnionVideoADMgr", ADU, 502, S::RewardVideo, 'A', "bind", "app-1", "adLoadVideoAd", "pos-1", "adShowVideoAd",
         "", false, true, "hasVideoAdCachedFinished", false, nullptr,
         {{"AdUnionInitResult", ""}, {"AdUnionVideoAdLoaded", ""}, {"AdUnionVideoAdShow", "Show:ADVIDEO_SHOW"},
          {"AdUnionVideoAdClick", ""}, {"AdUnionVideoAdComplete", "Complete:ADVideoComplete"},
          {"AdUnionVideoAdClosed", "Close:ADVIDEO_CLOSE"}, {"AdUnionVideoAdShowFail", "LoadFail:why-7"},
          {"AdUnionVideoAdFailed", "LoadFail:ADVideoLoadFail"}}},
        {"ADUnionBannerADMgr", ADU, 503, S::Banner, 'A', "bind", "app-1", "adLoadBanner", "pos-1", "adShowBanner", "",
         false, false, "hasBannerCachedFinished", true, nullptr,
         {{"OnADShow", "Show:ADVIDEO_SHOW"}, {"OnADClose", ""}, {"OnADComplete", "Complete:ADVideoComplete"},
          {"OnADLoadFail", "LoadFail:ADVideoLoadFail"}, {"OnADLoadOk", "LoadOk:ADVIDEO_LOAD_SUCCESS"},
          {"OnADClicked", ""}}},

        {"GDTRewardADMgr", GDT, 701, S::RewardVideo, 'A', "bind", "app-1|TEST", "loadRewardAd", "pos-1|u-1",
         "showRewardAd", "", false, false, "hasCachedFinished", true, nullptr, Join(GDT_ALL, {{"OnADSkip", "Skiped:"}})},
        {"GDTInterADMgr", GDT, 702, S::Interstitial, 'A', "bind", "app-1|TEST", "loadInter", "pos-1", "showInter", "",
         false, false, "hasInterCachedFinished", true, nullptr, Join(GDT_ALL, {{"OnADSkip", ""}})},
        {"GDTBannerADMgr", GDT, 703, S::Banner, 'A', "bind", "app-1|TEST", "loadBanner", "pos-1", "showBanner", "",
         false, false, "hasBannerCachedFinished", true, "closeBanner", GDT_ALL},
        {"GDTFullScreenADMgr", GDT, 704, S::FullScreenVideo, 'A', "bind", "app-1|TEST", "loadInter", "pos-1",
         "showInter", "", false, false, "hasInterCachedFinished", true, nullptr, GDT_ALL},

        {"HuaweiBannerADMgr", HW, 1001, S::Banner, 'D', "bind", "app-1|false", "loadBanner", "pos-1", "showBanner", "",
         false, false, "hasBannerCache", false, nullptr, Join(HUAWEI_ALL, HUAWEI_SILENT)},
        {"HuaweiInterstitialADMgr", HW, 1002, S::Interstitial, 'D', "bind", "app-1|false", "loadInterAd", "pos-1",
         "showInter", "", false, false, "hasInterstitialCache", false, nullptr, Join(HUAWEI_ALL, HUAWEI_SILENT)},
        {"HuaweiRewardADMgr", HW, 1003, S::RewardVideo, 'D', "bind", "app-1|false", "loadRewardAd", "pos-1",
         "showReward", "", false, false, "hasVideoCache", false, nullptr,
         Join(HUAWEI_ALL, {{"OnShow", "Show:huaweiADShow"}, {"OnClick", "Clicked:huaweiADClick"},
                           {"OnComplete", "Complete:huaweiADComplete"}})},
        {"HuaweiSplashADMgr", HW, 1004, S::Splash, 'D', "bind", "app-1|false", "loadSplashAd", "pos-1", "showSplash",
         "", false, false, "hasSplashCache", false, nullptr, Join(HUAWEI_ALL, HUAWEI_SILENT)},

        {"KSRewardADMgr", KS, 901, S::RewardVideo, 'D', "bind", "app-1", nullptr, "", "LoadRewardAd", "pos-1", false,
         false, "hasCachedFinished", true, nullptr, KS_ALL},
        {"KSInterstitialADMgr", KS, 902, S::Interstitial, 'D', "bind", "app-1", nullptr, "", "LoadInterAd", "pos-1",
         false, false, "hasCachedFinished", true, nullptr, KS_ALL},
        {"KSFullScreenADMgr", KS, 903, S::FullScreenVideo, 'D', "bind", "app-1", nullptr, "", "LoadFullScreen", "pos-1",
         false, false, "hasCachedFinished", true, nullptr, KS_ALL},

        {"WqRewardADMgr", WQ, 201, S::RewardVideo, 'D', "bind", "app-1|Bagfire", "loadVideoAd", "pos-1|#2|u-1",
         "showVideoAd", "", true, false, "hasVideoCachedFinished", true, nullptr, WQ_ALL},
        {"WqFullscreenADMgr", WQ, 202, S::FullScreenVideo, 'D', "bind", "app-1|Bagfire", "loadFullScreenAd",
         "pos-1|#2", "showFullScreenAd", "", true, false, "hasFullScreenCachedFinished", true, nullptr, WQ_ALL},

        {"MetaAdInterstitialADMgr", META, 801, S::Interstitial, 'A', "bind", "app-1", "adLoadInterAd", "pos-1",
         "adShowInterAd", "", false, true, "hasInterAdCachedFinished", false, nullptr,
         {{"MetaAdInterAdShow", "Show:ADVIDEO_SHOW"}, {"MetaAdInterAdClick", ""},
          {"MetaAdInterAdClosed", "Close:ADVIDEO_CLOSE"}, {"MetaAdInterAdShowFail", "LoadFail:why-7"}}},
        {"MetaAdVideoADMgr", META, 802, S::RewardVideo, 'A', "bind", "app-1", "adLoadVideoAd", "pos-1", "adShowVideoAd",
         "", false, true, "hasVideoAdCachedFinished", false, nullptr,
         {{"MetaAdVideoAdShow", "Show:ADVIDEO_SHOW"}, {"MetaAdVideoAdClick", ""},
          {"MetaAdVideoAdComplete", "Complete:ADVideoComplete"}, {"MetaAdVideoAdSkiped", "Skiped:ADVideoSkip"},
          {"MetaAdVideoAdClosed", "Close:ADVIDEO_CLOSE"}, {"MetaAdVideoAdFailed", "LoadFail:why-7"},
          {"MetaAdVideoAdLoaded", ""}, {"MetaAdInitResult", ""}}},
        {"MetaAdBannerADMgr", META, 803, S::Banner, 'A', "bind", "app-1", "adLoadBannerAd", "pos-1", "adShowBannerAd",
         "", false, true, "hasBannerAdCachedFinished", false, nullptr,
         {{"MetaAdBannerAdShow", "Show:ADVIDEO_SHOW"}, {"MetaAdBannerAdClick", ""},
          {"MetaAdBannerAdClosed", "Close:ADVIDEO_CLOSE"}, {"MetaAdBannerAdShowFail", "LoadFail:why-7"}}},
        {"MetaAdFullscreenMgr", META, 804, S::FullScreenVideo, 'A', "bind", "app-1", "adLoadFullAd", "pos-1",
         "adShowFullAd", "", false, true, "hasFullAdCachedFinished", false, nullptr,
         {{"MetaAdFullAdShow", "Show:ADVIDEO_SHOW"}, {"MetaAdFullAdClick", ""},
          {"MetaAdVideoAdComplete", "Complete:ADVideoComplete"}, {"MetaAdFullAdSkip", "Skiped:ADVIDEO_SKIP"},
          {"MetaAdFullAdClosed", "Close:ADVIDEO_CLOSE"}, {"MetaAdFullAdFailed", "LoadFail:why-7"},
          {"MetaAdFullAdLoaded", ""}, {"MetaFullAdInitResult", ""}}},

        {"XMBannerADMgr", XM, 1101, S::Banner, 'N', "Init", "app-1|''", nullptr, "", "LoadBannerAd", "pos-1", false,
         false, nullptr, true, nullptr, XM_BANNER_LIKE},
        {"XMInterstitialADMgr", XM, 1102, S::Interstitial, 'N', "Init", "app-1|''", nullptr, "", "LoadInter",
         "pos-1|false", false, false, nullptr, true, nullptr, XM_BANNER_LIKE},
        {"XMVideoADMgr", XM, 1103, S::RewardVideo, 'N', "Init", "app-1|''", nullptr, "", "LoadReward", "pos-1", false,
         false, nullptr, true, nullptr,
         {{"OnAdLoadOk", "LoadOk:"}, {"OnAdLoadError", "LoadFail:why-7"}, {"OnAdShow", "Show:"},
          {"OnAdClick", "Clicked:"}, {"OnAdSkipped", "Skiped:"}, {"OnAdReward", "Complete:"},
          {"OnAdComplete", ""}, {"OnAdClosed", "Close:ADVIDEO_CLOSE"}, {"OnAdShowFail", "LoadFail:why-7"}}},
        {"XMNativeADMgr", XM, 1104, S::Native, 'N', "Init", "app-1|''", nullptr, "", "LoadNativeAd", "pos-1", false,
         false, nullptr, true, nullptr,
         {{"OnAdLoadOk", "LoadOk:"}, {"OnAdLoadError", "LoadFail:why-7"}, {"OnAdShow", "Show:"},
          {"OnAdClick", "Clicked:"}, {"OnAdError", "LoadFail:why-7"}, {"OnAdClosed", ""}, {"OnAdSkipped", ""},
          {"OnAdComplete", ""}}},
        {"XMSplashADMgr", XM, 1105, S::Splash, 'N', "Init", "app-1|''", nullptr, "", "LoadSplash", "pos-1", false,
         false, nullptr, true, nullptr,
         {{"OnAdLoadOk", ""}, {"OnAdLoadError", "LoadFail:why-7"}, {"OnAdShow", "Show:"}, {"OnAdClicked", "Clicked:"},
          {"OnAdSkipped", "Skiped:"}, {"OnAdComplete", ""}, {"OnAdClosed", "Close:ADVIDEO_CLOSE"}}},
        {"XMFullScreenADMgr", XM, 1106, S::FullScreenVideo, 'N', "Init", "app-1|''", nullptr, "", "LoadFullScreen",
         "pos-1|true", false, false, nullptr, true, nullptr, XM_BANNER_LIKE},
    };
    return cases;
}

class AdapterClasses : public test::BridgeWorld {
protected:
    /// A bridge that records every call; its cached test answers `cached`, its show `showAnswer`.
    std::shared_ptr<test::AnsweringBridge> Recording(const AdapterCase& c) {
        auto bridge = test::AnsweringBridge::Register(c.javaClass);
        // Captures the fixture and the row by reference, so a test can change cached or showAnswer
        // after the registration and the next call already sees the new value.
        bridge->answer = [this, &c](std::string_view method) {
            if (method == c.show) return JavaValue(showAnswer);
            if (c.cached && method == c.cached) return JavaValue(cached);
            // Every other operation is recorded all the same and gets an empty value back.
            return JavaValue();
        };
        return bridge;
    }
    // The answer to the row's cached test. The XM rows have no such test, so this does not reach
    // them.
    bool cached = false;
    // Stays false throughout the test, which is what tells the two kinds of show apart.
    bool showAnswer = false;
};

TEST_F(AdapterClasses, EachClassLoadsShowsAndAnswersAsItsNetworkSays) {
    // A fixed number, so a row that is lost by accident fails the test instead of quietly
    // shrinking it.
    ASSERT_EQ(Cases().size(), 32u) << "every bridged adapter class has its row";
    for (const AdapterCase& c : Cases()) {
        SCOPED_TRACE(c.className);
        ResetAll();
        // GoogleTest calls SetUp once per test, not once per row, so after the reset the world has
        // to be built again by hand.
        BridgeWorld::SetUp();
        BridgeBuild::SetDebug(false);
        // The previous row leaves cached changed, so both answers go back to false.
        cached = false;
        showAnswer = false;
        auto bridge = Recording(c);
        StartRegistry();

        const ADAdapterEntry* entry = ADAdapterCatalog::Find(c.className);
        // A failed ASSERT ends the whole test, so the rows after it are not tried; a failed EXPECT
        // lets them go on.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(static_cast<int>(entry->code), c.code);
        IADManager* adapter = entry->instance();
        // Object name, retry counter and HasCachedAll are read through the core class that the
        // bridged adapters share; the check below comes before the first use of the pointer.
        auto* core = dynamic_cast<BridgedADCore*>(adapter);
        ASSERT_NE(core, nullptr);
        EXPECT_EQ(core->ObjectName(), c.className);
        EXPECT_EQ(static_cast<int>(adapter->SDKType()), c.code);
        EXPECT_EQ(adapter->ADStyle(), c.style);

        // Initialisation: the configured app id reaches the bind; the debug switch as the network wants it.
        adapter->SetAPPKEY(APP);
        adapter->SetPOSID(POS);
        adapter->InitSDK();
        ASSERT_EQ(bridge->CallCount(c.bind), 1);
        const JavaArgs bind = *bridge->LastArgs(c.bind);
        EXPECT_EQ(bind[0].As<AndroidJavaObject>(), AndroidBridge::CurrentActivity());
        EXPECT_EQ(Describe(bind, 1), c.bindArgs);
        EXPECT_EQ(bridge->CallCount("enableDebug"), c.enableDebug == 'A' ? 1 : 0) << "release build";
        BridgeBuild::SetDebug(true);
        adapter->InitSDK();
        // Counts from the start of the row: 'A' has one from the release build and one from this
        // call, 'D' only this one, 'N' none.
        EXPECT_EQ(bridge->CallCount("enableDebug"), (c.enableDebug == 'A' ? 2 : 0) + (c.enableDebug == 'D' ? 1 : 0))
            << "debug build";
        BridgeBuild::SetDebug(false);
        // Initialised once more as a release build, so the remaining stages do not run on a debug
        // set-up.
        adapter->InitSDK();

        // Not ready before any load (the bridge has nothing either).
        EXPECT_FALSE(adapter->HasCached());
        // Removes the calls made by initialisation and the readiness question. Rows without a load
        // are later expected to have no recorded call at all, so nothing older may remain.
        bridge->ClearCalls();

        // Loads: an uncounted load refills the allowance; four counted ones more, then nothing reaches the bridge.
        adapter->ADLoad(USER, false);
        if (c.load) {
            ASSERT_TRUE(bridge->LastArgs(c.load));
            EXPECT_EQ(Describe(*bridge->LastArgs(c.load)), c.loadArgs);
        }
        for (int i = 0; i < 4; ++i) adapter->ADLoad(ADMgr::DEFAULT_USER, true);
        // The uncounted load set 5, and four counted ones leave 1. This holds for rows without a
        // bridge load as well, so the counter is checked outside the conditions.
        EXPECT_EQ(core->RetryCounter(), 1);
        adapter->ADLoad(ADMgr::DEFAULT_USER, true);
        EXPECT_EQ(core->RetryCounter(), 0);
        if (c.load) {
            // One uncounted and four counted loads went out; the last one took the counter from 1
            // to 0 and was held back.
            EXPECT_EQ(bridge->CallCount(c.load), 5);
        }
        adapter->ADLoad(USER, false);
        EXPECT_EQ(core->RetryCounter(), 5);
        const int loads = c.load ? bridge->CallCount(c.load) : 0;
        if (c.load) {
            EXPECT_EQ(loads, 6);
        } else {
            EXPECT_TRUE(bridge->Calls().empty()) << "this network's loads never reach the bridge";
        }

        // Readiness: the bridge's cached test, or the adapter's own flag once a load was allowed.
        cached = true;
        EXPECT_TRUE(adapter->HasCached());
        // For rows that say false here, HasCachedAll keeps answering false although the bridge has
        // just reported an ad.
        EXPECT_EQ(core->HasCachedAll(), c.allIsCached);
        // Only a readiness that comes from the bridge can be taken back by its answer. The XM rows
        // go by their own flag, which the loads above have set.
        if (c.cached) {
            cached = false;
            EXPECT_FALSE(adapter->HasCached());
            cached = true;
        }

        // Show: the table's operation and arguments; the bridge's answer or true.
        bridge->ClearCalls();
        // showAnswer is false, so a class that passes on the bridge's answer returns false, and
        // one that only needs the call to return gives true.
        EXPECT_EQ(adapter->ADShow(), !c.showAnswersBridge);
        ASSERT_EQ(bridge->CallCount(c.show), 1);
        EXPECT_EQ(Describe(*bridge->LastArgs(c.show)), c.showArgs);
        if (c.showWhenCached) {
            cached = false;
            // Five counted loads take the counter from 5 to 0. Without that, the refill that
            // ADShow causes could not be seen below.
            for (int i = 0; i < 5; ++i) adapter->ADLoad(ADMgr::DEFAULT_USER, true);
            bridge->ClearCalls();
            EXPECT_FALSE(adapter->ADShow());
            EXPECT_EQ(bridge->CallCount(c.show), 0) << "nothing ready: no show";
            // Every row with showWhenCached names a load, so c.load is not null here.
            EXPECT_EQ(bridge->CallCount(c.load), 1) << "nothing ready: a load instead";
            EXPECT_EQ(core->RetryCounter(), 5) << "with a refilled allowance";
        }

        // Close: only banners with a close operation reach the bridge.
        bridge->ClearCalls();
        adapter->ADClose();
        // Counts all calls, not those of one name, so a class without a close operation is shown
        // to send nothing whatever.
        EXPECT_EQ(bridge->Calls().size(), c.close ? 1u : 0u);

        // Callbacks, each on its own, by the Java side's name on the adapter's object.
        for (const Heard& h : c.heard) {
            SCOPED_TRACE(h.method);
            // Emptied for each callback; the whole list is compared below, so an additional event
            // fails just as an absent one does.
            events.events.clear();
            AndroidBridge::SendCallback(c.className, h.method, TEXT);
            Engine::Step();
            std::vector<std::string> expected;
            // An empty text means that the list has to stay empty too.
            if (*h.event) {
                std::string e = h.event;
                // With code 401, "LoadFail:why-7" becomes "LoadFail:401:why-7". find stops at the
                // first colon, so a colon inside the message would be left alone.
                expected.push_back(e.insert(e.find(':') + 1, std::to_string(c.code) + ":"));
            }
            EXPECT_EQ(events.events, expected);
        }
    }
}

} // namespace

// What sets each ad network's adapters apart: their log lines, their completion rules,
// what their banners tell the menus, their built-in ids, and the rules of one network only
// (GDT's object name and shared operations, KS's load-and-show, MetaAd's banner closes,
// Xiaomi's landscape switch and readiness).
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridges/BridgeBuild.h"
#include "bridges/BridgeTestWorld.h"
#include "bridges/ads/ADAdapterCatalog.h"
#include "bridges/ads/AdMgrHelper.h"
#include "bridges/ads/BridgedADManager.h"
#include "bridges/ads/gdt/GDTAdapters.h"
#include "bridges/ads/metaad/MetaAdAdapters.h"
#include "bridges/ads/xm/XMAdapters.h"
#include "framework/config/GameSettings.h"
#include "framework/events/ClientMsgListener.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

// className has to name a bridged class of the catalogue, since the result of the cast is
// dereferenced at once.
BridgedADCore& Adapter(const char* className) {
    return *dynamic_cast<BridgedADCore*>(ADAdapterCatalog::Find(className)->instance());
}

// Registered takes an adapter through the registry as the game does, while Send plays the bridge's
// part. Tests that loop over cases call ResetAll and a set-up themselves, because the framework
// runs SetUp only once per test.
class AdapterFamilies : public test::AdNetworksWorld {
protected:
    /// Registers one adapter class through the configuration and lets its first load answer.
    BridgedADCore& Registered(const std::string& className, const std::string& settings = R"({"SetPOSID": "p"})") {
        // A registry that is already running is kept, so a test may start it earlier and still use
        // this helper.
        if (!registry) StartRegistry();
        // With the default settings, CSJRewardADMgr gives {"CSJRewardADMgr": {"SetPOSID": "p"}}.
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a reference.
        EXPECT_TRUE(registry->InitSDK("{\"" + className + "\": " + settings + "}"));
        Seconds(0.3);
        return Adapter(className.c_str());
    }
    // The object name is the callback's address. The frame stepped afterwards lets it be handled
    // before Send returns, so callers can check its effects on the next line.
    static void Send(const std::string& object, const char* method, const char* text = "") {
        AndroidBridge::SendCallback(object, method, text);
        Engine::Step();
    }
};

TEST_F(AdapterFamilies, EachNetworkWritesItsOwnLogLines) {
    // Actions: C a callback (with `arg` as the bridge's text), L an uncounted load, S a show
    // with an ad cached, N a plain initialisation, I an initialisation whose bind throws
    // "boom", M an initialisation without the bridge class.
    struct Case {
        const char* className;
        const char* javaClass;
        char action;
        // For action C this is the name of the callback method, and the text sent with it is "e1"
        // in every such case. The other actions leave it null.
        const char* arg;
        bool debug;
        LogLevel level;
        const char* line;
        // False turns the row round: the line must then be absent at that level. Such rows pair
        // with one where another debug setting or another class does write the line.
        bool written = true;
    };
                                    using namespace test::java;
    constexpr const char* ADU = ADUNION;
    constexpr const char* HW = HUAWEI;
    constexpr const char* META = METAAD;
    constexpr LogLevel MSG = LogLevel::Message, WARN = LogLevel::Warning, ERR = LogLevel::Error;
    // The texts are matched exactly as the adapters write them, so their oddities belong to the
    // expectation. "Show Faile1" is "Show Fail" followed directly by the bridge's "e1", the Huawei
    // reward line has a full-width colon where the splash line has a plain one, and
    // MetaAdFullscreenMgr logs its initialisation under the name MetaAdVideoADMgr.
    const Case cases[] = {
        {"CSJNativeADMgr", CSJ, 'C', "OnADLoadFail", false, ERR, "CSJ Express Load Faill :e1"},
        {"CSJBannerADMgr", CSJ, 'C', "OnADLoadFail", true, MSG, "e1"},
        {"CSJBannerADMgr", CSJ, 'C', "OnADLoadFail", false, MSG, "e1", false},
        {"CSJInterstitialADMgr", CSJ, 'C', "TTInterADVideoShow", true, MSG, "from android/ios, TTInteractionShowed"},
        {"CSJInterstitialADMgr", CSJ, 'C', "TTInterADVideoClicked", true, MSG, "from android/ios, TTFullADVideoClicked"},
        {"CSJFullscreenADMgr", CSJ, 'C', "TTFullADVideoSkip", true, MSG, "from android/ios, TTFullADVideoSkip"},
        {"CSJFullscreenADMgr", CSJ, 'S', nullptr, false, MSG, "True"},
        {"CSJBannerADMgr", CSJ, 'M', nullptr, false, ERR, "[TTADMgr] init sdk fail."},
        {"CSJBannerADMgr", CSJ, 'I', nullptr, false, WARN, "[TTADMgr] init sdk fail: boom"},

        {"ADUnionInterstitialADMgr", ADU, 'C', "AdUnionInitResult", false, ERR, "e1"},
        {"ADUnionVideoADMgr", ADU, 'C', "AdUnionInitResult", false, ERR, "e1", false},
        {"ADUnionVideoADMgr", ADU, 'C', "AdUnionInitResult", true, ERR, "e1"},
        {"ADUnionInterstitialADMgr", ADU, 'C', "AdInterstitialLoaded", true, MSG, "from android/ios, ADUnion FullADLoadOk:e1"},
        {"ADUnionBannerADMgr", ADU, 'C', "OnADLoadFail", true, MSG, "e1"},
        {"ADUnionVideoADMgr", ADU, 'L', nullptr, false, MSG, "ADUnionVideoADMgr loadAd"},
        {"ADUnionBannerADMgr", ADU, 'S', nullptr, false, MSG, "Adunion adShowBanner"},
        {"ADUnionInterstitialADMgr", ADU, 'S', nullptr, false, MSG, "Adunion adShowInterstitialAd"},
        {"ADUnionBannerADMgr", ADU, 'M', nullptr, false, ERR, "Can't find AdUnionBridge"},
        {"ADUnionVideoADMgr", ADU, 'I', nullptr, false, ERR, "ADUnionVideoADMgr init error: boom"},

        {"GDTRewardADMgr", GDT, 'C', "OnADLoadFail", true, MSG, "from android/ios, e1"},
        {"GDTBannerADMgr", GDT, 'M', nullptr, false, ERR, "Can't find GDTADBridge"},
        {"GDTBannerADMgr", GDT, 'I', nullptr, false, ERR, "GDTBannerADMgr init error: boom"},

        {"HuaweiRewardADMgr", HW, 'C', "LoadFail", false, MSG, "HuaweiRewardADMgr (HuaweiRewardADMgr)load Fail：e1"},
        {"HuaweiSplashADMgr", HW, 'C', "LoadFail", false, MSG, "HuaweiSplashADMgr (HuaweiSplashADMgr)load Fail:e1"},
        {"HuaweiBannerADMgr", HW, 'C', "LoadOk", true, MSG, "HuaweiBannerADMgrload OK"},
        {"HuaweiInterstitialADMgr", HW, 'M', nullptr, false, ERR, "Can't find HuaWeiBridge"},

        {"KSRewardADMgr", KS, 'C', "OnADLoadFail", true, MSG, "KSRewardADMgrLoadFail:e1"},
        {"KSRewardADMgr", KS, 'C', "OnADLoadOk", true, MSG, "KSRewardADMgrOnADLoadOk"},
        {"KSInterstitialADMgr", KS, 'M', nullptr, false, ERR, "[KSADMgr] init sdk fail."},
        {"KSInterstitialADMgr", KS, 'I', nullptr, false, WARN, "[KSADMgr] init sdk fail: boom"},

        {"WqRewardADMgr", WQ, 'L', nullptr, false, MSG, "WqRewardADMgr ADLoad:"},
        {"WqRewardADMgr", WQ, 'S', nullptr, false, MSG, "Wq Reward ADShow:"},
        {"WqFullscreenADMgr", WQ, 'S', nullptr, false, MSG, "Wq Full ADShow"},
        {"WqFullscreenADMgr", WQ, 'C', "OnADLoadFail", true, MSG, "e1"},
        {"WqRewardADMgr", WQ, 'M', nullptr, false, ERR, "WqRewardADMgr init sdk fail."},
        {"WqRewardADMgr", WQ, 'I', nullptr, false, WARN, "WqRewardADMgr init sdk fail: boom"},

        {"MetaAdFullscreenMgr", META, 'N', nullptr, false, MSG, "MetaAdVideoADMgr Init"},
        {"MetaAdFullscreenMgr", META, 'I', nullptr, false, ERR, "MetaAdVideoADMgr init error: boom"},
        {"MetaAdInterstitialADMgr", META, 'I', nullptr, false, ERR, "MetaAdInterADMgr init error: boom"},
        {"MetaAdBannerADMgr", META, 'S', nullptr, false, MSG, "MetaAdBannerADMgr Meta BannerAd show"},
        {"MetaAdFullscreenMgr", META, 'S', nullptr, false, MSG, "MetaAdFullscreenMgr loadAd"},
        {"MetaAdVideoADMgr", META, 'S', nullptr, false, MSG, "MetaAdVideoADMgr showAd"},
        {"MetaAdVideoADMgr", META, 'C', "MetaAdVideoAdLoaded", true, MSG, "from android/ios, MetaAd Reward LoadOk Msg:e1"},
        {"MetaAdVideoADMgr", META, 'M', nullptr, false, ERR, "Can't find MetaAdBridge"},

        {"XMBannerADMgr", XM, 'C', "OnAdLoadError", false, ERR, "XMBannerADMgrLoadFail:e1"},
        {"XMVideoADMgr", XM, 'C', "OnAdLoadError", false, MSG, "XMVideoADMgrLoadFail:e1"},
        {"XMNativeADMgr", XM, 'C', "OnAdLoadOk", false, MSG, "XMNativeADMgrOnADLoadOk"},
        {"XMBannerADMgr", XM, 'C', "OnAdLoadOk", false, MSG, "XMBannerADMgrOnADLoadOk", false},
        {"XMBannerADMgr", XM, 'C', "OnAdShowFail", false, ERR, "XMBannerADMgr-XM Banner Show Faile1"},
        {"XMNativeADMgr", XM, 'C', "OnAdError", false, ERR, "XMNativeADMgr-XM Reward Show Faile1"},
        {"XMInterstitialADMgr", XM, 'S', nullptr, false, MSG, "XMInterstitialADMgr ADShow===============>False"},
        {"XMVideoADMgr", XM, 'M', nullptr, false, ERR, "[XMADMgr] init sdk fail."},
        {"XMVideoADMgr", XM, 'I', nullptr, false, ERR, "XMADMgr init error: boom"},
    };
    for (const Case& c : cases) {
        // The null check is needed because only C rows carry an arg, and a null pointer must not
        // be appended to a string.
        SCOPED_TRACE(std::string(c.className) + " " + c.action + " " + (c.arg ? c.arg : "") + (c.debug ? " debug" : ""));
        ResetAll();
        // Calls the base world's set-up by name instead of this fixture's own; the one bridge
        // class a case needs is registered by hand below. No registry is started either, so each
        // line comes from driving the adapter directly.
        BridgeWorld::SetUp();
        // Follows the reset and the set-up so that neither can undo it, and precedes the adapter's
        // first use.
        BridgeBuild::SetDebug(c.debug);
        if (c.action == 'M') AndroidBridge::UnregisterClass(c.javaClass);
        else {
            auto bridge = test::AnsweringBridge::Register(c.javaClass);
            // Every bridge call answers true, including the question whether an ad is cached, so
            // action S can show without loading first.
            bridge->answer = [](std::string_view) { return JavaValue(true); };
            if (c.action == 'I')
                for (const char* bind : {"bind", "Init"}) bridge->ThrowOn(bind, "boom");
        }
        BridgedADCore& adapter = Adapter(c.className);
        adapter.SetAPPKEY("k");
        adapter.SetPOSID("p");
        // Capture starts after the two setters, so only lines from the initialisation onwards can
        // satisfy a row.
        LogCapture log;
        adapter.InitSDK();
        if (c.action == 'L') adapter.ADLoad("1", false);
        if (c.action == 'S') adapter.ADShow();
        if (c.action == 'C') Send(c.className, c.arg, "e1");
        // Comparing with the flag covers both kinds of row. The level has to match too: the right
        // text written at another level does not count.
        EXPECT_EQ(log.Contains(c.level, c.line), c.written);
    }
}

TEST_F(AdapterFamilies, CompletionRulesDifferByNetwork) {
    // Two completions, then a show, then a close: how many completions are reported and
    // what the completed flag says after each step.
    struct Case {
        const char* className;
        const char* complete;
        const char* close;
        // Number of Complete events that reach the listeners for the two callbacks sent. A network
        // that reports once per show gives 1, the others 2.
        int completions;
        // Expected completed flag after each step. The last value is compared only where the flag
        // is still up after the show.
        bool afterCompletions, afterShow, afterClose;
    };
    // Read CSJRewardADMgr as: two callbacks give one event and raise the flag, the show leaves it
    // up, the close clears it. For CSJBannerADMgr both callbacks are reported, and the show
    // already clears the flag.
    const Case cases[] = {
        {"CSJRewardADMgr", "TTADVideoComplete", "TTADVideoClose", 1, true, true, false},   // once per show
        {"CSJFullscreenADMgr", "TTFullADVideoComplete", "TTFullADVideoClose", 2, true, true, false},
        {"CSJBannerADMgr", "OnADComplete", "OnADClose", 2, true, false, false},  // only a show clears it
        {"ADUnionVideoADMgr", "AdUnionVideoAdComplete", "AdUnionVideoAdClosed", 2, true, false, false},
        {"GDTRewardADMgr", "OnADComplete", "OnADClose", 2, false, false, false},  // no completion state
        {"XMVideoADMgr", "OnAdReward", "OnAdClosed", 2, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        ResetAll();
        SetUp();
        BridgedADCore& adapter = Registered(c.className);
        // Events carry the adapter's numeric type, so GDTRewardADMgr is looked up as
        // "Complete:701".
        const std::string code = std::to_string(static_cast<int>(adapter.SDKType()));
        Send(c.className, c.complete);
        Send(c.className, c.complete);
        EXPECT_EQ(events.Count("Complete:" + code), c.completions);
        EXPECT_EQ(adapter.IsCompleted(), c.afterCompletions);
        // The show's answer is not checked here; only what it does to the flag matters.
        adapter.ADShow();
        EXPECT_EQ(adapter.IsCompleted(), c.afterShow);
        Send(c.className, c.close);
        // Once the show has cleared the flag, a close has nothing left to clear, so the check
        // would prove nothing about it.
        if (c.afterShow) {
            EXPECT_EQ(adapter.IsCompleted(), c.afterClose);
        }
    }
}

TEST_F(AdapterFamilies, BannersTellTheMenusWhenTheyShowAndClose) {
    struct Case {
        const char* className;
        const char* javaClass;
        // The exact sequence of BannerChange values: true when the banner shows, false when it
        // closes. A network that stays silent on one side has a single entry.
        std::vector<bool> messages;
    };
    const Case cases[] = {
        {"CSJBannerADMgr", test::java::CSJ, {true, false}},
        {"GDTBannerADMgr", test::java::GDT, {true, false}},
        {"MetaAdBannerADMgr", test::java::METAAD, {true, false}},
        {"XMBannerADMgr", test::java::XM, {true, false}},
        {"ADUnionBannerADMgr", test::java::ADUNION, {true}},  // its close raises nothing
        {"HuaweiBannerADMgr", test::java::HUAWEI, {false}},    // its show raises nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        ResetAll();
        SetUp();
        std::vector<bool> banner;
        // Subscribed after the reset, which would otherwise come between listener and adapter, and
        // before the show. The cast accepts exactly a bool and throws for any other payload type.
        Subscription listen = ClientMsgListener::Listen(
            ClientListenerType::BannerChange,
            EventCallBack<std::any>::Unowned([&](std::any arg) { banner.push_back(std::any_cast<bool>(arg)); }));
        BridgedADCore& adapter = Registered(c.className);
        ASSERT_TRUE(adapter.ADShow());
        Seconds(0.5);
        // Makes sure the banner is really up before it is closed. Without this, a missing message
        // could simply mean that nothing had been shown.
        ASSERT_TRUE(Network(c.javaClass).IsShowing("banner"));
        Network(c.javaClass).PressClose("banner");
        Seconds(0.2);
        // Compares order and number as well as values, so a repeated message fails the case just
        // as a missing one does.
        EXPECT_EQ(banner, c.messages);
    }
}

TEST_F(AdapterFamilies, BuiltInIdsComeFromTheSettingsUntilTheConfigurationReplacesThem) {
    struct Case {
        const char* className;
        const char* appKeySetting;
        // Null where the network has no built-in position id; the adapter's position is then
        // expected to be empty until the configuration sets it.
        const char* positionSetting;
    };
    const Case cases[] = {
        {"ADUnionBannerADMgr", BridgeBuild::ADUNION_APP_ID, BridgeBuild::ADUNION_BANNER_POS_ID},
        {"ADUnionInterstitialADMgr", BridgeBuild::ADUNION_APP_ID, BridgeBuild::ADUNION_INTERSTITIAL_POS_ID},
        {"ADUnionVideoADMgr", BridgeBuild::ADUNION_APP_ID, BridgeBuild::ADUNION_VIDEO_POS_ID},
        {"HuaweiBannerADMgr", BridgeBuild::HUAWEI_BANNER_APP_KEY, nullptr},
        {"HuaweiInterstitialADMgr", BridgeBuild::HUAWEI_INTERSTITIAL_APP_KEY, nullptr},
        {"HuaweiRewardADMgr", BridgeBuild::HUAWEI_REWARD_APP_KEY, nullptr},
        {"HuaweiSplashADMgr", BridgeBuild::HUAWEI_SPLASH_APP_KEY, nullptr},
        {"WqRewardADMgr", BridgeBuild::WQ_APP_ID, BridgeBuild::WQ_REWARD_POS_ID},
        {"WqFullscreenADMgr", BridgeBuild::WQ_APP_ID, BridgeBuild::WQ_FULLSCREEN_POS_ID},
        {"MetaAdVideoADMgr", BridgeBuild::METAAD_APP_KEY, nullptr},
        {"MetaAdBannerADMgr", BridgeBuild::METAAD_APP_KEY, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        // Both passes start from a full reset, so the values of the configured pass cannot come
        // from the built-in one or the other way round.
        for (bool configured : {false, true}) {
            ResetAll();
            SetUp();
            GameSettings settings;
            settings.SdkKeys[c.appKeySetting] = "built-in-key";
            if (c.positionSetting) settings.SdkKeys[c.positionSetting] = "built-in-pos";
            // The settings have to be in place before Registered brings the adapter up, and after
            // SetUp so that the set-up cannot replace them.
            GameSettings::Set(settings);
            // Opened before the adapter is registered, so that its initialisation and first load
            // are covered by the check that the key stays out of the log.
            LogCapture log;
            // The empty object registers the class without calling a setter, which leaves the
            // built-in values standing.
            BridgedADCore& adapter = Registered(c.className, configured ? R"({"SetAPPKEY": "k", "SetPOSID": "p"})" : "{}");
            EXPECT_EQ(adapter.AppKey(), configured ? "k" : "built-in-key");
            // HuaweiBannerADMgr, for example, has no position setting: it gives "" in the first
            // pass and "p" in the second, while WqRewardADMgr goes from "built-in-pos" to "p".
            EXPECT_EQ(adapter.PositionId(), configured ? "p" : (c.positionSetting ? "built-in-pos" : ""));
            EXPECT_FALSE(log.Contains("built-in-key")) << "keys never reach the log";
        }
    }
}

TEST_F(AdapterFamilies, GDTKeepsItsObjectNameAndAFailedBindKeepsItsHandle) {
    // The component is added to an object that already has a name, since the test is about whether
    // the adapter renames its object to its own class.
    GameObject* go = GameObject::Create("GDT Ads");
    auto* reward = go->AddComponent<GDTRewardADMgr>();
    EXPECT_EQ(go->name(), "GDT Ads") << "the family answers under the registry's name";
    StartRegistry();
    // Only the bind fails here. The bridge object itself can still be obtained, unlike in the
    // cases where the class is missing.
    Network(test::java::GDT).ThrowOn("bind", "bind refused");
    LogCapture log;
    reward->SetPOSID("p");
    reward->InitSDK();
    // The prefix is the object's name. The same message starts with GDTBannerADMgr where the
    // adapter sits on an object of that name.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GDT Ads init error: bind refused"));
    reward->ADLoad("7", false);
    Seconds(0.3);
    EXPECT_TRUE(reward->HasCached()) << "the handle from before the failure still serves";
    // Addressed to the object's name, not to the class. No text is passed, so the event ends in an
    // empty last part after "701:".
    Send("GDT Ads", "OnADSkip");
    EXPECT_EQ(events.Count("Skiped:701:"), 1);
}

TEST_F(AdapterFamilies, GDTInterstitialAndFullScreenShareTheBridgesOperations) {
    StartRegistry();
    ASSERT_TRUE(registry->InitSDK(R"({"GDTInterADMgr": {"SetPOSID": "i"}, "GDTFullScreenADMgr": {"SetPOSID": "f"}})"));
    Seconds(0.3);
    AdNetworkSimulator& gdt = Network(test::java::GDT);
    // Each of the two adapters sends its own first load, and both go through the same bridge
    // method.
    EXPECT_EQ(gdt.CallCount("loadInter"), 2);
    EXPECT_EQ(events.Count("LoadOk:702"), 1);
    EXPECT_EQ(events.Count("LoadOk:704"), 1) << "each load answered one of the two";
    // Only the interstitial order is filled, so style 4 leads to type 702 while 704 has an ad
    // loaded as well.
    Config([](ClientStaticConfig& c) {
        c.TestAD = 1;
        c.OrderADInterstitial = {"GDT"};
    });
    int shown = 0;
    // The success and failure callbacks may be null; only the shown callback is of interest.
    ASSERT_TRUE(AdMgrHelper::ShowAD(4, nullptr, nullptr, [&] { ++shown; }));
    Seconds(2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(events.Count("Show:702"), 1);
    // Both adapters use the same bridge operations, so this proves that the show is credited to
    // the adapter that asked for it and not to its twin.
    EXPECT_EQ(events.Count("Show:704"), 0);
}

TEST_F(AdapterFamilies, KSShowsAtOnceAndALoadFailureAfterwardsEndsTheRequest) {
    AdNetworkSimulator& ks = Network(test::java::KS);
    // Set before the adapter is registered, so that no load can be filled by accident.
    ks.Behaviour("reward").fill = false;
    Registered("KSRewardADMgr", R"({"SetPOSID": "ks-pos"})");
    EXPECT_EQ(ks.CallCount("LoadRewardAd"), 0) << "the first load calls nothing";
    Config([](ClientStaticConfig& c) { c.OrderADReward = {"KS"}; });
    int failures = 0;
    // For this network the show is what sends the load. It answers true before the bridge has
    // replied, so the missing ad can only be reported afterwards, through the failure callback.
    ASSERT_TRUE(AdMgrHelper::ShowAD(3, nullptr, [&] { ++failures; }, nullptr)) << "asked to show: true";
    EXPECT_EQ((*ks.LastArgs("LoadRewardAd"))[0].As<std::string>(), "ks-pos");
    // Leaves time for the "no fill" answer, which then appears both as an event and as the end of
    // the request.
    Seconds(0.5);
    EXPECT_EQ(events.Count("LoadFail:901:no fill"), 1);
    EXPECT_EQ(failures, 1);
    // A second wait, so that a retry which did reach the bridge would have raised the call count
    // to 2 by now.
    Seconds(0.5);
    EXPECT_EQ(ks.CallCount("LoadRewardAd"), 1) << "the registry's retry only counts";
    EXPECT_EQ(Adapter("KSRewardADMgr").RetryCounter(), 4);
}

TEST_F(AdapterFamilies, MetaAdBannerStopsShowingAfterItsFifthClose) {
    // The count lives in the adapter itself, so a close is counted even with no registry to pass
    // it on.
    auto* banner = MetaAdBannerADMgr::Instance();  // counted before any registry exists
    Send("MetaAdBannerADMgr", "MetaAdBannerAdClosed");
    EXPECT_EQ(banner->closeCount, 1);
    Registered("MetaAdBannerADMgr");
    AdNetworkSimulator& meta = Network(test::java::METAAD);
    // The first close was sent by hand, so four more rounds reach five. Before the last round the
    // count is 4 and the show must still succeed; the limit takes effect only once the fifth close
    // has been counted.
    for (int close = 2; close <= 5; ++close) {
        banner->ADLoad("u", false);
        Seconds(0.3);
        ASSERT_TRUE(banner->ADShow()) << "close " << close;
        Seconds(0.3);
        meta.PressClose("banner");
        Seconds(0.3);
    }
    EXPECT_EQ(banner->closeCount, 5);
    // Four and not five, because the first close came before there was a registry to publish it.
    EXPECT_EQ(events.Count("Close:803:ADVIDEO_CLOSE"), 4);
    // Drops the calls of the earlier rounds, so that the empty list below speaks only of the
    // refused show. Being empty, it also shows that the refusal comes before the bridge is asked
    // anything, even whether an ad is cached.
    meta.ClearCalls();
    LogCapture log;
    EXPECT_FALSE(banner->ADShow());
    EXPECT_TRUE(meta.Calls().empty());
    EXPECT_EQ(log.Lines().size(), 0u) << "no log line either";
}

TEST_F(AdapterFamilies, XiaomiReadinessAndItsInterstitialsLandscapeSwitch) {
    AdNetworkSimulator& xm = Network(test::java::XM);
    // Nothing is ever filled in this test, so a ready answer cannot come from a loaded ad.
    xm.Behaviour("interstitial").fill = false;
    auto& inter = Registered("XMInterstitialADMgr", R"({"SetPOSID": "xi"})");
    EXPECT_TRUE(inter.HasCached()) << "ready from the registry's first load on";
    // The show itself sends LoadInter. It answers true at once, and the "no fill" failure follows
    // within the wait.
    EXPECT_TRUE(inter.ADShow());
    Seconds(0.5);
    EXPECT_EQ(events.Count("LoadFail:1102:no fill"), 1);
    Seconds(0.5);
    EXPECT_TRUE(inter.HasCached()) << "and still after a failure and a show";
    EXPECT_FALSE((*xm.LastArgs("LoadInter"))[1].As<bool>()) << "the configuration leaves the switch off";
    // Changed after the adapter was registered and has shown once, so the next show has to read
    // the switch anew to pick it up.
    Config([](ClientStaticConfig& c) { c.XMAdHorizontal = true; });
    LogCapture log;
    inter.ADShow();
    // LoadInter takes the position id and then the landscape switch. The second value was false
    // for the earlier show and has to be true for this one.
    const JavaArgs args = *xm.LastArgs("LoadInter");
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0].As<std::string>(), "xi");
    EXPECT_TRUE(args[1].As<bool>());
    // The value at the end of the line is the switch and not the result of the show: with the
    // switch off the same line ends in False even when the bridge answers true.
    EXPECT_TRUE(log.Contains("XMInterstitialADMgr ADShow===============>True"));
}

} // namespace

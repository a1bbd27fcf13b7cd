// The placeholder adapters of the networks without a bridge: what each answers after
// registration and after the callbacks an Android part could send them.
#include <gtest/gtest.h>

#include "bridges/BridgeBuild.h"
#include "bridges/BridgeTestWorld.h"
#include "bridges/ads/ADAdapterCatalog.h"
#include "bridges/ads/AdMgrHelper.h"
#include "bridges/ads/IADManager.h"
#include "bridges/ads/placeholder/PlaceholderADManager.h"
#include "framework/config/GameSettings.h"
#include "platform/core/Log.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

// Four of these fourteen classes carry settings, the rewarded ones, so a test can tell an adapter
// that keeps its settings from one that drops them. WXReward gets no SetPOSID: its unit id has to
// come from GameSettings.
constexpr const char* ALL = R"({
  "GADReward": {"SetAPPKEY": "ga", "SetPOSID": "gp"}, "GADInterstitial": {}, "GADBanner": {}, "GADNative": {},
  "GADSplash": {}, "FBReward": {"SetAPPKEY": "fa", "SetPOSID": "fp"}, "FBInterstitial": {}, "FBBanner": {},
  "WXBanner": {}, "WXInterstitial": {}, "WXReward": {"SetAPPKEY": "wa"}, "DYBanner": {}, "DYInterstitial": {},
  "DYReward": {"SetAPPKEY": "da", "SetPOSID": "dp"}})";

// Tests reach an adapter by its class name through the catalog, play the Android side with Send,
// and step the engine before they read the outcome.
class Placeholders : public test::BridgeWorld {
protected:
    // The unit id is stored before the registry starts, so it is in place however early WXReward
    // reads it. The ASSERT at the end keeps a test body from running on a registry that failed to
    // initialise.
    void SetUp() override {
        BridgeWorld::SetUp();
        GameSettings settings;
        settings.SdkKeys[BridgeBuild::WX_REWARD_UNIT_ID] = "adunit-0123456789abcdef";
        GameSettings::Set(settings);
        StartRegistry();
        ASSERT_TRUE(registry->InitSDK(ALL));
    }
    // The name must be one the catalog knows and has an instance for, since both results are
    // dereferenced directly.
    static IADManager& Adapter(const char* className) { return *ADAdapterCatalog::Find(className)->instance(); }
    // The class name doubles as the name of the game object that receives the callback.
    static void Send(const char* className, const char* method, const char* text = "") {
        AndroidBridge::SendCallback(className, method, text);
    }
};

// Asks each adapter the same questions in three states: fresh from registration, after two shows,
// and after a load success followed by a load failure.
TEST_F(Placeholders, EachClassAnswersByItsOwnRules) {
    struct Case {
        const char* name;
        EADSDKType code;
        EADStyle style;
        // Being ready and being able to show are separate answers: DYReward starts cached yet
        // ADShow answers false, while GADBanner answers true to both.
        bool cachedAtStart, showsAtStart;
        // Read after the success and the failure have both arrived, so true means the failure left
        // the adapter ready.
        bool cachedAfterLoadOk;
        const char* loadOkEvent;    // "" none
        // GADBanner alone passes the sent text on, as ADVIDEO_LOAD_FAIL:x; the other rows expect a
        // fixed text.
        const char* loadFailEvent;  // for the text "x"
    };
    using T = EADSDKType;
    using S = EADStyle;
    // The style does not follow from the class name: the GAD, WX and DY interstitials report
    // FullScreenVideo, and FBInterstitial reports Interstitial.
    const Case cases[] = {
        {"GADReward", T::GADReward, S::RewardVideo, false, false, true, "ADVIDEO_LOAD_SUCCESS", "ADVideoLoadFail"},
        {"GADInterstitial", T::GADInterstitial, S::FullScreenVideo, false, false, true, "", "ADVideoLoadFail"},
        {"GADBanner", T::GADBanner, S::Banner, true, true, true, "ADVIDEO_LOAD_SUCCESS", "ADVIDEO_LOAD_FAIL:x"},
        {"GADNative", T::GADNative, S::Native, false, false, true, "ADVIDEO_LOAD_SUCCESS", "ADVideoLoadFail"},
        {"GADSplash", T::GADSplash, S::Splash, false, false, true, "", "ADLoadFail"},
        {"FBReward", T::FBReward, S::RewardVideo, false, false, false, "AD Load OK", "AD load Fail"},
        {"FBInterstitial", T::FBInterstitial, S::Interstitial, false, false, false, "AD Load OK", "AD load Fail"},
        {"FBBanner", T::FBBanner, S::Banner, false, false, false, "AD Load OK", "AD load Fail"},
        {"WXBanner", T::WXBanner, S::Banner, false, false, true, "ADVIDEO_LOAD_SUCCESS", "ADVideoLoadFail"},
        {"WXInterstitial", T::WXInterstitial, S::FullScreenVideo, false, false, false, "ADVIDEO_LOAD_SUCCESS",
         "ADVideoLoadFail"},
        {"WXReward", T::WXReward, S::RewardVideo, false, false, false, "", "ADVideoLoadFail"},
        {"DYBanner", T::DYBanner, S::Banner, false, false, true, "ADVIDEO_LOAD_SUCCESS", "ADVideoLoadFail"},
        {"DYInterstitial", T::DYInterstitial, S::FullScreenVideo, false, false, false, "ADVIDEO_LOAD_SUCCESS",
         "ADVideoLoadFail"},
        {"DYReward", T::DYReward, S::RewardVideo, true, false, true, "", "ADVideoLoadFail"},
    };
    // Stops here if a class was added to ALL without a row, or if one of them did not register.
    ASSERT_EQ(registry->mAllADType.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IADManager& adapter = Adapter(c.name);
        EXPECT_EQ(adapter.SDKType(), c.code);
        EXPECT_EQ(adapter.ADStyle(), c.style);
        // The lookup by code and the lookup by class name must end at the same object.
        EXPECT_EQ(ADMgr::Registered(static_cast<int>(c.code)), &adapter);
        const auto* component = dynamic_cast<const Component*>(adapter.AdapterObject());
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->gameObject(), GameObject::Find(c.name)) << "named after its class";
        EXPECT_EQ(adapter.HasCached(), c.cachedAtStart);
        EXPECT_EQ(adapter.ADShow(), c.showsAtStart);
        EXPECT_EQ(adapter.ADShow(), c.showsAtStart) << "a second show answers the same";
        // Drops what registration and the two shows recorded, so the comparison below sees the two
        // callbacks alone.
        events.events.clear();
        Send(c.name, "OnADLoadOk");
        Send(c.name, "OnADLoadFail", "x");
        Engine::Step();
        EXPECT_EQ(adapter.HasCached(), c.cachedAfterLoadOk);
        // For GADBanner the list becomes LoadOk:103:ADVIDEO_LOAD_SUCCESS, then
        // LoadFail:103:ADVIDEO_LOAD_FAIL:x. Comparing whole lists also catches an extra event or a
        // swapped order.
        const std::string code = std::to_string(static_cast<int>(c.code));
        std::vector<std::string> expected;
        if (*c.loadOkEvent) expected.push_back("LoadOk:" + code + ":" + c.loadOkEvent);
        expected.push_back("LoadFail:" + code + ":" + c.loadFailEvent);
        EXPECT_EQ(events.events, expected);
    }
}

TEST_F(Placeholders, SettingsAreKeptByGadWxAndDyAndIgnoredByFb) {
    EXPECT_EQ(GADReward::Instance()->AppKey(), "ga");
    EXPECT_EQ(GADReward::Instance()->ADUINTID(), "gp");
    EXPECT_EQ(FBReward::Instance()->AppKey(), "");
    EXPECT_EQ(FBReward::Instance()->ADUINTID(), "");
    EXPECT_EQ(DYReward::Instance()->APPID(), "da");
    EXPECT_EQ(DYReward::Instance()->ADUINTID(), "dp");
    EXPECT_EQ(WXReward::Instance()->APPID(), "wa");
    EXPECT_EQ(WXReward::Instance()->ADUINTID(), "adunit-0123456789abcdef") << "the built-in unit id of the settings";
    // The static member and the accessor must lead to one object, or state set through one would
    // be missing from the other.
    EXPECT_EQ(WXReward::instance.get(), WXReward::Instance());
    EXPECT_EQ(DYReward::instance.get(), DYReward::Instance());
    EXPECT_TRUE(DYReward::Instance()->IsDebug()) << "WX and DY trace in every build";
    EXPECT_FALSE(FBReward::Instance()->IsDebug());
}

// DYReward counts as ready from registration, but its ADShow answers false, so the request as a
// whole answers false and the success callback stays uncalled.
TEST_F(Placeholders, ARewardedRequestThroughDyCompletesNothing) {
    Config([](ClientStaticConfig& c) { c.OrderADReward = {"DY"}; });
    int successes = 0;
    EXPECT_FALSE(AdMgrHelper::ShowAD(3, [&] { ++successes; }, nullptr, nullptr));
    EXPECT_TRUE(DYReward::Instance()->HasCached()) << "nothing clears its flag";
    // With the order list changed, style 1 reaches GADBanner, which is ready without a load
    // callback.
    Config([](ClientStaticConfig& c) { c.OrderADBanner = {"GAD"}; });
    EXPECT_TRUE(AdMgrHelper::ShowAD(1, nullptr, nullptr, nullptr)) << "the GAD banner answers true, showing nothing";
    EXPECT_EQ(successes, 0);
}

TEST_F(Placeholders, CompletionFlagsSkipsAndTraces) {
    BridgeBuild::SetDebug(true);
    // GADReward is initialised again after debug is switched on; its skip trace is looked for in
    // the log below.
    GADReward::Instance()->InitSDK();
    LogCapture log;
    // Completions are not merged: two of these and one skip give the three Complete events counted
    // below.
    Send("GADReward", "OnADComplete");
    Send("GADReward", "OnADComplete");
    Send("GADReward", "OnADVideoSkiped");
    Send("GADBanner", "OnADVideoSkiped");  // the banner hears no skip
    Send("FBReward", "OnADComplete");
    Send("FBReward", "OnADClick");
    // The close trace expected below still says True although the flag ends up false, so the trace
    // has to be written before the flag is cleared.
    Send("DYReward", "OnADComplete");
    Send("DYReward", "OnADClose");
    Engine::Step();
    EXPECT_EQ(events.Count("Complete:101:ADVideoComplete"), 3) << "every completion and the skip";
    EXPECT_TRUE(GADReward::Instance()->IsCompleted());
    EXPECT_EQ(events.Count("Complete:301:AD Complete"), 1);
    EXPECT_FALSE(FBReward::Instance()->IsCompleted()) << "FB keeps no completion state";
    EXPECT_EQ(events.Count("Clicked:301:AD Click"), 1);
    EXPECT_FALSE(DYReward::Instance()->IsCompleted()) << "a close clears the flag";
    EXPECT_TRUE(log.Contains("from android/ios, OnADClose  m_IsCompleted:True"));
    EXPECT_TRUE(log.Contains("from android/ios, OnADVideoSkiped"));
    // A callback without a handler ends in a warning, and those sent after it are still delivered.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SendMessage OnADVideoSkiped on 'GADBanner' has no receiver"));
}

TEST_F(Placeholders, TheirOwnShowCallbacksAndExtraCallbacks) {
    // The flag is set by hand because a load callback does not make this adapter report itself
    // cached. Showing uses the flag up and raises the Show event at once, without an engine step.
    WXInterstitial::Instance()->isLoaded = true;
    EXPECT_TRUE(WXInterstitial::Instance()->ADShow());
    EXPECT_FALSE(WXInterstitial::Instance()->isLoaded);
    EXPECT_EQ(events.Count("Show:1202:ADVIDEO_SHOW"), 1);
    DYInterstitial::Instance()->isLoaded = true;
    EXPECT_TRUE(DYInterstitial::Instance()->ADShow());
    EXPECT_TRUE(DYInterstitial::Instance()->isLoaded) << "DY's interstitial keeps its flag";
    // HasCached does not follow isLoaded here: the flag is still true at this point.
    EXPECT_FALSE(DYInterstitial::Instance()->HasCached());

    LogCapture log;
    // The load comes before the error, and the banner must still be ready after both. The error
    // text is a number and a message parted by a comma; the message is looked for in the log.
    Send("DYBanner", "OnBannerLoaded");
    Send("DYBanner", "OnAdError", "3,no fill");
    Send("WXBanner", "OnADLoadFail", "bad unit");
    Engine::Step();
    EXPECT_TRUE(DYBanner::Instance()->HasCached());
    EXPECT_EQ(events.Count("LoadOk:1301"), 1);
    EXPECT_EQ(events.Count("LoadFail:1301:ADVideoLoadFail"), 1);
    // The text is joined to the prefix without a space, so the expected string has none either.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Banner Load Failbad unit"));
    EXPECT_TRUE(log.Contains(LogLevel::Message, "no fill"));
    EXPECT_TRUE(GADNative::Instance()->TryShowNative("", "", "", "", "", "") == false);

    // Comes last because the adapter is gone afterwards. The trace is checked without a step, as
    // the destruction happens within the call.
    Object::DestroyImmediate(WXInterstitial::Instance()->gameObject());
    EXPECT_TRUE(log.Contains("销毁插屏AD"));
}

// The two steps matter: the first delivers the failure and its event, the second lets the registry
// try again. Checking for LoadOk between them shows that the failure itself reports no success.
TEST_F(Placeholders, LoadFailuresAreReportedWhileTheRegistryRetries) {
    Send("GADBanner", "OnADLoadFail", "timeout");
    Engine::Step();
    EXPECT_EQ(events.Count("LoadFail:103:ADVIDEO_LOAD_FAIL:timeout"), 1);
    EXPECT_EQ(events.Count("LoadOk:103"), 0);
    Engine::Step();
    EXPECT_EQ(GADBanner::Instance()->RetryCounter(), 4) << "the registry's counted retry, at the next frame";
    EXPECT_TRUE(GADBanner::Instance()->HasCached());
}

} // namespace

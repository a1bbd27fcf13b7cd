// The bridges as the shipped game starts them: the framework's hooks reach the real ad,
// analytics and report services, and an ad offer of a screen plays through the registry,
// the CSJ adapter and the desktop stand-in, with the ad panel over the lobby.
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "bridges/BridgeServices.h"
#include "bridges/ads/ADMgr.h"
#include "bridges/ads/AdMgrHelper.h"
#include "bridges/ads/Advertisement.h"
#include "bridges/ads/csj/CSJRewardADMgr.h"
#include "bridges/analytics/AnalyticsASDKHost.h"
#include "bridges/analytics/AnalyticsBSDKHost.h"
#include "bridges/sim/AdStandIn.h"
#include "framework/app/AdManagerSeam.h"
#include "framework/app/AppFlow.h"
#include "framework/config/GameSettings.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIMenuAdTips.h"
#include "framework/ui/UIServices.h"
#include "framework/ui/UIStartup.h"
#include "platform/android/AndroidBridge.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIView.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

class ShippedBridges : public testing::Test {
protected:
    // Consent and the offline settings are in place before the bridges start. The app flow is not
    // started here: a case that needs the lobby calls RunUntilMenu.
    void SetUp() override {
        PlayerPrefs::SetInt("Privary", 1);  // consent given earlier
        GameSettings settings;
        settings.ForceServer = false;  // offline on the device clock, as shipped
        GameSettings::Set(settings);
        AppFlow::RegisterScenes();
        UIStartup::AddMenuManager();
        BridgeServices::Start(true);
    }
    static bool RunUntilMenu() {
        AppFlow::Start();
        // Bounded at 3000 frames, so a start-up that never reaches the menu fails the caller's
        // assertion and does not loop forever.
        for (int i = 0; i < 3000; ++i) {
            Engine::Step();
            if (SceneManager::GetActiveScene().name() == AppFlow::MENU_SCENE) return true;
        }
        return false;
    }
    static std::shared_ptr<JavaClassSimulator> AnalyticsA() { return AndroidBridge::FindClass("com.zdq.analytics.ServiceA"); }
    // Counts onEvent calls by their first argument. The method name is compared first, so the
    // arguments of other calls are not read.
    static int EventsA(const std::string& name) {
        int n = 0;
        for (const auto& call : AnalyticsA()->Calls())
            if (call.method == "onEvent" && call.args[0].As<std::string>() == name) ++n;
        return n;
    }
};

TEST_F(ShippedBridges, TheFrameworksHooksReachTheBridges) {
    EXPECT_TRUE(AdManagerSeam::InitSDK);
    EXPECT_TRUE(AdManagerSeam::SetNoAD);
    EXPECT_TRUE(AdManagerSeam::PlayAD);
    // Calls through the hook and reads the bridge's own static state, which shows that the hook
    // leads to the right place and is not merely set.
    AdManagerSeam::SetNoAD(true);
    EXPECT_TRUE(Advertisement::NOAD);
    AdMgrHelper::AdPlaying = true;
    EXPECT_TRUE(UIServices::Get().AdPlaying());
    // Put back because the flag is static and would carry over into later cases.
    AdMgrHelper::AdPlaying = false;
    const std::string id = UIServices::Get().GetRondomCharacters(5, 10);
    // The search starts at index 10, just past the ten digits of a present-day Unix time in
    // seconds: after 1798452000, a digit anywhere in the rest fails the check.
    EXPECT_EQ(id.find_first_of("0123456789", 10), std::string::npos) << "seconds, then letters only: " << id;
}

TEST_F(ShippedBridges, StartUpRegistersTheBuiltInConfigurationsAdsAndStartsAnalytics) {
    ASSERT_TRUE(RunUntilMenu());
    ASSERT_NE(ADMgr::Instance(), nullptr);
    EXPECT_TRUE(ADMgr::HasInitSDK());
    // Compares the whole list, so an extra ad type fails as well as a missing one.
    EXPECT_EQ(ADMgr::Instance()->mAllADType, std::vector<int>{401});
    EXPECT_NE(AnalyticsASDKHost::ins(), nullptr);
    EXPECT_TRUE(AnalyticsBSDKHost::hasRun());
    EXPECT_EQ(EventsA("scene_Splash"), 1);
    EXPECT_NE(GameObject::Find("ADMgr"), nullptr) << "the registry survives into the lobby";
}

TEST_F(ShippedBridges, AGoldForAnAdOfferPlaysTheAdAndGrantsOnce) {
    ASSERT_TRUE(RunUntilMenu());
    Engine::StepSeconds(1);  // the first load of the rewarded ad answers
    int golds = 0;
    // Takes the place of the gold hook, so the case sums exactly what is granted through it.
    UIServices::Get().UpdateGolds = [&](int amount) { golds += amount; };
    UIManagers* mgr = UIManagers::Instance();
    ASSERT_NE(mgr, nullptr);
    mgr->ShowGoldNotEnough(5);
    // The menu may need some frames to open; the loop ends as soon as it is up, or after ten
    // frames.
    for (int i = 0; i < 10 && !mgr->IsOverlayMenu(MenuType::MenuAdTips); ++i) Engine::Step();
    auto* tips = mgr->GetMenu<UIMenuAdTips>(MenuType::MenuAdTips);
    ASSERT_NE(tips, nullptr);
    auto* ok = ui::UIView::Of(tips)->Find<ui::Button>("Gold/BtnOk");
    ASSERT_NE(ok, nullptr);
    ok->Press();
    // Already true straight after the press, before any further frame is stepped.
    EXPECT_TRUE(UIServices::Get().AdPlaying());
    Engine::StepSeconds(1);
    ASSERT_NE(AdStandIn::Current(), nullptr) << "the ad panel is up over the lobby";
    EXPECT_EQ(golds, 0) << "nothing before the ad completes";
    Engine::StepSeconds(6);  // the countdown, then the panel closes by itself (headless)
    EXPECT_GT(golds, 0);
    // The exact sum is left open; what matters is that three more seconds add nothing to it.
    const int granted = golds;
    Engine::StepSeconds(3);
    EXPECT_EQ(golds, granted) << "granted once";
    EXPECT_EQ(AdStandIn::Current(), nullptr);
    EXPECT_FALSE(UIServices::Get().AdPlaying());
    // One ad leaves one count and one completion event, so a completion handled twice would show
    // here even if the gold were granted only once.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalAd"), 1);
    EXPECT_EQ(EventsA("ev_ADReward_CSJReward_Complete"), 1);
}

} // namespace

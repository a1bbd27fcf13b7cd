// The ad registry: building adapters from the configuration document, first loads,
// retries and reloads, the ad listener, and the operations the game does not use today.
#include <any>

#include <gtest/gtest.h>

#include "bridges/BridgeTestWorld.h"
#include "bridges/ads/IADManager.h"
#include "bridges/ads/csj/CSJRewardADMgr.h"
#include "bridges/ads/placeholder/PlaceholderADManager.h"
#include "framework/events/ClientMsgListener.h"
#include "platform/core/Log.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

// Feeds the registry JSON documents and watches what comes of them. InitSDK configures and binds
// an adapter for each key that names one, notes its code in mAllADType and starts its first load;
// the adapters' callbacks return to the same registry, which raises events and orders the retries
// and reloads. Whether registration has happened, and which adapter answers for a code, is shared
// state asked through ADMgr. InitSDK accepts a document only once, so a test puts all its adapters
// into one text. Loads and shows are answered in simulated time, so Seconds has to run before
// their results are checked.
constexpr const char* CSJ_ENTRY = R"("CSJRewardADMgr": {"SetAPPKEY": "app-9", "SetPOSID": "reward-9"})";

// The registry is started for each test but given no document, so the test itself decides what is
// registered.
class Registry : public test::BridgeWorld {
protected:
    void SetUp() override {
        BridgeWorld::SetUp();
        StartRegistry();
    }
    // Adds the outer braces, so entries such as CSJ_ENTRY can be joined with commas first.
    static std::string Doc(const std::string& members) { return "{" + members + "}"; }
};

TEST_F(Registry, AdapterKeysRegisterInDocumentOrderAndFirstLoadsTakeFreshUserIds) {
    LogCapture log;
    const std::string doc =
        Doc(R"("PauseADNumber": 3, "GADBanner": {"SetAPPKEY": "g", "SetPOSID": "gp"}, "NotAnAdapter": {"SetAPPKEY": "x"}, )" +
            std::string(CSJ_ENTRY));
    EXPECT_TRUE(registry->InitSDK(doc));
    // GADBanner and CSJRewardADMgr give 103 and 401 in the order of the text. The plain number and
    // the object under an unknown name add no code.
    EXPECT_EQ(registry->mAllADType, (std::vector<int>{103, 401}));
    EXPECT_TRUE(ADMgr::HasInitSDK());
    // Settings come before the bind, and the second adapter's first load has user id "3".
    EXPECT_EQ((*csj->LastArgs("bind"))[1].As<std::string>(), "app-9");
    EXPECT_EQ((*csj->LastArgs("loadAd"))[2].As<std::string>(), "3");
    EXPECT_EQ(GADBanner::Instance()->AppKey(), "g");
    EXPECT_TRUE(GADBanner::Instance()->HasCached()) << "its first load made it ready";
    EXPECT_EQ(GameObject::Find("NotAnAdapter"), nullptr);
    EXPECT_FALSE(log.Contains("NotAnAdapter")) << "keys that name no adapter are skipped silently";
    // This document is valid by itself, so the refusal can only come from the registration before
    // it.
    EXPECT_FALSE(registry->InitSDK(Doc(CSJ_ENTRY))) << "registration happens once";
    EXPECT_EQ(registry->mAllADType.size(), 2u);
}

// The three texts are empty, an array instead of an object, and malformed. None of them may set
// the HasInitSDK mark, or the valid document that follows would be refused.
TEST_F(Registry, EmptyOrUnreadableTextsRegisterNothingAndLeaveTheWayOpen) {
    EXPECT_FALSE(registry->InitSDK(""));
    EXPECT_FALSE(registry->InitSDK("[1, 2]"));
    EXPECT_FALSE(registry->InitSDK("{not json"));
    EXPECT_FALSE(ADMgr::HasInitSDK());
    EXPECT_TRUE(registry->InitSDK(Doc(R"("PauseADNumber": 3)"))) << "a document without adapters still counts";
    EXPECT_TRUE(ADMgr::HasInitSDK());
    EXPECT_TRUE(registry->mAllADType.empty());
    // HasInitSDK tells that a document was accepted, IsConfigAD that it brought adapters; with no
    // adapter entries the two differ.
    EXPECT_FALSE(registry->IsConfigAD());
}

TEST_F(Registry, ABadEntryIsLoggedAndSkippedWhileTheOthersRegister) {
    LogCapture log;
    // Two grades of fault: GADBanner has no settings object and is dropped whole, while GADReward
    // loses only its unknown key and still registers as 101. SetPOSID stands behind that key, so
    // its arrival shows that the entry is read on.
    const std::string doc = Doc(R"("GADBanner": "not an object", "GADReward": {"SetAPPKEY": "k", "LoadMyCode": "evil", "SetPOSID": 1234}, )" +
                                std::string(CSJ_ENTRY));
    EXPECT_TRUE(registry->InitSDK(doc));
    EXPECT_EQ(registry->mAllADType, (std::vector<int>{101, 401}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GADBanner: its settings are string, not an object"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"LoadMyCode\" is not a setting of the ad adapters"));
    EXPECT_EQ(GADReward::Instance()->ADUINTID(), "1234") << "a number is handed over as its text";
    EXPECT_EQ(csj->CallCount("loadAd"), 1) << "the first loads still run";
}

TEST_F(Registry, AnAdapterMadeBeforeRegistrationIsTheOneConfiguredAndKept) {
    CSJRewardADMgr* early = CSJRewardADMgr::Instance();  // an offer asked before the configuration came
    ASSERT_TRUE(registry->InitSDK(Doc(CSJ_ENTRY)));
    // Registration has to adopt the instance that already exists. A second object would fall under
    // the rule that later copies give way, and the table could end up holding the one that goes.
    EXPECT_EQ(ADMgr::Registered(401), early);
    // Lets a removal put off to the end of the frame happen before the table is asked again.
    Engine::Step();
    ASSERT_NE(ADMgr::Registered(401), nullptr) << "the registered adapter is alive after the frame";
    EXPECT_TRUE(static_cast<bool>(CSJRewardADMgr::Instance()->_ttADJC()));
}

TEST_F(Registry, AFailedFirstLoadIsTriedFourTimesMoreThenWaitsForAnUncountedLoad) {
    // Set before InitSDK, because the first load goes out during that call.
    csj->Behaviour("reward").fill = false;
    ASSERT_TRUE(registry->InitSDK(Doc(CSJ_ENTRY)));
    Seconds(3);
    // The first load sets the allowance to 5 and fails; each failure then orders a counted load at
    // 4, 3, 2 and 1, five calls in all. The fifth failure takes the counter to 0, and nothing more
    // goes out.
    EXPECT_EQ(csj->CallCount("loadAd"), 5);
    EXPECT_EQ(events.Count("LoadFail:401:no fill"), 5) << "the last failure is reported but loads nothing";
    EXPECT_EQ(CSJRewardADMgr::Instance()->RetryCounter(), 0);
    registry->LoadAD(EADSDKType::CSJReward, "", false);
    EXPECT_EQ(csj->CallCount("loadAd"), 6);
    // Read before any time passes, so the failure of this sixth load has not yet taken one off.
    EXPECT_EQ(CSJRewardADMgr::Instance()->RetryCounter(), 5);
}

TEST_F(Registry, ACompletedAdLoadsTheNextOneWithARefilledAllowance) {
    ASSERT_TRUE(registry->InitSDK(Doc(CSJ_ENTRY)));
    Seconds(0.3);
    ASSERT_TRUE(CSJRewardADMgr::Instance()->ADShow());
    // Covers the rest of the ad and also the load that its completion starts, so HasCached below
    // speaks of the second ad.
    Seconds(2.0);
    EXPECT_EQ(events.Count("Complete:401"), 1);
    EXPECT_EQ(csj->CallCount("loadAd"), 2);
    // A first load carries a fresh id, the reload after a completion the default user.
    EXPECT_EQ((*csj->LastArgs("loadAd"))[2].As<std::string>(), ADMgr::DEFAULT_USER);
    EXPECT_TRUE(CSJRewardADMgr::Instance()->HasCached());
}

TEST_F(Registry, TheListenerLogsEveryEventAndTellsTheMenusAboutBanners) {
    std::vector<bool> banner;
    // Declared after banner and therefore destroyed before it; the callback writes to that vector
    // by reference.
    Subscription listen = ClientMsgListener::Listen(ClientListenerType::BannerChange,
                                                    EventCallBack<std::any>::Unowned([&](std::any arg) {
                                                        banner.push_back(std::any_cast<bool>(arg));
                                                    }));
    LogCapture log;
    registry->TriggerADShow(EADSDKType::ADUnionBanner, "ADVIDEO_SHOW");
    registry->TriggerADShow(EADSDKType::CSJReward, "ADVIDEO_SHOW");
    registry->TriggerADClose(EADSDKType::MetaAdBanner, "x");
    registry->TriggerADSkiped(EADSDKType::CSJFullscreen, "skip");
    // Four events make two entries: the banner show gives true and the banner close false, while
    // the rewarded show and the full-screen skip tell the menus nothing.
    EXPECT_EQ(banner, (std::vector<bool>{true, false}));
    EXPECT_TRUE(log.Contains("OnADShow:ADUnionBanner Msg:ADVIDEO_SHOW"));
    EXPECT_TRUE(log.Contains("OnADShow:CSJReward Msg:ADVIDEO_SHOW"));
    EXPECT_TRUE(log.Contains("OnADSkiped:CSJFullscreen Msg:skip"));
}

TEST_F(Registry, QueriesAndLoadsOfRegisteredCodes) {
    EXPECT_FALSE(registry->HasCached(static_cast<int>(EADStyle::Banner))) << "false before registration";
    ASSERT_TRUE(registry->InitSDK(Doc(R"("GADBanner": {}, "DYInterstitial": {}, )" + std::string(CSJ_ENTRY))));
    EXPECT_TRUE(registry->IsConfigAD());
    // HasCached takes a style and HasCachedByType an adapter code. Both are plain integers, so a
    // mix-up compiles.
    EXPECT_TRUE(registry->HasCached(static_cast<int>(EADStyle::Banner)));
    EXPECT_FALSE(registry->HasCached(static_cast<int>(EADStyle::Native)));
    EXPECT_TRUE(registry->HasCachedByType(103));
    EXPECT_FALSE(registry->HasCachedByType(1302));
    EXPECT_EQ(registry->GetADStyle(1302), EADStyle::FullScreenVideo);
    // A code nobody registered still gets a style, so RewardVideo as an answer does not prove that
    // the code exists.
    EXPECT_EQ(registry->GetADStyle(999), EADStyle::RewardVideo);
    // The CSJ load has to be answered first; otherwise ADLoad(-1) would find that adapter not
    // ready and the count would move.
    Seconds(0.3);
    const int loads = csj->CallCount("loadAd");
    registry->ADLoad(-1);  // only the adapters that are not ready load
    EXPECT_EQ(csj->CallCount("loadAd"), loads);
    // Naming the adapter makes no difference: one that is ready does not load again.
    registry->ADLoad(401);
    EXPECT_EQ(csj->CallCount("loadAd"), loads);
}

TEST_F(Registry, ParseConfigAndRegistrationByCode) {
    LogCapture log;
    EXPECT_FALSE(registry->ParseConfig(""));
    EXPECT_TRUE(registry->ParseConfig("401,abc,103"));
    // The unreadable part is logged and skipped, and the codes around it keep their order.
    EXPECT_EQ(registry->mAllADType, (std::vector<int>{401, 103}));
    EXPECT_TRUE(log.Contains("\"abc\" is not an ad code"));
    // Emptied so that the check below can show that InitSDKByType registers an adapter without
    // adding its code to this list.
    registry->mAllADType.clear();
    registry->InitSDKByType(401);
    EXPECT_NE(ADMgr::Registered(401), nullptr);
    EXPECT_TRUE(registry->mAllADType.empty());
    registry->InitSDKByType(1303);
    EXPECT_TRUE(log.Contains("other ad sdk"));
    EXPECT_EQ(ADMgr::Registered(1303), nullptr);
}

TEST_F(Registry, TheShowWalkShowsTheFirstReadyAdapterOrRetriesOnceASecondLater) {
    ASSERT_TRUE(registry->InitSDK(Doc(CSJ_ENTRY)));
    Seconds(0.3);
    csj->ClearCalls();
    registry->ADShowBase(EADStyle::RewardVideo);
    EXPECT_EQ(csj->CallCount("showAd"), 1);
    EXPECT_FALSE(ADMgrListener::HasPending()) << "a show withdraws the retry";

    // Changed while the ad is still running, so the load that its completion starts is the slow
    // one and the next walk finds nothing ready.
    csj->Behaviour("reward").loadSeconds = 1.5;
    Seconds(2.0);  // that ad completes; its reload is on its way, ready half a second later
    csj->ClearCalls();
    registry->ADShowBase(EADStyle::RewardVideo);
    EXPECT_EQ(csj->CallCount("showAd"), 0);
    EXPECT_TRUE(ADMgrListener::HasPending());
    // The retry comes one second after the walk and the load about half a second after it, so 1.2
    // s takes in both, in the order the retry needs.
    Seconds(1.2);
    EXPECT_EQ(csj->CallCount("showAd"), 1) << "the watchdog walked again once the load had come";
    EXPECT_FALSE(ADMgrListener::HasPending());
}

} // namespace

// Where the adapters are sounder than their networks' old bridges: initialisation never
// throws at its caller, an instance nobody configured never shows, a show failure ends the
// request with its failure callback, and a failed load's retry waits for the next frame.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridges/BridgeTestWorld.h"
#include "bridges/ads/ADAdapterCatalog.h"
#include "bridges/ads/AdMgrHelper.h"
#include "bridges/ads/BridgedADManager.h"
#include "platform/android/AndroidJavaException.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

/// The engine's player class whose current activity cannot be read.
class BrokenPlayer : public JavaClassSimulator {
public:
    // Takes the engine player's own class name, so once an instance is registered, code that looks
    // that class up for the activity meets this one.
    BrokenPlayer() : JavaClassSimulator(AndroidBridge::UNITY_PLAYER_CLASS) {}
    // Throws for whichever field is asked. The message continues after "no activity" with the
    // field's name, so the expected log texts below stop at that prefix.
    JavaValue GetStatic(std::string_view field) override {
        throw AndroidJavaException("no activity: " + std::string(field));
    }
};

class AdapterDecisions : public test::AdNetworksWorld {
protected:
    /// The bridged classes of the catalogue (the placeholders have no bridge).
    static std::vector<const ADAdapterEntry*> Bridged() {
        // Holds pointers to the catalogue's entries, not copies, so the range that All() returns
        // has to outlive this vector.
        std::vector<const ADAdapterEntry*> out;
        // The cast decides membership: it gives null for an instance that does not derive from
        // BridgedADCore, and that entry is left out.
        for (const ADAdapterEntry& entry : ADAdapterCatalog::All())
            if (dynamic_cast<BridgedADCore*>(entry.instance())) out.push_back(&entry);
        return out;
    }
};

TEST_F(AdapterDecisions, InitialisationFailuresAreLoggedAndLeaveTheAdapterNotReady) {
    // One class of each network; the activity cannot be read (the failure the KS, Wq and XM
    // networks used to let through), or the bind throws.
    struct Case {
        const char* className;
        const char* failure;
    };
    const Case cases[] = {
        {"CSJFullscreenADMgr", "[TTADMgr] init sdk fail: no activity"},
        {"ADUnionVideoADMgr", "ADUnionVideoADMgr init error: no activity"},
        {"GDTRewardADMgr", "GDTRewardADMgr init error: no activity"},
        {"HuaweiRewardADMgr", "HuaweiRewardADMgr init error: no activity"},
        {"KSRewardADMgr", "[KSADMgr] init sdk fail: no activity"},
        {"WqRewardADMgr", "WqRewardADMgr init sdk fail: no activity"},
        {"MetaAdVideoADMgr", "MetaAdVideoADMgr init error: no activity"},
        {"XMVideoADMgr", "XMADMgr init error: no activity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        // Has to be in place before InitSDK, the call that reads the activity.
        AndroidBridge::RegisterClass(std::make_shared<BrokenPlayer>());
        IADManager* adapter = ADAdapterCatalog::Find(c.className)->instance();
        LogCapture log;
        EXPECT_NO_THROW(adapter->InitSDK());
        EXPECT_TRUE(log.Contains(c.failure)) << "logged with the network's own text";
        // Load and show are still tried after the failed initialisation, to prove that neither
        // makes the adapter ready nor throws later on.
        adapter->ADLoad("1", false);
        EXPECT_FALSE(adapter->HasCached());
        EXPECT_FALSE(adapter->ADShow());
        EXPECT_EQ(CallsToNetworks(), 0u) << "no bridge handle: nothing reaches the bridge";
    }

    // The registry goes on: the failing adapter and the next one both register.
    ResetAll();
    // The test framework runs SetUp once per test, so after a reset the fixture has to be rebuilt
    // by hand. The broken player is registered after it, so that nothing in the set-up can take
    // its place.
    SetUp();
    StartRegistry();
    AndroidBridge::RegisterClass(std::make_shared<BrokenPlayer>());
    LogCapture log;
    ASSERT_TRUE(registry->InitSDK(R"({"XMVideoADMgr": {"SetAPPKEY": "k"}, "KSRewardADMgr": {"SetAPPKEY": "k"}})"));
    // The types follow the order of the configuration's keys: 1103 for XMVideoADMgr, then 901 for
    // KSRewardADMgr. A failed initialisation does not remove an adapter from the list.
    EXPECT_EQ(registry->mAllADType, (std::vector<int>{1103, 901}));
    EXPECT_FALSE(log.Contains("[ADMgr] XMVideoADMgr: initialisation failed")) << "nothing reached the registry";
}

TEST_F(AdapterDecisions, AnInstanceNobodyConfiguredIsNeverShown) {
    // Every bridged class through its accessor alone: no settings, no initialisation.
    for (const ADAdapterEntry* entry : Bridged()) {
        SCOPED_TRACE(entry->className);
        IADManager* adapter = entry->instance();
        adapter->ADLoad("1", false);
        EXPECT_FALSE(adapter->HasCached());
        EXPECT_FALSE(adapter->ADShow());
    }
    EXPECT_EQ(CallsToNetworks(), 0u);

    // The networks the game shows without asking whether they are ready.
    StartRegistry();
    // Each of the three orders names one network, so a request has no other network to fall back
    // on. Styles 3, 2 and 5 below draw on the reward, full-screen and splash orders.
    Config([](ClientStaticConfig& c) {
        c.TestAD = 1;
        c.OrderADReward = {"KS"};
        c.OrderADFullScreen = {"XMI"};
        c.OrderADSplash = {"XMI"};
    });
    // One counter serves as success, failure and shown callback alike, so a zero at the end rules
    // out all three. The three seconds leave time for a callback that would come late.
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    for (int style : {3, 2, 5}) EXPECT_FALSE(AdMgrHelper::ShowAD(style, count, count, count)) << style;
    Seconds(3);
    EXPECT_EQ(callbacks, 0) << "a request that answered false never calls back";
    EXPECT_EQ(CallsToNetworks(), 0u);
    EXPECT_FALSE(AdMgrHelper::AdPlaying);
}

TEST_F(AdapterDecisions, AShowFailureTheBridgeReportsEndsTheRequestWithItsFailureCallback) {
    struct Case {
        const char* network;
        int style;
        const char* className;
        const char* javaClass;
        const char* slot;
    };
    const Case cases[] = {
        {"XMI", 3, "XMVideoADMgr", test::java::XM, "reward"},
        {"XMI", 6, "XMNativeADMgr", test::java::XM, "native"},
        {"M4399", 3, "ADUnionVideoADMgr", test::java::ADUNION, "video"},
        {"M4399", 4, "ADUnionInterstitialADMgr", test::java::ADUNION, "interstitial"},
        {"M233", 1, "MetaAdBannerADMgr", test::java::METAAD, "banner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        // Every case gets a fresh world, so that the registry holds a single adapter and no
        // playing state is carried over from the case before.
        ResetAll();
        SetUp();
        StartRegistry();
        Config([&c](ClientStaticConfig& config) {
            config.TestAD = 1;
            // All four orders get the same network, which leaves the style alone to choose among
            // its adapters.
            config.OrderADReward = config.OrderADBanner = config.OrderADInterstitial = config.OrderADNative = {c.network};
        });
        // For the first case the pieces join to {"XMVideoADMgr": {"SetPOSID": "p"}}.
        ASSERT_TRUE(registry->InitSDK(std::string(R"({")") + c.className + R"(": {"SetPOSID": "p"}})"));
        Seconds(0.3);
        // Armed after the wait above, so the first load has been answered normally and it is the
        // show that fails. The text returns as the last part of the event checked below.
        Network(c.javaClass).Behaviour(c.slot).failShow = "render error 3";
        int success = 0, failure = 0, shown = 0;
        // ShowAD answers true because the show was started; the failure arrives later through the
        // bridge, and until then the playing flag stays up.
        ASSERT_TRUE(AdMgrHelper::ShowAD(c.style, [&] { ++success; }, [&] { ++failure; }, [&] { ++shown; }));
        EXPECT_TRUE(AdMgrHelper::AdPlaying);
        Seconds(1);
        // The show failure is published as a load failure of the only registered type, for
        // XMVideoADMgr "LoadFail:1103:render error 3".
        EXPECT_EQ(events.Count("LoadFail:" + std::to_string(registry->mAllADType.front()) + ":render error 3"), 1);
        EXPECT_EQ(failure, 1);
        EXPECT_EQ(success + shown, 0);
        EXPECT_FALSE(AdMgrHelper::AdPlaying);
    }
}

TEST_F(AdapterDecisions, AFailedLoadIsRetriedAtTheNextFrameNotInsideItsCallback) {
    AdNetworkSimulator& gdt = Network(test::java::GDT);
    // Set before InitSDK, because that call already sends the first load.
    gdt.Behaviour("banner").fill = false;
    StartRegistry();
    // Notes how many loads had been sent at the moment each failure event was delivered. A retry
    // made inside the callback could show up here as 2 instead of 1.
    std::vector<int> loadsSeenByTheEvent;
    Subscription late = registry->OnADLoadFail.Subscribe(ADMgr::ADListener::Unowned(
        [&](EADSDKType, const std::string&) { loadsSeenByTheEvent.push_back(gdt.CallCount("loadBanner")); }));
    ASSERT_TRUE(registry->InitSDK(R"({"GDTBannerADMgr": {"SetPOSID": "b"}})"));
    EXPECT_EQ(gdt.CallCount("loadBanner"), 1);
    // Steps one frame at a time and stops in the very frame that delivers the failure, so the next
    // single Step can be tied to the retry. The limit of 100 turns a missing event into a failed
    // assertion instead of an endless loop.
    for (int frame = 0; loadsSeenByTheEvent.empty() && frame < 100; ++frame) Engine::Step();  // no fill
    ASSERT_EQ(loadsSeenByTheEvent, std::vector<int>{1}) << "the retry has not run inside the failure's event";
    EXPECT_EQ(gdt.CallCount("loadBanner"), 1) << "nor later in the frame that delivered it";
    Engine::Step();
    EXPECT_EQ(gdt.CallCount("loadBanner"), 2) << "the retry comes with the next frame";
    Seconds(2);
    // One first load and four retries make five calls. Each goes unfilled, so there are five
    // failure events as well, and the two seconds would expose a sixth.
    EXPECT_EQ(gdt.CallCount("loadBanner"), 5) << "the retry allowance still holds: four retries";
    EXPECT_EQ(events.Count("LoadFail:703"), 5);
}

} // namespace

// A configuration that names every ad adapter class of the bridged networks: all register
// in document order, load through the desktop stand-ins of their bridges, and every
// network of every style's order list puts its ad before the player; rewarded ads pay out.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridges/BridgeTestWorld.h"
#include "bridges/ads/ADAdapterCatalog.h"
#include "bridges/ads/AdMgrHelper.h"
#include "bridges/ads/BridgedADManager.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

using AllNetworks = test::AdNetworksWorld;

TEST_F(AllNetworks, AConfigurationNamingEveryNetworkRegistersAndServesEachOfThem) {
    // Every bridged class, each with its own position id.
    std::string doc = R"({"OrderADReward": ["CSJ"])";
    std::vector<int> codes;
    for (const ADAdapterEntry& entry : ADAdapterCatalog::All()) {
        if (!dynamic_cast<BridgedADCore*>(entry.instance())) continue;
        const int code = static_cast<int>(entry.code);
        doc += std::string(", \"") + entry.className + R"(": {"SetAPPKEY": "app", "SetPOSID": "pos-)" +
               std::to_string(code) + "\"}";
        codes.push_back(code);
    }
    doc += "}";
    ASSERT_EQ(codes.size(), 32u);
    StartRegistry();
    ASSERT_TRUE(registry->InitSDK(doc));
    EXPECT_EQ(registry->mAllADType, codes) << "in document order";
    Seconds(0.5);
    EXPECT_EQ(events.Count("LoadFail"), 0);
    // The kinds no order list reaches are loaded and kept ready by the registry alone.
    for (int code : {405, 704, 201, 202}) EXPECT_TRUE(ADMgr::Registered(code)->HasCached()) << code;

    struct Row {
        const char* network;
        int style;
        int code;
        const char* javaClass;
        const char* slot;
    };
    using namespace test::java;
    constexpr const char* ADU = ADUNION;
    constexpr const char* HW = HUAWEI;
    constexpr const char* META = METAAD;
    const Row rows[] = {
        {"CSJ", 1, 403, CSJ, "banner"},         {"CSJ", 2, 402, CSJ, "fullscreen"},
        {"CSJ", 3, 401, CSJ, "reward"},         {"CSJ", 4, 404, CSJ, "interstitial"},
        {"CSJ", 6, 406, CSJ, "native"},         {"GDT", 1, 703, GDT, "banner"},
        {"GDT", 2, 702, GDT, "interstitial"},   {"GDT", 3, 701, GDT, "reward"},
        {"GDT", 4, 702, GDT, "interstitial"},   {"M233", 1, 803, META, "banner"},
        {"M233", 2, 804, META, "fullscreen"},   {"M233", 3, 802, META, "video"},
        {"M233", 4, 801, META, "interstitial"}, {"M4399", 1, 503, ADU, "banner"},
        {"M4399", 3, 502, ADU, "video"},        {"M4399", 4, 501, ADU, "interstitial"},
        {"KS", 2, 903, KS, "fullscreen"},       {"KS", 3, 901, KS, "reward"},
        {"KS", 4, 902, KS, "interstitial"},     {"XMI", 1, 1101, XM, "banner"},
        {"XMI", 2, 1106, XM, "fullscreen"},     {"XMI", 3, 1103, XM, "reward"},
        {"XMI", 4, 1102, XM, "interstitial"},   {"XMI", 5, 1105, XM, "splash"},
        {"XMI", 6, 1104, XM, "native"},         {"HUAWEI", 1, 1001, HW, "banner"},
        {"HUAWEI", 3, 1003, HW, "reward"},      {"HUAWEI", 4, 1002, HW, "interstitial"},
        {"HUAWEI", 5, 1004, HW, "splash"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.network) + " style " + std::to_string(r.style));
        Config([&r](ClientStaticConfig& c) {
            c.TestAD = 1;  // no cool-downs between the rows
            c.OrderADBanner = c.OrderADFullScreen = c.OrderADReward = c.OrderADInterstitial = c.OrderADSplash =
                c.OrderADNative = {r.network};
        });
        AdNetworkSimulator& network = Network(r.javaClass);
        int success = 0, failure = 0;
        ASSERT_TRUE(AdMgrHelper::ShowAD(r.style, [&] { ++success; }, [&] { ++failure; }, nullptr));
        EXPECT_EQ(AdMgrHelper::PendingCode(), static_cast<EADSDKType>(r.code));
        Seconds(0.4);
        EXPECT_TRUE(network.IsShowing(r.slot)) << "the network's ad is before the player";
        Seconds(2);
        if (network.IsShowing(r.slot)) network.PressClose(r.slot);  // banners and native ads wait for the player
        Seconds(0.5);
        EXPECT_FALSE(network.IsShowing(r.slot));
        EXPECT_EQ(failure, 0);
        EXPECT_EQ(success, r.style == 3 ? 1 : 0) << "a rewarded ad pays out once; the others never";
    }
    EXPECT_EQ(events.Count("LoadFail"), 0);
}

} // namespace

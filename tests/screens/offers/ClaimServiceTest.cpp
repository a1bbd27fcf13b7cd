// The claim order every offer screen goes through: stock, price, one commit for the
// charge, the mark and the grant, then the popup; ad offers grant only on the ad's reward.
#include "../lobby/LobbyFixture.h"
#include "data/content/GoodsConfig.h"
#include "data/save/Prefs.h"
#include "framework/events/ClientMsgListener.h"
#include "framework/ui/UIServices.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PreferenceStore.h"
#include "screens/lobby/cells/UIShowGetGoods.h"
#include "screens/offers/ClaimService.h"

namespace bagfire::test {
namespace {

// Drives ClaimService with one made-up stocked row and checks what it leaves behind in the save,
// the stored preferences and the popup. Take settles an offer at once, while TakeAfterAd asks for
// an ad and reports later through a callback. The fixture replaces the ad service with a hook that
// keeps the two answers, so a test decides when an ad succeeds or fails. Every test starts from 50
// diamonds, and the expected balances build on that number.
int g_redPoints = 0;
// A plain function with a global counter, because the listener is removed by passing the same
// function pointer that was added.
void CountRedPoint(std::any) { ++g_redPoints; }

class ClaimServiceTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        Save().state.DiamondNumber = 50;
        Save().Save();
        auto& s = UIServices::Get();
        // Shows nothing and answers nothing: it stores the callbacks for the test to call. Each
        // request replaces the stored pair, so an ad has to be answered before the next is asked
        // for. Returning false stands for no ad to be had.
        s.ShowAD = [this](int, std::function<void()> ok, std::function<void()> fail, std::function<void()>) {
            ++adRequests;
            adSuccess = std::move(ok);
            adFailure = std::move(fail);
            return adsAvailable;
        };
        s.ReporterRewardAd = [](const std::string&, int, const std::string&) {};
    }
    std::shared_ptr<GoodsConfig> Gold() { return GoodsConfig::FindByType(GoodsType::Golds); }
    ClaimOffer GoldRow(int price, int stock) {
        ClaimOffer offer;
        offer.Cost = Price::OfDiamonds(price);
        offer.StockKey = "TestRow_0_Inventory";
        offer.StockDefault = stock;
        offer.Goods = {GoodsItem(Gold(), 25)};
        return offer;
    }
    // The default of -99 tells a stock that was never written from one that has run down to 0.
    int Stock() { return prefs::GetInt("TestRow_0_Inventory", -99); }

    bool adsAvailable = true;
    int adRequests = 0;
    std::function<void()> adSuccess, adFailure;
};

TEST_F(ClaimServiceTest, AStockedOfferSellsUntilItsStockIsGone) {
    const int gold = Save().state.GoldsNumber;
    ClaimOffer row = GoldRow(20, 2);
    EXPECT_EQ(ClaimService::StockLeft(row.StockKey, row.StockDefault), 2) << "the content's stock when none is stored";
    // Two takes at 20 bring the 50 diamonds to 10 and add 2 x 25 gold. The third is refused for
    // its stock, although 10 diamonds would not cover the price either, so stock is checked before
    // price.
    EXPECT_TRUE(ClaimService::Take(row).Ok());
    EXPECT_EQ(Stock(), 1);
    EXPECT_TRUE(ClaimService::Take(row).Ok());
    EXPECT_EQ(Stock(), 0);
    EXPECT_EQ(ClaimService::Take(row).Status, ClaimStatus::SoldOut);
    EXPECT_EQ(Save().state.DiamondNumber, 10);
    EXPECT_EQ(Save().state.GoldsNumber, gold + 50);
}

TEST_F(ClaimServiceTest, ARefusedClaimChangesNothing) {
    struct Case {
        const char* what;
        int price;
        bool claimable;
        ClaimStatus expected;
    };
    // Each case has one reason to be refused: 51 is a single diamond above the balance, and the
    // stale cell is free, so its price cannot be what stops it.
    const Case cases[] = {
        {"too dear", 51, true, ClaimStatus::CannotAfford},
        {"a stale cell", 0, false, ClaimStatus::NotClaimable},
        {"a price below zero", -5, true, ClaimStatus::Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClaimOffer row = GoldRow(c.price, 3);
        bool marked = false;
        row.Mark = [&] { marked = true; };
        row.StillClaimable = [&] { return c.claimable; };
        const int gold = Save().state.GoldsNumber;
        EXPECT_EQ(ClaimService::Take(row).Status, c.expected);
        EXPECT_FALSE(marked);
        EXPECT_EQ(Stock(), -99) << "no stock taken";
        EXPECT_EQ(Save().state.DiamondNumber, 50);
        EXPECT_EQ(Save().state.GoldsNumber, gold);
    }
}

TEST_F(ClaimServiceTest, TheMarkTheStockAndTheGrantReachTheDiskBeforeThePopup) {
    ClaimOffer row = GoldRow(5, 1);
    row.Mark = [] { prefs::SetInt("TestRow_0_State", 2); };
    g_redPoints = 0;
    // Listens around the one call, so the count of 1 expected below is the claim's own notice.
    ClientMsgListener::AddListener(ClientListenerType::UpgradeRedPoint, &CountRedPoint);
    ClaimResult r = ClaimService::Take(row);
    ClientMsgListener::RemoveListener(ClientListenerType::UpgradeRedPoint, &CountRedPoint);
    ASSERT_TRUE(r.Ok());
    // The test saves nothing itself, so a clean store here means that Take has already committed
    // the mark and the stock.
    EXPECT_FALSE(platform::PlayerPrefs::Current().HasUnsavedChanges());
    EXPECT_EQ(prefs::GetInt("TestRow_0_State"), 2);
    EXPECT_EQ(g_redPoints, 1);
    auto* popup = Menu<UIShowGetGoods>(MenuType::MenuGetGoods);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ShownCount(), 1);
}

TEST_F(ClaimServiceTest, AnAdOfferGrantsOnlyOnTheAdsReward) {
    ClaimOffer row = GoldRow(40, 1);  // an ad row's price is never charged
    const int gold = Save().state.GoldsNumber;
    std::vector<ClaimStatus> heard;
    auto done = [&](const ClaimResult& r) { heard.push_back(r.Status); };

    // True means that the ad was asked for, not that anything was granted; the outcome arrives
    // through done. At a price of 40 the row could be paid from 50 diamonds, so an unchanged
    // balance proves that no charge was made.
    ASSERT_TRUE(ClaimService::TakeAfterAd("TestAd", row, done));
    ClaimStatus why{};
    EXPECT_FALSE(ClaimService::TakeAfterAd("TestAd", row, done, &why)) << "one ad at a time";
    EXPECT_EQ(why, ClaimStatus::AdPending);
    // The failure also ends the pending state, without which the next request would be refused as
    // this second one was.
    adFailure();
    EXPECT_EQ(Save().state.GoldsNumber, gold) << "a failed ad grants nothing";
    EXPECT_EQ(Stock(), -99);

    ASSERT_TRUE(ClaimService::TakeAfterAd("TestAd", row, done));
    adSuccess();
    EXPECT_EQ(Save().state.GoldsNumber, gold + 25);
    EXPECT_EQ(Save().state.DiamondNumber, 50);
    EXPECT_EQ(Stock(), 0);
    EXPECT_EQ(heard, (std::vector<ClaimStatus>{ClaimStatus::AdUnavailable, ClaimStatus::Granted}));

    EXPECT_FALSE(ClaimService::TakeAfterAd("TestAd", row, done, &why));
    EXPECT_EQ(why, ClaimStatus::SoldOut) << "checked before an ad is asked for";
    // Four calls but two requests: the one made while an ad was pending and the one on an empty
    // stock never reached the ad service.
    EXPECT_EQ(adRequests, 2);
}

TEST_F(ClaimServiceTest, AnOfferOfSeveralAdsTakesWithTheLastAndStartsCountingAgain) {
    ClaimOffer row = GoldRow(0, 2);
    row.AdTimesKey = "TestRow_0_AdTimes";
    row.AdsPerTake = 3;
    const int gold = Save().state.GoldsNumber;
    std::vector<ClaimStatus> heard;
    auto done = [&](const ClaimResult& r) { heard.push_back(r.Status); };
    // With three ads to a take, the first two are counted and the third grants. Stock falls once,
    // from 2 to 1, and the count returns to 0, so the ad after the loop counts as 1.
    for (int ad = 0; ad < 3; ++ad) {
        ASSERT_TRUE(ClaimService::TakeAfterAd("TestAd", row, done));
        adSuccess();
    }
    EXPECT_EQ(heard, (std::vector<ClaimStatus>{ClaimStatus::AdCounted, ClaimStatus::AdCounted, ClaimStatus::Granted}));
    EXPECT_EQ(Save().state.GoldsNumber, gold + 25);
    EXPECT_EQ(Stock(), 1);
    EXPECT_EQ(ClaimService::AdsWatched(row), 0);
    EXPECT_FALSE(platform::PlayerPrefs::Current().HasUnsavedChanges()) << "the count went back with the take";
    ASSERT_TRUE(ClaimService::TakeAfterAd("TestAd", row, done));
    adSuccess();
    EXPECT_EQ(ClaimService::AdsWatched(row), 1);
}

TEST_F(ClaimServiceTest, NoAdToBeHadLeavesTheOfferFree) {
    adsAvailable = false;
    ClaimStatus why{};
    EXPECT_FALSE(ClaimService::TakeAfterAd("TestAd", GoldRow(0, 1), {}, &why));
    EXPECT_EQ(why, ClaimStatus::AdUnavailable);
    // If the refused request stayed pending, later offers would be turned away with AdPending.
    EXPECT_FALSE(ClaimService::AdPending());
}

} // namespace
} // namespace bagfire::test

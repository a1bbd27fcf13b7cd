/*
 * Exercises the account state of SaveManager: experience, goods, held gifts and meta levels, plus
 * a few static look-ups. The fixture tests start from a SaveManager whose Awake has succeeded,
 * change it through its methods and then check getters or sm.state directly. A Recorder collects
 * the ids of raised events, so their order and number can be checked too.
 */
#include <any>
#include <vector>

#include <gtest/gtest.h>

#include "data/save/SaveHooks.h"
#include "data/save/SaveManager.h"
#include "framework/events/ClientMsgListener.h"
#include "framework/helpers/GameClock.h"

using namespace bagfire;

namespace {
struct Recorder : ListenerLifetime {
    std::vector<ClientListenerType> seen;
    void Listen(ClientListenerType id) {
        ClientMsgListener::AddListener(id, ClientMsgListener::Listener::Owned(*this, "rec", [this, id](std::any) {
            seen.push_back(id);
        }));
    }
};

struct SaveFixture : ::testing::Test {
    SaveManager sm;
    void SetUp() override { ASSERT_TRUE(sm.Awake()); }
};
} // namespace

TEST_F(SaveFixture, AccountExperienceCarriesOverLevels) {
    Recorder rec;
    rec.Listen(ClientListenerType::UpgradeRedPoint);
    rec.Listen(ClientListenerType::AddAccountExp);
    std::vector<std::pair<int, int>> missions;
    SaveHooks::Get().UpdateMissionProgress = [&](int kind, int amount) { missions.emplace_back(kind, amount); };

    // Level 1 costs 50, so 130 leaves 80, short of the 100 that level 2 costs.
    sm.AddLevelExp(130);
    EXPECT_EQ(sm.state.Level, 2);
    EXPECT_EQ(sm.state.Exp, 80);
    EXPECT_EQ(rec.seen, (std::vector{ClientListenerType::UpgradeRedPoint, ClientListenerType::AddAccountExp}));
    EXPECT_EQ(missions, (std::vector<std::pair<int, int>>{{2004, 1}}));

    sm.state.Level = 1;
    sm.state.Exp = 0;
    rec.seen.clear();
    // 50 + 100 uses up 150 exactly, and reaching the cost is enough to rise. The second level adds
    // just one event to the two seen above.
    sm.AddLevelExp(150);
    EXPECT_EQ(sm.state.Level, 3);
    EXPECT_EQ(sm.state.Exp, 0);
    EXPECT_EQ(rec.seen.size(), 3u);
    EXPECT_EQ(sm.GetLevelExp(), 150);
}

TEST_F(SaveFixture, GoodsCountsNeverGoNegative) {
    EXPECT_EQ(sm.GetGoodsNum(9), 0);
    ASSERT_EQ(sm.state.GoodsDatas.size(), 1u);  // the look-up leaves an empty entry
    sm.AddGoods(9, 5, true);
    sm.AddGoods(4, 2, false);
    EXPECT_EQ(sm.GetGoodsNum(9), 5);
    EXPECT_FALSE(sm.ReduceGoods(9, 6, true));
    EXPECT_EQ(sm.GetGoodsNum(9), 5);
    EXPECT_TRUE(sm.ReduceGoods(9, 5, true));
    EXPECT_EQ(sm.GetGoodsNum(9), 0);
    EXPECT_FALSE(sm.ReduceGoods(77, 1, true));
    // The entries are 9, 4 and 77: a refused reduction of an unknown id leaves one behind, and a
    // count of zero does not remove its entry.
    EXPECT_EQ(sm.state.GoodsDatas.size(), 3u);
}

TEST(GiftPickTest, WeightedAmounts) {
    // The list alternates amount and weight. The running sum of weights is compared inclusively,
    // so 30 still falls to the first pair and 31 to the second.
    EXPECT_EQ(SaveManager::PickGiftAmount({10, 30, 20, 70}, 30), 10);
    EXPECT_EQ(SaveManager::PickGiftAmount({10, 30, 20, 70}, 31), 20);
    EXPECT_EQ(SaveManager::PickGiftAmount({10, 30}, 50), 1);
    EXPECT_EQ(SaveManager::PickGiftAmount({}, 0), 1);
    EXPECT_EQ(SaveManager::PickGiftAmount({10}, 0), 1);  // a dangling amount without weight is ignored
}

TEST_F(SaveFixture, HeldGiftsAreUniqueAndExpire) {
    Recorder rec;
    rec.Listen(ClientListenerType::RefreshGift);
    GameClock::SetDeviceClock([] { return 1'000'000.0 * 1000.0; });
    GiftData g{1, 1'000'000 + 86400, 0, std::string("Bow")};
    sm.AddGiftData(g);
    // An equal gift is not stored twice, yet this call still raises RefreshGift.
    sm.AddGiftData(g);
    EXPECT_EQ(sm.GetGiftDataCount(), 1);
    EXPECT_EQ(rec.seen.size(), 2u);
    GiftData other{1, 1'000'000 + 86400, 0, std::nullopt};
    EXPECT_FALSE(sm.GiftContains(other));
    sm.AddGiftData(other);
    EXPECT_EQ(sm.GetGiftDataCount(), 2);

    // The device clock counts milliseconds, expiry seconds. A gift is gone already at the very
    // second of its expiry.
    GameClock::SetDeviceClock([] { return (1'000'000.0 + 86400.0) * 1000.0; });
    sm.RemoveExpireGiftData();
    EXPECT_EQ(sm.GetGiftDataCount(), 0);

    rec.seen.clear();
    sm.RemoveGiftData(g);
    EXPECT_TRUE(rec.seen.empty());
}

TEST_F(SaveFixture, MetaLevelsIgnoreIndicesOutsideTheirArrays) {
    sm.AddMinerLevel(5);
    sm.AddHomeLevel(0);
    sm.AddMinerLevel(6);
    sm.AddHomeLevel(-1);
    sm.SetSpeedUnLock(2);
    EXPECT_EQ(sm.state.MinerLevels[5], 1);
    EXPECT_EQ(sm.state.HomeLevels[0], 1);
    EXPECT_EQ(sm.state.SpeedLocks[2], 1);
    EXPECT_EQ(sm.state.MinerLevels.size(), 6u);
}

TEST(DrawIdTest, ShapesMapToBlueprintGoods) {
    const int expect[] = {0, 5, 6, 6, 7, 7, 8, 10, 9, 8, 8, 11, 12, 8, 0};
    for (int shape = 0; shape <= 14; ++shape) EXPECT_EQ(SaveManager::ChangeDrawId(shape), expect[shape]) << shape;
    // The last match wins. An absent id gives 0, the same answer as a match at the front.
    EXPECT_EQ(SaveManager::WeaponListPosition({2101, 2201, 2301, 2201}, 2201), 3);
    EXPECT_EQ(SaveManager::WeaponListPosition({2101}, 9999), 0);
}

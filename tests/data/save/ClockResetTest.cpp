/*
 * Runs single steps of the clock's daily reset against a small content set and checks which saved
 * counters return to the values in the content rows. Each test first spends or sets values through
 * the prefs or the save manager, then runs one or more steps and reads the keys back. The fixture
 * writes the JSON before it points the content database at the folder, and starts the save manager
 * after that. The last test clears mission progress through the mission content object, which
 * works on the live save state.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../content/ContentTestSupport.h"
#include "data/content/ContentDatabase.h"
#include "data/content/MissionData_SO.h"
#include "data/save/Prefs.h"
#include "data/save/SaveManager.h"
#include "framework/clock/DailyReset.h"

using namespace bagfire;
using nlohmann::json;
namespace bt = bagfire::testing;

namespace {

// The lobby offers' daily stocks and counters come back with the clock's daily reset,
// from the rows of the shop, gift-pack and activity content.
struct ClockResetFixture : ::testing::Test {
    // Declared before the save manager, so the folder is destroyed after it.
    bt::TempContentDir dir;
    std::unique_ptr<SaveManager> sm;

    void SetUp() override {
        // The row's position in its list becomes the index in the prefs key, and the three lists
        // have separate key prefixes: the only row of ShopItems2 is ShopItem2_0_Inventory.
        dir.Write("Singletons/ShopData.json",
                  json{{"ShopItems", json::array({{{"Inventory", 3}}, {{"Inventory", -1}}})},
                       {"ShopItems2", json::array({{{"Inventory", 2}}})},
                       {"StoreItems", json::array({{{"Inventory", 5}}, {{"Inventory", 1}}})}});
        // Gift stocks have no index; the key is Name, then ProductId, then "_Inventory", as in
        // Gift_Weekp.week_Inventory. Renaming a gift in the content therefore changes the key its
        // stock is read from.
        dir.Write("Singletons/GiftPackData.json",
                  json{{"DaySuggestGifts", json::array({{{"Name", "Gift_Suggest"}, {"ProductId", "p.suggest"}}})},
                       {"DayGifts", json::array({{{"Name", "Gift_Day"}, {"ProductId", ""}}})},
                       {"WeekGifts", json::array({{{"Name", "Gift_Week"}, {"ProductId", "p.week"}}})}});
        dir.Write("Singletons/ActivityData.json",
                  json{{"Activitys", json::array({{{"Id", 4}, {"DayMaxTimes", 3},
                                                   {"ScoreRewards", json::array({json::object(), json::object()})}},
                                                  {{"Id", 6}, {"DayMaxTimes", 1}}})}});
        ContentDatabase::SetContentDir(dir.Path());
        sm = std::make_unique<SaveManager>();
        ASSERT_TRUE(sm->Awake());
    }
};

TEST_F(ClockResetFixture, ShopAndStoreStocksComeBackFromTheirRows) {
    prefs::SetInt("ShopItem_0_Inventory", 0);
    prefs::SetInt("ShopItem2_0_Inventory", 0);
    prefs::SetInt("StoreItem_0_Inventory", 0);
    prefs::SetInt("StoreItem_1_AdTimes", 2);
    DailyReset::Run(DailyResetStep::ShopStocks);
    DailyReset::Run(DailyResetStep::StoreStocks);
    // The fallback of 99 differs from each expected value, so a key the reset failed to write
    // cannot pass as a restored one.
    EXPECT_EQ(prefs::GetInt("ShopItem_0_Inventory", 99), 3);
    // A stock of -1 is copied from the row like any other number.
    EXPECT_EQ(prefs::GetInt("ShopItem_1_Inventory", 99), -1);
    EXPECT_EQ(prefs::GetInt("ShopItem2_0_Inventory", 99), 2);
    EXPECT_EQ(prefs::GetInt("StoreItem_0_Inventory", 99), 5);
    EXPECT_EQ(prefs::GetInt("StoreItem_1_Inventory", 99), 1);
    // This counter was never set beforehand, so reading 0 shows that the step writes the ad
    // counters of untouched rows as well.
    EXPECT_EQ(prefs::GetInt("StoreItem_0_AdTimes", 99), 0);
    EXPECT_EQ(prefs::GetInt("StoreItem_1_AdTimes", 99), 0);
}

TEST_F(ClockResetFixture, GiftPackStocksRefillDailyAndWeeklyApart) {
    prefs::SetInt("Gift_Suggestp.suggest_Inventory", 0);
    prefs::SetInt("Gift_Day_Inventory", 0);
    prefs::SetInt("Gift_Weekp.week_Inventory", 0);
    DailyReset::Run(DailyResetStep::DailyGiftPacks);
    EXPECT_EQ(prefs::GetInt("Gift_Suggestp.suggest_Inventory", 99), 1);
    EXPECT_EQ(prefs::GetInt("Gift_Day_Inventory", 99), 1);
    EXPECT_EQ(prefs::GetInt("Gift_Weekp.week_Inventory", 99), 0);  // only a new week refills it
    DailyReset::Run(DailyResetStep::WeeklyGiftPacks);
    EXPECT_EQ(prefs::GetInt("Gift_Weekp.week_Inventory", 99), 1);
}

TEST_F(ClockResetFixture, ActivitiesGetTheirPlaysBackAndTheirFlagsCleared) {
    prefs::SetInt("ActivityTimes_4", 0);
    SaveManager::SetActivityPassState(4, 1);
    // Activity 4 has two score rewards in the content, so the reset clears reward indexes 0 and 1
    // and stops there.
    prefs::SetInt("Activity4_Reward0_State", 1);
    prefs::SetInt("Activity4_Reward1_State", 1);
    prefs::SetInt("Activity4_Reward2_State", 1);  // no such score reward: left alone
    DailyReset::Run(DailyResetStep::Activities);
    EXPECT_EQ(prefs::GetInt("ActivityTimes_4", 99), 3);
    EXPECT_EQ(prefs::GetInt("ActivityTimes_6", 99), 1);
    EXPECT_FALSE(SaveManager::ActivityPassState(4));
    EXPECT_EQ(prefs::GetInt("Activity4_Reward0_State", 99), 0);
    EXPECT_EQ(prefs::GetInt("Activity4_Reward1_State", 99), 0);
    EXPECT_EQ(prefs::GetInt("Activity4_Reward2_State", 99), 1);
}

TEST_F(ClockResetFixture, TaskClearsTakeBackTheAccountsPointsAndBoxes) {
    sm->DailyMissionExp(70);
    sm->WeeklyMissionExp(40);
    sm->state.DailyMissionBox = {1, 1, 0, 1, 0};
    sm->state.WeeklyMissionBox = {1, 0, 0, 0, 1};
    sm->state.DailyLevelUpMissionBox = std::vector<int>(10, 1);
    MissionData_SO missions;

    missions.ClearDailyTask();
    EXPECT_EQ(sm->DailyMissionExp(), 0);
    EXPECT_EQ(sm->state.DailyMissionBox, std::vector<int>(5, 0));
    EXPECT_EQ(sm->WeeklyMissionExp(), 40);
    EXPECT_EQ(sm->state.WeeklyMissionBox, (std::vector<int>{1, 0, 0, 0, 1}));

    missions.ClearWeeklyTask();
    EXPECT_EQ(sm->WeeklyMissionExp(), 0);
    EXPECT_EQ(sm->state.WeeklyMissionBox, std::vector<int>(5, 0));
    // The weekly clear must leave the ten level-up boxes alone; they have their own call below.
    EXPECT_EQ(sm->state.DailyLevelUpMissionBox, std::vector<int>(10, 1));

    missions.ClearDailyLevelUpTask();
    EXPECT_EQ(sm->state.DailyLevelUpMissionBox, std::vector<int>(10, 0));
}

} // namespace

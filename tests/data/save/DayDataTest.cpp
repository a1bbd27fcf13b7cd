/*
 * Checks the per-day side of the save: daily flags, spend counters, shop conditions, monthly cards
 * and the daily reset. Most of these are methods that store a value when given an argument and
 * return it when called without one, with the numbers kept in the prefs. ClockDailyReset starts a
 * new day by clearing what was spent and refilling what is allowed, while lifetime totals stay.
 * The monthly card tests fix both the clock and the UTC offset, because their results depend on
 * calendar days.
 */
#include <gtest/gtest.h>

#include "data/save/Prefs.h"
#include "data/save/SaveHooks.h"
#include "data/save/SaveManager.h"
#include "framework/helpers/DateTime.h"
#include "framework/helpers/GameClock.h"

using namespace bagfire;

namespace {
/// Unix seconds of a local date and time.
int64_t Local(int year, int month, int day, int hour, int minute = 0) {
    // Local time is fixed at UTC+8 so calendar days do not depend on the machine.
    GameClock::SetFixedUtcOffset(8 * 3600);
    // FromParts applies no offset, so eight hours are taken off to reach UTC: 09:00 local becomes
    // 01:00 UTC.
    return DateTime::FromParts(year, month, day, hour, minute).TotalSeconds() - 8 * 3600;
}

void At(int64_t t) {
    GameClock::SetFixedUtcOffset(8 * 3600);
    // The device clock reports milliseconds while the tests work in seconds, hence the factor of
    // 1000.
    GameClock::SetDeviceClock([t] { return static_cast<double>(t) * 1000.0; });
}
} // namespace

TEST(DayDataTest, ClearDayDataZeroesEveryDailyFlag) {
    SaveManager sm;
    sm.Day_EnterGame(1);
    sm.Day_PassGame(2);
    sm.Day_FailGameTimes(3);
    sm.Day_LevelUpRoleNot(1);
    sm.ClearDayData();
    // The fallback of -1 tells a stored 0 from a missing key; the last two flags were never set,
    // yet the clear writes them too.
    EXPECT_EQ(prefs::GetInt("Day_EnterGame", -1), 0);
    EXPECT_EQ(prefs::GetInt("Day_PassGame", -1), 0);
    EXPECT_EQ(prefs::GetInt("Day_FailGameTimes", -1), 0);
    EXPECT_EQ(prefs::GetInt("Day_BuyBox", -1), 0);
    EXPECT_EQ(prefs::GetInt("Day_EnterEquipUI", -1), 0);
}

TEST(DayDataTest, SpendDaysCountAtMostOncePerDay) {
    SaveManager sm;
    // Two spends on one day add to both totals but count as one spend day. After the reset, 29 is
    // too small to count as a spend day, and 45 adds the second one.
    sm.SetConditionProgress(30);
    sm.SetConditionProgress(30);
    EXPECT_EQ(sm.CurrencySign(), 1);
    EXPECT_EQ(sm.TotalExpandCurrency(), 60);
    EXPECT_EQ(sm.DayExpandCurrency(), 60);
    sm.ClockDailyReset();
    EXPECT_EQ(sm.DayExpandCurrency(), 0);
    EXPECT_EQ(sm.TotalExpandCurrency(), 60);
    sm.SetConditionProgress(29);
    EXPECT_EQ(sm.CurrencySign(), 1);
    sm.SetConditionProgress(45);
    EXPECT_EQ(sm.CurrencySign(), 2);
}

TEST(DayDataTest, ConditionsCompareTheirCounters) {
    SaveManager sm;
    // An empty list of conditions does not pass.
    EXPECT_FALSE(sm.CheckConditions({}));
    prefs::SetInt("TotalAd", 3);
    EXPECT_TRUE(sm.CheckConditions({{5, 3}}));
    sm.DayExpandGem(10);
    prefs::SetInt("TotalAd", 5);
    // Each condition is a type and a threshold, and all of them must hold: type 3 reaches 10, but
    // type 5 stands at 5 of 100.
    EXPECT_FALSE(sm.CheckConditions({{3, 10}, {5, 100}}));
    EXPECT_TRUE(sm.CheckConditions({{3, 10}, {5, 5}}));
    // Unknown type: value 0 and never passes, even with a threshold of 0.
    EXPECT_EQ(sm.GetConditionValue({9, 0}), 0);
    EXPECT_FALSE(sm.CheckCondition({9, 0}));
    EXPECT_FALSE(sm.CheckCondition({-1, 0}));
    sm.TotalExpandGem(70);
    sm.TotalExpandCurrency(12);
    sm.DayExpandCurrency(4);
    prefs::SetInt("CurrencySign", 2);
    EXPECT_EQ(sm.GetConditionValue({0, 0}), 4);
    EXPECT_EQ(sm.GetConditionValue({1, 0}), 12);
    EXPECT_EQ(sm.GetConditionValue({2, 0}), 2);
    EXPECT_EQ(sm.GetConditionValue({4, 0}), 70);
}

TEST(DayDataTest, MonthlyCardDaysCountCalendarDays) {
    SaveManager sm;
    At(Local(2026, 3, 10, 9));
    // Bought at 23:00 the evening before, only ten hours ago, yet a calendar day has passed, so 30
    // - 1 = 29 days remain.
    sm.MonthlyCard1BuyTime(static_cast<int>(Local(2026, 3, 9, 23)));
    EXPECT_EQ(sm.MonthlyCard1Days(), 29);
    sm.MonthlyCard1BuyTime(static_cast<int>(Local(2026, 3, 10, 0, 5)));
    EXPECT_EQ(sm.MonthlyCard1Days(), 30);
    // From 8 February to 10 March 2026 is 30 calendar days, which uses up the card.
    sm.MonthlyCard1BuyTime(static_cast<int>(Local(2026, 2, 8, 12)));
    EXPECT_LE(sm.MonthlyCard1Days(), 0);
    EXPECT_LT(sm.MonthlyCard2Days(), -1000);  // never bought
}

TEST(DayDataTest, MonthlyRewardBecomesClaimableOncePerDayWhileActive) {
    SaveManager sm;
    At(Local(2026, 3, 10, 9));
    sm.MonthlyCard1BuyTime(static_cast<int>(Local(2026, 3, 9, 23)));
    // Reading the state has a side effect: an active card whose state is 0 becomes 1, claimable,
    // and that is stored. State 2 means claimed and holds until the daily reset.
    EXPECT_EQ(sm.MonthlyCard1State(), 1);
    EXPECT_EQ(prefs::GetInt("MonthlyCard1RewardState"), 1);
    // An expired card with state 0 returns 0 and stores nothing.
    EXPECT_EQ(sm.MonthlyCard2State(), 0);
    EXPECT_FALSE(prefs::HasKey("MonthlyCard2RewardState"));
    sm.MonthlyCard1State(2);
    EXPECT_EQ(sm.MonthlyCard1State(), 2);  // claimed before the reset ran: stays claimed
    sm.ClockDailyReset();
    EXPECT_EQ(sm.MonthlyCard1State(), 1);
}

TEST(DayDataTest, ClockDailyResetRestoresTheDailyCounters) {
    SaveManager sm;
    sm.DaySweepTimes(0);
    sm.DayADSweepTimes(0);
    sm.MutipleSpeedGiftDayTimes(0);
    sm.DayExpandGem(40);
    sm.HasCurrencySign(1);
    // The second monthly card raises the refill of ad sweeps from 1 to 4; the flag is a static, so
    // it is set back before the second reset.
    SaveManager::HasMonthlyCard2 = true;
    sm.ClockDailyReset();
    EXPECT_EQ(sm.DaySweepTimes(), 5);
    EXPECT_EQ(sm.DayADSweepTimes(), 4);
    EXPECT_EQ(sm.MutipleSpeedGiftDayTimes(), 3);
    EXPECT_EQ(sm.DayExpandGem(), 0);
    EXPECT_EQ(sm.HasCurrencySign(), 0);
    SaveManager::HasMonthlyCard2 = false;
    sm.ClockDailyReset();
    EXPECT_EQ(sm.DayADSweepTimes(), 1);
}

TEST(DayDataTest, LevelCardCountsOnlyWhileTheEventRuns) {
    SaveManager sm;
    sm.BuyLevelCard(true);
    // The purchase is stored regardless, but the getter reports it only while the hook says the
    // event is running.
    EXPECT_TRUE(sm.state.DailyLevelUpCardBuy);
    EXPECT_FALSE(sm.BuyLevelCard());
    SaveHooks::Get().LevelUpActivityRunning = [] { return true; };
    EXPECT_TRUE(sm.BuyLevelCard());
    sm.BuyLevelCard(false);
    EXPECT_FALSE(sm.BuyLevelCard());
}

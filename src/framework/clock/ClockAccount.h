#pragma once
// What the trusted clock reads and changes in the account: the monthly cards, the
// stamina cap, the stored stamina and the currency service's stamina change. The save
// data (built on top of the framework) installs its implementation at start-up; until
// then a stand-in without cards and with full stamina keeps the clock going, writing
// the plain keys straight to the preference store.

#include <cstdint>
#include <memory>

namespace bagfire {

class ClockAccount {
public:
    virtual ~ClockAccount() = default;

    /// Days left on each monthly card (0 or less: not active).
    virtual int MonthlyCard1Days() const = 0;
    virtual int MonthlyCard2Days() const = 0;
    virtual bool HasMonthlyCard1() const = 0;
    virtual bool HasMonthlyCard2() const = 0;
    virtual void SetHasMonthlyCard1(bool active) = 0;
    virtual void SetHasMonthlyCard2(bool active) = 0;
    virtual int StrengthMax() const = 0;
    virtual void SetStrengthMax(int max) = 0;
    /// The stamina stored in the account save.
    virtual int Strength() const = 0;
    /// The currency service's stamina change: adds, caps (unless a reward), saves, posts
    /// the change and starts the regeneration countdown when stamina is below the cap.
    virtual void UpdateStrength(int points, bool isRewardAdd) = 0;
    /// Today's level-up card is owned (decides the free gem draws of the day).
    virtual bool BuyLevelCard() const = 0;
    /// The save manager's own keys of the daily reset, in this order: "DaySweepTimes" 5,
    /// "DayADSweepTimes" 4 with monthly card 2 else 1, "DayExpandCurrency" and "DayExpandGem"
    /// 0, "HasCurrencySign" 0, both monthly-card reward states 0, "MutipleSpeedGiftDayTimes" 3.
    virtual void ClockDailyReset() = 0;
    /// Game time of the last daily reset ("FreeTime", Unix seconds; 0 before the first).
    virtual int64_t FreeTime() const = 0;
    virtual void SetFreeTime(int64_t unixSeconds) = 0;
    /// Unix seconds of the last stored tick ("GameExitTime"; 0 before the first).
    virtual int GameExitTime() const = 0;
    virtual void SetGameExitTime(int unixSeconds) = 0;

    /// The account in force (the stand-in until one is installed).
    static ClockAccount& Current();
    /// Installs the account's implementation; null puts the stand-in back.
    static void Install(std::shared_ptr<ClockAccount> account);
};

} // namespace bagfire

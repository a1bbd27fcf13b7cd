#pragma once
// What the trusted clock reads and changes in the account: the monthly cards, the
// stamina cap, the stored stamina and the currency service's stamina change. The save
// data (built on top of the framework) installs its implementation at start-up; until
// then a stand-in without cards and with full stamina keeps the clock going.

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

    /// The account in force (the stand-in until one is installed).
    static ClockAccount& Current();
    /// Installs the account's implementation; null puts the stand-in back.
    static void Install(std::shared_ptr<ClockAccount> account);
};

} // namespace bagfire

#pragma once
// The trusted clock's view of the account, served by the save manager and the
// currency service. Installed when the save manager wakes.

#include "framework/clock/ClockAccount.h"

namespace bagfire {

class SaveClockAccount final : public ClockAccount {
public:
    int MonthlyCard1Days() const override;
    int MonthlyCard2Days() const override;
    bool HasMonthlyCard1() const override;
    bool HasMonthlyCard2() const override;
    void SetHasMonthlyCard1(bool active) override;
    void SetHasMonthlyCard2(bool active) override;
    int StrengthMax() const override;
    void SetStrengthMax(int max) override;
    int Strength() const override;
    void UpdateStrength(int points, bool isRewardAdd) override;
    bool BuyLevelCard() const override;
    void ClockDailyReset() override;
    int64_t FreeTime() const override;
    void SetFreeTime(int64_t unixSeconds) override;
    int GameExitTime() const override;
    void SetGameExitTime(int unixSeconds) override;
};

} // namespace bagfire

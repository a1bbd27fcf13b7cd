#include "framework/clock/ClockAccount.h"

#include "platform/core/Reset.h"

namespace bagfire {
namespace {

// No cards and stamina always at its cap, so nothing accrues before the save data is in.
class StandInAccount final : public ClockAccount {
public:
    int MonthlyCard1Days() const override { return 0; }
    int MonthlyCard2Days() const override { return 0; }
    bool HasMonthlyCard1() const override { return m_card1; }
    bool HasMonthlyCard2() const override { return m_card2; }
    void SetHasMonthlyCard1(bool active) override { m_card1 = active; }
    void SetHasMonthlyCard2(bool active) override { m_card2 = active; }
    int StrengthMax() const override { return m_max; }
    void SetStrengthMax(int max) override { m_max = max; }
    int Strength() const override { return m_max; }
    void UpdateStrength(int, bool) override {}
    bool BuyLevelCard() const override { return false; }

private:
    bool m_card1 = false, m_card2 = false;
    int m_max = 30;
};

std::shared_ptr<ClockAccount>& Slot() {
    static std::shared_ptr<ClockAccount> account;
    static const bool registered = [] {
        platform::RegisterReset("ClockAccount", [] { ClockAccount::Install(nullptr); });
        return true;
    }();
    (void)registered;
    return account;
}

} // namespace

ClockAccount& ClockAccount::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_shared<StandInAccount>();
    return *slot;
}

void ClockAccount::Install(std::shared_ptr<ClockAccount> account) { Slot() = std::move(account); }

} // namespace bagfire

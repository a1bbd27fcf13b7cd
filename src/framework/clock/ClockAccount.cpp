/*
 * Keeps the one account object the clock talks to in a shared slot. Current() fills an empty slot
 * with an implementation that reports no card days and full stamina, so callers need no null
 * check. Install() swaps the object, which may destroy the previous one, so a reference from
 * Current() must not be kept across it. The global reset empties the slot the same way.
 */
#include "framework/clock/ClockAccount.h"

#include <charconv>
#include <string>

#include "platform/core/Reset.h"
#include "platform/store/PlayerPrefs.h"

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
    // Equal to the cap by definition, so the clock's "below the cap" tests are false and its
    // start-up code skips UpdateStrength().
    int Strength() const override { return m_max; }
    void UpdateStrength(int, bool) override {}
    bool BuyLevelCard() const override { return false; }
    void ClockDailyReset() override {
        using platform::PlayerPrefs;
        PlayerPrefs::SetInt("DaySweepTimes", 5);
        // m_card2 must be up to date here; NetworkTime::InitSuccess sets both card flags before it
        // runs the daily reset.
        PlayerPrefs::SetInt("DayADSweepTimes", m_card2 ? 4 : 1);
        PlayerPrefs::SetInt("DayExpandCurrency", 0);
        PlayerPrefs::SetInt("DayExpandGem", 0);
        PlayerPrefs::SetInt("HasCurrencySign", 0);
        PlayerPrefs::SetInt("MonthlyCard1RewardState", 0);
        PlayerPrefs::SetInt("MonthlyCard2RewardState", 0);
        PlayerPrefs::SetInt("MutipleSpeedGiftDayTimes", 3);
    }
    int64_t FreeTime() const override {
        int64_t v = 0;
        std::string text = platform::PlayerPrefs::GetString("FreeTime", "0");
        // Text that does not begin with a number, or one too large for 64 bits, gives 0, which
        // reads as "never reset".
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        (void)p;
        return ec == std::errc() ? v : 0;
    }
    void SetFreeTime(int64_t unixSeconds) override {
        platform::PlayerPrefs::SetString("FreeTime", std::to_string(unixSeconds));
    }
    int GameExitTime() const override { return platform::PlayerPrefs::GetInt("GameExitTime", 0); }
    void SetGameExitTime(int unixSeconds) override { platform::PlayerPrefs::SetInt("GameExitTime", unixSeconds); }

private:
    bool m_card1 = false, m_card2 = false;
    int m_max = 30;
};

std::shared_ptr<ClockAccount>& Slot() {
    static std::shared_ptr<ClockAccount> account;
    // The reset hook is registered once, on first use of the slot.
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

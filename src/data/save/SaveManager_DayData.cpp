// Keys that follow the calendar: daily flags, spend counters, offer conditions and
// the two monthly cards.
#include "data/save/Prefs.h"
#include "data/save/SaveHooks.h"
#include "data/save/SaveManager.h"
#include "framework/helpers/ExtensionsStatic.h"

namespace bagfire {

namespace {
constexpr const char* DAY_KEYS[] = {
    "Day_EnterGame",    "Day_PassGame",    "Day_EnterRoleUI",     "Day_PassGameTimes",  "Day_BuyBox",
    "Day_EnterEquipUI", "Day_LevelUpRole", "Day_LevelUpEquipNot", "Day_LevelUpRoleNot", "Day_FailGameTimes",
};
constexpr int MONTHLY_CARD_DAYS = 30;
constexpr int SPEND_DAY_THRESHOLD = 30;
} // namespace

// Sets all keys in DAY_KEYS to 0 within one batch. The day's currency and gem spending are not
// among them; ClockDailyReset clears those.
void SaveManager::ClearDayData() const {
    prefs::Batch batch;
    for (const char* key : DAY_KEYS) WriteInt(key, 0);
}

void SaveManager::CurrencySign(int value) const {
    // Once the mark is 1, later calls return before writing, so the count moves at most once until
    // ClockDailyReset puts the mark back to 0.
    if (HasCurrencySign() == 1) return;
    prefs::Batch batch;  // the day's mark and the count go in together
    HasCurrencySign(1);
    WriteInt("CurrencySign", value);
}

void SaveManager::SetConditionProgress(int amount) const {
    prefs::Batch batch;
    TotalExpandCurrency(TotalExpandCurrency() + amount);
    DayExpandCurrency(DayExpandCurrency() + amount);
    // The threshold is tested against this one amount: 30 raises the sign count by 1, while 29
    // moves just the two spending totals.
    if (amount >= SPEND_DAY_THRESHOLD) CurrencySign(CurrencySign() + 1);
}

int SaveManager::GetConditionValue(const OfferCondition& condition) const {
    switch (condition.CType) {
    case 0: return DayExpandCurrency();
    case 1: return TotalExpandCurrency();
    case 2: return CurrencySign();
    case 3: return DayExpandGem();
    case 4: return TotalExpandGem();
    case 5: return TotalAd();
    default: return 0;
    }
}

bool SaveManager::CheckCondition(const OfferCondition& condition) const {
    // An unknown type has to be refused here, because GetConditionValue answers 0 for it and that
    // would satisfy a Num of 0 or less.
    if (condition.CType < 0 || condition.CType > 5) return false;
    return GetConditionValue(condition) >= condition.Num;
}

bool SaveManager::CheckConditions(const std::vector<OfferCondition>& conditions) const {
    // An empty list counts as not met; without this line the loop would fall through to true.
    if (conditions.empty()) return false;
    for (const auto& c : conditions)
        if (!CheckCondition(c)) return false;
    return true;
}

int SaveManager::MonthlyCardDays(int buyTime) const {
    // With 12 days since the purchase this gives 18. Past 30 days the result is negative and is
    // not clamped.
    return MONTHLY_CARD_DAYS - ExtensionsStatic::GetTwoTimesTampDays(ExtensionsStatic::GetTimestampSeconds(), buyTime);
}

int SaveManager::MonthlyCard1Days() const { return MonthlyCardDays(MonthlyCard1BuyTime()); }
int SaveManager::MonthlyCard2Days() const { return MonthlyCardDays(MonthlyCard2BuyTime()); }

int SaveManager::MonthlyCardState(const char* key, int days) const {
    const int stored = ReadInt(key, 0);
    // Reading can write: a stored 0 becomes 1 while the card still has days left. After
    // ClockDailyReset clears the state, the next read of a running card raises it again.
    if (stored == 0 && days > 0) {
        WriteInt(key, 1);
        return 1;
    }
    return stored;
}

int SaveManager::MonthlyCard1State() const {
    return MonthlyCardState("MonthlyCard1RewardState", MonthlyCard1Days());
}

int SaveManager::MonthlyCard2State() const {
    return MonthlyCardState("MonthlyCard2RewardState", MonthlyCard2Days());
}

bool SaveManager::BuyLevelCard() const {
    // An unset hook counts as no running activity, so the stored purchase flag is reported just
    // while the activity runs.
    const auto& running = SaveHooks::Get().LevelUpActivityRunning;
    return running && running() && state.DailyLevelUpCardBuy;
}

void SaveManager::BuyLevelCard(bool value) { state.DailyLevelUpCardBuy = value; }

void SaveManager::ClockDailyReset() const {
    prefs::Batch batch;
    DaySweepTimes(5);
    DayADSweepTimes(HasMonthlyCard2 ? 4 : 1);
    DayExpandCurrency(0);
    DayExpandGem(0);
    HasCurrencySign(0);
    MonthlyCard1State(0);
    MonthlyCard2State(0);
    MutipleSpeedGiftDayTimes(3);
}

} // namespace bagfire

/*
 * Adapts the account to the ClockAccount interface without keeping any state of its own. Most
 * calls go to the SaveManager instance, the card flags and the stamina cap live in its static
 * members, and stamina changes go through CurrentSettings. Reads therefore work before either
 * service exists, while a stamina change needs the currency service.
 */
#include "data/save/SaveClockAccount.h"

#include "data/save/CurrentSettings.h"
#include "data/save/SaveManager.h"
#include "platform/core/Log.h"

namespace bagfire {

namespace {
// Read-only questions are answered from a scratch manager when none has woken, so a
// clock that runs without the save data sees an empty account instead of crashing.
const SaveManager& Manager() {
    // The instance is looked up on every call, so a manager that wakes later replaces the scratch
    // one from the next call on.
    if (SaveManager* sm = SaveManager::Instance()) return *sm;
    static SaveManager scratch;
    return scratch;
}
} // namespace

int SaveClockAccount::MonthlyCard1Days() const { return Manager().MonthlyCard1Days(); }
int SaveClockAccount::MonthlyCard2Days() const { return Manager().MonthlyCard2Days(); }
// Static members, so the flag can be read and set with no manager awake.
bool SaveClockAccount::HasMonthlyCard1() const { return SaveManager::HasMonthlyCard1; }
bool SaveClockAccount::HasMonthlyCard2() const { return SaveManager::HasMonthlyCard2; }
void SaveClockAccount::SetHasMonthlyCard1(bool active) { SaveManager::HasMonthlyCard1 = active; }
void SaveClockAccount::SetHasMonthlyCard2(bool active) { SaveManager::HasMonthlyCard2 = active; }
int SaveClockAccount::StrengthMax() const { return SaveManager::StrengthMax; }
void SaveClockAccount::SetStrengthMax(int max) { SaveManager::StrengthMax = max; }
int SaveClockAccount::Strength() const { return Manager().state.StrengthNumber; }

void SaveClockAccount::UpdateStrength(int points, bool isRewardAdd) {
    // Stamina is read from the save but changed only through this service; without it the change
    // is logged and lost, not queued for later.
    if (CurrentSettings* cs = CurrentSettings::Instance()) {
        cs->UpdateStrength(points, isRewardAdd);
        return;
    }
    platform::Log::Error("Stamina change before the currency service woke; dropped");
}

bool SaveClockAccount::BuyLevelCard() const { return Manager().BuyLevelCard(); }
void SaveClockAccount::ClockDailyReset() { Manager().ClockDailyReset(); }
int64_t SaveClockAccount::FreeTime() const { return Manager().FreeTime(); }
void SaveClockAccount::SetFreeTime(int64_t unixSeconds) { Manager().FreeTime(unixSeconds); }
int SaveClockAccount::GameExitTime() const { return Manager().GameExitTime(); }
void SaveClockAccount::SetGameExitTime(int unixSeconds) { Manager().GameExitTime(unixSeconds); }

} // namespace bagfire

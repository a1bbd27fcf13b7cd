#include "data/save/PlayerSave.h"

#include <algorithm>

#include "data/save/SaveArrays.h"

namespace bagfire {

void PlayerSave::Init() {
    if (WeaponLocks.empty()) WeaponLocks.resize(12);
    if (SpeedLocks.empty()) SpeedLocks.resize(3);
    WeaponLocks[0] = 1;
    SpeedLocks[0] = 1;
}

void PlayerSave::InitLoad() {
    // Every array is addressed by fixed positions elsewhere (lock types, fund rows,
    // weapon slots), so one stored short must not let a later write run off its end.
    const PlayerSave defaults;
    GrowArray(WeaponLocks, defaults.WeaponLocks.size());
    GrowArray(HomeLevels, defaults.HomeLevels.size());
    GrowArray(WeaponLevels, defaults.WeaponLevels.size());
    GrowArray(MinerLevels, defaults.MinerLevels.size());
    GrowArray(SpeedLocks, defaults.SpeedLocks.size());
    GrowArray(SignBox, defaults.SignBox.size());
    GrowArray(DailyMissionBox, defaults.DailyMissionBox.size());
    GrowArray(WeeklyMissionBox, defaults.WeeklyMissionBox.size());
    GrowArray(DailyLevelUpMissionBox, defaults.DailyLevelUpMissionBox.size());
    GrowArray(FundBuyState, defaults.FundBuyState.size());
    GrowArray(FundState, defaults.FundState.size());
    GrowArray(LockState, LOCK_STATE_LENGTH);
    GrowArray(ChallengePlayerBuff, defaults.ChallengePlayerBuff.size());
    GrowArray(ChallengeEnemyBuff, defaults.ChallengeEnemyBuff.size());
    // A list entry that could not be read is a null; nothing downstream expects one.
    std::erase(EquipDatas, nullptr);
    std::erase(TempEquipDatas, nullptr);
}

void PlayerSave::AddPassDatavalueItem(const std::string& key, int value) {
    for (auto it = passDataValues.rbegin(); it != passDataValues.rend(); ++it) {
        if (it->Key && *it->Key == key) {
            it->Value += value;
            return;
        }
    }
    passDataValues.emplace_back(key, value);
}

} // namespace bagfire

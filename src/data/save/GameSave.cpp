/*
 * Grows the fixed-position arrays of a loaded run snapshot with trailing zeros, leaving arrays
 * already long enough untouched.
 */
#include "data/save/GameSave.h"

#include "data/save/SaveArrays.h"

namespace bagfire {

void GameSave::InitLoad() {
    GrowArray(RefreshTimes, 3);
    GrowArray(AdRefreshTimes, 3);
    GrowArray(UpgradeCards, 4);
    GrowArray(HomeLevels, 6);
    GrowArray(WeaponLevels, 48);
    GrowArray(MinerLevels, 6);
    GrowArray(SpeedLocks, 3);
}

} // namespace bagfire

#pragma once
// Message ids of the lobby message bus.

#include <string>

namespace bagfire {

enum class ClientListenerType : int {
    NULL_ = 0,  // "NULL" is taken by the C library; the name shown in messages stays "NULL"
    UpgradeCharacter = 1,
    UpgradeWeapon = 2,
    ChangeDiamond = 3,
    ChangeCharacter = 4,
    UpgradeRedPoint = 5,
    ChangeGolds = 6,
    UpgradePassLevelReward = 7,
    UpgradeMissionExp = 8,
    UpgradeMissionProgress = 9,
    UpgradeDailyTask = 10,
    UpgradeWeeklyTask = 11,
    UpgradeDailyLevelUpTask = 12,
    UpgradeAchievement = 13,
    UpgradeFund = 14,
    BannerChange = 15,
    RefreshGift = 16,
    ChangeStrength = 17,
    RefreshBag = 18,
    AddAccountExp = 19,
    RefreshTime = 20,
};

inline constexpr int CLIENT_LISTENER_TYPE_COUNT = 21;

/// The value's name as the bus writes it into its error messages ("ChangeGolds"); the
/// decimal value for an id outside the enumeration.
std::string ClientListenerTypeName(ClientListenerType id);

} // namespace bagfire

/*
 * Holds the state of one run as plain values and lists it field by field for a visitor. Fields
 * hands the visitor a name and a mutable reference per member, so one listing can serve a visitor
 * that reads members and one that fills them. After a load, InitLoad has to run before code
 * indexes the fixed-position arrays, because a stored array may be shorter than the constructor
 * made it. SaveDragItem follows the same visitor pattern for the nested backpack list.
 */
#pragma once
// Snapshot of a single-player run between waves, so an interrupted run can be
// resumed from the lobby. Stored as the XML document "GameSave".

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace bagfire {

/// Where one backpack piece sits.
struct SaveDragItem {
    static constexpr const char* TypeName = "SaveDragItem";

    int PlaceId = 0;
    int CardNumber = 0;
    // Compared element by element in order by the defaulted equality, so the same numbers in
    // another order make two unequal items.
    std::vector<int> BagItems;

    template <class V>
    void Fields(V& v) {
        v("PlaceId", PlaceId);
        v("CardNumber", CardNumber);
        v("BagItems", BagItems);
    }
    bool operator==(const SaveDragItem&) const = default;
};

class GameSave {
public:
    static constexpr const char* TypeName = "GameSave";

    // The parentheses matter: std::vector<int>(3) is three zeros, while braces would give one
    // element holding 3. The lengths of such arrays are repeated as literals in InitLoad, so a
    // change here has to be made there too.
    std::vector<int> RefreshTimes = std::vector<int>(3);
    std::vector<int> AdRefreshTimes = std::vector<int>(3);
    std::vector<std::string> ElitesSpawn;
    std::vector<int> Weapons;
    std::vector<int> Items;
    std::vector<int> Equips;
    std::vector<int> BagEquips;
    std::vector<std::pair<std::string, int>> Effects;
    std::vector<std::pair<std::string, int>> StatsNextWave;
    std::vector<int> LevelUpItems;
    // The three integers are told apart only by their position in the tuple, so swapping them
    // changes the meaning of saved runs without a compile error.
    std::vector<std::tuple<int, int, int>> LockedShopItems;
    std::vector<int> ShopItems;
    std::vector<int> BoxItems;
    std::vector<int> UpgradeCards = std::vector<int>(4);
    std::vector<SaveDragItem> BagItems;
    std::vector<int> BagUnLocks;
    int NumberofWaves = 0;
    int GameWave = 0;
    int RebirthADCount = 0;
    int ShopBuyAssetCount = 0;
    int ShopBuyAssetADCount = 0;
    bool IsEndLessRun = false;
    bool IsMixRun = false;
    int ShareReviveCount = 0;
    int DifficultyID = 0;
    int BonusGold = 0;
    int Gold = 0;
    // Kept as a float beside the integer Gold, so fractions survive here; the two are separate
    // fields and neither is derived from the other.
    float GameGold = 0;
    float Wood = 0;
    int CurrentLevel = 0;
    float CurrentXp = 0;
    int DiamondNumber = 0;
    int FreeRefreshTime = 0;
    int BuySliverTimes = 0;
    int CurrentCharacterID = 0;
    int CurrentOtherCharacterID = 0;
    int EquipId = 0;
    int StartingWeapon = 0;
    int ShopRerollPrice = 0;
    int UpgradeRerollPrice = 0;
    int LastRerollPrice = 0;
    int InitialFreeRerolls = 0;
    int FreeRerolls = 0;
    /// Left out of the document until the run state sets it.
    std::optional<std::vector<int>> UpgradesToProcess;
    float GameCombatTime = 0;
    // This and the next three arrays have the same lengths as their namesakes in PlayerSave (6,
    // 48, 6 and 3). A stored HomeLevels of 4 entries comes back from InitLoad with 6, the last two
    // being 0.
    std::vector<int> HomeLevels = std::vector<int>(6);
    std::vector<int> WeaponLevels = std::vector<int>(48);
    std::vector<int> MinerLevels = std::vector<int>(6);
    std::vector<int> SpeedLocks = std::vector<int>(3);
    int CurBagIndex = 0;
    bool CurBagAD = false;
    /// The extra bag piece a bought level-up card adds to the first row of a run, -1
    /// for none (placed, or never offered); kept so a resumed run still offers it.
    int ExtraBagIndex = -1;

    /// Pads fixed-position arrays stored short back to their constructor lengths.
    void InitLoad();

    // A new member has to be added here as well, or the visitor never sees it and its value is
    // lost between saving and resuming. The strings are separate from the C++ names, so renaming a
    // member does not by itself change what the visitor is given.
    template <class V>
    void Fields(V& v) {
        v("RefreshTimes", RefreshTimes);
        v("AdRefreshTimes", AdRefreshTimes);
        v("ElitesSpawn", ElitesSpawn);
        v("Weapons", Weapons);
        v("Items", Items);
        v("Equips", Equips);
        v("BagEquips", BagEquips);
        v("Effects", Effects);
        v("StatsNextWave", StatsNextWave);
        v("LevelUpItems", LevelUpItems);
        v("LockedShopItems", LockedShopItems);
        v("ShopItems", ShopItems);
        v("BoxItems", BoxItems);
        v("UpgradeCards", UpgradeCards);
        v("BagItems", BagItems);
        v("BagUnLocks", BagUnLocks);
        v("NumberofWaves", NumberofWaves);
        v("GameWave", GameWave);
        v("RebirthADCount", RebirthADCount);
        v("ShopBuyAssetCount", ShopBuyAssetCount);
        v("ShopBuyAssetADCount", ShopBuyAssetADCount);
        v("IsEndLessRun", IsEndLessRun);
        v("IsMixRun", IsMixRun);
        v("ShareReviveCount", ShareReviveCount);
        v("DifficultyID", DifficultyID);
        v("BonusGold", BonusGold);
        v("Gold", Gold);
        v("GameGold", GameGold);
        v("Wood", Wood);
        v("CurrentLevel", CurrentLevel);
        v("CurrentXp", CurrentXp);
        v("DiamondNumber", DiamondNumber);
        v("FreeRefreshTime", FreeRefreshTime);
        v("BuySliverTimes", BuySliverTimes);
        v("CurrentCharacterID", CurrentCharacterID);
        v("CurrentOtherCharacterID", CurrentOtherCharacterID);
        v("EquipId", EquipId);
        v("StartingWeapon", StartingWeapon);
        v("ShopRerollPrice", ShopRerollPrice);
        v("UpgradeRerollPrice", UpgradeRerollPrice);
        v("LastRerollPrice", LastRerollPrice);
        v("InitialFreeRerolls", InitialFreeRerolls);
        v("FreeRerolls", FreeRerolls);
        // Passed as the optional itself, so a visitor can tell an unset list from one that is set
        // but empty.
        v("UpgradesToProcess", UpgradesToProcess);
        v("GameCombatTime", GameCombatTime);
        v("HomeLevels", HomeLevels);
        v("WeaponLevels", WeaponLevels);
        v("MinerLevels", MinerLevels);
        v("SpeedLocks", SpeedLocks);
        v("CurBagIndex", CurBagIndex);
        v("CurBagAD", CurBagAD);
        v("ExtraBagIndex", ExtraBagIndex);
    }
};

} // namespace bagfire

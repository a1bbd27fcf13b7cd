#pragma once
// The state of one player's run: the effect table with every stat and rule
// switch, the owned cards, currencies, experience and the shop counters. Every
// player of a match owns one; the local player's is RunData::ins().

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/content/CardTypes.h"
#include "platform/core/Math.h"
#include "run/EffectTable.h"
#include "run/RunEffectState.h"
#include "run/stats/LinkedStats.h"
#include "run/stats/TempStats.h"

namespace bagfire {

class AppearanceData;
class CardBase;
class CharacterCard;
class DifficultyCard;
class EquipData;
class GameSave;
class PlayerController;
struct SaveDragItem;
class UIDragItem;
class UnitStats;
class UserInfo;
class WeaponCard;
class LevelUpEffect;
class WeaponStats;

/// One event of the elite and horde schedule.
struct ElitesSpawn {
    enum class EliteType { NONE = 0, ELITE = 1, HORDE = 2 };
    int Wave = 0;
    EliteType Type = EliteType::NONE;
    int CardNumber = 0;
    std::shared_ptr<bagfire::UnitStats> UnitStats;

    ElitesSpawn() = default;
    ElitesSpawn(int wave, EliteType type, int cardNumber, std::shared_ptr<bagfire::UnitStats> stats)
        : Wave(wave), Type(type), CardNumber(cardNumber), UnitStats(std::move(stats)) {}
};

/// One offer of a shop row.
struct ShopItem {
    CardPtr Card;
    int WaveValue = 0;
    bool IsBought = false;

    ShopItem() = default;
    ShopItem(CardPtr card, int waveValue, bool isBought) : Card(std::move(card)), WaveValue(waveValue), IsBought(isBought) {}
};

/// The in-battle shop's reroll state between two waves, kept in the snapshot so that a
/// resumed run prices its rerolls as before (the shop panel keeps it up to date).
struct NPCShopState {
    int ShopRerollPrice = 0;
    int UpgradeRerollPrice = 0;
    int LastRerollPrice = 0;
    int InitialFreeRerolls = 0;
    int FreeRerolls = 0;
    /// The level NPC's four cards by their ID in the master level-up list, -1 for none.
    std::array<int, 4> UpgradeCards{-1, -1, -1, -1};
};

/// A stat the battle reads on every hit, with its gain key ("gain_" + the stat's name):
/// `static const StatKey kSeckill{"enemy_seckill"};`. See EffectKey.
class StatKey {
public:
    explicit StatKey(std::string_view name);
    StatKey(const StatKey&) = delete;
    StatKey& operator=(const StatKey&) = delete;
    std::string_view Name() const { return m_stat.Name(); }
    const EffectKey& Stat() const { return m_stat; }
    const EffectKey& Gain() const { return m_gain; }

private:
    std::string m_statName;
    std::string m_gainName;
    EffectKey m_stat;
    EffectKey m_gain;
};

class RunData {
public:
    /// An amount a bonus pass added to a key, kept to take it back.
    struct EffectsStruct {
        std::string Key;
        int Value = 0;
    };

    explicit RunData(UserInfo* info = nullptr);
    ~RunData();
    RunData(const RunData&) = delete;
    RunData& operator=(const RunData&) = delete;

    /// The local player's run state (none before the roster has made it).
    static RunData* ins();
    /// Puts a run state in place of the roster's own player's (tools and tests); null
    /// goes back to the roster's.
    static void SetIns(RunData* run);

    /// Starts the run state afresh; with `restart` the same run is rebuilt for a retry.
    void Reset(bool restart);
    /// Undoes a lobby selection: new empty card lists, a new table, no characters.
    void ApplyWeaponSelectionBack();
    /// Makes a new effect table with the 155 keys every reader can count on.
    void InitEffect();
    void UpdateEffectValue(std::string_view key, EffectTable::Value value);

    /// Adds `value` to an integer key and announces it; a 0 changes nothing and says nothing.
    void AddState(std::string_view stat_name, int value);
    /// Subtracts `value` (no lower bound) and announces it, also for 0.
    void RemoveState(std::string_view stat_name, int value);

    float GetStatGain(std::string_view stat_name) const;
    float GetStat(std::string_view stat_name) const;
    /// Base stat plus the temporary and linked layers, each scaled by the gain.
    float GetAllStat(std::string_view stat_name) const;
    /// The same three by a key read on every hit.
    float GetStatGain(const StatKey& stat) const;
    float GetStat(const StatKey& stat) const;
    float GetAllStat(const StatKey& stat) const;
    /// A damage amount raised by "stat_percent_damage", at least 1, truncated.
    int GetDmg(float value) const;
    /// Zeroes the running count of every capped stat effect in "consumable_stats_while_max".
    void ResetCache();
    PlayerController* GetPlayer() const;
    UserInfo* GetInfo() const { return Info; }
    /// True for the local player's run state (UserInfo::HasControl).
    bool HasControl() const;

    EffectTable& GetEffects() { return *Effects; }
    const EffectTable& GetEffects() const { return *Effects; }
    /// The integer under a key (0 and an error line when missing).
    int GetInt(std::string_view key) const { return Effects->GetInt(key); }
    int GetInt(const EffectKey& key) const { return Effects->GetInt(key); }
    RunEffectState& EffectState() { return m_effectState; }
    const RunEffectState& EffectState() const { return m_effectState; }

    const std::array<int, 6>& HomeLevels() const { return m_homeLevels; }
    void SetHomeLevels(const std::array<int, 6>& v) { m_homeLevels = v; }
    const std::array<int, 48>& WeaponLevels() const { return m_weaponLevels; }
    void SetWeaponLevels(const std::array<int, 48>& v) { m_weaponLevels = v; }
    const std::array<int, 6>& MinerLevels() const { return m_minerLevels; }
    void SetMinerLevels(const std::array<int, 6>& v) { m_minerLevels = v; }
    const std::array<int, 3>& SpeedLocks() const { return m_speedLocks; }
    void SetSpeedLocks(const std::array<int, 3>& v) { m_speedLocks = v; }
    int CurBagIndex() const { return m_curBagIndex; }
    void SetCurBagIndex(int v) { m_curBagIndex = v; }
    bool CurBagAD() const { return m_curBagAD; }
    void SetCurBagAD(bool v) { m_curBagAD = v; }

    std::unique_ptr<EffectTable> Effects;
    std::vector<bagfire::ElitesSpawn> ElitesSpawn;
    std::shared_ptr<CharacterCard> CurrentCharacter;
    std::shared_ptr<CharacterCard> CurrentOtherCharacter;
    std::shared_ptr<EquipData> EquipWeapon;
    std::shared_ptr<WeaponCard> StartingWeapon;
    int BonusGold = 0;
    int Gold = 0;
    int CurrentLevel = 0;
    float CurrentXp = 0;
    int DiamondNumber = 0;
    std::vector<std::shared_ptr<WeaponCard>> Weapons;
    std::vector<UIDragItem*> DragWeapons;
    /// The in-battle shop's locked offers by offer slot (0 to 3), so that two offers of
    /// one card lock apart.
    std::map<int, ShopItem> LockedShopItems;
    NPCShopState NPCShop;
    std::vector<CardPtr> Items;
    std::vector<std::shared_ptr<EquipData>> Equips;
    std::vector<CardPtr> LevelUpItems;
    std::vector<std::shared_ptr<bagfire::AppearanceData>> AppearanceData;
    std::vector<EffectsStruct> UniqueEffects;
    std::vector<EffectsStruct> AdditionalWeaponEffects;
    EffectList ActiveSetEffects;
    std::vector<std::shared_ptr<EquipData>> BagEquips;

    std::unique_ptr<TempStats> mTempStats;
    std::unique_ptr<LinkedStats> mLinkedStats;
    float Wood = 0;
    float GameGold = 0;
    int KillEnemy = 0;
    int UseSkillTimes = 0;
    int GameFailUseSkillTimes = 0;
    int AddWaveGameGold = 0;
    std::vector<std::shared_ptr<SaveDragItem>> BagItems;
    std::vector<int> BagUnLocks;
    int FreeRefreshTime = 1;
    int BuySliverTimes = 1;
    /// Bag index of the extra bag piece of a bought level-up card still in the row, -1 for none.
    int ExtraBagIndex = -1;

    // Run-wide values shared by every run state.
    static int NumberofWaves;
    static int GameWave;
    static std::array<int, 3> RefreshTimes;
    static std::array<int, 3> AdRefreshTimes;
    static int RebirthADCount;
    static int ShopBuyAssetCount;
    static int ShopBuyAssetADCount;
    static bool IsEndLessRun;
    static bool IsMixRun;
    static std::shared_ptr<DifficultyCard> Difficulty;
    static int ShareReviveCount;
    static bool ResumedFromState;
    /// Puts the run-wide values back to their start (part of the global reset).
    static void ResetStatics();

    /// Sum of "weapon_effect" entries with that key.
    int GetGlobalWeaponEffectStat(std::string_view key);
    /// Sum of "levelup_effect" entries with that key, of any weapon type.
    int GetLevelUpEffectStat(std::string_view key);
    /// The same, only entries of the weapon's type; 0 for no weapon.
    int GetLevelUpEffectStat(const WeaponCard* base, std::string_view key);
    /// The weapon's own level and star bonuses for a key plus the run's shape and star bonuses.
    int GetWeaponLevelUpAndStarStat(const WeaponCard* weapon, std::string_view key);
    /// Merges appearance records into the displayed look; a part of lower priority does
    /// not replace one already shown at the same position.
    void AddItemDisplayed(const std::vector<std::shared_ptr<bagfire::AppearanceData>>& appearanceDatas);

    // Owned cards. Each adder applies the card and keeps the bonus passes in step.
    /// Applies a card to this run (and tells the screens, for the local player).
    void ApplyItemEffects(CardBase* card, int equipId);
    void UnapplyItemEffects(CardBase* card, int equipId);
    void AddItem(const CardPtr& cardBase);
    void AddCharacter(const std::shared_ptr<CharacterCard>& characterCard);
    void AddOtherCharacter(const std::shared_ptr<CharacterCard>& characterCard);
    void AddWeapon(const std::shared_ptr<WeaponCard>& weapon, bool is_starting);
    /// Wears an owned equipment instance: its card with the instance's id, then its own bonuses.
    void AddEquip(const std::shared_ptr<EquipData>& equipCard);
    void RemoveEquip(const std::shared_ptr<EquipData>& equipCard);
    /// Adds every card of "starting_item": props as items, weapons as weapons.
    void AddStartingItem();
    /// The run's difficulty, applied directly (no event, no bonus refresh).
    void SetDifficulty(const std::shared_ptr<DifficultyCard>& card);
    /// The account's out-of-game value boosts (single-player matches only).
    void GetOutGameValueBoost();
    void UpdateSets();
    void UpdateUniquebonuses();
    void UpdateAdditionalWeapnBonuses();
    /// The two per-weapon passes and the linked layer, after a card change.
    void RefreshBonuses();

    void RemoveItem(const CardPtr& cardBase);
    void AddWeapon(const std::shared_ptr<EquipData>& equipCard, bool is_starting);
    void AddWeapon(UIDragItem* weapon);
    /// Removes the last owned copy with the card's number; its effects are taken back
    /// once even when no copy is owned.
    void RemoveWeapon(const std::shared_ptr<WeaponCard>& weapon);
    void RemoveWeapon(const std::shared_ptr<EquipData>& equipCard);
    void RemoveWeapon(UIDragItem* weapon);
    void RemoveAllWeapons();
    void RemoveAllWeaponEffect();
    void AddAllWeaponEffect();
    void AddLevelUpItem(const CardPtr& cardBase);
    CardPtr GetItem(int CardNumber) const;
    static bool CheckInCards(const CardBase* mCard, const std::vector<CardPtr>& curCards);
    bool CheckEquipWeapon(WeaponType weaponType) const;
    bool CanEquip(const EquipData* equipData) const;
    /// Room for one more weapon of an attack kind (the card's AttackType as a number).
    bool HasWeaponSlotAvailable(int type) const;
    /// Index 0..3 of a meta weapon's in-run upgrade; out-of-range indexes are refused.
    void AddWeaponLevel(int index, int CardNumber);
    void AddMinerLevel(int MinerProp);
    void AddHomeLevel(int HomeProp);
    /// Whether an offered card gets the "recommended" mark.
    bool CheckRecommendWeapons(const CardBase* mCard) const;
    static const std::array<int, 17>& RecommendLevelUpTable();
    static const std::array<int, 34>& RecommendPropTable();

    // Experience and the run's currencies; announcements for the local player only.
    void AddXP(int value);
    void LevelUp();
    int GetNextLevelXPNeeded() const;
    static int GetXPNeeded(int level);
    void AddGold(int value);
    void RemoveGold(int value);
    void AddGameGold(float value);
    void AddWood(float value);
    void SetBonusGold(int value);
    void AddBonusGold(int value);
    void RemoveBonusGold(int value);
    /// Gold, or the maximum health when the shop is paid in health ("hp_shop").
    int GetCurrency() const;
    void RemoveCurrency(int value);

    // Level-up and neighbour bonuses of backpack pieces.
    int GetLevelUpEffectStat(const UIDragItem* item, std::string_view key);
    LevelUpEffect* GetLevelUpEffectMaxStat(const UIDragItem* base, std::string_view key);
    std::vector<LevelUpEffect*> GetLevelUpEffects(const WeaponCard* weapon);
    bool HasWeaponEffect(const WeaponCard* weapon, int lv);
    /// The first "levelup_effect" entry with the key when it is of kind T; none otherwise.
    template <class T>
    T* GetLevelUpEffect(std::string_view key) {
        LevelUpEffect* first = FirstLevelUpEffect(nullptr, key);
        return first ? dynamic_cast<T*>(first) : nullptr;
    }
    template <class T>
    T* GetLevelUpEffect(const UIDragItem* weapon, std::string_view key) {
        if (!weapon) return nullptr;
        LevelUpEffect* first = FirstLevelUpEffect(weapon, key);
        return first ? dynamic_cast<T*>(first) : nullptr;
    }
    int GetNearWeaponStat(const UIDragItem* base, std::string_view nearkey, std::string_view key);
    int GetNearWeaponStat(const UIDragItem* base, std::string_view nearkey, std::string_view key,
                          WeaponType weaponType);
    static bool CheckNearWeaponType(const UIDragItem* checkItem, WeaponType weaponType);
    static bool GetNearWeaponType(const UIDragItem* pointItem, const UIDragItem* checkItem, WeaponType weaponType);
    bool GetNearWeapon(const UIDragItem* pointItem, const UIDragItem* item, std::string_view nearkey);
    bool GetNearWeaponType(const UIDragItem* pointItem, const UIDragItem* item, std::string_view nearkey,
                           WeaponType weaponType);
    bool CheckNearShow(const UIDragItem* pointItem, const UIDragItem* item);

    /// Rebuilds the elite and horde schedule for the run's difficulty.
    void InitElitesSpawn(int base_wave, float horde_chance);
    /// An event of the type in the current wave; type 0 means any type.
    bool IsEliteWave(int type) const;
    /// Endless scaling factor of a wave; -1 is the coming wave.
    static float GetEndLessFactor(int pWave);
    static float GetArmorCoef(int armor);
    static float GetHpRegenerationTime(int hp_regen);
    void ManageLifeSteal(const WeaponStats& weaponStats);
    void HandleExplosion(std::string_view Key, platform::Vector2 pos);

    /// The account's run-start effects: one talent effect per talent level, the special
    /// talents, and each level-1 weapon card's level-up and star effects (the battle's
    /// run start and a resumed snapshot both apply them).
    void ApplyAccountEffects();

    /// Fills this run's snapshot record (made on first use) and returns it.
    std::shared_ptr<GameSave> GetState(const std::vector<UIDragItem*>& shopItems, int curBagIndex, bool BagAD);
    /// Rebuilds this run from a snapshot record.
    void ResumeFromState(const GameSave& save);

    int NextLevelXp() const { return nextlevelxp; }
    bool ShowSelectPropPending() const { return ShowSelectProp; }

private:
    LevelUpEffect* FirstLevelUpEffect(const UIDragItem* weapon, std::string_view key);
    void AnnounceGold();
    /// Reset with `restart`: the same characters, starting weapon, items and difficulty again.
    void RebuildSameRun();
    /// The parts of Reset that only the local player's run state does.
    void ResetLocalPlayer();

    int nextlevelxp = 0;
    UserInfo* Info = nullptr;
    std::shared_ptr<GameSave> m_GameSave;
    std::array<int, 6> m_homeLevels{};
    std::array<int, 48> m_weaponLevels{};
    std::array<int, 6> m_minerLevels{};
    std::array<int, 3> m_speedLocks{};
    int m_curBagIndex = -1;
    bool m_curBagAD = false;
    bool ShowSelectProp = false;
    RunEffectState m_effectState;
};

} // namespace bagfire

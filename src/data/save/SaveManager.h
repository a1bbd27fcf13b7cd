#pragma once
// Owner of all persistent account state: the account save "save", the mid-run
// snapshot "GameSave", the typed single keys of the preference store, the day
// data, the owned equipment and the goods, gift and level operations on the save.
// The work is split by topic over SaveManager*.cpp.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/content/CardTypes.h"
#include "data/save/GameSave.h"
#include "data/save/PlayerSave.h"

namespace bagfire {

class CardBase;
class CharacterCard;
class EquipCard;
class WeaponCard;
class GoodsConfig;
struct GiftConfig;
enum class GoodsType;

/// One condition of a gift pack: a condition type and its threshold.
struct OfferCondition {
    int CType = 0;
    int Num = 0;
};

// Each single key of the store has one typed property named after it.
#define BAGFIRE_SAVE_INT_KEY(Name, Default)                                   \
    int Name() const { return ReadInt(#Name, Default); }                    \
    void Name(int value) const { WriteInt(#Name, value); }
#define BAGFIRE_SAVE_FLAG_KEY(Name)                                           \
    bool Name() const { return ReadFlag(#Name); }                           \
    void Name(bool value) const { WriteFlag(#Name, value); }
#define BAGFIRE_SAVE_FLOAT_KEY(Name, Default)                                 \
    float Name() const { return ReadFloat(#Name, Default); }                \
    void Name(float value) const { WriteFloat(#Name, value); }
#define BAGFIRE_SAVE_LONG_KEY(Name)                                           \
    int64_t Name() const { return ReadLong(#Name); }                        \
    void Name(int64_t value) const { WriteLong(#Name, value); }
// A stored Unix time: a value outside the years the game believes reads as never stored.
#define BAGFIRE_SAVE_TIME_KEY(Name)                                           \
    int64_t Name() const { return ReadTime(#Name); }                        \
    void Name(int64_t value) const { WriteLong(#Name, value); }

class SaveManager {
public:
    static constexpr const char* SAVE_KEY = "save";
    static constexpr const char* GAME_SAVE_KEY = "GameSave";
    /// Where a stored document that cannot be read is kept aside (never deleted by us).
    static constexpr const char* UNREADABLE_SUFFIX = ".unreadable";
    /// Gold a brand-new account starts with.
    static constexpr int NEW_SAVE_GOLD = 100;

    SaveManager();
    ~SaveManager();
    SaveManager(const SaveManager&) = delete;
    SaveManager& operator=(const SaveManager&) = delete;

    /// The surviving manager, or null before one has woken.
    static SaveManager* Instance();
    static bool HasMonthlyCard1;
    static bool HasMonthlyCard2;
    /// Stamina cap of the currency service (30 until the clock's first answer).
    static int StrengthMax;
    /// Back to the start-of-process values (registered with the global reset).
    static void ResetStatics();

    PlayerSave state;
    /// The current mid-run snapshot; null when none is stored.
    std::shared_ptr<GameSave> GameSaveData;

    /// Becomes the instance and loads both documents. False when another manager
    /// already is the instance: the caller destroys this one's object.
    bool Awake();

    // Documents.
    /// Writes the whole account save under "save". False when the store refused it.
    bool Save();
    void Load();
    void NewSave();
    void LoadGameData();
    /// Makes `save` the current snapshot and stores it. A null record is ignored.
    void SaveGameData(std::shared_ptr<GameSave> save);
    void DeleteGameData();
    void InitEquipEffect();

    static std::string Serialize(PlayerSave& record);
    static std::string Serialize(GameSave& record);
    /// Null for text that does not parse or whose root is nil (error text in `error`).
    static std::unique_ptr<PlayerSave> DeserializePlayerSave(std::string_view text, std::string* error = nullptr);
    static std::unique_ptr<GameSave> DeserializeGameSave(std::string_view text, std::string* error = nullptr);
    /// The same readers by record type.
    template <class T>
    static std::unique_ptr<T> Deserialize(std::string_view text, std::string* error = nullptr) {
        static_assert(std::is_same_v<T, PlayerSave> || std::is_same_v<T, GameSave>,
                      "only the two stored documents have a reader here");
        if constexpr (std::is_same_v<T, PlayerSave>) return DeserializePlayerSave(text, error);
        else return DeserializeGameSave(text, error);
    }

    // Single keys: account, clock and general settings.
    BAGFIRE_SAVE_FLOAT_KEY(AudioSound, 1.0f)
    BAGFIRE_SAVE_FLOAT_KEY(GameSpeed, 1.0f)
    BAGFIRE_SAVE_FLOAT_KEY(SaveGolds, 0.0f)
    BAGFIRE_SAVE_INT_KEY(EquipId, 1)
    BAGFIRE_SAVE_TIME_KEY(FreeTime)
    int GameExitTime() const { return static_cast<int>(ReadTime("GameExitTime")); }
    void GameExitTime(int value) const { WriteInt("GameExitTime", value); }
    BAGFIRE_SAVE_TIME_KEY(RegisterTime)
    BAGFIRE_SAVE_TIME_KEY(LoginTime)
    BAGFIRE_SAVE_INT_KEY(DailyRefresh, 0)
    BAGFIRE_SAVE_INT_KEY(LoginDays, 0)
    // Tutorial and first-time flags.
    BAGFIRE_SAVE_FLAG_KEY(TeachBossStart)
    BAGFIRE_SAVE_FLAG_KEY(TeachBossDie)
    BAGFIRE_SAVE_FLAG_KEY(TeachProp)
    BAGFIRE_SAVE_FLAG_KEY(TeachFail)
    BAGFIRE_SAVE_FLAG_KEY(TeachWin)
    // Tasks, sign-in and rewards.
    BAGFIRE_SAVE_INT_KEY(SignDaysCount, 0)
    BAGFIRE_SAVE_INT_KEY(SignDays, 0)
    BAGFIRE_SAVE_FLAG_KEY(IsSign)
    BAGFIRE_SAVE_INT_KEY(DailyMissionExp, 0)
    BAGFIRE_SAVE_INT_KEY(WeeklyMissionExp, 0)
    BAGFIRE_SAVE_INT_KEY(NewTaskScore, 0)
    BAGFIRE_SAVE_INT_KEY(PassLevelRewardIndex, 0)
    BAGFIRE_SAVE_INT_KEY(TotalAd, 0)
    BAGFIRE_SAVE_INT_KEY(LoginReward, 0)
    BAGFIRE_SAVE_LONG_KEY(ShopTime1)
    BAGFIRE_SAVE_LONG_KEY(ShopTime2)
    // Battle records.
    BAGFIRE_SAVE_INT_KEY(EnterGameTimes, 0)
    BAGFIRE_SAVE_INT_KEY(MaxWave, 0)
    // Economy, events and speed.
    BAGFIRE_SAVE_INT_KEY(BuyGoldsLevel, 0)
    BAGFIRE_SAVE_INT_KEY(ShopTimes, 0)
    BAGFIRE_SAVE_INT_KEY(ChallengeScore, 0)
    BAGFIRE_SAVE_INT_KEY(DaySweepTimes, 5)
    BAGFIRE_SAVE_INT_KEY(DayADSweepTimes, 1)
    BAGFIRE_SAVE_INT_KEY(MutipleSpeedGift, 0)
    BAGFIRE_SAVE_INT_KEY(MutipleSpeedGiftDayTimes, 3)
    BAGFIRE_SAVE_INT_KEY(WeaponLevelUpTimes, 0)
    BAGFIRE_SAVE_INT_KEY(WeaponLevelUpFailTimes, 0)
    BAGFIRE_SAVE_INT_KEY(WeaponLevelUpAdTimes, 0)
    BAGFIRE_SAVE_INT_KEY(ShowLevelUpActivity, 0)
    /// The speed-gift offer is never shown.
    bool IsShowMutipleSpeedGift() const { return false; }

    // Per-card keys (card item name + suffix).
    void UpdateLockState(const std::string& cardName, int value) const;
    int GetLockState(const std::string& cardName) const;
    /// Keeps the highest level won with the character.
    void UpdateCharacterMaxLevel(const std::string& characterName, int level) const;
    /// Keeps the best (difficulty, wave) pair, difficulty first.
    void UpdateEndLessMaxLevel(const std::string& characterName, int wave, int difficulty) const;
    void SaveCardLevelUp(const std::string& cardName, int level) const;
    void SaveCardStarUp(const std::string& cardName, int level) const;
    bool GetNewTaskBoxState(int index) const;
    void SetNewTaskBoxState(int index) const;
    static bool ActivityPassState(int activityId);
    static void SetActivityPassState(int activityId, int value);
    void SaveIntKeyValueData(const std::string& key, int value) const;
    bool CheckPassLevelState(int level) const;
    int GetMaxPassLevel() const;
    static int MaxTakeEquipNumber();
    /// The loadout size at a highest passed level (-1: none): 6, 7 from level 1, 8 from level 3.
    static int MaxTakeEquipNumberFor(int passedLevel);

    // Day data, spend counters, conditions and monthly cards.
    void ClearDayData() const;
    BAGFIRE_SAVE_INT_KEY(Day_EnterGame, 0)
    BAGFIRE_SAVE_INT_KEY(Day_PassGame, 0)
    BAGFIRE_SAVE_INT_KEY(Day_EnterRoleUI, 0)
    BAGFIRE_SAVE_INT_KEY(Day_PassGameTimes, 0)
    BAGFIRE_SAVE_INT_KEY(Day_BuyBox, 0)
    BAGFIRE_SAVE_INT_KEY(Day_EnterEquipUI, 0)
    BAGFIRE_SAVE_INT_KEY(Day_LevelUpRole, 0)
    BAGFIRE_SAVE_INT_KEY(Day_LevelUpEquipNot, 0)
    BAGFIRE_SAVE_INT_KEY(Day_LevelUpRoleNot, 0)
    BAGFIRE_SAVE_INT_KEY(Day_FailGameTimes, 0)
    BAGFIRE_SAVE_INT_KEY(TotalExpandGem, 0)
    BAGFIRE_SAVE_INT_KEY(DayExpandGem, 0)
    BAGFIRE_SAVE_INT_KEY(TotalExpandCurrency, 0)
    BAGFIRE_SAVE_INT_KEY(DayExpandCurrency, 0)
    BAGFIRE_SAVE_INT_KEY(HasCurrencySign, 0)
    int CurrencySign() const { return ReadInt("CurrencySign", 0); }
    /// Counts at most one spend day per day: ignored once "HasCurrencySign" is set.
    void CurrencySign(int value) const;
    void SetConditionProgress(int amount) const;
    int GetConditionValue(const OfferCondition& condition) const;
    bool CheckCondition(const OfferCondition& condition) const;
    /// False for an empty list.
    bool CheckConditions(const std::vector<OfferCondition>& conditions) const;
    BAGFIRE_SAVE_INT_KEY(MonthlyCard1BuyTime, 0)
    BAGFIRE_SAVE_INT_KEY(MonthlyCard2BuyTime, 0)
    int MonthlyCard1Days() const;
    int MonthlyCard2Days() const;
    /// Reading turns "none yet" into "claimable" while the card is active.
    int MonthlyCard1State() const;
    void MonthlyCard1State(int value) const { WriteInt("MonthlyCard1RewardState", value); }
    int MonthlyCard2State() const;
    void MonthlyCard2State(int value) const { WriteInt("MonthlyCard2RewardState", value); }
    bool BuyLevelCard() const;
    void BuyLevelCard(bool value);
    /// The keys of these records that the trusted clock's daily reset rewrites.
    void ClockDailyReset() const;

    // Owned equipment. A returned piece lives as long as a list holds it; keep ids
    // across frames, not pointers.
    void InitEquipData();
    /// Gives an unlocked character its first weapon, worn. Saves in every case.
    void ActiveCharacter(const CharacterCard& character);
    void SetEquipWeaponId(int characterCardNumber, EquipType slot, int pieceId) const;
    int GetEquipWeaponId(int characterCardNumber, EquipType slot) const;
    EquipData* GetEquipData(int characterCardNumber, EquipType slot);
    /// The owned piece with that id, else the dropped one, else null.
    EquipData* GetEquipData(int pieceId);
    /// A new dropped piece (not saved).
    EquipData* DropEquip(const EquipCard& card);
    /// A new owned piece; saves.
    EquipData* CreateEquip(const EquipCard& card);
    /// Makes a dropped piece owned (the same piece, in both lists); saves.
    void AddDropEquip(int pieceId);
    /// Makes a copy of `piece` owned; saves.
    void AddDropEquip(const EquipData& piece);
    void ClearTempEquipDatas() { state.TempEquipDatas.clear(); }
    /// Removes the owned piece; saves in every case.
    void RemoveEquipData(int pieceId);
    /// Owned pieces not worn whose card has that slot, best card level first, then piece level.
    std::vector<EquipData*> GetAllNoEquipData(EquipType slot);
    /// A random weapon card of that level (kind 1) or equipment card (other kinds); null when none.
    std::shared_ptr<EquipCard> GetRandGetEquip(int kind, int level) const;
    /// The equipment roll; null when no card of the rolled level exists.
    EquipData* CreateEquipData(bool isDrop, bool countDraw, const std::vector<float>& chances, int defaultLevel);

    // Account level and meta levels.
    int GetLevelExp() const { return state.Level * 50; }
    void AddLevelExp(int experience);
    void SetWeaponUnLock(int cardNumber);
    void AddWeaponLevel(int slot, int cardNumber);
    void AddMinerLevel(int index);
    void AddHomeLevel(int index);
    void SetSpeedUnLock(int index);
    /// Position of a tower weapon's card number in the weapon list (last match, 0 when absent).
    static int WeaponListPosition(const std::vector<int>& weaponsList, int cardNumber);
    static int ChangeDrawId(int shape);
    static int ChangeDrawId(ShapeType shape);

    // Goods by type and weapon fragments.
    GoodsInfo* GetGoods(GoodsType type);
    int GetGoodsNum(GoodsType type);
    bool ReduceGoods(GoodsType type, int amount);
    bool AddWeaponDebris(const WeaponCard& weapon, int amount);
    int GetWeaponDebrisCount(const WeaponCard& weapon);

    // Gift offers from the client configuration.
    static const GiftConfig* GetGiftConfig(int id);
    bool GiftContainsName(int id) const;
    void AddGiftData(const GiftConfig& config, int value);
    void AddGiftGoods(const GiftConfig& config, int value);
    /// The weighted amount of a gift's items; logs the result.
    static int GetGiftEquip(const GiftConfig& config);

    // Goods.
    GoodsInfo& GetGoods(int goodsId);
    int GetGoodsNum(int goodsId);
    void AddGoods(int goodsId, int amount, bool save);
    bool ReduceGoods(int goodsId, int amount, bool save);

    // Gift offers.
    void RemoveExpireGiftData();
    bool GiftContains(const GiftData& gift) const;
    void AddGiftData(const GiftData& gift);
    void RemoveGiftData(const GiftData& gift);
    int GetGiftDataCount() const { return static_cast<int>(state.GiftDatas.size()); }
    /// Weighted pick of an amount from (amount, weight) pairs with a draw r in [0, 100).
    static int PickGiftAmount(const std::vector<int>& items, int r);

private:
    static int ReadInt(std::string_view key, int defaultValue);
    static void WriteInt(std::string_view key, int value);
    static bool ReadFlag(std::string_view key);
    static void WriteFlag(std::string_view key, bool value);
    static float ReadFloat(std::string_view key, float defaultValue);
    static void WriteFloat(std::string_view key, float value);
    static int64_t ReadLong(std::string_view key);
    /// A stored Unix time in seconds (text or integer); 0 when absent or implausible (logged).
    static int64_t ReadTime(std::string_view key);
    static void WriteLong(std::string_view key, int64_t value);

    /// Points the content records' service hooks at this manager and the currency service.
    static void InstallContentServices();
    int MonthlyCardDays(int buyTime) const;
    int MonthlyCardState(const char* key, int days) const;
    /// Keeps an unreadable stored document under a companion key and logs it.
    static void KeepUnreadable(const char* key, const std::string& text, const std::string& error);
};

#undef BAGFIRE_SAVE_INT_KEY
#undef BAGFIRE_SAVE_FLAG_KEY
#undef BAGFIRE_SAVE_FLOAT_KEY
#undef BAGFIRE_SAVE_LONG_KEY

} // namespace bagfire

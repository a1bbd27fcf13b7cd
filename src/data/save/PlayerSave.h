#pragma once
// The account save: currencies, levels, unlock arrays, owned equipment, held goods
// and gift offers. Stored whole as the XML document "save".

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/save/EquipData.h"
#include "data/save/GiftData.h"
#include "data/save/GoodsInfo.h"

namespace bagfire {

class PlayerSave {
public:
    /// A season-pass boost: an effect-table key whose amount every single-player run adds.
    struct PassDataValue {
        static constexpr const char* TypeName = "PassDataValue";
        std::optional<std::string> Key;
        int Value = 0;

        PassDataValue() = default;
        PassDataValue(std::string key, int value) : Key(std::move(key)), Value(value) {}

        template <class V>
        void Fields(V& v) {
            v("Key", Key);
            v("Value", Value);
        }
        bool operator==(const PassDataValue&) const = default;
    };

    static constexpr const char* TypeName = "PlayerSave";
    /// LockState is grown to this many entries after every load.
    static constexpr int LOCK_STATE_LENGTH = 20;

    // Pieces are shared: a piece made owned in a run sits in both lists, and a handle to
    // a piece stays good while the lists grow.
    std::vector<std::shared_ptr<EquipData>> EquipDatas;
    std::vector<std::shared_ptr<EquipData>> TempEquipDatas;
    std::vector<GiftData> GiftDatas;
    std::vector<GoodsInfo> GoodsDatas;
    std::vector<PassDataValue> passDataValues;
    int Level = 1;
    int Exp = 0;
    int TalentLevel = 0;
    int SpecialTalentLevel = 0;
    int StrengthNumber = 0;
    int DiamondNumber = 0;
    int DiamondCollect = 0;
    int GoldsNumber = 0;
    std::vector<int> WeaponLocks = std::vector<int>(12);
    std::vector<int> HomeLevels = std::vector<int>(6);
    std::vector<int> WeaponLevels = std::vector<int>(48);
    std::vector<int> MinerLevels = std::vector<int>(6);
    std::vector<int> SpeedLocks = std::vector<int>(3);
    std::vector<int> SignBox = std::vector<int>(5);
    std::vector<int> DailyMissionBox = std::vector<int>(5);
    std::vector<int> WeeklyMissionBox = std::vector<int>(5);
    std::vector<int> DailyLevelUpMissionBox = std::vector<int>(10);
    bool DailyLevelUpCardBuy = false;
    std::vector<int> FundBuyState = std::vector<int>(6);
    std::vector<int> FundState = std::vector<int>(900);
    std::vector<int> LockState = std::vector<int>(LOCK_STATE_LENGTH);
    std::vector<int> ChallengePlayerBuff = std::vector<int>(2);
    std::vector<int> ChallengeEnemyBuff = std::vector<int>(2);
    bool HighPassIsUnlock = false;
    int PassLevel = 1;
    int UnlockedLevel = 0;
    int CurrentPassEx = 0;
    int MiddleCurrencyNumber = 0;
    int HighCurrencyNumber = 0;
    bool ShowPing = false;
    bool ShowFrameRate = true;
    std::optional<std::string> LanguageCode;

    /// First-start set-up of a brand-new account: the first tower weapon and speed are unlocked.
    void Init();
    /// Load-time fix-up. LockState always reaches 20 entries; the other fixed-position arrays
    /// are grown to their constructor lengths as well, so no fixed-position write can go out
    /// of range on a save written short (longer arrays are kept as stored).
    void InitLoad();
    /// Adds `value` to the boost of `key`, or appends a new boost. Does not save.
    void AddPassDatavalueItem(const std::string& key, int value);

    template <class V>
    void Fields(V& v) {
        v("EquipDatas", EquipDatas);
        v("TempEquipDatas", TempEquipDatas);
        v("GiftDatas", GiftDatas);
        v("GoodsDatas", GoodsDatas);
        v("passDataValues", passDataValues);
        v("Level", Level);
        v("Exp", Exp);
        v("TalentLevel", TalentLevel);
        v("SpecialTalentLevel", SpecialTalentLevel);
        v("StrengthNumber", StrengthNumber);
        v("DiamondNumber", DiamondNumber);
        v("DiamondCollect", DiamondCollect);
        v("GoldsNumber", GoldsNumber);
        v("WeaponLocks", WeaponLocks);
        v("HomeLevels", HomeLevels);
        v("WeaponLevels", WeaponLevels);
        v("MinerLevels", MinerLevels);
        v("SpeedLocks", SpeedLocks);
        v("SignBox", SignBox);
        v("DailyMissionBox", DailyMissionBox);
        v("WeeklyMissionBox", WeeklyMissionBox);
        v("DailyLevelUpMissionBox", DailyLevelUpMissionBox);
        v("DailyLevelUpCardBuy", DailyLevelUpCardBuy);
        v("FundBuyState", FundBuyState);
        v("FundState", FundState);
        v("LockState", LockState);
        v("ChallengePlayerBuff", ChallengePlayerBuff);
        v("ChallengeEnemyBuff", ChallengeEnemyBuff);
        v("HighPassIsUnlock", HighPassIsUnlock);
        v("PassLevel", PassLevel);
        v("UnlockedLevel", UnlockedLevel);
        v("CurrentPassEx", CurrentPassEx);
        v("MiddleCurrencyNumber", MiddleCurrencyNumber);
        v("HighCurrencyNumber", HighCurrencyNumber);
        v("ShowPing", ShowPing);
        v("ShowFrameRate", ShowFrameRate);
        v("LanguageCode", LanguageCode);
    }
};

} // namespace bagfire

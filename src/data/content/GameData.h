#pragma once
// The master content asset: every card, difficulty, enemy and wave group, the
// bot weapon sets, the Live-mode exclusion lists and the home-base tuning, with
// the lookups the rest of the game uses to find cards.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/content/CharacterCard.h"
#include "data/content/DifficultyCard.h"
#include "data/content/EquipCard.h"
#include "data/content/PropCard.h"
#include "data/content/RunContent.h"
#include "data/content/WaveData.h"
#include "data/content/WeaponCard.h"
#include "data/content/WeaponStats.h"
#include "platform/core/Math.h"

namespace bagfire {

class GameData {
public:
    static constexpr const char* TypeName = "GameData";
    static constexpr const char* RoleArmatureName = "Character_001";
    static constexpr const char* ExclamationPoint = "GanTanHao";
    /// Card numbers of the 12 meta weapons; position p selects WeaponLevels 4p..4p+3.
    static constexpr std::array<int, 12> WeaponsList = {20069, 20048, 20044, 20062, 20001, 20056,
                                                       20005, 20016, 20009, 20024, 20028, 20026};
    static constexpr std::array<int, 17> WeaponLevelUpEffectLv = {5,  15, 25, 35, 40, 45, 50, 55, 60,
                                                                 65, 70, 75, 80, 85, 90, 95, 100};

    /// One bot weapon set of the Live mode.
    struct AIWeaponConfig {
        int CardNumber = 0;
        /// Per zero-based wave: comma-separated weapon card numbers (empty: none).
        std::vector<std::string> WeaponIds;

        template <class V>
        void Fields(V& v) {
            v("CardNumber", CardNumber);
            v("WeaponIds", WeaponIds);
        }
    };

    platform::Vector3 ArmatureOffset{3, -7, 0};
    std::vector<platform::Color> LevelTextColors;
    std::string OutLineMaterial;
    std::string FlashMaterial;
    std::shared_ptr<UnitStats> PlayerStats;
    std::string LocalPlayerTemplate;
    std::string AIPlayerTemplate;
    std::shared_ptr<UnitStats> AIPlayerStats;
    std::vector<std::shared_ptr<Effect>> CharacterEffects;
    std::vector<std::shared_ptr<Effect>> WeaponEffects;
    std::vector<std::shared_ptr<Effect>> WeaponSkillEffects;
    std::vector<std::shared_ptr<Effect>> PropEffects;
    std::vector<std::shared_ptr<Effect>> UpgradeEffects;
    std::vector<std::shared_ptr<Effect>> LevelUpEffects;
    std::vector<std::shared_ptr<Effect>> TalentEffects;
    std::vector<std::shared_ptr<Effect>> SpecialTalentEffects;
    std::vector<std::shared_ptr<Effect>> WeaponLevelUpEffect;
    std::vector<std::shared_ptr<Effect>> ChallengePlayerEffects;
    std::vector<std::shared_ptr<Effect>> ChallengeEnemyEffects;
    std::vector<std::shared_ptr<CharacterCard>> AllCharacter;
    std::vector<std::shared_ptr<WeaponCard>> AllWeapon;
    std::vector<std::shared_ptr<EquipCard>> AllEquips;
    std::vector<std::shared_ptr<PropCard>> AllProp;
    std::vector<std::shared_ptr<DifficultyCard>> AllDifficulty;
    std::vector<std::shared_ptr<LevelUpCard>> AllLevelUpCards;
    std::vector<std::shared_ptr<MonsterSettings>> AllMonsters;
    std::vector<std::shared_ptr<WaveData>> AllWaveData;
    std::vector<WaveGroupData> GroupsDataInAllWaves;
    std::vector<WaveGroupData> HordeGroups;
    std::vector<WaveGroupData> ExtraGroups;
    std::vector<WaveGroupData> EndlessGroups;
    std::vector<std::shared_ptr<WaveUnitData>> EndlessUnitGroups;
    std::vector<std::shared_ptr<MonsterSettings>> EndlessEnemy;
    WaveGroupData EliteGroup;
    std::vector<std::shared_ptr<WaveUnitData>> AllWaveUnitData;
    std::vector<std::shared_ptr<bagfire::AppearanceData>> AppearanceData;
    std::vector<AIWeaponConfig> AIWeapon;
    std::string LimitWeaponIds;
    std::string LimitPropIds;
    std::string LimitUpgradeIds;
    std::vector<std::shared_ptr<UpgradeData>> AllUpgrade;
    std::vector<std::shared_ptr<WeaponUpgradeData>> AllWeaponUpgrade;
    std::vector<std::shared_ptr<MinerConfig>> MinerConfigs;
    std::vector<std::shared_ptr<HomeConfig>> HomeConfigs;

    template <class V>
    void Fields(V& v) {
        v("ArmatureOffset", ArmatureOffset);
        v("LevelTextColors", LevelTextColors);
        v("OutLineMaterial", OutLineMaterial);
        v("FlashMaterial", FlashMaterial);
        v("PlayerStats", PlayerStats);
        v("LocalPlayerTemplate", LocalPlayerTemplate);
        v("AIPlayerTemplate", AIPlayerTemplate);
        v("AIPlayerStats", AIPlayerStats);
        v("CharacterEffects", CharacterEffects);
        v("WeaponEffects", WeaponEffects);
        v("WeaponSkillEffects", WeaponSkillEffects);
        v("PropEffects", PropEffects);
        v("UpgradeEffects", UpgradeEffects);
        v("LevelUpEffects", LevelUpEffects);
        v("TalentEffects", TalentEffects);
        v("SpecialTalentEffects", SpecialTalentEffects);
        v("WeaponLevelUpEffect", WeaponLevelUpEffect);
        v("ChallengePlayerEffects", ChallengePlayerEffects);
        v("ChallengeEnemyEffects", ChallengeEnemyEffects);
        v("AllCharacter", AllCharacter);
        v("AllWeapon", AllWeapon);
        v("AllEquips", AllEquips);
        v("AllProp", AllProp);
        v("AllDifficulty", AllDifficulty);
        v("AllLevelUpCards", AllLevelUpCards);
        v("AllMonsters", AllMonsters);
        v("AllWaveData", AllWaveData);
        v("GroupsDataInAllWaves", GroupsDataInAllWaves);
        v("HordeGroups", HordeGroups);
        v("ExtraGroups", ExtraGroups);
        v("EndlessGroups", EndlessGroups);
        v("EndlessUnitGroups", EndlessUnitGroups);
        v("EndlessEnemy", EndlessEnemy);
        v("EliteGroup", EliteGroup);
        v("AllWaveUnitData", AllWaveUnitData);
        v("AppearanceData", AppearanceData);
        v("AIWeapon", AIWeapon);
        v("LimitWeaponIds", LimitWeaponIds);
        v("LimitPropIds", LimitPropIds);
        v("LimitUpgradeIds", LimitUpgradeIds);
        v("AllUpgrade", AllUpgrade);
        v("AllWeaponUpgrade", AllWeaponUpgrade);
        v("MinerConfigs", MinerConfigs);
        v("HomeConfigs", HomeConfigs);
    }

    /// The loaded master asset; null (with an error naming the file) when it
    /// does not load, and the next call tries again.
    static std::shared_ptr<GameData> Instance();

    platform::Color GetLevelTextColor(int level, float alpha) const;
    /// Extra spawn groups of an endless wave (n extra groups, wave duration in seconds).
    std::vector<WaveGroupData> GetAdditionalGroups(int n, int waveDuration) const;
    /// Kind 0 weapon, 1 prop, 2 level-up card: false only in the Live mode for a listed number.
    bool CheckPropCanUse(int kind, int cardNumber) const;
    std::vector<std::shared_ptr<CardBase>> GetCardsFromItemName(int kind, const std::string& itemName) const;
    std::shared_ptr<WeaponCard> GetWeaponCard(int cardNumber) const;
    std::shared_ptr<WeaponCard> GetWeaponCard(const std::string& itemName, int level) const;
    std::vector<std::shared_ptr<WeaponCard>> GetWeaponCards(int level, bool unlockedOnly) const;
    std::vector<std::shared_ptr<WeaponCard>> GetWeaponCardsByRarity(int rarity, bool unlockedOnly) const;
    std::shared_ptr<WeaponCard> GetRandomWeaponCardByRarity(int rarity, bool unlockedOnly) const;
    std::vector<std::shared_ptr<WeaponCard>> GetEquipedWeapons() const;
    std::shared_ptr<WeaponCard> GetWeaponCardByName(const std::string& itemName, int level) const;
    std::shared_ptr<WeaponCard> GetWeaponCardByType(WeaponType type) const;
    int GetCurMaxLevel() const;
    /// The weapon card with that number, else the equipment card, else none.
    std::shared_ptr<EquipCard> GetEquipCard(int cardNumber) const;
    std::vector<std::shared_ptr<CharacterCard>> GetLockRoles() const;
    std::shared_ptr<CharacterCard> GetCharacter(int cardNumber) const;
    std::shared_ptr<PropCard> GetPropCard(int cardNumber) const;
    std::shared_ptr<LevelUpCard> GetLevelUpCard(int cardNumber) const;
    /// The four meta levels of a meta weapon: source 1 account, 2 run, 0 both.
    /// A number that is not a meta weapon yields zeros (and a warning).
    std::array<int, 4> GetWeaponLevels(int metaWeaponCardNumber, int source) const;
    int GetMinerLevel(MinerProp prop, int source) const;
    int GetHomeLevel(HomeProp prop, int source) const;
    /// May open the character-gift offer (see the gift hooks of ContentServices).
    void ShowGiftRole(int giftId, std::function<void()> callback) const;
    /// Drops cached icons, sprites and unit templates.
    void ClearCache();
    /// Puts the run-time values of the content (each difficulty's CurMaxEnemies,
    /// every card's CartState) back to their authored values; a run start calls it.
    void ResetRunValues();
    /// Called once after loading: remembers the authored run-time values.
    void KeepAuthoredValues();
};

} // namespace bagfire

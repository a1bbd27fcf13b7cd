// Stored-key properties, lock rules and cost tables of the card kinds.
#include <algorithm>
#include <cmath>

#include "data/content/CharacterCard.h"
#include "data/content/ContentServices.h"
#include "data/content/DifficultyCard.h"
#include "data/content/EffectFactory.h"
#include "data/content/GameData.h"
#include "data/content/PropCard.h"
#include "data/content/WeaponCard.h"

namespace bagfire {

// EnableLockRole() returning true, or DefaultLockState on the card, makes the character unlocked
// without looking at the save. Otherwise the stored value decides, and its default of 0 means
// locked, so a fresh save starts with the character locked.
bool CharacterCard::IsLock() const {
    if (Services().EnableLockRole() || DefaultLockState) return false;
    return StoredKey(LockKey, 0) == 0;
}

// Passes the clearing on to the appearance parts and starting weapons, which hold caches of their
// own; null entries in either list are skipped.
void CharacterCard::ClearCache() {
    CardBase::ClearCache();
    for (const auto& part : AppearanceDatas)
        if (part) part->ClearCache();
    for (const auto& weapon : FirstWeapons)
        if (weapon) weapon->ClearCache();
}

// Works on a copy of FirstWeapons, so the card's own list keeps its order. With weapons 3, 5, 8
// and recommendations "8", "3" the result is 8, 3, 5 and `recommended` is 2. The front follows the
// order of RecommendWeapons and the rest keeps its authored order. Text that does not parse, or a
// number not in the list, is skipped and not counted.
std::vector<std::shared_ptr<WeaponCard>> CharacterCard::GetFirstWeapons(int& recommended) const {
    std::vector<std::shared_ptr<WeaponCard>> rest = FirstWeapons;
    std::vector<std::shared_ptr<WeaponCard>> front;
    for (const std::string& text : RecommendWeapons) {
        int number = 0;
        if (!ParseInt(text, number)) continue;
        auto it = std::find_if(rest.begin(), rest.end(), [&](const auto& w) { return w && w->CardNumber == number; });
        if (it == rest.end()) continue;
        front.push_back(*it);
        // Taking the weapon out of `rest` keeps it from being listed twice, even when its number
        // is recommended twice.
        rest.erase(it);
    }
    recommended = static_cast<int>(front.size());
    front.insert(front.end(), rest.begin(), rest.end());
    return front;
}

void CharacterCard::SetADPro(int count) { StoreInt(ItemName + ADProKey, count); }

int CharacterCard::GetADPro() const { return StoredInt(ItemName + ADProKey, 0); }

std::string CharacterCard::GetReporterEventName() const {
    const size_t underscore = ItemName.rfind('_');
    return underscore == std::string::npos ? ItemName : ItemName.substr(underscore + 1);
}

// Reaching pass level UnLockCondition unlocks the weapon whatever is stored. The save manager is
// tested first, so the pass level is asked for only when there is one.
bool WeaponCard::IsLock() const {
    if (Services().HasSaveManager() && Services().GetMaxPassLevel() >= UnLockCondition) return false;
    return !WeaponDefaultLock && StoredKey(LockKey, 0) == 0;
}

void WeaponCard::ClearCache() {
    CardBase::ClearCache();
    m_inGameSprite.reset();
    m_inGameSpriteLoaded = false;
}

// The flag is set before the load, so an empty path or a failed load is also remembered and is not
// tried again until ClearCache() resets it.
std::shared_ptr<void> WeaponCard::InGameSprite() {
    if (!m_inGameSpriteLoaded) {
        m_inGameSpriteLoaded = true;
        if (!InGameSpritePath.empty()) m_inGameSprite = Services().LoadAsset(InGameSpritePath, ItemName);
    }
    return m_inGameSprite;
}

// The text is built from a working copy, either from the PrepareForCard hook or, when there is no
// hook or it returns null, a clone of Stats. The authored Stats is passed along as the second set
// of values.
std::string WeaponCard::GetWeaponStatsText(RunData* run, int upgradeLevel, int equipId) const {
    if (!Stats) return "";
    const auto& prepare = WeaponStats::Hooks().PrepareForCard;
    std::shared_ptr<WeaponStats> working = prepare ? prepare(run, *this, upgradeLevel, equipId) : nullptr;
    if (!working) working = Stats->Clone();
    return working->GetText(run, *Stats, CardNumber, upgradeLevel, equipId);
}

void WeaponCard::SetStarUp(int value) { StoreInt(ItemName + StarUpKey, value); }

void WeaponCard::SetIsEquiped(bool value) { StoreInt(ItemName + EquipedKey, value ? 1 : 0); }

// Adds up the first LevelUp() entries of UpgradeValues, stopping at the end of the table. With
// values 1.5, 1, 2 and LevelUp() 2 the sum is 2.5, which nearbyint turns into 2 in the default
// rounding mode (halves go to the even number).
int WeaponCard::GetLevelUpProp() const {
    float sum = 0;
    const int count = std::min<int>(LevelUp(), static_cast<int>(UpgradeValues.size()));
    for (int i = 0; i < count; ++i) sum += UpgradeValues[i];
    return static_cast<int>(std::nearbyint(sum));
}

// The first effect with the key wins. The level-up bonus is added to "stat_max_hp" alone, and only
// when the card has such an effect; without one the result is 0.
int WeaponCard::GetStat(const std::string& statKey) const {
    for (const auto& effect : Effects) {
        if (!effect) continue;
        const EffectSummary s = EffectFactory::Describe(effect.get());
        if (s.Key != statKey) continue;
        return statKey == "stat_max_hp" ? s.value + GetLevelUpProp() : s.value;
    }
    return 0;
}

std::shared_ptr<Effect> WeaponCard::GetWeaponEffect(const std::string& kind, const std::string& key) const {
    for (const auto& effect : WeaponEffects) {
        if (!effect) continue;
        const EffectSummary s = EffectFactory::Describe(effect.get());
        if (s.Key == key && s.kind == kind) return effect;
    }
    return nullptr;
}

// Beyond the table, or with useTable false, the cost rises by 5 every five levels through integer
// division: level 4 costs 5, levels 5 to 9 cost 10.
int WeaponCard::GetLvUpCostDebris(bool useTable) const {
    const int level = LevelUp();
    if (useTable && level >= 0 && level < static_cast<int>(UpgradeDebris.size())) return UpgradeDebris[level];
    return level / 5 * 5 + 5;
}

int WeaponCard::GetStarUpCostDebris() const { return StarUp() * 10 + 90; }

// The fallback is 1 up to level 6, then grows by 2 a level: level 7 costs 4, level 8 costs 6.
int WeaponCard::GetLvUpCostDraw(bool useTable) const {
    const int level = LevelUp();
    if (useTable && level >= 0 && level < static_cast<int>(UpgradeBlueprints.size())) return UpgradeBlueprints[level];
    return level <= 6 ? 1 : level * 2 - 10;
}

int WeaponCard::GetStarUpCostStars(bool useTable) const {
    const int stars = StarUp();
    if (useTable && stars >= 0 && stars < static_cast<int>(UpgradeStars.size())) return UpgradeStars[stars];
    return stars + 5;
}

bool PropCard::IsLock() const {
    if ((CardNumber == MIX_RUN_PROP && Services().IsMixRun()) || PropDefaultLock) return false;
    return StoredKey(LockKey, 0) == 0;
}

// A level of 0 or less, or any non-zero stored value, opens the difficulty. Otherwise it stays
// locked until the one before it is passed.
bool DifficultyCard::IsLock() const {
    if (Level() <= 0 || StoredKey(LockKey, 0) != 0) return false;
    return !CheckPreLevelPass();
}

// Level n looks at entry n - 1 of AllDifficulty, so level 3 needs the best wave of entry 2 to
// reach that entry's MaxWave. Missing game data, an index past the end or a null entry counts as
// not passed, which leaves the card locked.
bool DifficultyCard::CheckPreLevelPass() const {
    const int level = Level();
    if (level <= 0) return false;
    auto game = GameData::Instance();
    if (!game || level - 1 >= static_cast<int>(game->AllDifficulty.size())) return false;
    const auto& previous = game->AllDifficulty[level - 1];
    if (!previous) return false;
    return Services().GetBestWave(previous->DifficultyLevel) >= previous->MaxWave;
}

// Waves outside the LevelTime table, negative ones included, last 20.
int DifficultyCard::GetLevelTime(int wave) const {
    if (wave >= 0 && wave < static_cast<int>(LevelTime.size())) return LevelTime[wave];
    return 20;
}

} // namespace bagfire

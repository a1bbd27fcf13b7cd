/*
 * Answers lookups on the loaded cards and derives run data from them. Single-card lookups by
 * number, name or type scan a list in order, skip null entries and return the first match or null.
 * Other methods build extra endless-wave groups, read meta levels through Services() and offer a
 * gift. KeepAuthoredValues has to run before play changes the difficulties, since ResetRunValues
 * restores what it stored.
 */
#include "data/content/GameData.h"

#include <algorithm>
#include <cmath>

#include "data/content/ContentDatabase.h"
#include "data/content/ServerGameConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace bagfire {

using platform::Log;
using platform::Random;

std::shared_ptr<GameData> GameData::Instance() { return ContentDatabase::Get<GameData>(); }

platform::Color GameData::GetLevelTextColor(int level, float alpha) const {
    // An empty table gives white. A level outside the table takes the first colour: with three
    // colours, level 3 gives entry 0. The alpha stored in the table is replaced by the argument.
    if (LevelTextColors.empty()) return platform::Color{1, 1, 1, alpha};
    platform::Color color = (level < 0 || level >= static_cast<int>(LevelTextColors.size())) ? LevelTextColors[0]
                                                                                            : LevelTextColors[level];
    color.a = alpha;
    return color;
}

std::vector<WaveGroupData> GameData::GetAdditionalGroups(int n, int waveDuration) const {
    std::vector<WaveGroupData> result;
    if (n <= 0) return result;
    // One group per five of n, rounded: n = 20 gives 4 groups, n = 3 gives 0.6 and so 1, and n = 2
    // gives 0.4 and so none.
    const int count = static_cast<int>(std::nearbyint(static_cast<float>(n) / 5.0f));
    if (count < 1) return result;
    if (EndlessGroups.empty() || EndlessUnitGroups.empty() || EndlessEnemy.empty()) {
        Log::Warning("GetAdditionalGroups: the endless group, unit or enemy list is empty; no extra groups");
        return result;
    }
    for (int i = 0; i < count; ++i) {
        WaveGroupData group = EndlessGroups[Random::Range(0, static_cast<int>(EndlessGroups.size()))].Clone();
        // With n = 20 and a duration of 60 the step is 50 / 20 = 2.5, so the four groups start at
        // 1, 3, 6 and 8 after truncation.
        group.spawn_timing = static_cast<int>(static_cast<float>(waveDuration - 10) / static_cast<float>(n) * i + 1);
        const float edge = Random::value();
        const float area = Random::value();
        group.spawn_edge_of_map = edge > 0.5f;
        group.area = area > 0.5f ? -1 : Random::Range(200, 300);
        group.repeating_interval = Random::Range(6, 8);
        const auto& templ = EndlessUnitGroups[Random::Range(0, static_cast<int>(EndlessUnitGroups.size()))];
        // The template is copied because the counts and enemy set below must not leak into the
        // shared entry. A null entry yields a default unit.
        auto unit = std::make_shared<WaveUnitData>(templ ? *templ : WaveUnitData{});
        // Unit counts grow with the number of groups: 4 groups give each new unit a minimum of 5
        // and a maximum of 9.
        unit->min_number = count + 1;
        unit->max_number = 2 * count + 1;
        unit->UnitData = EndlessEnemy[Random::Range(0, static_cast<int>(EndlessEnemy.size()))];
        group.wave_units_data.push_back(unit);
        result.push_back(std::move(group));
    }
    return result;
}

bool GameData::CheckPropCanUse(int kind, int cardNumber) const {
    if (ServerGameConfig::ins().mGameMode != ServerGameConfig::GameMode::Live) return true;
    const std::string* list = nullptr;
    switch (kind) {
    case 0: list = &LimitWeaponIds; break;
    case 1: list = &LimitPropIds; break;
    case 2: list = &LimitUpgradeIds; break;
    default: return true;
    }
    if (list->empty()) return true;
    for (const std::string& piece : SplitText(*list, ',')) {
        int number = 0;
        // A piece that does not parse as a number is ignored and blocks nothing. With the list
        // "12,15", card 15 is refused and card 13 allowed.
        if (ParseInt(piece, number) && number == cardNumber) return false;
    }
    return true;
}

std::vector<std::shared_ptr<CardBase>> GameData::GetCardsFromItemName(int kind, const std::string& itemName) const {
    std::vector<std::shared_ptr<CardBase>> result;
    auto collect = [&](const auto& list) {
        for (const auto& card : list)
            if (card && card->ItemName == itemName) result.push_back(card);
    };
    if (kind == 0) collect(AllWeapon);
    else if (kind == 1) collect(AllProp);
    else if (kind == 2) collect(AllLevelUpCards);
    return result;
}

std::shared_ptr<WeaponCard> GameData::GetWeaponCard(int cardNumber) const {
    for (const auto& card : AllWeapon)
        if (card && card->CardNumber == cardNumber) return card;
    return nullptr;
}

std::shared_ptr<WeaponCard> GameData::GetWeaponCard(const std::string& itemName, int level) const {
    for (const auto& card : AllWeapon)
        if (card && card->ItemName == itemName && card->Level() == level) return card;
    return nullptr;
}

std::vector<std::shared_ptr<WeaponCard>> GameData::GetWeaponCards(int level, bool unlockedOnly) const {
    std::vector<std::shared_ptr<WeaponCard>> result;
    for (const auto& card : AllWeapon) {
        // Money weapons are left out here, and so also from the rarity, random and
        // GetWeaponCardByName lookups built on this list. Both GetWeaponCard overloads can still
        // return them.
        if (!card || card->Level() != level || card->WeaponType == WeaponType::Money) continue;
        if (unlockedOnly && card->IsLock()) continue;
        result.push_back(card);
    }
    return result;
}

std::vector<std::shared_ptr<WeaponCard>> GameData::GetWeaponCardsByRarity(int rarity, bool unlockedOnly) const {
    std::vector<std::shared_ptr<WeaponCard>> result;
    // Only level 1 cards are considered, so a higher-level card of the same rarity is not
    // returned.
    for (const auto& card : GetWeaponCards(1, unlockedOnly))
        if (card->Rarity == rarity) result.push_back(card);
    return result;
}

std::shared_ptr<WeaponCard> GameData::GetRandomWeaponCardByRarity(int rarity, bool unlockedOnly) const {
    auto list = GetWeaponCardsByRarity(rarity, unlockedOnly);
    if (list.empty()) return nullptr;
    return list[Random::Range(0, static_cast<int>(list.size()))];
}

std::vector<std::shared_ptr<WeaponCard>> GameData::GetEquipedWeapons() const {
    std::vector<std::shared_ptr<WeaponCard>> result;
    for (const auto& card : AllWeapon)
        if (card && card->Level() == 1 && card->IsEquiped()) result.push_back(card);
    return result;
}

std::shared_ptr<WeaponCard> GameData::GetWeaponCardByName(const std::string& itemName, int level) const {
    for (const auto& card : GetWeaponCards(level, false))
        if (card->ItemName == itemName) return card;
    return nullptr;
}

std::shared_ptr<WeaponCard> GameData::GetWeaponCardByType(WeaponType type) const {
    for (const auto& card : AllWeapon)
        if (card && card->WeaponType == type) return card;
    return nullptr;
}

// Returns a position in AllDifficulty, not a DifficultyLevel. The scan does not stop at a locked
// entry: with only entries 0 and 2 unlocked it gives 2. With none unlocked it gives 0.
int GameData::GetCurMaxLevel() const {
    int highest = 0;
    for (size_t i = 0; i < AllDifficulty.size(); ++i)
        if (AllDifficulty[i] && !AllDifficulty[i]->IsLock()) highest = static_cast<int>(i);
    return highest;
}

std::shared_ptr<EquipCard> GameData::GetEquipCard(int cardNumber) const {
    // Weapons are searched first, so a weapon wins when its number also occurs in AllEquips.
    if (auto weapon = GetWeaponCard(cardNumber)) return weapon;
    for (const auto& card : AllEquips)
        if (card && card->CardNumber == cardNumber) return card;
    return nullptr;
}

std::vector<std::shared_ptr<CharacterCard>> GameData::GetLockRoles() const {
    std::vector<std::shared_ptr<CharacterCard>> result;
    for (const auto& card : AllCharacter)
        if (card && card->IsLock()) result.push_back(card);
    return result;
}

std::shared_ptr<CharacterCard> GameData::GetCharacter(int cardNumber) const {
    for (const auto& card : AllCharacter)
        if (card && card->CardNumber == cardNumber) return card;
    return nullptr;
}

std::shared_ptr<PropCard> GameData::GetPropCard(int cardNumber) const {
    for (const auto& card : AllProp)
        if (card && card->CardNumber == cardNumber) return card;
    return nullptr;
}

std::shared_ptr<LevelUpCard> GameData::GetLevelUpCard(int cardNumber) const {
    for (const auto& card : AllLevelUpCards)
        if (card && card->CardNumber == cardNumber) return card;
    return nullptr;
}

std::array<int, 4> GameData::GetWeaponLevels(int metaWeaponCardNumber, int source) const {
    std::array<int, 4> levels{0, 0, 0, 0};
    auto it = std::find(WeaponsList.begin(), WeaponsList.end(), metaWeaponCardNumber);
    if (it == WeaponsList.end()) {
        // Falling back to the first meta weapon would show (and apply) another
        // weapon's levels; a number that is not a meta weapon has none.
        Log::WarningF("GetWeaponLevels: {} is not a meta weapon; no levels", metaWeaponCardNumber);
        return levels;
    }
    const int p = static_cast<int>(it - WeaponsList.begin());
    for (int i = 0; i < 4; ++i) {
        // Each meta weapon owns four consecutive slots in WeaponsList order: the weapon at
        // position 2 reads slots 8 to 11. Reordering that list would make weapons read each
        // other's levels.
        const int index = 4 * p + i;
        // Source 0 is the sum of sources 1 and 2; a source other than 0, 1 or 2 leaves the zeros.
        if (source == 0) levels[i] = Services().GetMetaLevel(1, 0, index) + Services().GetMetaLevel(2, 0, index);
        else if (source == 1 || source == 2) levels[i] = Services().GetMetaLevel(source, 0, index);
    }
    return levels;
}

int GameData::GetMinerLevel(MinerProp prop, int source) const {
    // The enum value is itself the slot index, so renumbering MinerProp changes which stored level
    // is read.
    const int index = static_cast<int>(prop);
    if (source == 0) return Services().GetMetaLevel(1, 1, index) + Services().GetMetaLevel(2, 1, index);
    if (source == 1 || source == 2) return Services().GetMetaLevel(source, 1, index);
    return 0;
}

int GameData::GetHomeLevel(HomeProp prop, int source) const {
    const int index = static_cast<int>(prop);
    if (source == 0) return Services().GetMetaLevel(1, 2, index) + Services().GetMetaLevel(2, 2, index);
    if (source == 1 || source == 2) return Services().GetMetaLevel(source, 2, index);
    return 0;
}

void GameData::ShowGiftRole(int giftId, std::function<void()> callback) const {
    if (GetLockRoles().empty()) return;
    const int rate = Services().GetGiftRate(giftId);
    const int r = Random::Range(0, 100);
    if (rate < 0) {
        Log::WarningF("ShowGiftRole: no gift configuration {}", giftId);
        return;
    }
    // The offer goes ahead when the roll does not exceed the rate: at rate 30, a roll of 30 passes
    // and 31 does not.
    if (rate < r) return;
    // Both values are captured by copy, so they stay valid if the menu answers after this method
    // has returned. Only result 1 grants the goods, and that happens before the callback runs.
    Services().OpenGiftMenu(giftId, [giftId, callback](int result) {
        if (result != 1) return;
        Services().AddGiftGoods(giftId);
        if (callback) callback();
    });
}

void GameData::ClearCache() {
    for (const auto& card : AllProp)
        if (card) card->ClearCache();
    for (const auto& card : AllWeapon)
        if (card) card->ClearCache();
    for (const auto& monster : AllMonsters)
        if (monster && monster->Settings) monster->Settings->UnloadTemplate();
}

void GameData::ResetRunValues() {
    auto reset = [](const auto& list) {
        for (const auto& card : list)
            if (card) card->CartState = CartState::Show;
    };
    reset(AllCharacter);
    reset(AllWeapon);
    reset(AllEquips);
    reset(AllProp);
    reset(AllLevelUpCards);
    reset(AllDifficulty);
    for (const auto& card : AllDifficulty)
        if (card) card->ResetRunValues();
}

void GameData::KeepAuthoredValues() {
    // Calling this after a run has rewritten CurMaxEnemies would store the changed cap as the
    // authored one.
    for (const auto& card : AllDifficulty)
        if (card) card->KeepAuthoredValues();
}

} // namespace bagfire

// Level-up bonuses bound to weapon types and the backpack neighbour bonuses.
#include "data/content/WeaponCard.h"
#include "run/RunData.h"
#include "run/backpack/BagGrid.h"
#include "run/effects/LevelUpEffect.h"

namespace bagfire {

namespace {
// Works out which level-up bonuses reach a weapon, both those bound to its type and those it gains
// from neighbours in the backpack. The queries filter the same levelup_effect list by key and
// weapon type, and the neighbour ones also look at the cells around an item. GetLevelUpEffectStat
// adds both sources into one number, while CheckNearShow asks whether one particular item would
// give another a neighbour bonus. Nothing is cached or changed here, so answers follow the current
// effects and bag layout. Effect pointers handed out belong to the list and must not outlive their
// entries.
const WeaponCard* CardOf(const UIDragItem* item) { return item ? item->WeaponCard.get() : nullptr; }
const EffectKey kLevelUpEffects{"levelup_effect"};
} // namespace

// A null weapon means any weapon type, while an item without a card finds nothing. The first match
// in list order wins, whatever its value.
LevelUpEffect* RunData::FirstLevelUpEffect(const UIDragItem* weapon, std::string_view key) {
    const WeaponCard* card = CardOf(weapon);
    if (weapon && !card) return nullptr;
    // Walked in place: the hit rules ask this on every hit.
    EffectList* list = Effects->GetList(kLevelUpEffects);
    if (!list) return nullptr;
    for (const auto& entry : *list) {
        // The key first: it tells most entries apart for the price of a length compare.
        if (!entry || entry->Key != key) continue;
        auto* e = dynamic_cast<LevelUpEffect*>(entry.get());
        if (!e || (card && e->WeaponType != card->WeaponType)) continue;
        return e;
    }
    return nullptr;
}

int RunData::GetLevelUpEffectStat(const UIDragItem* item, std::string_view key) {
    const WeaponCard* w = CardOf(item);
    if (!w) return 0;
    int n = 0;
    // These lines assign rather than add, so a later match replaces an earlier one. A
    // BuddhismMinigun of the Range kind with 5 from ranged neighbours and 3 from a Cassock gets 3,
    // not 8.
    if (w->WeaponAttackType == WeaponAttackType::Melee) n = GetNearWeaponStat(item, "near_meleeweapon_stat", key);
    if (w->WeaponAttackType == WeaponAttackType::Range) n = GetNearWeaponStat(item, "near_rangeweapon_stat", key);
    if (w->WeaponType == WeaponType::BuddhismMinigun)
        n = GetNearWeaponStat(item, "near_cassock_stat", key, WeaponType::Cassock);
    if (w->WeaponAttackType == WeaponAttackType::Defense) n = GetNearWeaponStat(item, "near_defense_stat", key);
    // The weapon's own bonuses for the key come on top of the neighbour share.
    return n + GetLevelUpEffectStat(w, key);
}

// Returns the single strongest effect instead of a sum. The comparison is strict, so on a tie the
// earlier entry stays.
LevelUpEffect* RunData::GetLevelUpEffectMaxStat(const UIDragItem* base, std::string_view key) {
    const WeaponCard* w = CardOf(base);
    if (!w) return nullptr;
    LevelUpEffect* best = nullptr;
    for (auto* e : Effects->GetListOf<LevelUpEffect>("levelup_effect"))
        if (e->WeaponType == w->WeaponType && e->Key == key && (!best || e->value > best->value)) best = e;
    return best;
}

std::vector<LevelUpEffect*> RunData::GetLevelUpEffects(const WeaponCard* weapon) {
    std::vector<LevelUpEffect*> out;
    if (!weapon) return out;
    for (auto* e : Effects->GetListOf<LevelUpEffect>("levelup_effect"))
        if (e->WeaponType == weapon->WeaponType) out.push_back(e);
    return out;
}

// Asks only whether some effect of this level exists for the weapon's type; its key does not
// matter.
bool RunData::HasWeaponEffect(const WeaponCard* weapon, int lv) {
    if (!weapon) return false;
    for (auto* e : Effects->GetListOf<LevelUpEffect>("levelup_effect"))
        if (e->WeaponType == weapon->WeaponType && e->Level == lv) return true;
    return false;
}

bool RunData::CheckNearWeaponType(const UIDragItem* checkItem, WeaponType weaponType) {
    if (!checkItem) return false;
    for (const UIBagItem* cell : checkItem->GetNearBagItem()) {
        // An empty cell has no CurItem; CardOf turns that into null and the cell is skipped.
        const WeaponCard* near = CardOf(cell->CurItem);
        if (near && near->WeaponType == weaponType) return true;
    }
    return false;
}

// True when pointItem itself, compared by pointer, lies next to checkItem and has the wanted type.
// Another weapon of the same type nearby does not count.
bool RunData::GetNearWeaponType(const UIDragItem* pointItem, const UIDragItem* checkItem, WeaponType weaponType) {
    if (!pointItem || !checkItem) return false;
    const WeaponCard* point = CardOf(pointItem);
    if (!point || point->WeaponType != weaponType) return false;
    for (const UIBagItem* cell : checkItem->GetNearBagItem())
        if (cell->CurItem == pointItem) return true;
    return false;
}

int RunData::GetNearWeaponStat(const UIDragItem* base, std::string_view nearkey, std::string_view key) {
    if (!base) return 0;
    int sum = 0;
    // Walked in place, keys before kinds: a weapon's hit rules sum these on every hit.
    if (const EffectList* list = Effects->GetList(kLevelUpEffects))
        for (const EffectPtr& entry : *list) {
            if (!entry || entry->Key != nearkey || entry->CustomKey != key) continue;
            auto* e = dynamic_cast<LevelUpEffect*>(entry.get());
            // Here the effect's WeaponType names the neighbour it needs, not the weapon that
            // gains. Each effect counts once however many neighbours match: with +4 for one type
            // and +3 for another, two neighbours of the first type and none of the second give 4.
            if (e && CheckNearWeaponType(base, e->WeaponType)) sum += e->value;
        }
    return sum;
}

// The caller fixes the neighbour type, so the effects' own WeaponType is ignored. The neighbour is
// checked once up front, and then all entries with both keys add up.
int RunData::GetNearWeaponStat(const UIDragItem* base, std::string_view nearkey, std::string_view key,
                               WeaponType weaponType) {
    if (!base || !CheckNearWeaponType(base, weaponType)) return 0;
    int sum = 0;
    if (const EffectList* list = Effects->GetList(kLevelUpEffects))
        for (const EffectPtr& entry : *list)
            if (entry && entry->Key == nearkey && entry->CustomKey == key && dynamic_cast<LevelUpEffect*>(entry.get()))
                sum += entry->value;
    return sum;
}

// Only nearkey is compared, not CustomKey, because the question is whether any neighbour bonus
// applies, not which stat it raises.
bool RunData::GetNearWeapon(const UIDragItem* pointItem, const UIDragItem* item, std::string_view nearkey) {
    for (auto* e : Effects->GetListOf<LevelUpEffect>("levelup_effect"))
        if (e->Key == nearkey && GetNearWeaponType(pointItem, item, e->WeaponType)) return true;
    return false;
}

bool RunData::GetNearWeaponType(const UIDragItem* pointItem, const UIDragItem* item, std::string_view nearkey,
                                WeaponType weaponType) {
    if (!GetNearWeaponType(pointItem, item, weaponType)) return false;
    // Being a neighbour is not enough: some effect with this key must have been gained as well.
    for (auto* e : Effects->GetListOf<LevelUpEffect>("levelup_effect"))
        if (e->Key == nearkey) return true;
    return false;
}

bool RunData::CheckNearShow(const UIDragItem* pointItem, const UIDragItem* item) {
    const WeaponCard* w = CardOf(item);
    if (!w) return false;
    bool r = false;
    if (w->WeaponAttackType == WeaponAttackType::Melee) r = GetNearWeapon(pointItem, item, "near_meleeweapon_stat");
    else if (w->WeaponAttackType == WeaponAttackType::Range) r = GetNearWeapon(pointItem, item, "near_rangeweapon_stat");
    // Returns at once, so for this weapon only the Cassock rule decides, matching how
    // GetLevelUpEffectStat replaces the earlier sum.
    if (w->WeaponType == WeaponType::BuddhismMinigun)
        return GetNearWeaponType(pointItem, item, "near_cassock_stat", WeaponType::Cassock);
    return r;
}

} // namespace bagfire

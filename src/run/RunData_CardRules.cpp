// Cards leaving a run, weapon slots and the in-run upgrade levels.
#include <algorithm>

#include "data/content/GameData.h"
#include "data/content/PropCard.h"
#include "data/content/WeaponCard.h"
#include "data/save/EquipData.h"
#include "platform/core/Log.h"
#include "run/RunData.h"
#include "run/backpack/BagGrid.h"

namespace bagfire {

using platform::Log;

// Takes cards and weapons out of a run, brings in weapons that come from equipment or from the
// backpack, and counts the in-run upgrade levels. A single removal first takes the card from its
// list, then discards its effects, and only then redoes the bonus passes, because those passes
// count what is left in the lists. The equipment and drag-item overloads do their own bookkeeping
// and leave the weapon itself to the overload that takes a WeaponCard. The linked stats are reset
// after the passes, so callers should not change Weapons without that closing step.
void RunData::RemoveItem(const CardPtr& cardBase) {
    auto it = std::find(Items.begin(), Items.end(), cardBase);
    // Taking back a card the run never had would subtract effects it never added.
    if (it == Items.end()) {
        Log::Warning("RemoveItem: the run does not own that card; nothing changes");
        return;
    }
    Items.erase(it);
    UnapplyItemEffects(cardBase.get(), -1);
    RefreshBonuses();
}

// EquipWeapon holds a single piece, so a second call replaces the reference while both weapon
// cards stay in Weapons.
void RunData::AddWeapon(const std::shared_ptr<EquipData>& equipCard, bool is_starting) {
    if (!equipCard) return;
    AddWeapon(equipCard->WeaponCard(), is_starting);
    equipCard->EquipThis(*this);
    EquipWeapon = equipCard;
}

// Keeps the raw pointer, so the item has to outlive its entry in DragWeapons.
void RunData::AddWeapon(UIDragItem* weapon) {
    if (!weapon) return;
    DragWeapons.push_back(weapon);
    AddWeapon(weapon->WeaponCard, false);
}

// Weapons match by CardNumber, not by instance. The search runs from the back, so of two copies
// the one added last goes.
void RunData::RemoveWeapon(const std::shared_ptr<WeaponCard>& weapon) {
    if (!weapon) return;
    auto found = std::find_if(Weapons.rbegin(), Weapons.rend(),
                              [&](const auto& w) { return w && w->CardNumber == weapon->CardNumber; });
    // A weapon the run does not own leaves the table as it is.
    if (found == Weapons.rend()) {
        Log::WarningF("RemoveWeapon: the run owns no weapon {}; nothing changes", weapon->CardNumber);
        return;
    }
    // A reverse iterator's base() points one element past its target, hence the step. With three
    // weapons and a match on the last, found.base() is end() and next(found).base() is index 2.
    Weapons.erase(std::next(found).base());
    UnapplyItemEffects(weapon.get(), -1);
    UpdateUniquebonuses();
    UpdateSets();
    UpdateAdditionalWeapnBonuses();
    mLinkedStats->Reset();
}

void RunData::RemoveWeapon(const std::shared_ptr<EquipData>& equipCard) {
    if (!equipCard) return;
    RemoveWeapon(equipCard->WeaponCard());
    equipCard->DiscardThis(*this);
    EquipWeapon.reset();
}

void RunData::RemoveWeapon(UIDragItem* weapon) {
    if (!weapon) return;
    auto it = std::find(DragWeapons.begin(), DragWeapons.end(), weapon);
    if (it != DragWeapons.end()) DragWeapons.erase(it);
    RemoveWeapon(weapon->WeaponCard);
}

// Each weapon's effects are taken back one by one, but the passes wait until the list is empty and
// run once.
void RunData::RemoveAllWeapons() {
    DragWeapons.clear();
    while (!Weapons.empty()) {
        auto weapon = Weapons.back();
        UnapplyItemEffects(weapon.get(), -1);
        Weapons.pop_back();
    }
    // With no weapons left the unique and additional passes add zero rounds and no class is
    // counted, so these calls only take back earlier bonuses.
    UpdateUniquebonuses();
    UpdateSets();
    UpdateAdditionalWeapnBonuses();
    mLinkedStats->Reset();
}

// Leaves Weapons as it is and must be paired with AddAllWeaponEffect: two calls in a row would
// subtract the same effects twice.
void RunData::RemoveAllWeaponEffect() {
    for (const auto& weapon : Weapons) UnapplyItemEffects(weapon.get(), -1);
}

void RunData::AddAllWeaponEffect() {
    for (const auto& weapon : Weapons) ApplyItemEffects(weapon.get(), -1);
    UpdateSets();
    UpdateUniquebonuses();
    UpdateAdditionalWeapnBonuses();
    mLinkedStats->Reset();
}

// Level-up cards live in their own list, so GetItem does not find a card added only here and
// RemoveItem refuses it.
void RunData::AddLevelUpItem(const CardPtr& cardBase) {
    LevelUpItems.push_back(cardBase);
    ApplyItemEffects(cardBase.get(), -1);
    RefreshBonuses();
}

CardPtr RunData::GetItem(int CardNumber) const {
    for (const auto& item : Items)
        if (item && item->CardNumber == CardNumber) return item;
    return nullptr;
}

bool RunData::CheckInCards(const CardBase* mCard, const std::vector<CardPtr>& curCards) {
    if (!mCard) return false;
    return std::any_of(curCards.begin(), curCards.end(),
                       [&](const auto& c) { return c && c->CardNumber == mCard->CardNumber; });
}

bool RunData::CheckEquipWeapon(WeaponType weaponType) const {
    return std::any_of(Weapons.begin(), Weapons.end(), [&](const auto& w) { return w && w->WeaponType == weaponType; });
}

// Type 0 counts as ranged and any other value as melee. Both the total and the count of that kind
// must be below their limits. With weapon_slot 6, max_melee_weapons 3, three melee weapons and one
// ranged, a further melee weapon is refused because 3 is not below 3.
bool RunData::HasWeaponSlotAvailable(int type) const {
    const bool melee = type != 0;
    int k = 0;
    for (const auto& w : Weapons)
        if (w && ((static_cast<int>(w->AttackType) != 0) == melee)) ++k;
    const int cap = GetInt(melee ? "max_melee_weapons" : "max_ranged_weapons");
    const int s = GetInt("weapon_slot");
    return static_cast<int>(Weapons.size()) < s && k < std::min(s, cap);
}

bool RunData::CanEquip(const EquipData* equipData) const {
    if (!equipData) return false;
    auto card = equipData->Card();
    // Slots and tiers concern weapons only, so other equipment passes without further checks.
    if (!card || card->EquipType != EquipType::Weapon) return true;
    auto w = equipData->WeaponCard();
    if (!w) return true;
    if (!HasWeaponSlotAvailable(static_cast<int>(w->AttackType))) return false;
    const bool melee = w->AttackType != AttackType::SHOOT;
    if (melee && GetInt("no_melee_weapons") > 0) return false;
    if (!melee && GetInt("no_ranged_weapons") > 0) return false;
    // Both tier limits are inclusive: with a minimum of 2 and a maximum of 3, levels 2 and 3 pass
    // while 1 and 4 fail.
    if (GetInt("min_weapon_tier") > w->Level()) return false;
    return GetInt("max_weapon_tier") >= w->Level();
}

void RunData::AddWeaponLevel(int index, int CardNumber) {
    if (index < 0 || index > 3) {
        Log::WarningF("AddWeaponLevel: upgrade index {} is outside 0..3", index);
        return;
    }
    size_t p = 0;
    for (size_t i = 0; i < GameData::WeaponsList.size(); ++i)
        if (GameData::WeaponsList[i] == CardNumber) p = i;
    // The levels lie in one flat array, four per weapon in WeaponsList order. Upgrade index 2 of
    // the weapon at position 3 is slot 2 + 4 * 3 = 14.
    m_weaponLevels[static_cast<size_t>(index) + 4 * p] += 1;
}

void RunData::AddMinerLevel(int MinerProp) {
    // The range is checked while the value is still signed; cast to size_t first, a negative one
    // would become a huge index.
    if (MinerProp < 0 || MinerProp >= static_cast<int>(m_minerLevels.size())) {
        Log::WarningF("AddMinerLevel: {} is not a miner property", MinerProp);
        return;
    }
    m_minerLevels[static_cast<size_t>(MinerProp)] += 1;
}

void RunData::AddHomeLevel(int HomeProp) {
    if (HomeProp < 0 || HomeProp >= static_cast<int>(m_homeLevels.size())) {
        Log::WarningF("AddHomeLevel: {} is not a home property", HomeProp);
        return;
    }
    m_homeLevels[static_cast<size_t>(HomeProp)] += 1;
}

} // namespace bagfire

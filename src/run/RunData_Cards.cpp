// The cards a player owns during a run and the bonus passes that follow them.
#include <algorithm>
#include <set>
#include <string>

#include "data/content/CharacterCard.h"
#include "data/content/DifficultyCard.h"
#include "data/save/EquipData.h"
#include "data/content/PropCard.h"
#include "data/content/ServerGameConfig.h"
#include "data/content/WeaponCard.h"
#include "data/save/SaveManager.h"
#include "framework/events/EventHelper.h"
#include "platform/core/Log.h"
#include "run/RunData.h"
#include "run/RunHooks.h"
#include "run/effects/StatEffect.h"
#include "run/stats/SetEffects.h"

namespace bagfire {

using platform::Log;

// Brings cards, weapons and equipment into a run and keeps the derived bonuses in step with them.
// An adder stores the card first, lets it write its effects into Effects, and then runs the
// passes, which count the stored weapons. The set, unique and additional passes remember what they
// added, so the next run can take exactly that back before adding anew. Calling them repeatedly
// therefore does not pile bonuses up. Player card events go out only when the run has control.
void RunData::ApplyItemEffects(CardBase* card, int equipId) {
    if (card) card->EquipThis(*this, equipId);
    if (HasControl()) EventHelper::DispatchUpdatePlayerCards(card, true);
}

// The equipId must be the one used when the card was applied: -1 for plain cards, the equipment's
// Id for gear.
void RunData::UnapplyItemEffects(CardBase* card, int equipId) {
    if (card) card->DiscardThis(*this, equipId);
    if (HasControl()) EventHelper::DispatchUpdatePlayerCards(card, false);
}

// Sets are left out because they depend on Weapons alone; code that changes Weapons calls
// UpdateSets itself.
void RunData::RefreshBonuses() {
    UpdateUniquebonuses();
    UpdateAdditionalWeapnBonuses();
    mLinkedStats->Reset();
}

// Duplicates are allowed, and each copy applies its effects again.
void RunData::AddItem(const CardPtr& cardBase) {
    Items.push_back(cardBase);
    ApplyItemEffects(cardBase.get(), -1);
    RefreshBonuses();
}

void RunData::AddCharacter(const std::shared_ptr<CharacterCard>& characterCard) {
    // Set before AddItem, so anything the card's effects trigger already sees the new character.
    // The card also lands in Items like any other.
    CurrentCharacter = characterCard;
    AddItem(characterCard);
}

void RunData::AddOtherCharacter(const std::shared_ptr<CharacterCard>& characterCard) {
    CurrentOtherCharacter = characterCard;
    AddItem(characterCard);
}

void RunData::AddWeapon(const std::shared_ptr<WeaponCard>& weapon, bool is_starting) {
    if (!weapon) return;
    if (is_starting) StartingWeapon = weapon;
    Weapons.push_back(weapon);
    ApplyItemEffects(weapon.get(), -1);
    // Sets go before RefreshBonuses, whose reset of the linked stats has to come after every bonus
    // change.
    UpdateSets();
    RefreshBonuses();
}

namespace {
// A missing card yields null with a warning. The callers carry on: the card's effects are skipped,
// while the equipment's own bonuses still apply.
CardPtr CardOf(const EquipData& equip) {
    CardPtr card = equip.Card();
    if (!card) Log::WarningF("equipment {} names card {}, which the content lacks", equip.Id, equip.CardNumber);
    return card;
}
} // namespace

void RunData::AddEquip(const std::shared_ptr<EquipData>& equipCard) {
    if (!equipCard) return;
    Equips.push_back(equipCard);
    CardPtr card = CardOf(*equipCard);
    // Gear contributes twice, through its card under the equipment's Id and through its own
    // EquipThis. Both come before the single refresh.
    ApplyItemEffects(card.get(), equipCard->Id);
    equipCard->EquipThis(*this);
    RefreshBonuses();
}

void RunData::RemoveEquip(const std::shared_ptr<EquipData>& equipCard) {
    if (!equipCard) return;
    auto it = std::find(Equips.begin(), Equips.end(), equipCard);
    if (it != Equips.end()) Equips.erase(it);
    CardPtr card = CardOf(*equipCard);
    UnapplyItemEffects(card.get(), equipCard->Id);
    equipCard->DiscardThis(*this);
    RefreshBonuses();
}

void RunData::AddStartingItem() {
    CardList* list = Effects->GetCards("starting_item");
    if (!list) return;
    // Adding a card may change the list (a starting item that grants starting items).
    CardList cards = *list;
    for (const auto& card : cards) {
        // Weapons need the weapon path to count for slots and sets. They are passed as not
        // starting, so StartingWeapon stays unchanged, and cards of neither kind are skipped.
        if (auto weapon = std::dynamic_pointer_cast<WeaponCard>(card)) AddWeapon(weapon, false);
        else if (std::dynamic_pointer_cast<PropCard>(card)) AddItem(card);
    }
}

void RunData::SetDifficulty(const std::shared_ptr<DifficultyCard>& card) {
    Difficulty = card;
    // Applied directly rather than through ApplyItemEffects, so no player card event goes out and
    // no bonus pass runs.
    if (card) card->EquipThis(*this, -1);
}

void RunData::GetOutGameValueBoost() {
    // Boosts carried in from the save count in single mode only.
    if (ServerGameConfig::ins().mGameMode != ServerGameConfig::GameMode::Single) return;
    SaveManager* save = SaveManager::Instance();
    if (!save) return;
    const auto& boosts = save->state.passDataValues;
    for (auto it = boosts.rbegin(); it != boosts.rend(); ++it) {
        if (!it->Key) continue;
        // UpdateEffectValue takes the new total, not a difference, so the current value is read
        // afresh for each entry. Entries 5 and 3 on one key that stands at 10 give 13 and then 18.
        UpdateEffectValue(*it->Key, Effects->GetInt(*it->Key) + it->Value);
    }
}

void RunData::UpdateSets() {
    // The old effects are undone before the list is cleared, since the list is the only record
    // here of what was applied.
    for (const auto& e : ActiveSetEffects)
        if (e) e->UnApply(*this);
    ActiveSetEffects.clear();

    // Classes in the order they are first met, each counted once per listing on a weapon.
    std::vector<std::pair<int, int>> counts;
    for (const auto& weapon : Weapons) {
        if (!weapon) continue;
        for (CardType cardType : weapon->CardTypes) {
            int number = static_cast<int>(cardType);
            auto it = std::find_if(counts.begin(), counts.end(), [number](const auto& c) { return c.first == number; });
            if (it == counts.end()) counts.emplace_back(number, 1);
            else ++it->second;
        }
    }
    for (const auto& [type, count] : counts) {
        // A class needs two listings to form a set. Counts 2 to 6 map to tiers 0 to 4, and larger
        // counts stay at tier 4. Only the reached tier applies: four listings give tier 2 alone,
        // without tiers 0 and 1.
        if (count < 2) continue;
        const SuitCardEffect* set = RunHooks::Get().GetSet(static_cast<CardType>(type));
        if (!set) continue;
        size_t tier = static_cast<size_t>(std::min(count, 6) - 2);
        if (tier >= set->SetBonuses.size()) {
            Log::WarningF("set of class {} has no bonus tier {}", type, tier);
            continue;
        }
        for (const auto& e : set->SetBonuses[tier].Effects) {
            if (!e) continue;
            e->Apply(*this);
            ActiveSetEffects.push_back(e);
        }
    }
}

namespace {
// Takes back what a bonus pass added before, then adds `times` rounds of the list's bonuses.
void RedoPass(RunData& run, std::vector<RunData::EffectsStruct>& added, const char* listKey, size_t times) {
    // Subtracting record by record from the current values leaves changes from other sources
    // intact. With one bonus of +2 and three rounds, the next pass takes back 6; if two rounds
    // remain, it then adds 4.
    for (const auto& record : added)
        run.UpdateEffectValue(record.Key, run.GetEffects().GetInt(record.Key) - record.Value);
    added.clear();
    auto bonuses = run.GetEffects().GetListOf<StatEffect>(listKey);
    for (size_t i = 0; i < times; ++i) {
        for (auto* e : bonuses) {
            run.UpdateEffectValue(e->Key, run.GetEffects().GetInt(e->Key) + e->value);
            added.push_back({e->Key, e->value});
        }
    }
}
} // namespace

// Counts distinct names, so Axe, Axe, Bow give two rounds.
void RunData::UpdateUniquebonuses() {
    std::set<std::string> names;
    for (const auto& weapon : Weapons)
        if (weapon) names.insert(weapon->ItemName);
    RedoPass(*this, UniqueEffects, "unique_weapon_effects", names.size());
}

// Counts weapons including copies, so Axe, Axe, Bow give three rounds.
void RunData::UpdateAdditionalWeapnBonuses() {
    RedoPass(*this, AdditionalWeaponEffects, "additional_weapon_effects", Weapons.size());
}

} // namespace bagfire

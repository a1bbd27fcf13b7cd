// The offer draws. The order of the random draws is fixed: a recorded run replays
// exactly only while it stays so.
#include <algorithm>
#include <charconv>

#include "data/content/CharacterCard.h"
#include "data/content/GameData.h"
#include "data/content/PropCard.h"
#include "data/content/WeaponCard.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "run/ItemService.h"
#include "run/RunHooks.h"
#include "run/effects/Effect.h"
#include "run/effects/LevelUpEffect.h"

namespace bagfire {

using platform::Log;
using platform::Random;

namespace {
bool HasClass(const CardBase& card, CardType type) {
    return std::find(card.CardTypes.begin(), card.CardTypes.end(), type) != card.CardTypes.end();
}

// Compares pointers, not card numbers, and drops only the first match; a card that is not in the
// list changes nothing.
void RemoveOne(std::vector<CardPtr>& list, const CardPtr& card) {
    auto it = std::find(list.begin(), list.end(), card);
    if (it != list.end()) list.erase(it);
}

bool Holds(const std::vector<CardPtr>& list, const CardPtr& card) {
    return std::find(list.begin(), list.end(), card) != list.end();
}

void Exclude(std::vector<CardPtr>& excluded, const CardPtr& card) {
    if (!Holds(excluded, card)) excluded.push_back(card);
}

bool CarriesKey(const CardBase& card, const char* key) {
    return std::any_of(card.Effects.begin(), card.Effects.end(), [key](const auto& e) { return e && e->Key == key; });
}

CardPtr Pick(const std::vector<CardPtr>& list) { return ExtensionsStatic::GetRandomElementList(list); }
} // namespace

// Hands out a filtered copy, so the tier's own pool stays whole for the last resort of
// GetRandItemFromWave. A tier outside 0 to 3 or a kind without a pool gives an empty list.
std::vector<CardPtr> ItemService::GetPool(int item_tier, TierData type) const {
    if (item_tier < 0 || item_tier > 3) return {};
    const auto& pools = m_TiersData[static_cast<size_t>(item_tier)].AllCard;
    auto it = pools.find(type);
    if (it == pools.end()) return {};
    std::vector<CardPtr> out = it->second;
    auto content = RunHooks::Get().Content();
    // Walks from the back so that an erase moves only cards already checked; counting up would
    // skip the card after each erased one.
    for (size_t n = out.size(); n-- > 0;) {
        const CardPtr& card = out[n];
        bool keep = true;
        if (auto weapon = std::dynamic_pointer_cast<WeaponCard>(card)) {
            keep = weapon->IsEquiped() || weapon->WeaponType == WeaponType::Money;
        } else if (std::dynamic_pointer_cast<PropCard>(card)) {
            const LevelUpEffect* last = nullptr;
            // With several level-up effects the last one decides; a prop without any passes
            // unfiltered.
            for (const auto& e : card->Effects)
                if (auto* l = dynamic_cast<const LevelUpEffect*>(e.get())) last = l;
            if (last) {
                // Such a prop is kept only while its weapon is equipped and far enough along: an
                // effect of Level 3 needs LevelUp() to be 3 or more. Without content there is no
                // owner and the prop drops out.
                auto owner = content ? content->GetWeaponCardByType(last->WeaponType) : nullptr;
                keep = owner && owner->IsEquiped() && owner->LevelUp() >= last->Level;
            }
        }
        if (!keep) out.erase(out.begin() + static_cast<long>(n));
    }
    return out;
}

// Works with three pools of falling strictness: candidates obeys every rule, fallback drops only
// the hard bans, and the tier's unfiltered pool comes last. A card that is merely excluded can
// therefore still be offered when nothing better is left.
CardPtr ItemService::GetRandItemFromWave(int wave, TierData type, const std::vector<ShopItem>& shop_items,
                                         const std::vector<ShopItem>* prev_shop_items, PickupType pickupType, int Tag,
                                         bool isFirst) const {
    RunData& run = Run();
    std::vector<CardPtr> avoided;
    for (const auto& s : shop_items) avoided.push_back(s.Card);
    if (prev_shop_items)
        for (const auto& s : *prev_shop_items) avoided.push_back(s.Card);

    // Drawn before the tier roll, and for items too although only weapons use it; moving it would
    // shift every later draw of a recorded run. The tier roll likewise runs even when a legendary
    // crate replaces its result.
    const float r = Random::value();
    int t = GetTierFormWave(wave);
    if (pickupType == PickupType::LegendaryBox) t = 3;
    if (type == TierData::WEAPONS) {
        // The run's limits count tiers from 1, hence the subtraction. The minimum is applied
        // second, so it wins over a lower maximum: a roll of 0 with a minimum of 3 gives c = 2.
        int c = std::min(t, run.GetInt("max_weapon_tier") - 1);
        c = std::max(c, run.GetInt("min_weapon_tier") - 1);
        // Weapon offers come only from the two lowest tiers: the second exactly when the
        // limited roll is 2 (a roll of 3 falls back to the first, as rolls of 0 and 1 do).
        t = c == 2 ? 1 : 0;
    }

    std::vector<CardPtr> candidates = GetPool(t, type);
    std::vector<CardPtr> fallback = GetPool(t, type);
    std::vector<CardPtr> excluded;

    // Cards already on show leave candidates but stay in fallback, so a small pool repeats a card
    // rather than leaving a slot empty.
    for (const auto& card : avoided)
        if (card) RemoveOne(candidates, card);

    // Strikes the card from fallback and marks it excluded. It must not touch candidates, because
    // callers loop over that list while calling this; the marks are applied to it in one pass
    // before the pick.
    auto hardBan = [&](const CardPtr& card) {
        RemoveOne(fallback, card);
        Exclude(excluded, card);
    };

    if (type == TierData::WEAPONS) {
        if (run.GetInt("no_melee_weapons") > 0)
            for (const auto& c : candidates)
                if (auto w = std::dynamic_pointer_cast<WeaponCard>(c); w && w->AttackType != AttackType::SHOOT) hardBan(c);
        if (run.GetInt("no_ranged_weapons") > 0)
            for (const auto& c : candidates)
                if (auto w = std::dynamic_pointer_cast<WeaponCard>(c); w && w->AttackType == AttackType::SHOOT) hardBan(c);
        // The chance to favour weapon classes already owned shrinks with the waves: 0.175 at wave
        // 0, 0.1 at wave 3 and 0 from wave 7 on.
        const float sameClass = std::max(0.0f, static_cast<float>(7 - RunData::GameWave) * 0.025f) + CHANCE_SAME_WEAPON_CLASS;
        if (!run.Weapons.empty() && r < sameClass) {
            std::vector<CardType> classes;
            for (const auto& w : run.Weapons)
                if (w)
                    for (CardType ct : w->CardTypes)
                        if (std::find(classes.begin(), classes.end(), ct) == classes.end()) classes.push_back(ct);
            auto shares = [&](const CardPtr& c) {
                return std::any_of(c->CardTypes.begin(), c->CardTypes.end(), [&](CardType ct) {
                    return std::find(classes.begin(), classes.end(), ct) != classes.end();
                });
            };
            const auto sharing = std::count_if(candidates.begin(), candidates.end(), shares);
            // When no candidate shares a class the rule is dropped; applying it would exclude them
            // all and push the draw to fallback.
            if (sharing >= 1)
                for (const auto& c : candidates)
                    if (!shares(c)) Exclude(excluded, c);
        }
        if (isFirst)
            for (const auto& c : candidates)
                if (auto w = std::dynamic_pointer_cast<WeaponCard>(c);
                    w && w->WeaponAttackType == WeaponAttackType::Defense)
                    Exclude(excluded, c);
    }

    if (type == TierData::ITEMS) {
        const float r2 = Random::value();
        // Five item draws in a hundred keep only props with a tag the character wants. The roll is
        // made before the character is checked, so the number of draws does not depend on having
        // one.
        if (r2 < CHANCE_WANTED_ITEM_TAG && run.CurrentCharacter) {
            const auto& wanted = run.CurrentCharacter->WantedTags;
            for (const auto& c : candidates) {
                auto prop = std::dynamic_pointer_cast<PropCard>(c);
                if (!prop) continue;
                const bool wantedTag = std::any_of(prop->Tags.begin(), prop->Tags.end(), [&](const std::string& tag) {
                    return std::find(wanted.begin(), wanted.end(), tag) != wanted.end();
                });
                if (!wantedTag) Exclude(excluded, c);
            }
        }
    }

    // Tag 1 drops the cards with a TurretEffect and Tag 2 keeps only those; any other value
    // filters nothing.
    if (Tag == 1 || Tag == 2)
        for (const auto& c : candidates) {
            if (Holds(excluded, c)) continue;
            const bool turret = c->EffectContainType("TurretEffect");
            if ((Tag == 1 && turret) || (Tag == 2 && !turret)) excluded.push_back(c);
        }

    std::vector<LimiteItem> limited;
    // An owned Unique card is banned at once. Astrict cards are first tallied by CardNumber and
    // judged after the loop: with a NumberLimit of 2, the second owned copy bans the card.
    for (const auto& item : run.Items) {
        if (!item) continue;
        if (HasClass(*item, CardType::Unique)) {
            hardBan(item);
        } else if (HasClass(*item, CardType::Astrict)) {
            auto found = std::find_if(limited.begin(), limited.end(),
                                      [&](const LimiteItem& l) { return l.Card && l.Card->CardNumber == item->CardNumber; });
            if (found == limited.end()) limited.push_back({std::dynamic_pointer_cast<PropCard>(item), 1});
            else ++found->Number;
        }
    }

    if (type == TierData::ITEMS)
        for (const auto& c : candidates) {
            auto prop = std::dynamic_pointer_cast<PropCard>(c);
            // FrontCardNumber names a card the run must own before this one is offered. Text that
            // is not one whole number, such as "12a", sets no condition.
            if (!prop || prop->FrontCardNumber.empty()) continue;
            int n = 0;
            const char* end = prop->FrontCardNumber.data() + prop->FrontCardNumber.size();
            auto [ptr, ec] = std::from_chars(prop->FrontCardNumber.data(), end, n);
            if (ec != std::errc() || ptr != end) continue;
            if (!run.GetItem(n)) Exclude(excluded, c);
        }

    for (const auto& l : limited)
        if (l.Card && l.Number >= l.Card->NumberLimit) hardBan(l.Card);

    for (const auto& c : excluded) RemoveOne(candidates, c);

    if (!candidates.empty()) return Pick(candidates);
    if (!fallback.empty()) return Pick(fallback);
    if (t < 0 || t > 3) return nullptr;
    const auto& whole = m_TiersData[static_cast<size_t>(t)].AllCard;
    auto it = whole.find(type);
    if (it == whole.end() || it->second.empty()) {
        Log::WarningF("offers: rarity tier {} holds no card of kind {}; no offer", t, static_cast<int>(type));
        return nullptr;
    }
    return Pick(it->second);
}

// Each draw is given the row so far and the earlier shop_items, so a card comes up again only once
// the stricter candidates have run out.
std::vector<ShopItem> ItemService::GetShopItems(int wave, int number, const std::vector<ShopItem>& shop_items,
                                                const std::vector<ShopItem>* locked_items, bool isFirst) const {
    int lockedWeapons = 0;
    if (locked_items)
        for (const auto& s : *locked_items)
            if (std::dynamic_pointer_cast<WeaponCard>(s.Card)) ++lockedWeapons;
    std::vector<ShopItem> result;
    int picked = 0;
    const bool noSlot = Run().GetInt("weapon_slot") < 1;
    for (int i = 0; i < number; ++i) {
        // Locked weapons count towards the quota: with number 4 and one locked weapon, the first
        // three slots are weapons and the fourth an item, which from wave 3 still has a 0.35
        // chance of being a weapon.
        bool weapon = picked + lockedWeapons < number;
        if (RunData::GameWave >= 3) {
            // Rolled even when the slot is already a weapon, so from wave 3 each slot uses this
            // draw and the replay order holds.
            const float r = Random::value();
            weapon = weapon || r < CHANCE_WEAPON;
        }
        if (weapon) ++picked;
        const TierData kind = (weapon && !noSlot) ? TierData::WEAPONS : TierData::ITEMS;
        CardPtr card = GetRandItemFromWave(wave, kind, result, &shop_items, PickupType::None, 0, isFirst);
        if (!card) continue;
        result.emplace_back(card, wave, false);
    }
    return result;
}

std::vector<ShopItem> ItemService::GetSelectShopItems(int wave, int Num) const {
    std::vector<ShopItem> result;
    for (int i = 0; i < Num; ++i) {
        CardPtr card = GetRandItemFromWave(wave, TierData::ITEMS, result, nullptr, PickupType::None, 0, false);
        if (card) result.emplace_back(card, wave, false);
    }
    return result;
}

// Locked offers are passed as cards to avoid, so a crate prefers a prop that is not already
// waiting in the shop.
std::shared_ptr<PropCard> ItemService::ProcessItemBox(int wave, PickupType pickupType) const {
    std::vector<ShopItem> locked;
    for (const auto& [number, item] : Run().LockedShopItems) locked.push_back(item);
    CardPtr card = GetRandItemFromWave(wave, TierData::ITEMS, locked, nullptr, pickupType, 0, false);
    auto prop = std::dynamic_pointer_cast<PropCard>(card);
    if (card && !prop) Log::WarningF("crate: card {} is not a prop; the crate is empty", card->CardNumber);
    return prop;
}

std::array<std::shared_ptr<LevelUpCard>, 4> ItemService::GetUpgrades(
    int level, const std::vector<std::shared_ptr<LevelUpCard>>& old_upgrades) const {
    std::array<std::shared_ptr<LevelUpCard>, 4> result{};
    for (size_t slot = 0; slot < result.size(); ++slot) {
        auto seen = [&](const std::shared_ptr<LevelUpCard>& c) {
            return std::find(result.begin(), result.end(), c) != result.end() ||
                   std::find(old_upgrades.begin(), old_upgrades.end(), c) != old_upgrades.end();
        };
        auto c = GetUpgradeData(level);
        // A card already in this set or in old_upgrades is redrawn up to 50 times, after which the
        // repeat is kept. Slots not yet filled are null and cannot match, since only a real card
        // is tested.
        for (int redraws = 0; c && seen(c) && redraws < 50; ++redraws) c = GetUpgradeData(level);
        result[slot] = c;
    }
    return result;
}

std::shared_ptr<LevelUpCard> ItemService::GetUpgradeData(int level) const {
    RunData& run = Run();
    int t = GetTierFormWave(level);
    // Multiples of five replace the rolled tier: 5 gives tier 1, 10 and 15 give tier 2, 20 and 25
    // give tier 3.
    if (level == 5) t = 1;
    else if (level == 10 || level == 15) t = 2;
    else if (level % 5 == 0) t = 3;
    const auto& pools = m_TiersData[static_cast<size_t>(t)].AllCard;
    auto it = pools.find(TierData::UPGRADES);
    if (it == pools.end() || it->second.empty()) {
        Log::WarningF("level-up offers: rarity tier {} holds no level-up card; no offer", t);
        return nullptr;
    }
    for (int draw = 0; draw < MAX_UPGRADE_DRAWS; ++draw) {
        CardPtr c = Pick(it->second);
        if (!c) return nullptr;
        // A dodge or critical chance card is redrawn once its stat has reached the cap. GetAllStat
        // is used, so temporary and linked bonuses count towards it.
        if (CarriesKey(*c, "stat_dodge") && run.GetAllStat("stat_dodge") >= static_cast<float>(run.GetInt("dodge_cap")))
            continue;
        if (CarriesKey(*c, "stat_crit_chance") && run.GetAllStat("stat_crit_chance") >= 100.0f) continue;
        return std::dynamic_pointer_cast<LevelUpCard>(c);
    }
    Log::WarningF("level-up offers: {} draws from tier {} were all refused; no offer", MAX_UPGRADE_DRAWS, t);
    return nullptr;
}

} // namespace bagfire

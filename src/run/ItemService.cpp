// The tiers, pools, lookups and prices of the offer service.
#include "run/ItemService.h"

#include <algorithm>
#include <cmath>

#include "data/content/GameData.h"
#include "data/content/GoodsConfig.h"
#include "data/content/ItemServiceContent.h"
#include "data/content/PropCard.h"
#include "data/content/WeaponCard.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "run/RunHooks.h"

namespace bagfire {

using platform::Log;

TiersData::TiersData(float minWave, float baseChance, float waveBonusChance, float maxChance)
    : MinWave(minWave), BaseChance(baseChance), WaveBonusChance(waveBonusChance), MaxChance(maxChance) {
    // Indexing creates an empty pool for each kind, so a kind without cards still has its entry.
    for (TierData key : {TierData::ALL_ITEMS, TierData::ITEMS, TierData::WEAPONS, TierData::UPGRADES}) AllCard[key];
}

ItemService::ItemService() { ResetTiersData(); }

// The first call also registers the reset, which drops the set content and rebuilds the empty
// tiers. The object itself lives on, so references from here stay valid across a reset.
ItemService& ItemService::ins() {
    static ItemService* service = [] {
        platform::RegisterReset("run.ItemService", [] {
            ItemService& s = ItemService::ins();
            s.m_content.reset();
            s.ResetTiersData();
        });
        return new ItemService();
    }();
    return *service;
}

RunData& ItemService::Run() {
    if (RunData* run = RunData::ins()) return *run;
    // Offers asked before the roster exists read a blank run (nothing owned, no rules).
    static RunData blank;
    return blank;
}

// Passing null takes the override away, and Content falls back to the shared instance.
void ItemService::SetContent(std::shared_ptr<ItemServiceContent> content) {
    m_content = std::move(content);
}

std::shared_ptr<ItemServiceContent> ItemService::Content() const {
    return m_content ? m_content : ItemServiceContent::Instance();
}

// Replaces the tiers along with their pools, so cards have to be added again afterwards. The
// arguments are first wave, base chance, chance gained per wave, and cap. Tier 0 has a base chance
// of 1, which makes it the one that catches every roll the others miss.
void ItemService::ResetTiersData() {
    m_TiersData.clear();
    m_TiersData.emplace_back(0.0f, 1.0f, 0.0f, 1.0f);
    m_TiersData.emplace_back(0.0f, 0.0f, 0.06f, 0.6f);
    m_TiersData.emplace_back(2.0f, 0.0f, 0.02f, 0.25f);
    m_TiersData.emplace_back(6.0f, 0.0f, 0.0023f, 0.08f);
}

// Card levels 1 to 4 map to tiers 0 to 3. An accepted card goes into two pools, the one for all
// items and the one for its kind; a rejected card touches neither.
bool ItemService::AddToPool(const CardPtr& card, TierData kind) {
    if (!card) return false;
    const int tier = card->Level() - 1;
    if (tier < 0 || tier > 3) {
        Log::WarningF("offers: card {} has level {}, which has no rarity tier; it is never offered", card->CardNumber,
                      card->Level());
        return false;
    }
    auto& pools = m_TiersData[static_cast<size_t>(tier)].AllCard;
    pools[TierData::ALL_ITEMS].push_back(card);
    pools[kind].push_back(card);
    return true;
}

// Starts from empty tiers, so calling it again doesn't list cards twice. Locked cards and those
// that CheckPropCanUse turns down are left out; its first argument is 1 for props, 0 for weapons
// and 2 for upgrades.
void ItemService::InitUnlockedPool() {
    ResetTiersData();
    auto content = RunHooks::Get().Content();
    if (!content) {
        Log::Warning("offers: no master content; every pool stays empty");
        return;
    }
    for (const auto& prop : content->AllProp) {
        if (!prop || prop->IsLock()) continue;
        // This type is tested for props only; weapons and upgrades go by the lock and the
        // usability check.
        if (std::find(prop->CardTypes.begin(), prop->CardTypes.end(), CardType::UnAvailable) != prop->CardTypes.end())
            continue;
        if (!content->CheckPropCanUse(1, prop->CardNumber)) continue;
        AddToPool(prop, TierData::ITEMS);
    }
    for (const auto& weapon : content->AllWeapon) {
        if (!weapon || weapon->IsLock() || !content->CheckPropCanUse(0, weapon->CardNumber)) continue;
        AddToPool(weapon, TierData::WEAPONS);
    }
    for (const auto& card : content->AllLevelUpCards) {
        if (!card || card->IsLock() || !content->CheckPropCanUse(2, card->CardNumber)) continue;
        AddToPool(card, TierData::UPGRADES);
    }
}

// One roll is compared with each tier's chance, rarest first. At wave 10 with no luck the chances
// are 0.0069, 0.14, 0.54 and 1 for tiers 3 down to 0, so a roll of 0.1 misses tier 3 and gives
// tier 2. Because the roll is shared, tier 1 comes up with 0.54 less 0.14, or 0.4, and not 0.54.
int ItemService::GetTierFormWave(int wave) const {
    const float r = platform::Random::value();
    const float l = Run().GetAllStat("stat_luck") * 0.01f;
    for (int i = 3; i >= 0; --i) {
        const TiersData& tier = m_TiersData[static_cast<size_t>(i)];
        // The growth starts after MinWave + 1 and is held at 0 before that: tier 3 gains nothing
        // up to wave 7.
        float g = std::max(0.0f, (static_cast<float>(wave) - 1.0f - tier.MinWave) * tier.WaveBonusChance);
        // Luck scales only the growth, not the base chance. Luck of 50 multiplies it by 1.5, while
        // -50 divides it by 1.5, so bad luck shrinks the chance without turning it negative.
        if (l >= 0) g = g * (1.0f + l);
        else g = g / (1.0f + std::fabs(l));
        // The cap applies after luck, so no amount of luck lifts tier 3 above 0.08.
        const float chance = std::min(g + tier.BaseChance, tier.MaxChance);
        if (r <= chance) return i;
    }
    return 0;
}

// The price is the base plus the wave plus a share of their product. Without the price stats, a
// base of 20 at wave 5 costs 20 + 5 + 100 * 0.1 = 35. With them, items_price scales the whole sum,
// while inflation and the endless factor raise the share. The result is cut to a whole number and
// is at least 1.
int ItemService::GetValue(int wave, int base_value, bool affected_by_items_price_stat, bool isWeapon) const {
    RunData& run = Run();
    const float w = static_cast<float>(wave);
    float v = static_cast<float>(base_value);
    // The weapon price stat changes the base before the formula, so it also affects the part that
    // grows with the wave.
    if (affected_by_items_price_stat && isWeapon) v = v * (1.0f + static_cast<float>(run.GetInt("weapons_price")) * 0.01f);
    float m = 1.0f, i = 0.1f, e = 0.0f;
    if (affected_by_items_price_stat) {
        m = 1.0f + static_cast<float>(run.GetInt("items_price")) * 0.01f;
        i = 0.1f + static_cast<float>(run.GetInt("inflation")) * 0.01f;
        e = RunData::GetEndLessFactor(wave) / 5.0f;
    }
    const float price = m * (v + w + v * w * (e + i));
    return static_cast<int>(std::trunc(std::max(1.0f, price)));
}

// Adds half the wave, at least 1, to the last reroll value. With an endless factor of 0, wave 5
// and a last value of 3 give 2.5 + 3 = 5.5, cut to 5.
int ItemService::GetRerollPrice(int wave, int last_reroll_value) const {
    const float x = std::max(1.0f, static_cast<float>(wave) * 0.5f * (1.0f + RunData::GetEndLessFactor(-1))) +
                    static_cast<float>(last_reroll_value);
    return static_cast<int>(std::trunc(std::max(1.0f, x)));
}

int ItemService::GetRecyclingValue(int wave, int from_value, bool isWeapon, bool affected_by_items_price_stat) const {
    const int value =
        GetValue(wave, from_value, affected_by_items_price_stat && RunData::GameWave < RunData::NumberofWaves, isWeapon);
    // The clamp keeps the authored upper bound of 0.1 even though it lies below the base
    // 0.25; every shipped price table is balanced on that.
    float factor = 0.25f + static_cast<float>(Run().GetInt("recycling_gains")) * 0.01f;
    factor = std::clamp(factor, 0.01f, 0.1f);
    // An item is worth at least 1, however small its share of the value is.
    return static_cast<int>(std::trunc(std::max(1.0f, factor * static_cast<float>(value))));
}

namespace {
template <class T>
T Clamped(const std::vector<T>& items, int index) {
    // Has to come first: with no items the upper bound would be -1, below the lower one, and
    // std::clamp requires the bounds to be in order. Otherwise the index is pulled to the nearest
    // end, so 7 in a list of four gives the last.
    if (items.empty()) return T{};
    return items[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(items.size()) - 1))];
}
} // namespace

std::string ItemService::GetLevelSprite(bool isIcon, int level, bool isSmall) const {
    auto content = Content();
    if (!content) return {};
    // The small form wins over isIcon. The level is used as a zero-based index here.
    if (isSmall) return Clamped(content->LevelSmallMaskBackground, level);
    return Clamped(isIcon ? content->LevelHeadBackground : content->LevelMaskBackground, level);
}

std::string ItemService::GetWeaponRarityPlatform(int rarity) const {
    auto content = Content();
    return content ? Clamped(content->WeaponRarityPlatforms, rarity) : std::string{};
}

std::string ItemService::GetWeaponLevelSprite(int level) const {
    auto content = Content();
    // Levels count from 1 here, so level 1 takes the first sprite, and level 0 is clamped to the
    // same one.
    return content ? Clamped(content->WeaponLevelSprite, level - 1) : std::string{};
}

std::string ItemService::PropSprites(PropSprite kind) const {
    auto content = Content();
    const size_t index = static_cast<size_t>(kind);
    // A negative kind turns into a huge size_t in the cast, so this one comparison covers both
    // ends of the range. Unlike the clamped lookups, a bad index gives an empty string and a
    // warning.
    if (!content || index >= content->PropSprites.size()) {
        platform::Log::WarningF("ItemService: no stat icon {} in the content", static_cast<int>(kind));
        return {};
    }
    return content->PropSprites[index];
}

// The pointer leads into the content's own list, so it is good only while that content lives and
// its Sets aren't changed. With several sets for one type, the first wins.
const SuitCardEffect* ItemService::GetSet(CardType type) {
    auto content = Content();
    if (!content) return nullptr;
    for (const auto& set : content->Sets)
        if (set.WeaponClass == type) return &set;
    return nullptr;
}

std::shared_ptr<GoodsConfig> ItemService::GetGoodsConfig(int id) const {
    auto content = Content();
    return content ? content->GetGoodsConfig(id) : nullptr;
}

// Returns the first entry of the type in list order; use the overload with prop to tell apart
// entries that share a type.
std::shared_ptr<GoodsConfig> ItemService::GetGoodsConfig(GoodsType type) const {
    auto content = Content();
    if (!content) return nullptr;
    for (const auto& g : content->GoodsConfigs)
        if (g && g->GoodsType == type) return g;
    return nullptr;
}

std::shared_ptr<GoodsConfig> ItemService::GetGoodsConfig(GoodsType type, int prop) const {
    auto content = Content();
    if (!content) return nullptr;
    for (const auto& g : content->GoodsConfigs)
        if (g && g->GoodsType == type && g->Prop == prop) return g;
    return nullptr;
}

// Hands out a copy of the list, so a caller may reorder or filter it, while the settings it points
// to stay shared.
std::vector<std::shared_ptr<MonsterSettings>> ItemService::Elites() const {
    auto content = Content();
    return content ? content->Elites : std::vector<std::shared_ptr<MonsterSettings>>{};
}

} // namespace bagfire

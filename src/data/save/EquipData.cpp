/*
 * Rolls a piece of equipment's affixes, turns them into effect objects, works out their level
 * bonuses and applies or removes them on a run. ExtraEffects holds the plain key and value pairs;
 * Effects is derived from it by InitEffect through the MakePlainEffect hook and can be rebuilt at
 * any time. CreateEffect rolls and then builds, while Clone only rebuilds. EquipThis and
 * DiscardThis mirror each other and must see the same Level, and GetStatsText shows the same
 * bonuses as text.
 */
#include "data/save/EquipData.h"

#include <algorithm>
#include <cmath>

#include "data/content/EffectFactory.h"
#include "data/content/EquipCard.h"
#include "data/content/GameData.h"
#include "data/content/WeaponCard.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Log.h"
#include "platform/serial/NumberText.h"

namespace bagfire {

using platform::Log;

namespace {
// The affix value tables hold four entries per affix, one for each card level, so valid indexes
// run from 0 to 8 * 4 + 3 = 35. Changing this count means resizing those tables and effectKey too.
constexpr int AFFIX_COUNT = 9;
constexpr int WEAPON_SLOT = static_cast<int>(EquipType::Weapon);
constexpr int RING_SLOT = static_cast<int>(EquipType::Ring);

// Amounts are not compared, so two effects of the same kind and keys match even when their values
// differ.
bool SameEffect(const EffectSummary& a, const EffectSummary& b) {
    return a.kind == b.kind && a.Key == b.Key && a.CustomKey == b.CustomKey;
}

// The first match wins. Null entries are skipped but still counted, because callers use the index
// to find the effect's upgrade values.
int FindMatching(const std::vector<std::shared_ptr<Effect>>& list, const EffectSummary& wanted) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && SameEffect(EffectFactory::Describe(list[i].get()), wanted)) return static_cast<int>(i);
    return -1;
}

/// Sum of values[start + 2i] for i below `levels`; entries past the end count 0.
double SumEveryOther(const std::vector<float>& values, int start, int levels) {
    // Upgrade values for two effects are interleaved, one pair per level. With 3 levels, start 0
    // adds entries 0, 2 and 4, and start 1 adds entries 1, 3 and 5.
    double sum = 0;
    for (int i = 0; i < levels; ++i) {
        const int at = start + 2 * i;
        if (at >= 0 && at < static_cast<int>(values.size())) sum += values[static_cast<std::size_t>(at)];
    }
    return sum;
}
} // namespace

EquipEffectHooks& EquipEffectHooks::Get() {
    // A table of code installed once by the run state, like the effect kinds: not reset.
    static EquipEffectHooks hooks;
    return hooks;
}

float EquipData::RoundOneDecimal(double value) {
    // In the default rounding mode nearbyint sends ties to the even neighbour: 0.25 becomes 0.2
    // and 0.75 becomes 0.8.
    return static_cast<float>(std::nearbyint(value * 10.0) / 10.0);
}

float EquipData::AffixLevelBonus(int position, int equipLevel, int levels) {
    // Affix 2 on a level 3 card reads entry 2 * 4 + 3 - 1 = 10. The index is only used after the
    // range check below. The entry is a step per level, so the bonus grows evenly.
    const int at = position * 4 + equipLevel - 1;
    if (position < 0 || position >= AFFIX_COUNT || equipLevel < 1 || equipLevel > 4) {
        Log::ErrorF("Equipment affix {} has no bonus for card level {}", position, equipLevel);
        return 0.0f;
    }
    return effectLevelUpValue[static_cast<std::size_t>(at)] * static_cast<float>(levels);
}

std::shared_ptr<EquipCard> EquipData::Card() const {
    auto data = GameData::Instance();
    return data ? data->GetEquipCard(CardNumber) : nullptr;
}

std::shared_ptr<bagfire::WeaponCard> EquipData::WeaponCard() const {
    // Null when the card is absent and also when it is not a weapon, so callers must check the
    // result.
    return std::dynamic_pointer_cast<bagfire::WeaponCard>(Card());
}

std::vector<std::pair<std::string, int>> EquipData::RollAffixes(int slotKind, int equipLevel, bool hasTurret) {
    std::vector<std::pair<std::string, int>> affixes;
    if (slotKind == WEAPON_SLOT) {
        // Weapon affixes are fixed and start at 0; their growth comes from the card's
        // UpgradeValues. The order matters, since GetLevelUpProp uses the position in Effects to
        // choose which values to add up.
        affixes.emplace_back(hasTurret ? "stat_engineering" : "stat_percent_damage", 0);
        affixes.emplace_back("stat_attack_speed", 0);
        return affixes;
    }
    if (equipLevel < 1 || equipLevel > 4) {
        Log::ErrorF("Equipment card level {} has no affixes", equipLevel);
        return affixes;
    }
    std::vector<int> positions = ExtensionsStatic::GetRandomN(0, AFFIX_COUNT, 2);
    std::sort(positions.begin(), positions.end());
    // A ring keeps both positions; other slots keep the smaller one, so a draw of 7 and 3 gives
    // affix 3. That is not the same as drawing once. The min also covers an empty draw.
    const std::size_t taken = slotKind == RING_SLOT ? positions.size() : std::min<std::size_t>(1, positions.size());
    for (std::size_t i = 0; i < taken; ++i) {
        const int a = positions[i];
        affixes.emplace_back(effectKey[static_cast<std::size_t>(a)],
                             effectValue[static_cast<std::size_t>(a * 4 + equipLevel - 1)]);
    }
    return affixes;
}

void EquipData::CreateEffect() {
    Effects.clear();
    auto card = Card();
    if (!card) {
        Log::ErrorF("Equipment {} names card {}, which the content lacks", Id, CardNumber);
        return;
    }
    auto rolled = RollAffixes(static_cast<int>(card->EquipType), card->EquipLevel,
                              card->EffectContainType("TurretEffect"));
    // Rolled affixes are appended to those already there, so a second call on the same piece would
    // add another set.
    ExtraEffects.insert(ExtraEffects.end(), rolled.begin(), rolled.end());
    InitEffect();
}

void EquipData::InitEffect() {
    Effects.clear();
    const auto& make = EquipEffectHooks::Get().MakePlainEffect;
    if (!make) return;
    for (const auto& [key, value] : ExtraEffects) {
        // An affix for which the hook returns null is left out, so positions in Effects can differ
        // from those in ExtraEffects.
        if (auto effect = make(key, value)) Effects.push_back(std::move(effect));
    }
}

// Gives the total bonus for a number of levels. On other pieces than weapons, effects printed on
// the card come first and use its UpgradeValues; the piece's own affixes use the affix table.
// Weapons skip the card's effects and apply UpgradeValues to their own. An effect found in neither
// place gets 0.
float EquipData::GetLevelUpProp(const Effect& effect, int levels) const {
    auto card = Card();
    if (!card) return 0.0f;
    const EffectSummary wanted = EffectFactory::Describe(&effect);
    const bool weapon = card->EquipType == EquipType::Weapon;
    if (!weapon) {
        const int p = FindMatching(card->Effects, wanted);
        if (p >= 0) return RoundOneDecimal(SumEveryOther(card->UpgradeValues, p, levels));
    }
    const int q = FindMatching(Effects, wanted);
    if (q < 0) return 0.0f;
    if (weapon) return RoundOneDecimal(SumEveryOther(card->UpgradeValues, q, levels));
    int k = q;
    for (int i = 0; i < AFFIX_COUNT; ++i)
        if (wanted.Key == effectKey[static_cast<std::size_t>(i)]) k = i;
    return RoundOneDecimal(AffixLevelBonus(k, card->EquipLevel, levels));
}

float EquipData::GetLevelUpProp(int effectIndex, int levels) const {
    if (effectIndex < 0 || effectIndex >= static_cast<int>(Effects.size()) || !Effects[effectIndex]) return 0.0f;
    return GetLevelUpProp(*Effects[static_cast<std::size_t>(effectIndex)], levels);
}

void EquipData::EquipThis(RunData& run) {
    const auto& hooks = EquipEffectHooks::Get();
    for (const auto& effect : Effects) {
        if (!effect) continue;
        // Apply runs before the value is read back, so the bonus is added on top of the effect's
        // own change.
        if (hooks.Apply) hooks.Apply(*effect, run);
        // The cast drops the fraction: a bonus of 2.7 adds 2.
        const int bonus = static_cast<int>(GetLevelUpProp(*effect, Level));
        if (hooks.GetIntValue && hooks.UpdateEffectValue) {
            const std::string key = EffectFactory::Describe(effect.get()).Key;
            hooks.UpdateEffectValue(run, key, hooks.GetIntValue(run, key) + bonus);
        }
    }
}

void EquipData::DiscardThis(RunData& run) {
    const auto& hooks = EquipEffectHooks::Get();
    for (const auto& effect : Effects) {
        if (!effect) continue;
        if (hooks.UnApply) hooks.UnApply(*effect, run);
        // Recomputed from the current Level, not remembered from EquipThis. Discard a piece before
        // changing its Level, or the amount removed will differ from the amount added.
        const int bonus = static_cast<int>(GetLevelUpProp(*effect, Level));
        if (hooks.GetIntValue && hooks.UpdateEffectValue) {
            const std::string key = EffectFactory::Describe(effect.get()).Key;
            hooks.UpdateEffectValue(run, key, hooks.GetIntValue(run, key) - bonus);
        }
    }
}

std::string EquipData::GetStatsText(int targetLevel) const {
    const auto& hooks = EquipEffectHooks::Get();
    auto card = Card();
    std::string result;
    for (const auto& effect : Effects) {
        if (!effect) continue;
        const std::string text = hooks.EffectText ? hooks.EffectText(*effect, card.get(), Level, Id) : std::string();
        result += text;
        if (Level < targetLevel) {
            // The difference of two rounded floats can carry stray digits, so it is rounded again
            // before being printed and compared with 0.
            const float d = RoundOneDecimal(static_cast<double>(GetLevelUpProp(*effect, targetLevel)) -
                                            GetLevelUpProp(*effect, Level));
            if (d != 0.0f) result += "<color=#FFB800>  (+" + platform::FloatToText(d) + ")</color>";
        }
        if (!text.empty()) result += "\r\n";
    }
    return result;
}

EquipData EquipData::Create(int cardNumber) {
    EquipData piece;
    // The Id is the negated card number, so card 12 gives -12. No affixes are rolled here, and
    // Effects stays empty until CreateEffect or InitEffect runs.
    piece.Id = -cardNumber;
    piece.CardNumber = cardNumber;
    return piece;
}

EquipData EquipData::Clone() const {
    EquipData copy;
    copy.Id = Id;
    copy.CardNumber = CardNumber;
    copy.Level = Level;
    copy.ExtraEffects = ExtraEffects;
    // Effects are rebuilt from the copied pairs instead of copying this piece's pointers, and no
    // new affixes are rolled.
    copy.InitEffect();
    return copy;
}

} // namespace bagfire

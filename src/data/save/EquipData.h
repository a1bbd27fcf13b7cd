#pragma once
// One owned (or dropped) piece of equipment: an instance of an equipment card with
// its own id, upgrade level, worn flag and the bonus stats rolled when it was made.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bagfire {

class Effect;
class RunData;
class CardBase;
class EquipCard;
class WeaponCard;

/// What a piece needs of the run state, which owns the effect classes. The run state
/// installs these at start-up; until then pieces keep their affixes but build no effects.
struct EquipEffectHooks {
    /// A plain effect adding `value` to the run stat `key` (empty text and custom keys).
    std::function<std::shared_ptr<Effect>(const std::string& key, int value)> MakePlainEffect;
    std::function<void(Effect& effect, RunData& run)> Apply;
    std::function<void(Effect& effect, RunData& run)> UnApply;
    /// The run's integer value of a key (0 when missing) and its writer.
    std::function<int(RunData& run, const std::string& key)> GetIntValue;
    std::function<void(RunData& run, const std::string& key, int value)> UpdateEffectValue;
    /// One effect's text for the local player's run, a card, a level and a piece id.
    std::function<std::string(const Effect& effect, CardBase* card, int level, int equipId)> EffectText;

    static EquipEffectHooks& Get();
};

class EquipData {
public:
    static constexpr const char* TypeName = "EquipData";

    /// The affix table: key of each affix position, its value and its bonus per upgrade
    /// level, each by position * 4 + card level - 1.
    static constexpr std::array<const char*, 9> effectKey = {
        "stat_dodge",         "stat_crit_chance", "stat_luck",      "stat_melee_damage",   "stat_ranged_damage",
        "stat_elemental_damage", "stat_engineering", "stat_lifesteal", "stat_hp_regeneration"};
    static constexpr std::array<int, 36> effectValue = {3, 5, 8,  10, 3, 8, 15, 20, 5, 10, 25, 40,
                                                        3, 7, 10, 15, 2, 4, 8,  12, 2, 4,  8,  12,
                                                        2, 5, 10, 15, 2, 4, 6,  8,  1, 2,  3,  4};
    static constexpr std::array<float, 36> effectLevelUpValue = {
        1, 1.3f, 1.6f, 2, 1, 1.6f, 2.3f, 3, 1, 2,    3, 4,    2,    4, 6,    8,    1,    2,
        3, 4,    1,    2, 3, 4,    2,    4, 6, 8,    0.6f, 0.8f, 1, 1.2f, 0.3f, 0.4f, 0.5f, 0.6f};

    /// The affixes: (run-stat key, value), rolled once when the piece is made.
    std::vector<std::pair<std::string, int>> ExtraEffects;
    int Id = 0;
    int CardNumber = 0;
    bool IsEquip = false;
    int Level = 0;

    /// Effect objects built from ExtraEffects; never stored.
    std::vector<std::shared_ptr<Effect>> Effects;

    template <class V>
    void Fields(V& v) {
        v("ExtraEffects", ExtraEffects);
        v("Id", Id);
        v("CardNumber", CardNumber);
        v("IsEquip", IsEquip);
        v("Level", Level);
    }

    bool SameStoredValues(const EquipData& o) const {
        return ExtraEffects == o.ExtraEffects && Id == o.Id && CardNumber == o.CardNumber &&
               IsEquip == o.IsEquip && Level == o.Level;
    }

    /// The equipment card with this card number (a weapon card first); null when none.
    std::shared_ptr<EquipCard> Card() const;
    /// Card() when it is a weapon card.
    std::shared_ptr<bagfire::WeaponCard> WeaponCard() const;

    /// Rolls the affixes for the piece's card, then builds the effects. Nothing for an unknown card.
    void CreateEffect();
    /// Rebuilds Effects from ExtraEffects.
    void InitEffect();
    /// What `levels` upgrade levels add to one of the piece's effects, to one decimal.
    float GetLevelUpProp(const Effect& effect, int levels) const;
    float GetLevelUpProp(int effectIndex, int levels) const;
    /// Apply or remove the piece's own bonuses to a run.
    void EquipThis(RunData& run);
    void DiscardThis(RunData& run);
    /// The piece's description, with the gains up to `targetLevel` in colour.
    std::string GetStatsText(int targetLevel) const;

    /// A piece with id minus the card number and no affixes.
    static EquipData Create(int cardNumber);
    /// Same id, card, level and affixes, not worn, effects rebuilt.
    EquipData Clone() const;

    /// Affixes for a card of a slot kind and level: two distinct positions for a ring,
    /// one for other armour, the two fixed weapon bonuses for a weapon. Draws through Random.
    static std::vector<std::pair<std::string, int>> RollAffixes(int slotKind, int equipLevel, bool hasTurret);
    /// The bonus of the affix at table position `position` for `levels` upgrade levels.
    static float AffixLevelBonus(int position, int equipLevel, int levels);
    /// Rounded to one decimal place, halves to even.
    static float RoundOneDecimal(double value);
};

} // namespace bagfire

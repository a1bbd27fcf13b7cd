#pragma once
// The kinds that derive directly from Effect with behaviour of their own: in-place
// record and array changes, gain edits, the health cap, healing, stat links and
// the lists of chance damage, class bonuses and conversions.

#include <string>
#include <vector>

#include "run/TierData.h"
#include "run/effects/ContentTypes.h"
#include "run/effects/Effect.h"

namespace bagfire {

/// Merges its rule into the run's one "burn_chance" record.
class BurnChanceEffect : public Effect {
public:
    std::string GetID() const override { return "burn_chance"; }
    void Apply(RunData& run) override;
    void UnApply(RunData& run) override;
    std::vector<std::string> GetArgs(RunData* run, const CardBase* card, int Level, int EquipId) const override;
    const char* KindName() const override { return "BurnChanceEffect"; }
    template <class V>
    void Fields(V& v) {
        Effect::Fields(v);
        v("BurningData", BurningData);
    }

    bagfire::BurningData BurningData;
};

class ChanceStatDamageEffect : public Effect {
public:
    std::string GetID() const override { return "chance_stat_damage"; }
    void Apply(RunData& run) override { JoinList(run, CustomKey); }
    void UnApply(RunData& run) override { LeaveList(run, CustomKey); }
    std::vector<std::string> GetArgs(RunData* run, const CardBase* card, int Level, int EquipId) const override;
    const char* KindName() const override { return "ChanceStatDamageEffect"; }
    template <class V>
    void Fields(V& v) {
        Effect::Fields(v);
        v("Chance", Chance);
    }

    int Chance = 3;
};

class ClassBonusEffect : public Effect {
public:
    std::string GetID() const override { return "class_bonus"; }
    void Apply(RunData& run) override { JoinList(run, "weapon_class_bonus"); }
    void UnApply(RunData& run) override { LeaveList(run, "weapon_class_bonus"); }
    std::vector<std::string> GetArgs(RunData* run, const CardBase* card, int Level, int EquipId) const override;
    const char* KindName() const override { return "ClassBonusEffect"; }
    template <class V>
    void Fields(V& v) {
        Effect::Fields(v);
        v("CardType", CardType);
        v("StatDisplayedName", StatDisplayedName);
        v("StatName", StatName);
    }

    bagfire::CardType CardType{};
    std::string StatDisplayedName = "stat_damage";
    /// The weapon stat field the weapon stat service raises.
    std::string StatName = "Damage";
};

class ConvertStatEffect : public Effect {
public:
    std::string GetID() const override { return "convert_stat"; }
    void Apply(RunData& run) override { JoinList(run, EffectKey); }
    void UnApply(RunData& run) override { LeaveList(run, EffectKey); }
    std::vector<std::string> GetArgs(RunData* run, const CardBase* card, int Level, int EquipId) const override;
    const char* KindName() const override { return "ConvertStatEffect"; }
    template <class V>
    void Fields(V& v) {
        Effect::Fields(v);
        v("EffectKey", EffectKey);
        v("PctConverted", PctConverted);
        v("ToStat", ToStat);
        v("ToValue", ToValue);
    }

    std::string EffectKey;
    float PctConverted = 0;
    std::string ToStat = "stat_max_hp";
    int ToValue = 1;
};

/// A stat link: grants `value` of Key for every NumberStatScaled of StatScaled.
class GainStatForEveryStatEffect : public Effect {
public:
    std::string GetID() const override { return "Effect"; }
    void Apply(RunData& run) override { JoinList(run, "stat_links"); }
    void UnApply(RunData& run) override { LeaveList(run, "stat_links"); }
    /// value, Key, NumberStatScaled, StatScaled and the bonus it gives now.
    std::vector<std::string> GetArgs(RunData* run, const CardBase* card, int Level, int EquipId) const override;
    const char* KindName() const override { return "GainStatForEveryStatEffect"; }
    template <class V>
    void Fields(V& v) {
        Effect::Fields(v);
        v("NumberStatScaled", NumberStatScaled);
        v("StatScaled", StatScaled);
    }

    /// The amount the link scales with. The description counts living enemies only while
    /// the battle plays and lifts a max-health sum of 0 or less to 10; the layer does neither.
    float ScaledAmount(RunData& run, bool forDisplay) const;
    /// trunc(amount / NumberStatScaled × value) in single precision; 0 for a divisor of 0.
    int BonusFor(float amount) const;
    int BonusFor(int amount) const;

    int NumberStatScaled = 0;
    std::string StatScaled;
};

/// Heals the player of the run state it is applied to by the run's "consumable_heal".
class HealingEffect : public Effect {
public:
    std::string GetID() const override { return "healing"; }
    void Apply(RunData& run) override;
    void UnApply(RunData&) override {}
    /// The amount last read for that run, else the authored value.
    int GetValue(RunData* run, const CardBase* card, int Level, int EquipId) const override;
    const char* KindName() const override { return "HealingEffect"; }
    template <class V>
    void Fields(V& v) {
        Effect::Fields(v);
    }
};

class HpCapEffect : public Effect {
public:
    static constexpr int DEFAULT_CAP = 999999;
    std::string GetID() const override { return "hp_cap"; }
    void Apply(RunData& run) override;
    /// Restores the cap of the cap effect still applied, or the default when none is.
    void UnApply(RunData& run) override;
    std::vector<std::string> GetArgs(RunData* run, const CardBase* card, int Level, int EquipId) const override;
    const char* KindName() const override { return "HpCapEffect"; }
    template <class V>
    void Fields(V& v) {
        Effect::Fields(v);
        v("SetCapToCurrentMaxHp", SetCapToCurrentMaxHp);
    }

    bool SetCapToCurrentMaxHp = false;
};

class MixEffect : public Effect {
public:
    std::string GetID() const override { return "mix"; }
    void Apply(RunData&) override {}
    void UnApply(RunData&) override {}
    /// The item name of the run's second character when value is not 0, else of its first.
    std::vector<std::string> GetArgs(RunData* run, const CardBase* card, int Level, int EquipId) const override;
    const char* KindName() const override { return "MixEffect"; }
    template <class V>
    void Fields(V& v) {
        Effect::Fields(v);
    }
};

class PacifistEffect : public Effect {
public:
    std::string GetID() const override { return "pacifist"; }
    std::vector<std::string> GetArgs(RunData*, const CardBase*, int, int) const override {
        return {FloatText(static_cast<float>(value) * 0.01f)};
    }
    const char* KindName() const override { return "PacifistEffect"; }
    template <class V>
    void Fields(V& v) {
        Effect::Fields(v);
    }
};

/// Speed taken from an enemy per hit ("remove_speed" entry 0) up to a maximum (entry 1).
class RemoveSpeedEffect : public Effect {
public:
    std::string GetID() const override { return "remove_speed"; }
    void Apply(RunData& run) override;
    /// Keeps the maximum of the speed removal still applied (0 when none is).
    void UnApply(RunData& run) override;
    std::vector<std::string> GetArgs(RunData*, const CardBase*, int, int) const override {
        return {std::to_string(value), std::to_string(MaxRemoved)};
    }
    const char* KindName() const override { return "RemoveSpeedEffect"; }
    template <class V>
    void Fields(V& v) {
        Effect::Fields(v);
        v("MaxRemoved", MaxRemoved);
    }

    int MaxRemoved = 20;
};

class StartingItemEffect : public Effect {
public:
    std::string GetID() const override { return "starting_item"; }
    /// Adds Item `value` times to the card list under Key.
    void Apply(RunData& run) override;
    void UnApply(RunData& run) override;
    std::vector<std::string> GetArgs(RunData* run, const CardBase* card, int Level, int EquipId) const override;
    const char* KindName() const override { return "StartingItemEffect"; }
    template <class V>
    void Fields(V& v) {
        Effect::Fields(v);
        v("ItemType", ItemType);
        v("ItemNumber", ItemNumber);
        v("Item", Item);
    }

    TierData ItemType = TierData::ALL_ITEMS;
    int ItemNumber = 0;
    CardPtr Item;
};

/// Moves the gain keys of several stats by `value`.
class StatGainsModificationEffect : public Effect {
public:
    std::string GetID() const override { return "stat_gains_modifications"; }
    void Apply(RunData& run) override;
    void UnApply(RunData& run) override;
    std::vector<std::string> GetArgs(RunData* run, const CardBase* card, int Level, int EquipId) const override;
    const char* KindName() const override { return "StatGainsModificationEffect"; }
    template <class V>
    void Fields(V& v) {
        Effect::Fields(v);
        v("StatDisplayed", StatDisplayed);
        v("StatsModified", StatsModified);
    }

    std::string StatDisplayed;
    std::vector<std::string> StatsModified;
};

class WeaponBonusEffect : public Effect {
public:
    std::string GetID() const override { return "Effect"; }
    const char* KindName() const override { return "WeaponBonusEffect"; }
    template <class V>
    void Fields(V& v) {
        Effect::Fields(v);
    }
};

} // namespace bagfire

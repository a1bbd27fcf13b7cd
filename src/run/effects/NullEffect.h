/*
 * Gives carried rules the Effect interface without letting them touch the run. NullEffect empties
 * Apply and UnApply, and the derived kinds add the parameters of their rule and the arguments that
 * describe it. ItemExplodingEffect is the exception: it brings both operations back and joins a
 * list of the run. GetID names the rule, while KindName names the class.
 */
#pragma once
// Kinds whose Apply changes nothing: they are found by kind in the effect list of
// the weapon or structure that carries them, or only shown in descriptions.

#include <memory>
#include <string>

#include "run/effects/ContentTypes.h"
#include "run/effects/Effect.h"

namespace bagfire {

class NullEffect : public Effect {
public:
    std::string GetID() const override { return "weapon_null"; }
    // Key, value and Storage are still stored and can be described, but applying the effect writes
    // none of them to the run.
    void Apply(RunData&) override {}
    void UnApply(RunData&) override {}
    const char* KindName() const override { return "NullEffect"; }
    template <class V>
    void Fields(V& v) {
        Effect::Fields(v);
    }
};

class BurningEffect : public NullEffect {
public:
    std::string GetID() const override { return "weapon_burning"; }
    std::vector<std::string> GetArgs(RunData* run, const CardBase* card, int Level, int EquipId) const override;
    const char* KindName() const override { return "BurningEffect"; }
    template <class V>
    void Fields(V& v) {
        NullEffect::Fields(v);
        v("BurningData", BurningData);
    }

    bagfire::BurningData BurningData;
};

class ExplodingEffect : public NullEffect {
public:
    std::string GetID() const override { return "weapon_exploding"; }
    std::vector<std::string> GetArgs(RunData* run, const CardBase* card, int Level, int EquipId) const override;
    const char* KindName() const override { return "ExplodingEffect"; }
    template <class V>
    void Fields(V& v) {
        NullEffect::Fields(v);
        v("Chance", Chance);
        v("Scale", Scale);
        v("BaseSmokeAmount", BaseSmokeAmount);
        v("SoundDBMod", SoundDBMod);
    }

    // A fraction, not a percentage: the default 1 is described as "100".
    float Chance = 1;
    float Scale = 1;
    int BaseSmokeAmount = 40;
    float SoundDBMod = 0.1f;
};

// Reuses the chance and the visual fields of ExplodingEffect but is applied to the run itself, so
// each Apply needs a matching UnApply to take its entry out of the list.
class ItemExplodingEffect : public ExplodingEffect {
public:
    std::string GetID() const override { return "item_exploding"; }
    /// Joins the list under Key ("explode_on_hit", "explode_on_death", "explode_on_consumable").
    void Apply(RunData& run) override { JoinList(run, Key); }
    // Must use the same Key as Apply; if Key changed in between, the entry would stay in the old
    // list.
    void UnApply(RunData& run) override { LeaveList(run, Key); }
    std::vector<std::string> GetArgs(RunData* run, const CardBase* card, int Level, int EquipId) const override;
    const char* KindName() const override { return "ItemExplodingEffect"; }
    template <class V>
    void Fields(V& v) {
        ExplodingEffect::Fields(v);
        v("WeaponStats", WeaponStats);
    }

    // WeaponStats is only declared here, which is enough for a shared pointer: the deleter is
    // stored where the object is made. Code that reads its members must include the full header.
    std::shared_ptr<bagfire::WeaponStats> WeaponStats;
};

class GainStatEveryKilledEnemiesEffect : public NullEffect {
public:
    std::string GetID() const override { return "weapon_gain_stat_every_killed_enemies"; }
    std::vector<std::string> GetArgs(RunData*, const CardBase*, int, int) const override {
        // The number comes first, then the stat, then value: 20, a stat and 1 give "20", the
        // stat's text and "1".
        return {std::to_string(StatNumber), Stat, std::to_string(value)};
    }
    const char* KindName() const override { return "GainStatEveryKilledEnemiesEffect"; }
    template <class V>
    void Fields(V& v) {
        NullEffect::Fields(v);
        v("Stat", Stat);
        v("StatNumber", StatNumber);
    }

    std::string Stat;
    int StatNumber = 0;
};

class ProjectilesOnHitEffect : public NullEffect {
public:
    std::string GetID() const override { return "weapon_projectiles_on_hit"; }
    std::vector<std::string> GetArgs(RunData* run, const CardBase* card, int Level, int EquipId) const override;
    const char* KindName() const override { return "ProjectilesOnHitEffect"; }
    template <class V>
    void Fields(V& v) {
        NullEffect::Fields(v);
        v("weaponStats", weaponStats);
        v("AutoTargetEnemy", AutoTargetEnemy);
    }

    std::shared_ptr<RangedWeaponStats> weaponStats;
    bool AutoTargetEnemy = false;
};

// Has no parameters and does not override GetArgs, so its description gets the plain value and Key
// from Effect.
class SlowInZoneEffect : public NullEffect {
public:
    std::string GetID() const override { return "weapon_slow_in_zone"; }
    const char* KindName() const override { return "SlowInZoneEffect"; }
    template <class V>
    void Fields(V& v) {
        NullEffect::Fields(v);
    }
};

class WeaponStackEffect : public NullEffect {
public:
    std::string GetID() const override { return "weapon_stack"; }
    std::vector<std::string> GetArgs(RunData*, const CardBase*, int, int) const override {
        // Shows the displayed stat name and the stacked name; StatName and WeaponStackedID are
        // left out of the text.
        return {std::to_string(value), StatDisplayedName, WeaponStackedName};
    }
    const char* KindName() const override { return "WeaponStackEffect"; }
    template <class V>
    void Fields(V& v) {
        NullEffect::Fields(v);
        v("WeaponStackedName", WeaponStackedName);
        v("WeaponStackedID", WeaponStackedID);
        v("StatDisplayedName", StatDisplayedName);
        v("StatName", StatName);
    }

    std::string WeaponStackedName;
    std::string WeaponStackedID;
    std::string StatDisplayedName;
    // Starts as "Damage", so an asset that sets no stat name keeps that one. It is separate from
    // StatDisplayedName, and changing one does not update the other.
    std::string StatName = "Damage";
};

} // namespace bagfire

/*
 * Runs one shared check over a table with a row for each registered effect kind. A row names the
 * kind, the id it must report, the fields to set and what the run's table must show after Apply.
 * The main test creates the effect by name, sets it up, applies it, runs the row's check and
 * removes it, after which the table must match the snapshot taken at the start. A second test ties
 * the rows to the registered names and their order, so a new kind needs a row at the matching
 * place and a new count. The last test pins the default field values that some of the rows rely
 * on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "data/content/PropCard.h"
#include "framework/events/EventHelper.h"
#include "run/RunData.h"
#include "run/effects/EffectKinds.h"
#include "run/effects/LevelUpEffect.h"
#include "run/effects/NullEffect.h"
#include "run/effects/OtherEffects.h"
#include "run/effects/ProjectileEffect.h"
#include "run/effects/ReplaceEffect.h"
#include "run/effects/StatEffect.h"
#include "run/effects/StructureEffect.h"
#include "run/effects/WeaponEffect.h"
#include "RunTestSupport.h"

namespace bagfire {
namespace {

using test::ListHolds;

// One row of the table. kind is both the name given to the factory and the name the effect must
// report, while id may be shared by several kinds.
struct KindRow {
    const char* kind;
    const char* id;
    // May be null when the defaults are enough; the loop checks before calling it.
    std::function<void(Effect&)> setUp;
    /// What the table shows after one Apply on a fresh run.
    std::function<void(RunData&, const Effect&)> applied;
};

// Looks for the address of the applied effect, so another effect of the same kind in the list
// would not satisfy it. The lambda keeps only the char pointer, which is fine for the string
// literals used in the rows.
auto ListOf(const char* list) {
    return [list](RunData& run, const Effect& e) { EXPECT_TRUE(ListHolds(run, list, &e)) << list; };
}
// For kinds that put nothing in the table when applied, such as those that act through a weapon or
// send out healing. Comparing whole snapshots also catches an entry under an unexpected key.
auto Unchanged() {
    return [](RunData& run, const Effect&) {
        RunData fresh;
        fresh.Reset(false);
        EXPECT_EQ(test::Snapshot(run.GetEffects()), test::Snapshot(fresh.GetEffects()));
    };
}
auto IntIs(const char* key, int expected) {
    return [key, expected](RunData& run, const Effect&) { EXPECT_EQ(run.GetInt(key), expected) << key; };
}
// Lets a row set fields of the derived kind although setUp takes the base type. T must be written
// out, since it cannot be deduced from a lambda. The reference cast throws std::bad_cast if the
// factory built some other type, so a wrong registration fails the test.
template <class T>
std::function<void(Effect&)> As(std::function<void(T&)> f) {
    return [f](Effect& e) { f(dynamic_cast<T&>(e)); };
}
auto Keyed(const char* key) { return [key](Effect& e) { e.Key = key; }; }

// The order must be that of EffectKindNames(), because the rows are compared with it by index. The
// table is built anew on each call.
std::vector<KindRow> Rows() {
    return {
        {"NullEffect", "weapon_null", nullptr, Unchanged()},
        {"BurningEffect", "weapon_burning", nullptr, Unchanged()},
        {"ExplodingEffect", "weapon_exploding", nullptr, Unchanged()},
        {"ItemExplodingEffect", "item_exploding", Keyed("explode_on_death"), ListOf("explode_on_death")},
        {"GainStatEveryKilledEnemiesEffect", "weapon_gain_stat_every_killed_enemies", nullptr, Unchanged()},
        {"ProjectilesOnHitEffect", "weapon_projectiles_on_hit", nullptr, Unchanged()},
        {"SlowInZoneEffect", "weapon_slow_in_zone", nullptr, Unchanged()},
        {"WeaponStackEffect", "weapon_stack", nullptr, Unchanged()},
        {"LevelUpEffect", "LevelUpEffect", nullptr, ListOf("levelup_effect")},
        {"AttackSameTargetEffect", "LevelUpEffect", nullptr, ListOf("levelup_effect")},
        {"BurningLevelUpEffect", "LevelUpEffect", nullptr, ListOf("levelup_effect")},
        {"CreateTrapLevelUpEffect", "CreateTrapLevelUpEffect", nullptr, ListOf("levelup_effect")},
        {"ExplodingLevelUpEffect", "ExplodingLevelUpEffect", nullptr, ListOf("levelup_effect")},
        {"InvincibleLevelUpEffect", "InvincibleLevelUpEffect", nullptr, ListOf("levelup_effect")},
        {"LoseHPLevelUpEffect", "LoseHPLevelUpEffect", nullptr, ListOf("levelup_effect")},
        {"TwoParamLevelUpEffect", "LevelUpEffect", nullptr, ListOf("levelup_effect")},
        {"ProjectileEffect", "projectile", Keyed("projectiles_on_death"), ListOf("projectiles_on_death")},
        {"AlienEyesEffect", "projectile", Keyed("alien_eyes"), ListOf("alien_eyes")},
        {"ReplaceEffect", "replace",
         [](Effect& e) {
             e.Key = "dodge_cap";
             e.value = 80;
             // Set to show that the value still lands under Key when a CustomKey is present.
             e.CustomKey = "ignored_list";
         },
         IntIs("dodge_cap", 80)},
        {"TierEffect", "replace",
         [](Effect& e) {
             e.Key = "min_weapon_tier";
             e.value = 2;
         },
         IntIs("min_weapon_tier", 2)},
        {"StatEffect", "stat", As<StatEffect>([](StatEffect& e) { e.EffectKey = "temp_stats_on_hit"; }),
         ListOf("temp_stats_on_hit")},
        {"StatWithMaxEffect", "stat_with_max", [](Effect& e) { e.CustomKey = "consumable_stats_while_max"; },
         ListOf("consumable_stats_while_max")},
        {"StructureEffect", "structure", nullptr, ListOf("structures")},
        {"TurretEffect", "turret", nullptr, ListOf("structures")},
        {"WeaponEffect", "WeaponEffect", As<WeaponEffect>([](WeaponEffect& e) { e.EffectKey = "weapon_effect"; }),
         ListOf("weapon_effect")},
        {"WeaponBurningEffect", "WeaponEffect",
         As<WeaponEffect>([](WeaponEffect& e) { e.EffectKey = "weapon_levelup_effect"; }),
         ListOf("weapon_levelup_effect")},
        {"WeaponProjectileEffect", "WeaponEffect",
         As<WeaponEffect>([](WeaponEffect& e) { e.EffectKey = "weapon_effect"; }), ListOf("weapon_effect")},
        {"WeaponShapeEffect", "weapon_shape_effect",
         As<WeaponEffect>([](WeaponEffect& e) { e.EffectKey = "weapon_shape_effect"; }),
         ListOf("weapon_shape_effect")},
        {"WeaponStarEffect", "weapon_star_effect",
         As<WeaponEffect>([](WeaponEffect& e) { e.EffectKey = "weapon_star_effect"; }),
         ListOf("weapon_star_effect")},
        {"WeaponTwoParamEffect", "WeaponEffect",
         As<WeaponEffect>([](WeaponEffect& e) { e.EffectKey = "weapon_effect"; }), ListOf("weapon_effect")},
        {"BurnChanceEffect", "burn_chance",
         As<BurnChanceEffect>([](BurnChanceEffect& e) { e.BurningData = BurningData(0.1f, 3, 4, 1, BurningType::Burning); }),
         [](RunData& run, const Effect&) {
             BurningData* b = run.GetEffects().GetBurning("burn_chance");
             // Leaves only this lambda on failure; the calling loop goes on to UnApply.
             ASSERT_NE(b, nullptr);
             EXPECT_FLOAT_EQ(b->Chance, 0.1f);
             EXPECT_EQ(b->Duration, 4);
         }},
        {"ChanceStatDamageEffect", "chance_stat_damage", [](Effect& e) { e.CustomKey = "dmg_on_dodge"; },
         ListOf("dmg_on_dodge")},
        {"ClassBonusEffect", "class_bonus", nullptr, ListOf("weapon_class_bonus")},
        {"ConvertStatEffect", "convert_stat",
         As<ConvertStatEffect>([](ConvertStatEffect& e) { e.EffectKey = "convert_stats_end_of_wave"; }),
         ListOf("convert_stats_end_of_wave")},
        {"GainStatForEveryStatEffect", "Effect", nullptr, ListOf("stat_links")},
        {"HealingEffect", "healing", nullptr, Unchanged()},
        {"HpCapEffect", "hp_cap", [](Effect& e) { e.value = 200; }, IntIs("hp_cap", 200)},
        {"MixEffect", "mix", nullptr, Unchanged()},
        {"PacifistEffect", "pacifist",
         [](Effect& e) {
             e.Key = "pacifist";
             e.value = 2;
         },
         IntIs("pacifist", 2)},
        {"RemoveSpeedEffect", "remove_speed", [](Effect& e) { e.value = 5; },
         [](RunData& run, const Effect&) {
             // 5 is the value set by the row and 20 the default MaxRemoved, which the row leaves
             // alone.
             EXPECT_EQ(*run.GetEffects().GetIntPair("remove_speed"), (IntPair{5, 20}));
         }},
        {"StartingItemEffect", "starting_item",
         As<StartingItemEffect>([](StartingItemEffect& e) {
             e.Key = "starting_item";
             // The card is added once per unit of value, so the list must hold 2 entries.
             e.value = 2;
             e.Item = std::make_shared<PropCard>();
         }),
         [](RunData& run, const Effect&) { EXPECT_EQ(run.GetEffects().GetCards("starting_item")->size(), 2u); }},
        {"StatGainsModificationEffect", "stat_gains_modifications",
         As<StatGainsModificationEffect>([](StatGainsModificationEffect& e) {
             e.StatsModified = {"stat_armor", "stat_speed"};
             e.value = -20;
         }),
         [](RunData& run, const Effect&) {
             // The value goes to the gain keys, not to the stats themselves, and starts from 0 on
             // a fresh run.
             EXPECT_EQ(run.GetInt("gain_stat_armor"), -20);
             EXPECT_EQ(run.GetInt("gain_stat_speed"), -20);
         }},
        {"WeaponBonusEffect", "Effect",
         [](Effect& e) {
             e.Key = "stat_luck";
             e.value = 3;
         },
         IntIs("stat_luck", 3)},
    };
}

TEST(EffectKinds, EveryKindHasARowAndTheRowsFollowTheKindTable) {
    auto rows = Rows();
    // Both counts must be right before the loop indexes the two tables side by side, so a mismatch
    // ends the test here.
    ASSERT_EQ(EffectKindNames().size(), 43u);
    ASSERT_EQ(rows.size(), 43u);
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].kind, EffectKindNames()[i]);
    // An unknown name gives null, which is why the loop in the next test checks the pointer before
    // using it.
    EXPECT_EQ(CreateEffectKind("NoSuchEffect"), nullptr);
}

TEST(EffectKinds, EachKindAppliesAndUnappliesCleanly) {
    for (const KindRow& row : Rows()) {
        SCOPED_TRACE(row.kind);
        RunData run;
        run.Reset(false);
        // Each row has its own run, so the current one is set again for kinds that ask for it
        // instead of using the argument.
        RunData::SetIns(&run);
        // Taken before the effect exists; this is the state that UnApply has to restore in full.
        const std::string fresh = test::Snapshot(run.GetEffects());
        EffectPtr effect = CreateEffectKind(row.kind);
        // A failure here ends the whole test, so later rows are not run. The trace above names the
        // kind at fault.
        ASSERT_NE(effect, nullptr);
        EXPECT_STREQ(effect->KindName(), row.kind);
        // Checked before setUp, so the id has to be right on a newly created effect.
        EXPECT_EQ(effect->GetID(), row.id);
        if (row.setUp) row.setUp(*effect);
        effect->Apply(run);
        row.applied(run, *effect);
        effect->UnApply(run);
        // Catches leftovers that the row's own check does not look for, such as a list entry that
        // was not removed or a number that did not return to its start.
        EXPECT_EQ(test::Snapshot(run.GetEffects()), fresh);
        // Descriptions never fail, with or without a run.
        effect->GetText(&run, nullptr, -1, 0, true);
        // Nothing is asserted about the text; the call only has to get through with a null run.
        effect->GetText(nullptr, nullptr, -1, 0, false);
    }
}

// Objects are built directly, without the factory or any content, so these are the values from the
// class definitions. Other expectations lean on them: MaxRemoved 20 appears in the remove_speed
// pair, and Chance 3 in the chance damage text.
TEST(EffectKinds, DefaultsOfTheKinds) {
    ExplodingEffect exploding;
    EXPECT_FLOAT_EQ(exploding.Chance, 1);
    EXPECT_FLOAT_EQ(exploding.Scale, 1);
    EXPECT_EQ(exploding.BaseSmokeAmount, 40);
    EXPECT_FLOAT_EQ(exploding.SoundDBMod, 0.1f);
    EXPECT_EQ(WeaponStackEffect().StatName, "Damage");
    EXPECT_EQ(ExplodingLevelUpEffect().AttackTimes, 3);
    EXPECT_FLOAT_EQ(InvincibleLevelUpEffect().Duration, 0.5f);
    EXPECT_FLOAT_EQ(InvincibleLevelUpEffect().Cooling, 5);
    EXPECT_EQ(LoseHPLevelUpEffect().LosePerHP, 1);
    StructureEffect structure;
    EXPECT_EQ(structure.SpawnCooldown, -1);
    EXPECT_EQ(structure.SpawnAroundPlayer, -1);
    EXPECT_TRUE(structure.CanBeGrouped);
    EXPECT_FLOAT_EQ(TurretEffect().ShootingAnimationSpeed, 1);
    EXPECT_EQ(ChanceStatDamageEffect().Chance, 3);
    ClassBonusEffect classBonus;
    // Two separate names: this one is the key that the description translates, while StatName
    // below holds a different text.
    EXPECT_EQ(classBonus.StatDisplayedName, "stat_damage");
    EXPECT_EQ(classBonus.StatName, "Damage");
    ConvertStatEffect convert;
    EXPECT_EQ(convert.ToStat, "stat_max_hp");
    EXPECT_EQ(convert.ToValue, 1);
    EXPECT_EQ(RemoveSpeedEffect().MaxRemoved, 20);
    EXPECT_EQ(AlienEyesEffect::ALIEN_EYES_CD, 3);
    // By default the sign of a description is taken from the value.
    EXPECT_EQ(Effect().EffectSign, Sign::FROM_VALUE);
    EXPECT_EQ(BurningEffect().BurningData.Stack, 1);
}

} // namespace
} // namespace bagfire

/*
 * Pins down the effect table that Reset gives a run: which keys exist, in what order, of which
 * kind and with which defaults. A hand-kept list of rows is walked in step with the table's
 * entries, so adding, moving or retyping a default key means changing the matching row here. The
 * other cases cover what happens around that table: updates to old and new keys, reads of a
 * missing key, and reads of a key that holds another kind of value. Failed reads give 0 or a null
 * pointer and log an error, which LogCapture counts.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "run/RunData.h"
#include "run/effects/Effect.h"

namespace bagfire {
namespace {

using platform::LogCapture;
using platform::LogLevel;

// Each enumerator stands for one alternative of EffectTable::Value: int, EffectList, IntPair,
// BurningData and CardList. The switch in the first test does the mapping, so a new kind needs a
// case there.
enum class Kind { Int, Effects, Pair, Burning, Cards };

struct KeyRow {
    const char* key;
    Kind kind;
    // Read for Int rows only. The other kinds carry 0 as a filler and are checked for being empty
    // or zeroed instead.
    int value;
};

// The table every run starts with, in the order the snapshot writes it.
const KeyRow kDefaultTable[] = {
    {"stat_max_hp", Kind::Int, 10},
    {"stat_armor", Kind::Int, 0},
    {"stat_crit_chance", Kind::Int, 0},
    {"stat_luck", Kind::Int, 0},
    {"stat_attack_speed", Kind::Int, 0},
    {"stat_elemental_damage", Kind::Int, 0},
    {"stat_hp_regeneration", Kind::Int, 0},
    {"stat_lifesteal", Kind::Int, 0},
    {"stat_melee_damage", Kind::Int, 0},
    {"stat_percent_damage", Kind::Int, 0},
    {"stat_dodge", Kind::Int, 0},
    {"stat_engineering", Kind::Int, 0},
    {"stat_range", Kind::Int, 0},
    {"stat_ranged_damage", Kind::Int, 0},
    {"stat_speed", Kind::Int, 0},
    {"stat_harvesting", Kind::Int, 0},
    {"stat_def", Kind::Int, 0},
    {"stat_percent_def", Kind::Int, 0},
    {"stat_heal", Kind::Int, 0},
    {"stat_silver", Kind::Int, 0},
    {"stat_get_silver", Kind::Int, 0},
    {"gain_stat_max_hp", Kind::Int, 0},
    {"gain_stat_armor", Kind::Int, 0},
    {"gain_stat_crit_chance", Kind::Int, 0},
    {"gain_stat_luck", Kind::Int, 0},
    {"gain_stat_attack_speed", Kind::Int, 0},
    {"gain_stat_elemental_damage", Kind::Int, 0},
    {"gain_stat_hp_regeneration", Kind::Int, 0},
    {"gain_stat_lifesteal", Kind::Int, 0},
    {"gain_stat_melee_damage", Kind::Int, 0},
    {"gain_stat_percent_damage", Kind::Int, 0},
    {"gain_stat_dodge", Kind::Int, 0},
    {"gain_stat_engineering", Kind::Int, 0},
    {"gain_stat_range", Kind::Int, 0},
    {"gain_stat_ranged_damage", Kind::Int, 0},
    {"gain_stat_speed", Kind::Int, 0},
    {"gain_stat_harvesting", Kind::Int, 0},
    {"gain_stat_def", Kind::Int, 0},
    {"weapon_slot", Kind::Int, 6},
    {"xp_gain", Kind::Int, 0},
    {"items_price", Kind::Int, 0},
    {"number_of_enemies", Kind::Int, 0},
    {"no_melee_weapons", Kind::Int, 0},
    {"no_ranged_weapons", Kind::Int, 0},
    {"consumable_heal", Kind::Int, 0},
    {"burning_cooldown_reduction", Kind::Int, 0},
    {"burning_spread", Kind::Int, 0},
    {"piercing", Kind::Int, 0},
    {"piercing_damage", Kind::Int, 0},
    {"hp_start_wave", Kind::Int, 100},
    {"hp_start_next_wave", Kind::Int, 100},
    {"no_min_range", Kind::Int, 0},
    {"pacifist", Kind::Int, 0},
    {"pickup_range", Kind::Int, 0},
    {"chance_double_gold", Kind::Int, 0},
    {"bounce", Kind::Int, 0},
    {"bounce_damage", Kind::Int, 0},
    {"heal_when_pickup_gold", Kind::Int, 0},
    {"enemy_health", Kind::Int, 0},
    {"enemy_damage", Kind::Int, 0},
    {"enemy_speed", Kind::Int, 0},
    {"enemy_def", Kind::Int, 0},
    {"gain_pct_gold_start_wave", Kind::Int, 0},
    {"item_box_gold", Kind::Int, 0},
    {"knockback", Kind::Int, 0},
    {"torture", Kind::Int, 0},
    {"recycling_gains", Kind::Int, 0},
    {"one_shot_trees", Kind::Int, 0},
    {"hp_cap", Kind::Int, 999999},
    {"lose_hp_per_second", Kind::Int, 0},
    {"lose_perhp_per_second", Kind::Int, 0},
    {"cant_stop_moving", Kind::Int, 0},
    {"map_size", Kind::Int, 0},
    {"max_ranged_weapons", Kind::Int, 999},
    {"max_melee_weapons", Kind::Int, 999},
    {"gambler", Kind::Int, 0},
    {"dodge_cap", Kind::Int, 60},
    {"group_structures", Kind::Int, 0},
    {"double_hp_regen", Kind::Int, 0},
    {"can_attack_while_moving", Kind::Int, 1},
    {"trees", Kind::Int, 0},
    {"trees_start_wave", Kind::Int, 0},
    {"min_weapon_tier", Kind::Int, 0},
    {"max_weapon_tier", Kind::Int, 99},
    {"hp_shop", Kind::Int, 0},
    {"gold_drops", Kind::Int, 100},
    {"harvesting_growth", Kind::Int, 5},
    {"free_rerolls", Kind::Int, 0},
    {"instant_gold_attracting", Kind::Int, 0},
    {"leave_burning", Kind::Int, 0},
    {"inflation", Kind::Int, 0},
    {"boss_strength", Kind::Int, 0},
    {"double_boss", Kind::Int, 0},
    {"diff_gold_drops", Kind::Int, 0},
    {"explosion_size", Kind::Int, 0},
    {"explosion_damage", Kind::Int, 0},
    {"gain_explosion_damage", Kind::Int, 0},
    {"gain_piercing_damage", Kind::Int, 0},
    {"gain_bounce_damage", Kind::Int, 0},
    {"neutral_gold_drops", Kind::Int, 0},
    {"enemy_gold_drops", Kind::Int, 0},
    {"wandering_bots", Kind::Int, 0},
    {"hit_protection", Kind::Int, 0},
    {"weapons_price", Kind::Int, 0},
    {"minimum_weapons_in_shop", Kind::Int, 0},
    {"destroy_weapons", Kind::Int, 0},
    {"damage_against_bosses", Kind::Int, 0},
    {"extra_enemies_next_wave", Kind::Int, 0},
    {"giant_crit_damage", Kind::Int, 0},
    {"double_hp_regen_below_half_health", Kind::Int, 0},
    {"heal_on_crit_kill", Kind::Int, 0},
    {"wood_to_gold", Kind::Int, 0},
    {"add_wood", Kind::Int, 0},
    {"add_wave_gold", Kind::Int, 0},
    {"refresh_shop_price", Kind::Int, 0},
    {"refresh_shop_num", Kind::Int, 0},
    {"reward_money", Kind::Int, 0},
    {"free_refresh_times", Kind::Int, 0},
    {"levelup_hp_regeneration", Kind::Int, 0},
    {"enemy_seckill", Kind::Int, 0},
    {"gold_on_crit_kill", Kind::Effects, 0},
    {"remove_speed", Kind::Pair, 0},
    {"explode_on_hit", Kind::Effects, 0},
    {"explode_on_death", Kind::Effects, 0},
    {"stat_links", Kind::Effects, 0},
    {"burn_chance", Kind::Burning, 0},
    {"temp_stats_on_hit", Kind::Effects, 0},
    {"dmg_when_pickup_gold_from_luck", Kind::Effects, 0},
    {"dmg_when_death_from_luck", Kind::Effects, 0},
    {"projectiles_on_death", Kind::Effects, 0},
    {"weapon_class_bonus", Kind::Effects, 0},
    {"alien_eyes", Kind::Effects, 0},
    {"stats_end_of_wave", Kind::Effects, 0},
    {"convert_stats_end_of_wave", Kind::Effects, 0},
    {"unique_weapon_effects", Kind::Effects, 0},
    {"additional_weapon_effects", Kind::Effects, 0},
    {"starting_item", Kind::Cards, 0},
    {"temp_stats_while_not_moving", Kind::Effects, 0},
    {"temp_stats_while_moving", Kind::Effects, 0},
    {"structures", Kind::Effects, 0},
    {"temp_stats_stacking", Kind::Effects, 0},
    {"convert_stats_half_wave", Kind::Effects, 0},
    {"consumable_stats_while_max", Kind::Effects, 0},
    {"explode_on_consumable", Kind::Effects, 0},
    {"dmg_when_heal", Kind::Effects, 0},
    {"heal_on_dodge", Kind::Effects, 0},
    {"dmg_on_dodge", Kind::Effects, 0},
    {"structures_cooldown_reduction", Kind::Effects, 0},
    {"upgrade_random_weapon", Kind::Effects, 0},
    {"stats_next_wave", Kind::Effects, 0},
    {"levelup_effect", Kind::Effects, 0},
    {"weapon_effect", Kind::Effects, 0},
    {"weapon_levelup_effect", Kind::Effects, 0},
    {"weapon_shape_effect", Kind::Effects, 0},
    {"weapon_star_effect", Kind::Effects, 0},};

TEST(EffectTable, FreshTableHasEveryKeyWithItsDefaultInOrder) {
    RunData run;
    run.Reset(false);
    const auto& entries = run.GetEffects().Entries();
    // Has to be an ASSERT: the loop indexes the expected rows by the table's size, and a longer
    // table would read past the end of the array.
    ASSERT_EQ(entries.size(), std::size(kDefaultTable));
    for (size_t i = 0; i < entries.size(); ++i) {
        const KeyRow& row = kDefaultTable[i];
        // Adds the key to a failure message, which would otherwise not tell which row went wrong.
        SCOPED_TRACE(row.key);
        // Rows are matched by position, not looked up by key, so two swapped keys fail even when
        // both defaults are right.
        EXPECT_EQ(entries[i].first, row.key);
        const EffectTable::Value& v = entries[i].second;
        switch (row.kind) {
        case Kind::Int:
            // Checked before std::get, which throws std::bad_variant_access on another
            // alternative. A failed ASSERT leaves the whole test, so later rows are then not
            // examined.
            ASSERT_TRUE(std::holds_alternative<int>(v));
            EXPECT_EQ(std::get<int>(v), row.value);
            break;
        case Kind::Effects:
            ASSERT_TRUE(std::holds_alternative<EffectList>(v));
            EXPECT_TRUE(std::get<EffectList>(v).empty());
            break;
        case Kind::Pair:
            ASSERT_TRUE(std::holds_alternative<IntPair>(v));
            // The extra parentheses keep the comma inside the braces from splitting the macro's
            // arguments.
            EXPECT_EQ(std::get<IntPair>(v), (IntPair{0, 0}));
            break;
        // This case needs its own braces because it declares a reference. Without them the jump to
        // the next case would cross its initialization, which does not compile.
        case Kind::Burning: {
            ASSERT_TRUE(std::holds_alternative<BurningData>(v));
            const BurningData& b = std::get<BurningData>(v);
            // Stack is the one field that starts at 1; the numbers below start at 0.
            EXPECT_EQ(b.Stack, 1);
            EXPECT_EQ(b.Chance, 0);
            EXPECT_EQ(b.Damage, 0);
            EXPECT_EQ(b.Duration, 0);
            EXPECT_EQ(b.Spread, 0);
            break;
        }
        case Kind::Cards:
            ASSERT_TRUE(std::holds_alternative<CardList>(v));
            EXPECT_TRUE(std::get<CardList>(v).empty());
            break;
        }
    }
}

TEST(EffectTable, NewKeysGoAtTheEndAndExistingKeysKeepTheirPlace) {
    RunData run;
    run.Reset(false);
    // An existing key is overwritten in place: stat_armor is the second default row and must still
    // be found at index 1, now holding 7.
    run.UpdateEffectValue("stat_armor", 7);
    // This key is not in the default table, so the update appends it instead of rejecting it.
    run.UpdateEffectValue("near_meleeweapon_stat", 3);
    const auto& entries = run.GetEffects().Entries();
    // The 155 default rows plus the one new key. This number has to move whenever a row is added
    // to or removed from the table above.
    ASSERT_EQ(entries.size(), 156u);
    EXPECT_EQ(entries[1].first, "stat_armor");
    EXPECT_EQ(std::get<int>(entries[1].second), 7);
    EXPECT_EQ(entries.back().first, "near_meleeweapon_stat");
}

TEST(EffectTable, MissingKeysAreLoggedAndReadAsNothing) {
    RunData run;
    run.Reset(false);
    // Created after Reset, so the count at the end covers the reads alone.
    LogCapture log;
    EXPECT_EQ(run.GetEffects().GetInt("no_such_stat"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no_such_stat:不存在"));
    // The list, card, burning and pair getters return pointers, and a missing key gives null. A
    // caller has to test the result before using it, unlike GetInt, whose 0 looks like a real
    // value.
    EXPECT_EQ(run.GetEffects().GetList("no_such_list"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no_such_list:不存在"));
    EXPECT_EQ(run.GetEffects().GetCards("no_cards"), nullptr);
    EXPECT_EQ(run.GetEffects().GetBurning("no_burn"), nullptr);
    EXPECT_EQ(run.GetEffects().GetIntPair("no_pair"), nullptr);
    // Five reads of five missing keys, one error each.
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
}

TEST(EffectTable, ReadingTheWrongKindIsLoggedInsteadOfCrashing) {
    RunData run;
    run.Reset(false);
    LogCapture log;
    // The key exists but holds an effect list, so GetInt falls back to 0 and logs, just as it does
    // for a missing key.
    EXPECT_EQ(run.GetEffects().GetInt("structures"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "structures"));
    EXPECT_EQ(run.GetEffects().GetList("stat_armor"), nullptr);
    // The keys here are all real but of another kind: remove_speed holds an IntPair, and
    // burn_chance on the next line holds a BurningData. Both reads end in null instead of an
    // exception.
    EXPECT_EQ(run.GetEffects().GetBurning("remove_speed"), nullptr);
    EXPECT_EQ(run.GetEffects().GetCards("burn_chance"), nullptr);
    // One error for each of the four mismatched reads above.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    // GetStat also gives 0 for a key of the wrong kind. It runs after the count, so whatever it
    // logs is not part of the four.
    EXPECT_EQ(run.GetStat("structures"), 0.0f);
}

TEST(EffectTable, GainTestsForTheKeyWithoutLogging) {
    RunData run;
    run.Reset(false);
    LogCapture log;
    // The table has stat_heal but no gain_stat_heal. A stat without a gain key gets the neutral
    // factor 1, and the missing key is expected here, so it must not be logged as an error the way
    // GetInt does.
    EXPECT_EQ(run.GetStatGain("stat_heal"), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
} // namespace bagfire

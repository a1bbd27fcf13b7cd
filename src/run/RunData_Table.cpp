// The effect table every run state starts with: 155 keys, in the order the
// snapshot writes them.
#include "run/RunData.h"

namespace bagfire {

namespace {
// A key with its starting number. Values stored from it are ints, which is what makes GetState
// write them among the saved effects.
struct IntKey {
    const char* key;
    int value;
};

// Position matters here: InitEffect derives the gain keys from the front of this list, up to
// stat_def. A stat inserted before that point gets a gain key and pushes stat_def out of the
// group, while stats from stat_percent_def on have none.
constexpr IntKey kPrimaryStats[] = {
    {"stat_max_hp", 10},      {"stat_armor", 0},        {"stat_crit_chance", 0},      {"stat_luck", 0},
    {"stat_attack_speed", 0}, {"stat_elemental_damage", 0}, {"stat_hp_regeneration", 0}, {"stat_lifesteal", 0},
    {"stat_melee_damage", 0}, {"stat_percent_damage", 0}, {"stat_dodge", 0},            {"stat_engineering", 0},
    {"stat_range", 0},        {"stat_ranged_damage", 0},  {"stat_speed", 0},            {"stat_harvesting", 0},
    {"stat_def", 0},          {"stat_percent_def", 0},    {"stat_heal", 0},             {"stat_silver", 0},
    {"stat_get_silver", 0},
};

// The first seventeen primary stats have a gain key.
constexpr int kGainedStats = 17;

// Several keys start at a working value and not at 0, such as weapon_slot at 6, dodge_cap at 60
// and hp_cap at 999999. Starting those at 0 would change the run from its first wave; with
// weapon_slot at 0, CheckRecommendWeapons turns to its fixed tables. The gain keys of explosion,
// piercing and bounce damage are written out because those are not primary stats.
constexpr IntKey kRuleKeys[] = {
    {"weapon_slot", 6},
    {"xp_gain", 0},
    {"items_price", 0},
    {"number_of_enemies", 0},
    {"no_melee_weapons", 0},
    {"no_ranged_weapons", 0},
    {"consumable_heal", 0},
    {"burning_cooldown_reduction", 0},
    {"burning_spread", 0},
    {"piercing", 0},
    {"piercing_damage", 0},
    {"hp_start_wave", 100},
    {"hp_start_next_wave", 100},
    {"no_min_range", 0},
    {"pacifist", 0},
    {"pickup_range", 0},
    {"chance_double_gold", 0},
    {"bounce", 0},
    {"bounce_damage", 0},
    {"heal_when_pickup_gold", 0},
    {"enemy_health", 0},
    {"enemy_damage", 0},
    {"enemy_speed", 0},
    {"enemy_def", 0},
    {"gain_pct_gold_start_wave", 0},
    {"item_box_gold", 0},
    {"knockback", 0},
    {"torture", 0},
    {"recycling_gains", 0},
    {"one_shot_trees", 0},
    {"hp_cap", 999999},
    {"lose_hp_per_second", 0},
    {"lose_perhp_per_second", 0},
    {"cant_stop_moving", 0},
    {"map_size", 0},
    {"max_ranged_weapons", 999},
    {"max_melee_weapons", 999},
    {"gambler", 0},
    {"dodge_cap", 60},
    {"group_structures", 0},
    {"double_hp_regen", 0},
    {"can_attack_while_moving", 1},
    {"trees", 0},
    {"trees_start_wave", 0},
    {"min_weapon_tier", 0},
    {"max_weapon_tier", 99},
    {"hp_shop", 0},
    {"gold_drops", 100},
    {"harvesting_growth", 5},
    {"free_rerolls", 0},
    {"instant_gold_attracting", 0},
    {"leave_burning", 0},
    {"inflation", 0},
    {"boss_strength", 0},
    {"double_boss", 0},
    {"diff_gold_drops", 0},
    {"explosion_size", 0},
    {"explosion_damage", 0},
    {"gain_explosion_damage", 0},
    {"gain_piercing_damage", 0},
    {"gain_bounce_damage", 0},
    {"neutral_gold_drops", 0},
    {"enemy_gold_drops", 0},
    {"wandering_bots", 0},
    {"hit_protection", 0},
    {"weapons_price", 0},
    {"minimum_weapons_in_shop", 0},
    {"destroy_weapons", 0},
    {"damage_against_bosses", 0},
    {"extra_enemies_next_wave", 0},
    {"giant_crit_damage", 0},
    {"double_hp_regen_below_half_health", 0},
    {"heal_on_crit_kill", 0},
    {"wood_to_gold", 0},
    {"add_wood", 0},
    {"add_wave_gold", 0},
    {"refresh_shop_price", 0},
    {"refresh_shop_num", 0},
    {"reward_money", 0},
    {"free_refresh_times", 0},
    {"levelup_hp_regeneration", 0},
    {"enemy_seckill", 0},
};

// Selects the type of empty value a key starts with. InitEffect handles the kinds in a switch
// without a default, so a new kind needs its own case there or its keys are not set.
enum class ListKind { Effects, Pair, Burning, Cards };

// Holds a tag and not the value itself; InitEffect builds a new empty value per key on each call,
// so two tables do not share a list.
struct ListKey {
    const char* key;
    ListKind kind;
};

// None of these values is an int, so GetState leaves them out of its saved effects;
// stats_next_wave gets a list of its own there. The kind must fit what readers expect: the weapon
// bonus lookups, for example, walk levelup_effect and weapon_effect as effect lists.
constexpr ListKey kListKeys[] = {
    {"gold_on_crit_kill", ListKind::Effects},
    {"remove_speed", ListKind::Pair},
    {"explode_on_hit", ListKind::Effects},
    {"explode_on_death", ListKind::Effects},
    {"stat_links", ListKind::Effects},
    {"burn_chance", ListKind::Burning},
    {"temp_stats_on_hit", ListKind::Effects},
    {"dmg_when_pickup_gold_from_luck", ListKind::Effects},
    {"dmg_when_death_from_luck", ListKind::Effects},
    {"projectiles_on_death", ListKind::Effects},
    {"weapon_class_bonus", ListKind::Effects},
    {"alien_eyes", ListKind::Effects},
    {"stats_end_of_wave", ListKind::Effects},
    {"convert_stats_end_of_wave", ListKind::Effects},
    {"unique_weapon_effects", ListKind::Effects},
    {"additional_weapon_effects", ListKind::Effects},
    {"starting_item", ListKind::Cards},
    {"temp_stats_while_not_moving", ListKind::Effects},
    {"temp_stats_while_moving", ListKind::Effects},
    {"structures", ListKind::Effects},
    {"temp_stats_stacking", ListKind::Effects},
    {"convert_stats_half_wave", ListKind::Effects},
    {"consumable_stats_while_max", ListKind::Effects},
    {"explode_on_consumable", ListKind::Effects},
    {"dmg_when_heal", ListKind::Effects},
    {"heal_on_dodge", ListKind::Effects},
    {"dmg_on_dodge", ListKind::Effects},
    {"structures_cooldown_reduction", ListKind::Effects},
    {"upgrade_random_weapon", ListKind::Effects},
    {"stats_next_wave", ListKind::Effects},
    {"levelup_effect", ListKind::Effects},
    {"weapon_effect", ListKind::Effects},
    {"weapon_levelup_effect", ListKind::Effects},
    {"weapon_shape_effect", ListKind::Effects},
    {"weapon_star_effect", ListKind::Effects},
};

// The sum is 21 primary stats, 17 gain keys, 82 rule keys and 35 list keys. It counts rows, so a
// key written twice would count twice; the names have to be kept distinct by hand.
static_assert(std::size(kPrimaryStats) + kGainedStats + std::size(kRuleKeys) + std::size(kListKeys) == 155,
              "the effect table starts with 155 keys");
} // namespace

// Builds the new table aside and swaps it in when complete, so the old one stays in place if
// building throws. Every number and list returns to its starting state, so effects have to be
// applied after this call, not before.
void RunData::InitEffect() {
    auto table = std::make_unique<EffectTable>();
    for (const auto& k : kPrimaryStats) table->Set(k.key, k.value);
    // The name is put together from the stat's own key: stat_max_hp gives gain_stat_max_hp. The
    // loop ends with gain_stat_def.
    for (int i = 0; i < kGainedStats; ++i) table->Set(std::string("gain_") + kPrimaryStats[i].key, 0);
    for (const auto& k : kRuleKeys) table->Set(k.key, k.value);
    for (const auto& k : kListKeys) {
        switch (k.kind) {
        case ListKind::Effects: table->Set(k.key, EffectList{}); break;
        case ListKind::Pair: table->Set(k.key, IntPair{0, 0}); break;
        case ListKind::Burning: table->Set(k.key, BurningData{}); break;
        case ListKind::Cards: table->Set(k.key, CardList{}); break;
        }
    }
    // The old table is destroyed here, so pointers that Find or GetList returned earlier must not
    // be used after this line.
    Effects = std::move(table);
    // What effects remembered about the old table refers to values that are gone.
    m_effectState.Clear();
}

} // namespace bagfire

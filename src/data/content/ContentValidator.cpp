/*
 * Checks a loaded ContentSet against what the game code takes for granted and writes the findings
 * to a ContentReport as errors, warnings and table sizes. Validate builds a Checker over the set,
 * the content directory and the caller's report, runs it, then passes the same report to the
 * picture check. Run fixes the order: it stops at once without GameData, because the later steps
 * dereference it untested, and it reads the translation tables before CheckTexts looks up keys. A
 * finding normally does not end the pass, so one run can list many problems. Effects, spawn groups
 * and rewards turn up in several tables, so each has a shared helper that takes a text saying
 * where the list was found.
 */
#include "data/content/ContentValidator.h"

#include "data/save/SaveManager.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/content/ContentPictures.h"
#include "data/content/EffectFactory.h"
#include "data/content/GameData.h"
#include "data/content/ItemServiceContent.h"
#include "data/content/LobbyContent.h"
#include "data/content/MissionData_SO.h"
#include "data/content/RunContent.h"

namespace bagfire {

namespace {

// Numbers the code refers to, so the content must hold them.
const int REQUIRED_CHARACTERS[] = {1001, 1018, 1030, 1036};
// Looked up by CardNumber, so the order here and the card's position in AllWeapon do not matter.
// Code that starts to name another card should add its number here, or its absence goes
// unreported.
const int REQUIRED_WEAPONS[] = {20001, 20005, 20009, 20016, 20021, 20024, 20026, 20028,
                                20037, 20044, 20048, 20049, 20056, 20062, 20069, 20077};
const int REQUIRED_PROPS[] = {100001, 100002, 100003, 100004, 100006, 100011, 100017, 100019, 100025, 100027,
                              100029, 100034, 100039, 100043, 100044, 100045, 100070, 100078, 100082, 100088,
                              100090, 100092, 100093, 100095, 100104, 100107, 100117, 100122, 100123, 100142,
                              100153, 100157, 100160, 100163, 100170, 100171};
const int REQUIRED_LEVELUP_CARDS[] = {101, 102, 112, 201, 202, 205, 212, 213, 301, 302, 305, 312, 313, 401, 402, 412, 413};
// These are exact goods ids, for code that asks for one particular record. The types listed next
// are met by a record of any id.
const int REQUIRED_GOODS[] = {1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 1000, 1003};
const GoodsType REQUIRED_GOODS_TYPES[] = {GoodsType::ExpBook,      GoodsType::RareExpBook, GoodsType::SelectDraw,
                                          GoodsType::Draw,         GoodsType::RisingStar,  GoodsType::SelectBox3,
                                          GoodsType::RefreshEquip, GoodsType::RefreshSkill, GoodsType::Revive,
                                          GoodsType::Golds,        GoodsType::Diamond,     GoodsType::Strength,
                                          GoodsType::Exp};
// Keys of the run's effect table; a plain stat effect must write one of them.
const char* const TABLE_KEYS[] = {"add_wave_gold", "add_wood", "additional_weapon_effects", "alien_eyes", "boss_strength", "bounce", "bounce_damage", "burn_chance", "burning_cooldown_reduction", "burning_spread", "can_attack_while_moving", "cant_stop_moving", "chance_double_gold", "consumable_heal", "consumable_stats_while_max", "convert_stats_end_of_wave", "convert_stats_half_wave", "damage_against_bosses", "destroy_weapons", "diff_gold_drops", "dmg_on_dodge", "dmg_when_death_from_luck", "dmg_when_heal", "dmg_when_pickup_gold_from_luck", "dodge_cap", "double_boss", "double_hp_regen", "double_hp_regen_below_half_health", "enemy_damage", "enemy_def", "enemy_gold_drops", "enemy_health", "enemy_seckill", "enemy_speed", "explode_on_consumable", "explode_on_death", "explode_on_hit", "explosion_damage", "explosion_size", "extra_enemies_next_wave", "free_refresh_times", "free_rerolls", "gain_bounce_damage", "gain_explosion_damage", "gain_pct_gold_start_wave", "gain_piercing_damage", "gain_stat_armor", "gain_stat_attack_speed", "gain_stat_crit_chance", "gain_stat_def", "gain_stat_dodge", "gain_stat_elemental_damage", "gain_stat_engineering", "gain_stat_harvesting", "gain_stat_hp_regeneration", "gain_stat_lifesteal", "gain_stat_luck", "gain_stat_max_hp", "gain_stat_melee_damage", "gain_stat_percent_damage", "gain_stat_range", "gain_stat_ranged_damage", "gain_stat_speed", "gambler", "giant_crit_damage", "gold_drops", "gold_on_crit_kill", "group_structures", "harvesting_growth", "heal_on_crit_kill", "heal_on_dodge", "heal_when_pickup_gold", "hit_protection", "hp_cap", "hp_shop", "hp_start_next_wave", "hp_start_wave", "inflation", "instant_gold_attracting", "item_box_gold", "items_price", "knockback", "leave_burning", "levelup_effect", "levelup_hp_regeneration", "lose_hp_per_second", "lose_perhp_per_second", "map_size", "max_melee_weapons", "max_ranged_weapons", "max_weapon_tier", "min_weapon_tier", "minimum_weapons_in_shop", "neutral_gold_drops", "no_melee_weapons", "no_min_range", "no_ranged_weapons", "number_of_enemies", "one_shot_trees", "pacifist", "pickup_range", "piercing", "piercing_damage", "projectiles_on_death", "recycling_gains", "refresh_shop_num", "refresh_shop_price", "remove_speed", "reward_money", "starting_item", "stat_armor", "stat_attack_speed", "stat_crit_chance", "stat_def", "stat_dodge", "stat_elemental_damage", "stat_engineering", "stat_get_silver", "stat_harvesting", "stat_heal", "stat_hp_regeneration", "stat_lifesteal", "stat_links", "stat_luck", "stat_max_hp", "stat_melee_damage", "stat_percent_damage", "stat_percent_def", "stat_range", "stat_ranged_damage", "stat_silver", "stat_speed", "stats_end_of_wave", "stats_next_wave", "structures", "structures_cooldown_reduction", "temp_stats_on_hit", "temp_stats_stacking", "temp_stats_while_moving", "temp_stats_while_not_moving", "torture", "trees", "trees_start_wave", "unique_weapon_effects", "upgrade_random_weapon", "wandering_bots", "weapon_class_bonus", "weapon_effect", "weapon_levelup_effect", "weapon_shape_effect", "weapon_slot", "weapon_star_effect", "weapons_price", "wood_to_gold", "xp_gain"};
// Maps the battle can load (the map switch names these too).
const char* const MAP_NAMES[] = {"Map_Base", "Map_01", "Map_02", "Map_03", "Map_04", "Map_05"};
// Since levels must equal positions, 21 entries mean difficulty levels 0 to 20.
constexpr int MIN_DIFFICULTIES = 21;
// The message in CheckItems spells this number out as text, so the two have to be changed
// together.
constexpr int MIN_ELITES = 3;
// A lower bound, like HOME_ROWS: longer tables pass.
constexpr int MINER_ROWS = 11;
constexpr int HOME_ROWS = 11;

// Worker for a single validation. It keeps references to the set and the report, so both must
// outlive it; only the directory path is copied. The translation keys it collects are its one
// piece of state passed between checks.
class Checker {
public:
    Checker(const ContentSet& set, const std::string& dir, ContentReport& report) : s(set), m_dir(dir), r(report) {}

    // The position check is no gate for what follows: an empty entry reported there is still in
    // its list when the later checks reach it, which is why their loops test each pointer again
    // and skip nulls without a second message.
    void Run() {
        // Error returns void, so "return Error(...)" records the message and leaves in one
        // statement. Other checks use the same form when their table did not load; there it ends
        // only that check and Run goes on.
        if (!s.game) return Error("GameData did not load; nothing else can be checked");
        LoadTranslations();
        CheckPositions();
        CheckCards();
        CheckLoadouts();
        CheckDifficulties();
        CheckMonstersAndGroups();
        CheckItems();
        CheckMissions();
        CheckLobby();
        CheckTexts();
        CheckBackpackView();
        Counts();
    }

private:
    // Neither throws nor stops anything. A caller that cannot go on after the message must return
    // or continue itself.
    void Error(const std::string& text) { r.errors.push_back(text); }
    // For findings that do not count as broken content: a LevelTime list that is too short, and an
    // exclusion entry that is not a number.
    void Warning(const std::string& text) { r.warnings.push_back(text); }

    // Takes any list of pointers to records with an ID. A record dropped from the middle shows up
    // in all that follow it: with IDs 0, 1, 3, 4 the entries at positions 2 and 3 are both
    // reported.
    template <class List>
    void CheckListPositions(const char* name, const List& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) {
                Error(std::string(name) + "[" + std::to_string(i) + "] is empty");
                continue;
            }
            if (list[i]->ID != static_cast<int>(i))
                Error(std::string(name) + "[" + std::to_string(i) + "] has ID " + std::to_string(list[i]->ID) +
                      " (IDs must equal positions)");
        }
    }

    void CheckPositions() {
        const GameData& g = *s.game;
        CheckListPositions("AllCharacter", g.AllCharacter);
        CheckListPositions("AllWeapon", g.AllWeapon);
        CheckListPositions("AllProp", g.AllProp);
        CheckListPositions("AllLevelUpCards", g.AllLevelUpCards);
        CheckListPositions("AllMonsters", g.AllMonsters);
        CheckListPositions("AllDifficulty", g.AllDifficulty);
        // A difficulty carries its position twice, as ID and as DifficultyLevel, and both must
        // agree with it. Empty entries were reported by the call above, so they are passed over
        // here.
        for (size_t i = 0; i < g.AllDifficulty.size(); ++i)
            if (g.AllDifficulty[i] && g.AllDifficulty[i]->DifficultyLevel != static_cast<int>(i))
                Error("AllDifficulty[" + std::to_string(i) + "] has DifficultyLevel " +
                      std::to_string(g.AllDifficulty[i]->DifficultyLevel) + " (levels must equal positions)");
        // Equipment is only tested for empty entries; its IDs are not held to positions.
        for (size_t i = 0; i < g.AllEquips.size(); ++i)
            if (!g.AllEquips[i]) Error("AllEquips[" + std::to_string(i) + "] is empty");
    }

    // Card numbers must be unique within one list; the set is local to the call, so the same
    // number in two different lists passes. Each repeat after the first is reported, so a number
    // used three times gives two errors.
    template <class List>
    void CheckUniqueNumbers(const char* name, const List& list) {
        std::set<int> numbers;
        for (const auto& card : list)
            if (card && !numbers.insert(card->CardNumber).second)
                Error(std::string(name) + ": card number " + std::to_string(card->CardNumber) + " is used twice");
    }

    // Pass weaponFamily as true for lists that may hold weapon effects only, which here are a
    // weapon's LevelUpEffects and StarlUpEffects. The where text goes in front of the index in
    // each message.
    void CheckEffects(const std::string& where, const std::vector<std::shared_ptr<Effect>>& list, bool weaponFamily) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) {
                Error(where + "[" + std::to_string(i) + "] is empty");
                continue;
            }
            // Describe gives the effect's kind as text along with its key, so the rules below need
            // no cast to the single effect classes.
            const EffectSummary summary = EffectFactory::Describe(list[i].get());
            // Only these three kinds are held to the key table; the Key of another kind is not
            // looked at. The match is exact and case-sensitive: "stat_luck" passes, "luck" or
            // "Stat_Luck" is reported.
            if ((summary.kind == "WeaponBonusEffect" || summary.kind == "ReplaceEffect" || summary.kind == "TierEffect") &&
                std::find(std::begin(TABLE_KEYS), std::end(TABLE_KEYS), summary.Key) == std::end(TABLE_KEYS))
                Error(where + "[" + std::to_string(i) + "] writes \"" + summary.Key + "\", which is not an effect-table key");
            if (weaponFamily) {
                // An effect whose summary has an empty kind is let through without a message.
                if (!summary.kind.empty() && !IsWeaponEffectKind(summary.kind))
                    Error(where + "[" + std::to_string(i) + "] is a " + summary.kind + ", not a weapon effect");
            }
        }
    }

    // Goes from single tables to links between them: unique numbers first, then the numbers the
    // code names, then each card's own data, and last the tables that refer to cards by number,
    // such as the bot weapon sets.
    void CheckCards() {
        const GameData& g = *s.game;
        CheckUniqueNumbers("AllCharacter", g.AllCharacter);
        CheckUniqueNumbers("AllWeapon", g.AllWeapon);
        CheckUniqueNumbers("AllProp", g.AllProp);
        CheckUniqueNumbers("AllLevelUpCards", g.AllLevelUpCards);
        CheckUniqueNumbers("AllEquips", g.AllEquips);
        for (int number : REQUIRED_CHARACTERS)
            if (!g.GetCharacter(number)) Error("character " + std::to_string(number) + " is missing");
        for (int number : REQUIRED_WEAPONS)
            if (!g.GetWeaponCard(number)) Error("weapon " + std::to_string(number) + " is missing");
        // These numbers come from GameData itself, so extending WeaponsList extends this check
        // without a change here.
        for (int number : GameData::WeaponsList)
            if (!g.GetWeaponCard(number)) Error("meta weapon " + std::to_string(number) + " is missing");
        for (int number : REQUIRED_PROPS)
            if (!g.GetPropCard(number)) Error("prop " + std::to_string(number) + " is missing");
        for (int number : REQUIRED_LEVELUP_CARDS)
            if (!g.GetLevelUpCard(number)) Error("level-up card " + std::to_string(number) + " is missing");

        for (const auto& c : g.AllCharacter) {
            if (!c) continue;
            CheckEffects("character " + c->ItemName + " Effects", c->Effects, false);
            for (const auto& w : c->FirstWeapons)
                if (!w) Error("character " + c->ItemName + " has an empty first weapon");
        }
        // Cards that share an ItemName are the levels of one weapon. The map fills up as the loop
        // runs, so the second card of a level is reported whatever their order in AllWeapon.
        std::map<std::string, std::set<int>> levelsByName;
        for (const auto& w : g.AllWeapon) {
            if (!w) continue;
            const std::string name = "weapon " + std::to_string(w->CardNumber);
            // Compares two booleans: whether the card calls itself ranged, and whether its stat
            // asset really is a RangedWeaponStats. A mismatch either way is an error. The test for
            // missing stats comes first so that a card without stats gets one message, not two.
            if (!w->Stats) Error(name + " has no stat asset");
            else if (w->IsRangedWeapon() != (dynamic_cast<RangedWeaponStats*>(w->Stats.get()) != nullptr))
                Error(name + ": a SHOOT weapon needs RangedWeaponStats, the others MeleeWeaponStats");
            // A null HigherLevelCard is allowed and marks the end of the chain.
            if (w->HigherLevelCard && w->HigherLevelCard->ItemName != w->ItemName)
                Error(name + ": its next level has another ItemName");
            // Requires steps of exactly one: a level 2 card must link to level 3. This also
            // catches a card that links to itself, since 2 is not 3.
            if (w->HigherLevelCard && w->HigherLevelCard->Level() != w->Level() + 1)
                Error(name + ": its next level is not level " + std::to_string(w->Level() + 1));
            if (!levelsByName[w->ItemName].insert(w->Level()).second)
                Error(name + ": " + w->ItemName + " has two cards of level " + std::to_string(w->Level()));
            // The two lists checked with false may also hold effects that are not of the weapon
            // family; their table keys are still checked.
            CheckEffects(name + " Effects", w->Effects, false);
            CheckEffects(name + " LevelUpEffects", w->LevelUpEffects, true);
            CheckEffects(name + " StarlUpEffects", w->StarlUpEffects, true);
            CheckEffects(name + " WeaponEffects", w->WeaponEffects, false);
            // Fragments are asked for only at level 1, because the goods record names the level 1
            // card in Prop; the higher levels need none of their own. Money weapons are exempt.
            // Without the item service this is skipped, and CheckItems reports the missing
            // service.
            if (w->Level() == 1 && w->WeaponType != WeaponType::Money && s.items) {
                bool debris = false;
                for (const auto& goods : s.items->GoodsConfigs)
                    if (goods && goods->GoodsType == GoodsType::WeaponDebris && goods->Prop == w->CardNumber) debris = true;
                if (!debris) Error(name + " has no fragment goods (WeaponDebris with Prop " + std::to_string(w->CardNumber) + ")");
            }
        }
        // Slots and levels are collected separately, so the content needs each slot once and each
        // level once, not each slot at each level. A Head of level 1 and a Ring of level 2
        // together cover two slots and two levels.
        std::set<EquipType> slots;
        std::set<int> equipLevels;
        for (const auto& e : g.AllEquips) {
            if (!e) continue;
            slots.insert(e->EquipType);
            equipLevels.insert(e->EquipLevel);
            CheckEffects("equipment " + std::to_string(e->CardNumber) + " Effects", e->Effects, false);
        }
        for (int level = 1; level <= 4; ++level)
            if (!equipLevels.count(level)) Error("no equipment card of EquipLevel " + std::to_string(level));
        for (EquipType slot : {EquipType::Head, EquipType::Body, EquipType::Legs, EquipType::Ring, EquipType::Arm})
            if (!slots.count(slot)) Error("no equipment card for slot " + std::to_string(static_cast<int>(slot)));
        for (const auto& p : g.AllProp)
            if (p) CheckEffects("prop " + std::to_string(p->CardNumber) + " Effects", p->Effects, false);
        for (const auto& u : g.AllLevelUpCards)
            if (u) CheckEffects("level-up card " + std::to_string(u->CardNumber) + " Effects", u->Effects, false);
        if (g.TalentEffects.size() < 2) Error("TalentEffects needs its two entries");
        if (g.ChallengePlayerEffects.size() < 2) Error("ChallengePlayerEffects needs at least two entries (two are drawn each day)");
        if (g.ChallengeEnemyEffects.size() < 2) Error("ChallengeEnemyEffects needs at least two entries (two are drawn each day)");
        if (!g.PlayerStats) Error("PlayerStats is missing");
        if (!g.AIPlayerStats) Error("AIPlayerStats is missing");

        // Characters and bot weapon sets are matched both ways: this loop finds a character
        // without a set, the next one a set whose character does not exist.
        for (const auto& c : g.AllCharacter) {
            if (!c) continue;
            auto it = std::find_if(g.AIWeapon.begin(), g.AIWeapon.end(), [&](const auto& a) { return a.CardNumber == c->CardNumber; });
            if (it == g.AIWeapon.end()) Error("character " + std::to_string(c->CardNumber) + " has no bot weapon set");
        }
        for (const auto& set : g.AIWeapon) {
            if (!g.GetCharacter(set.CardNumber)) Error("bot weapon set names character " + std::to_string(set.CardNumber) + ", which does not exist");
            // WeaponIds holds one text for each wave, so 20 entries cover 20 waves.
            if (set.WeaponIds.size() < 20) Error("bot weapon set of " + std::to_string(set.CardNumber) + " covers fewer than 20 waves");
            for (const std::string& entry : set.WeaponIds)
                for (const std::string& piece : SplitText(entry, ',')) {
                    // Empty pieces are allowed, so a wave may name no weapon, and "20001,,20005"
                    // is read as two numbers. The card is looked up only after ParseInt succeeds,
                    // so number holds a parsed value by then.
                    int number = 0;
                    if (!piece.empty() && (!ParseInt(piece, number) || !g.GetWeaponCard(number)))
                        Error("bot weapon set of " + std::to_string(set.CardNumber) + " names weapon \"" + piece + "\", which does not exist");
                }
        }
        if (g.MinerConfigs.size() < MINER_ROWS) Error("MinerConfigs needs " + std::to_string(MINER_ROWS) + " rows");
        if (g.HomeConfigs.size() < HOME_ROWS) Error("HomeConfigs needs " + std::to_string(HOME_ROWS) + " rows");
        // The three lists are reached by pointer, so the texts are not copied.
        for (const std::string* list : {&g.LimitWeaponIds, &g.LimitPropIds, &g.LimitUpgradeIds})
            for (const std::string& piece : SplitText(*list, ',')) {
                // Only the form of the entry is tested, not whether a card with that number
                // exists.
                int number = 0;
                if (!piece.empty() && !ParseInt(piece, number)) Warning("exclusion list entry \"" + piece + "\" is not a number");
            }
    }

    /// A run starts only with a full loadout: at every passed level, the weapons open by
    /// then must fill the loadout that level asks for, or no account could start a run.
    void CheckLoadouts() {
        const GameData& g = *s.game;
        // Stays at -1 when there are no difficulties; the loop below then still runs once, for an
        // account that has passed nothing.
        int highest = -1;
        for (const auto& d : g.AllDifficulty)
            if (d) highest = std::max(highest, d->DifficultyLevel);
        for (int passed = -1; passed <= highest; ++passed) {
            // A weapon counts as open when WeaponDefaultLock is set, or once its UnLockCondition
            // has been reached: with condition 3 it counts from passed level 3 on. At passed level
            // -1 only the WeaponDefaultLock weapons count, even if a condition is negative.
            int open = 0;
            for (const auto& w : g.AllWeapon)
                if (w && w->Level() == 1 && w->WeaponType != WeaponType::Money &&
                    (w->WeaponDefaultLock || (passed >= 0 && passed >= w->UnLockCondition)))
                    ++open;
            // The size is asked of SaveManager and not repeated here, so the check follows its
            // rule when that changes.
            const int loadout = SaveManager::MaxTakeEquipNumberFor(passed);
            if (open < loadout) {
                Error("at passed level " + std::to_string(passed) + " only " + std::to_string(open) +
                      " tier-1 weapons are open but the loadout asks for " + std::to_string(loadout) +
                      ": no run could start");
                // The first shortage ends the check, since the same missing weapon could otherwise
                // raise a message for one level after another.
                return;
            }
        }
    }

    // Used for the groups inside waves and for the loose group lists of GameData. An empty list
    // gives no message, so a caller that needs at least one group must test for that itself.
    void CheckGroups(const std::string& where, const std::vector<WaveGroupData>& groups) {
        for (size_t i = 0; i < groups.size(); ++i) {
            const WaveGroupData& group = groups[i];
            const std::string name = where + "[" + std::to_string(i) + "]";
            // There is no need to skip ahead here: the unit loop then has nothing to do, and the
            // spawn chance is still checked.
            if (group.wave_units_data.empty()) Error(name + " releases no units");
            for (const auto& unit : group.wave_units_data) {
                if (!unit) {
                    Error(name + " has an empty unit entry");
                    continue;
                }
                if (!unit->UnitData || !unit->UnitData->Settings) Error(name + " has a unit entry without an enemy");
                // Equal numbers are fine and mean a fixed count.
                if (unit->min_number > unit->max_number) Error(name + ": min_number is above max_number");
            }
            // Both ends are allowed: 0 and 1 pass, while a percentage such as 50 is reported.
            if (group.spawn_chance < 0 || group.spawn_chance > 1) Error(name + ": spawn_chance outside [0, 1]");
        }
    }

    void CheckDifficulties() {
        const GameData& g = *s.game;
        if (static_cast<int>(g.AllDifficulty.size()) < MIN_DIFFICULTIES)
            Error("AllDifficulty holds " + std::to_string(g.AllDifficulty.size()) + " difficulties; challenge runs need " +
                  std::to_string(MIN_DIFFICULTIES));
        int bosses = 0;
        for (const auto& d : g.AllDifficulty) {
            if (!d) continue;
            const std::string name = "difficulty " + std::to_string(d->DifficultyLevel);
            // MaxWave is what the data must cover; spare waves are accepted. With MaxWave 20, 19
            // waves are an error and 25 are not.
            if (static_cast<int>(d->AllWaveData.size()) < d->MaxWave)
                Error(name + " has " + std::to_string(d->AllWaveData.size()) + " waves for MaxWave " + std::to_string(d->MaxWave));
            if (static_cast<int>(d->LevelTime.size()) < d->MaxWave) Warning(name + ": LevelTime is shorter than MaxWave (20 s used)");
            const std::string& map = d->DifficultyMapInfor.MapAssetName;
            // The name must match an entry of MAP_NAMES to the letter, so a new map has to be
            // added to that array as well.
            if (std::find(std::begin(MAP_NAMES), std::end(MAP_NAMES), map) == std::end(MAP_NAMES))
                Error(name + " has map \"" + map + "\", which is not one of the battle's maps");
            int difficultyBosses = 0;
            // The index counts from zero, while the messages number the waves from one.
            for (size_t w = 0; w < d->AllWaveData.size(); ++w) {
                const auto& wave = d->AllWaveData[w];
                if (!wave) {
                    Error(name + " wave " + std::to_string(w + 1) + " is empty");
                    continue;
                }
                // A wave without groups needs its own message, because CheckGroups says nothing
                // about an empty list.
                if (wave->GroupsData.empty()) Error(name + " wave " + std::to_string(w + 1) + " has no spawn group");
                CheckGroups(name + " wave " + std::to_string(w + 1) + " group", wave->GroupsData);
                for (const auto& group : wave->GroupsData)
                    if (group.is_boss) ++bosses, ++difficultyBosses;
            }
            if (difficultyBosses < 2) Error(name + " has " + std::to_string(difficultyBosses) + " boss waves; it needs two");
        }
        // Not covered by the count per difficulty: when there is no difficulty at all, that loop
        // never runs and this is the test that speaks up.
        if (bosses == 0) Error("no wave of any difficulty has a boss group");
        // Looked at only when the pass-level table is loaded; more rewards than difficulties are
        // accepted.
        if (s.passLevels && s.passLevels->LevelOverRewards.size() < g.AllDifficulty.size())
            Error("PassLevelData.LevelOverRewards needs one entry per difficulty");
    }

    void CheckMonstersAndGroups() {
        const GameData& g = *s.game;
        for (const auto& m : g.AllMonsters) {
            if (!m) continue;
            if (!m->Settings) Error("enemy " + std::to_string(m->Nubmer) + " has no unit stats");
            else if (m->Settings->TemplatePath.empty()) Error("enemy " + std::to_string(m->Nubmer) + " has no template path");
        }
        // These lists stand outside the waves of a difficulty, so CheckDifficulties does not reach
        // them; they are held to the same group rules.
        CheckGroups("GroupsDataInAllWaves", g.GroupsDataInAllWaves);
        CheckGroups("HordeGroups", g.HordeGroups);
        CheckGroups("ExtraGroups", g.ExtraGroups);
        if (g.EndlessGroups.empty() || g.EndlessUnitGroups.empty() || g.EndlessEnemy.empty())
            Error("endless waves need EndlessGroups, EndlessUnitGroups and EndlessEnemy");
        // Tested apart from the call above, which passes an empty list in silence.
        if (g.HordeGroups.empty()) Error("HordeGroups is empty (horde events need a group)");
    }

    void CheckItems() {
        if (!s.items) return Error("ItemService did not load");
        const ItemServiceContent& items = *s.items;
        if (static_cast<int>(items.Elites.size()) < MIN_ELITES) Error("ItemService.Elites needs at least 3 elites");
        if (items.PropSprites.size() < 6)
            Error("ItemService.PropSprites needs the six stat icons (attack, health, healing, defence, range, money)");
        for (const auto& e : items.Elites)
            if (!e || !e->Settings) Error("ItemService.Elites has an entry without unit stats");
        // Goods ids must be unique over the whole list, whatever the goods type.
        std::set<int> ids;
        for (const auto& goods : items.GoodsConfigs) {
            if (!goods) {
                Error("ItemService.GoodsConfigs has an empty entry");
                continue;
            }
            if (!ids.insert(goods->Id).second) Error("goods id " + std::to_string(goods->Id) + " is used twice");
            // The reverse of the fragment check in CheckCards: there each level 1 weapon needs a
            // fragment, here each fragment needs its weapon.
            if (goods->GoodsType == GoodsType::WeaponDebris && !s.game->GetWeaponCard(goods->Prop))
                Error("goods " + std::to_string(goods->Id) + " is a fragment of weapon " + std::to_string(goods->Prop) + ", which does not exist");
        }
        for (int id : REQUIRED_GOODS)
            if (!items.GetGoodsConfig(id)) Error("goods " + std::to_string(id) + " is missing");
        // One record of the type is enough, and its id does not matter.
        for (GoodsType type : REQUIRED_GOODS_TYPES) {
            bool found = false;
            for (const auto& goods : items.GoodsConfigs)
                if (goods && goods->GoodsType == type) found = true;
            if (!found) Error("no goods of type " + std::to_string(static_cast<int>(type)));
        }
        // Random boxes draw fragments of one rarity: each needs something to draw.
        for (int rarity : {3, 4}) {
            // The rarity that counts is the one of the weapon card the fragment points to. A
            // fragment whose weapon does not exist cannot satisfy the rule.
            bool found = false;
            for (const auto& goods : items.GoodsConfigs) {
                if (!goods || goods->GoodsType != GoodsType::WeaponDebris) continue;
                auto weapon = s.game->GetWeaponCard(goods->Prop);
                if (weapon && weapon->Rarity == rarity) found = true;
            }
            if (!found) Error("no fragment of a rarity-" + std::to_string(rarity) + " weapon for the random boxes");
        }
        for (size_t i = 0; i < items.Sets.size(); ++i)
            for (const auto& bonus : items.Sets[i].SetBonuses) CheckEffects("ItemService.Sets[" + std::to_string(i) + "]", bonus.Effects, false);
    }

    // An entry without a Config grants nothing that can be named, so it is an error; a reward list
    // with no entries passes.
    void CheckRewards(const std::string& where, const RewardDatas& rewards) {
        for (size_t i = 0; i < rewards.Datas.size(); ++i)
            if (!rewards.Datas[i].Config) Error(where + " reward " + std::to_string(i) + " names no goods");
    }

    // The caller owns ids and kinds and passes the same two sets for each list, so a mission id
    // must be unique across all lists and the kinds add up for the description check at the end of
    // CheckMissions.
    void CheckMissionList(const std::string& where, const std::vector<MissionConfig>& list, std::set<int>& ids,
                          std::set<int>& kinds) {
        for (const MissionConfig& m : list) {
            const int kind = static_cast<int>(m.MissionName);
            // Kind 0 is refused on its own, in addition to what IsMissionKind turns down.
            if (!IsMissionKind(kind) || kind == 0) Error(where + ": mission " + std::to_string(m.missionID) + " has no valid kind");
            if (!ids.insert(m.missionID).second) Error(where + ": mission id " + std::to_string(m.missionID) + " is used twice");
            kinds.insert(kind);
        }
    }

    void CheckMissions() {
        if (!s.missions) return Error("MissionData_SO did not load");
        const MissionData_SO& m = *s.missions;
        std::set<int> ids, kinds;
        for (size_t d = 0; d < m.NewPlayerMissionConfig.size(); ++d) {
            CheckMissionList("new-player day " + std::to_string(d + 1), m.NewPlayerMissionConfig[d].missions, ids, kinds);
            CheckRewards("new-player day " + std::to_string(d + 1), m.NewPlayerMissionConfig[d].Datas);
        }
        CheckMissionList("daily", m.DailyMissionConfig, ids, kinds);
        CheckMissionList("weekly", m.WeeklyMissionConfig, ids, kinds);
        CheckMissionList("daily level-up", m.DailyLevelUpMissionConfig, ids, kinds);
        // Achievements have their own record type, so the steps of CheckMissionList are repeated
        // here, on the same two sets. An achievement that reuses the id of a daily mission is
        // therefore reported.
        for (const AchievementData& a : m.AchievementConfig) {
            const int kind = static_cast<int>(a.MissionName);
            if (!IsMissionKind(kind) || kind == 0) Error("achievement " + std::to_string(a.missionID) + " has no valid kind");
            if (!ids.insert(a.missionID).second) Error("mission id " + std::to_string(a.missionID) + " is used twice");
            kinds.insert(kind);
            CheckRewards("achievement " + std::to_string(a.missionID), a.Datas);
        }
        // Runs after all lists have been read. As kinds is a set, a kind used by ten missions
        // without a description gives one error, not ten.
        for (int kind : kinds)
            if (!m.GetMissionData(static_cast<E_MissionName>(kind)))
                Error("missionDatas has no description of mission kind " + std::to_string(kind));
        // The daily level-up list is not named here, so it may be empty.
        if (m.DailyMissionConfig.empty() || m.WeeklyMissionConfig.empty() || m.AchievementConfig.empty() ||
            m.NewPlayerMissionConfig.empty())
            Error("the new-player, daily, weekly and achievement lists must not be empty");
    }

    // Each lobby table is tested for itself, so one that did not load does not hide problems in
    // the others. The else branches keep the content checks away from a null table.
    void CheckLobby() {
        if (!s.gifts) Error("GiftPackData did not load");
        else {
            for (int id : {1, 2, 3})
                if (!s.gifts->GetGiftPackByID(id)) Error("gift pack " + std::to_string(id) + " is missing from LimitTimeGifts");
            if (!s.gifts->GetCommonGiftPackByID(1)) Error("common gift 1 (the level-up card) is missing");
        }
        if (!s.activities) Error("ActivityData did not load");
        else if (std::none_of(s.activities->Activitys.begin(), s.activities->Activitys.end(), [](const auto& a) { return a.Id == 1; }))
            Error("activity 1 is missing");
        if (!s.shop) Error("ShopData did not load");
        else CheckShop(*s.shop);
        if (!s.funds) Error("FundData did not load");
        else {
            if (s.funds->ProductCustomGem.size() < 3) Error("FundData.ProductCustomGem needs a price for each of the three funds");
            if (s.funds->LevelDatas.empty() || s.funds->LevelDrawDatas.empty() || s.funds->PlayerLevelDrawDatas.empty())
                Error("each of the three fund tracks needs rows");
        }
        if (!s.monthlyCards) Error("MonthlyCardData did not load");
        if (!s.sign) Error("SignData did not load");
        else if (s.sign->SignDatas.empty()) Error("SignData.SignDatas is empty");
        if (!s.store) Error("GameStoreData did not load");
        else CheckPass(*s.store);
        if (!s.progress) Error("ProgressData did not load");
    }

    /// The shop's rows sell goods at a price they can be taken for; its chapter gift boxes have
    /// a stock; each chapter's priced twin carries the key (Name and Id) of its free gift.
    void CheckShop(const ShopData& shop) {
        // One rule set for the three item lists, which share the ShopItem type; list is only the
        // name shown in the message.
        auto rows = [&](const char* list, const std::vector<ShopData::ShopItem>& items) {
            for (size_t i = 0; i < items.size(); ++i) {
                const std::string where = std::string("ShopData.") + list + "[" + std::to_string(i) + "]";
                if (!items[i].Data.Config) Error(where + " sells no goods");
                // Only purchases with gold or diamonds need a price above zero. Rows with another
                // BuyType may carry 0.
                const bool priced = items[i].BuyType == ShopData::BuyType::Gold || items[i].BuyType == ShopData::BuyType::Gem;
                if (priced && items[i].Price <= 0) Error(where + " sells for gold or diamonds without a price");
            }
        };
        rows("ShopItems", shop.ShopItems);
        rows("ShopItems2", shop.ShopItems2);
        rows("StoreItems", shop.StoreItems);
        for (size_t i = 0; i < shop.GiftDatas.size(); ++i) {
            const std::string where = "ShopData.GiftDatas[" + std::to_string(i) + "]";
            CheckRewards(where, shop.GiftDatas[i].Rewards);
            if (shop.GiftDatas[i].Inventory <= 0) Error(where + " has no stock, so the shop never offers it");
        }
        // Free gifts and their twins are paired by position, so lists of different length leave
        // some without a partner.
        if (shop.ChapterGifts.size() != shop.FreeChapterGifts.size())
            Error("ShopData.ChapterGifts needs one priced twin per free chapter gift");
        for (size_t i = 0; i < shop.FreeChapterGifts.size(); ++i) {
            CheckRewards("ShopData.FreeChapterGifts[" + std::to_string(i) + "]", shop.FreeChapterGifts[i].Rewards);
            // Keeps the index inside ChapterGifts. With 5 free gifts and 3 twins, positions 3 and
            // 4 have only the rewards of the free gift checked.
            if (i >= shop.ChapterGifts.size()) continue;
            const auto& twin = shop.ChapterGifts[i];
            CheckRewards("ShopData.ChapterGifts[" + std::to_string(i) + "]", twin.Rewards);
            if (twin.Name != shop.FreeChapterGifts[i].Name || twin.Id != shop.FreeChapterGifts[i].Id)
                Error("ShopData.ChapterGifts[" + std::to_string(i) + "] does not carry the Name and Id of its free gift");
        }
    }

    /// Each track reaches every level of the first, and each card reward names a card that exists.
    void CheckPass(const GameStoreData& store) {
        if (store.PassData.empty()) return Error("GameStoreData.PassData has no track");
        const int levels = store.PassLevelCount();
        // Only the first track is tested for this: with levels at 0 the length test below can
        // never fail, so empty tracks would otherwise pass unnoticed.
        if (levels == 0) Error("GameStoreData.PassData: the first track has no level");
        for (size_t t = 0; t < store.PassData.size(); ++t) {
            const std::string track = "GameStoreData.PassData[" + std::to_string(t) + "]";
            const auto& items = store.PassData[t].PassItemDatas;
            // Compared in one direction only: a track may have more levels than the first, but not
            // fewer.
            if (static_cast<int>(items.size()) < levels)
                Error(track + " has " + std::to_string(items.size()) + " levels of the first track's " + std::to_string(levels));
            for (size_t l = 0; l < items.size(); ++l) {
                const PassItemData& item = items[l];
                const std::string where = track + " level " + std::to_string(l + 1);
                // The lambda is called on the spot and yields the result of the switch. The test
                // of s.game stands before it, so the lookups inside never meet a null pointer.
                // Types without a case count as existing.
                const bool exists = !s.game || [&] {
                    switch (item.ItemCardType) {
                        case PassItemType::Weapon: return s.game->GetWeaponCard(item.Value) != nullptr;
                        case PassItemType::Prop: return s.game->GetPropCard(item.Value) != nullptr;
                        case PassItemType::Character:
                            // A character reward holds a position in AllCharacter, not a
                            // CardNumber as weapon and prop rewards do. With 30 characters, 0 to
                            // 29 pass and 1001 is reported.
                            return item.Value >= 0 && item.Value < static_cast<int>(s.game->AllCharacter.size());
                        default: return true;
                    }
                }();
                if (!exists) Error(where + ": no card " + std::to_string(item.Value) + " for its reward");
                if (item.ItemCardType == PassItemType::ValueKey && item.NameOrKey.empty())
                    Error(where + ": a pass counter reward needs its key in NameOrKey");
            }
        }
    }

    void LoadTranslations() {
        for (const char* file : {"content_cards", "content_lobby", "content_missions", "content_units"}) {
            std::ifstream in(m_dir + "/i18n/" + file + ".json");
            // A file that cannot be opened is skipped without a message, so content can be checked
            // without its translations.
            if (!in) continue;
            std::stringstream text;
            text << in.rdbuf();
            // The last argument turns exceptions off, so broken JSON comes back as a discarded
            // value, tested next, and does not end the whole validation.
            auto doc = nlohmann::json::parse(text.str(), nullptr, false);
            if (doc.is_discarded() || !doc.is_object()) {
                Error(std::string("i18n/") + file + ".json is not a valid translation table");
                continue;
            }
            for (auto it = doc.begin(); it != doc.end(); ++it) {
                const auto& entry = it.value();
                if (!entry.is_object() || !entry.contains("zh") || !entry.contains("en"))
                    Error(std::string("i18n/") + file + ".json: " + it.key() + " needs both zh and en");
                // The key is stored even when a language is missing, so that entry is reported
                // once here and not again as untranslated by NeedText.
                m_keys.insert(it.key());
            }
            // One readable table is enough to switch the text checks on. From then on, keys that
            // belong in a table that was not found are reported as untranslated.
            m_haveTranslations = true;
        }
    }

    // Stays silent when no table was loaded or the key is empty, so callers can pass optional
    // texts without testing them first.
    void NeedText(const std::string& key, const std::string& where) {
        if (!m_haveTranslations || key.empty()) return;
        if (!m_keys.count(key)) Error(where + ": text key \"" + key + "\" has no translation");
    }

    void CheckTexts() {
        const GameData& g = *s.game;
        for (const auto& c : g.AllCharacter)
            if (c) NeedText(c->ItemName, "character " + std::to_string(c->CardNumber));
        for (const auto& w : g.AllWeapon)
            if (w) NeedText(w->ItemName, "weapon " + std::to_string(w->CardNumber));
        for (const auto& p : g.AllProp)
            if (p) NeedText(p->ItemName, "prop " + std::to_string(p->CardNumber));
        for (const auto& u : g.AllLevelUpCards)
            if (u) NeedText(u->ItemName, "level-up card " + std::to_string(u->CardNumber));
        for (const auto& e : g.AllEquips)
            if (e) NeedText(e->ItemName, "equipment " + std::to_string(e->CardNumber));
        for (const auto& d : g.AllDifficulty)
            if (d) NeedText(d->ItemName, "difficulty " + std::to_string(d->DifficultyLevel));
        // Weapon fragments are left out: their Name and Desc are not looked up as text keys.
        if (s.items)
            for (const auto& goods : s.items->GoodsConfigs)
                if (goods && goods->GoodsType != GoodsType::WeaponDebris) {
                    NeedText(goods->Name, "goods " + std::to_string(goods->Id));
                    NeedText(goods->Desc, "goods " + std::to_string(goods->Id));
                }
        if (s.missions)
            for (const MissionData& d : s.missions->missionDatas)
                NeedText(d.description, "mission kind " + std::to_string(static_cast<int>(d.MissionName)));
    }

    /// The backpack's view holds a piece for every weapon shape and bag pieces of every
    /// size class (a bag pick draws a class first), and the bag gifts open cells it has.
    void CheckBackpackView() {
        const std::string file = "ui/UIBackPack.json";
        std::ifstream in(m_dir + "/" + file);
        if (!in) return Error(file + " is missing");
        std::stringstream text;
        text << in.rdbuf();
        const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) return Error(file + " is not a valid view");
        // The map and the stack point into doc, so doc must stay alive and unchanged until the end
        // of this method. If two nodes share a name, the one visited last is kept.
        std::map<std::string, const nlohmann::json*> named;
        std::set<int> cells;
        // Walks the view tree with an explicit stack instead of recursion, so a deeply nested view
        // does not use up the call stack.
        std::vector<const nlohmann::json*> stack{&doc};
        while (!stack.empty()) {
            const nlohmann::json* node = stack.back();
            stack.pop_back();
            if (node->contains("name") && (*node)["name"].is_string()) named[(*node)["name"].get<std::string>()] = node;
            // Gathers the Id of each bag cell, for the bag gift check at the end. A cell without
            // an Id is entered as 0.
            if (node->contains("components") && (*node)["components"].is_array())
                for (const auto& c : (*node)["components"])
                    if (c.value("type", "") == "UIBagItemView" && c.contains("fields"))
                        cells.insert(c["fields"].value("Id", 0));
            if (node->contains("children") && (*node)["children"].is_array())
                for (const auto& child : (*node)["children"]) stack.push_back(&child);
        }
        // Counts direct children only. The rfind call with position 0 is a "starts with" test, so
        // "Square", "Square1" and "Square12" all count, and "BigSquare" does not.
        auto squares = [](const nlohmann::json& piece) {
            int n = 0;
            if (piece.contains("children") && piece["children"].is_array())
                for (const auto& child : piece["children"])
                    if (child.value("name", "").rfind("Square", 0) == 0) ++n;
            return n;
        };
        for (int shape = 1; shape <= 13; ++shape)
            if (!named.count("Shape" + std::to_string(shape)))
                Error(file + " has no piece for weapon shape " + std::to_string(shape));
        int one = 0, two = 0, large = 0;
        // Counts up from Bag0 and stops at the first gap: with Bag0, Bag1 and Bag3 only the first
        // two are looked at. Testing with count first keeps the later named[...] from adding a
        // null entry.
        for (int i = 0; named.count("Bag" + std::to_string(i)); ++i) {
            const int n = squares(*named["Bag" + std::to_string(i)]);
            // Each comparison adds 1 or 0, so a piece falls into one class at most. A piece
            // without squares falls into none.
            one += n == 1;
            two += n == 2;
            large += n > 2;
        }
        if (!one || !two || !large)
            Error(file + " needs bag pieces of one, two and more squares (has " + std::to_string(one) + ", " +
                  std::to_string(two) + ", " + std::to_string(large) + ")");
        if (s.gifts)
            for (const auto& pack : s.gifts->BagGifts) {
                // For a bag gift, Description is no display text but the list of cell ids it
                // opens, separated by commas, such as "3,4,7".
                if (pack.Description.empty()) Error("bag gift " + std::to_string(pack.Id) + " opens no cell");
                std::stringstream list(pack.Description);
                for (std::string part; std::getline(list, part, ',');) {
                    char* end = nullptr;
                    const long id = std::strtol(part.c_str(), &end, 10);
                    // A part must be a number to its last character, so "12a" is refused because
                    // strtol stops at the "a". The empty test is needed too: strtol turns an empty
                    // part, as in "3,,4", into 0 without complaint, and that could pass for cell
                    // 0.
                    if (part.empty() || *end != '\0' || !cells.count(static_cast<int>(id)))
                        Error("bag gift " + std::to_string(pack.Id) + " opens \"" + part + "\", which is no cell of " + file);
                }
            }
    }

    // Gives the raw list sizes, so empty entries are included in the numbers.
    void Counts() {
        const GameData& g = *s.game;
        auto count = [&](const char* name, size_t n) { r.counts.push_back(std::string(name) + ": " + std::to_string(n)); };
        count("AllCharacter", g.AllCharacter.size());
        count("AllWeapon", g.AllWeapon.size());
        count("AllEquips", g.AllEquips.size());
        count("AllProp", g.AllProp.size());
        count("AllLevelUpCards", g.AllLevelUpCards.size());
        count("AllDifficulty", g.AllDifficulty.size());
        count("AllMonsters", g.AllMonsters.size());
        if (s.items) count("GoodsConfigs", s.items->GoodsConfigs.size());
    }

    const ContentSet& s;
    std::string m_dir;
    ContentReport& r;
    // Keys of all tables merged into one set, so a key may stand in whichever of the files.
    std::set<std::string> m_keys;
    bool m_haveTranslations = false;
};

} // namespace

// Adds to the report without clearing it first, so a caller that reuses one gets the old entries
// as well. The picture check also runs when Run stopped early for lack of GameData.
void ContentValidator::Validate(const ContentSet& set, const std::string& contentDir, ContentReport& report) {
    Checker(set, contentDir, report).Run();
    ContentPictures::Check(set, contentDir, report);
}

} // namespace bagfire

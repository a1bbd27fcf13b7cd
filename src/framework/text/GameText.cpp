/*
 * Builds display strings from translated texts by filling numbered marks, and maps card types,
 * effect keys and levels to text keys, numerals and colour formats. The table lookups return keys
 * that still have to go through Translate, whereas the named getters return text already
 * translated. Filling happens one argument at a time in index order, and the getters that return a
 * format for the caller depend on that order.
 */
#include "framework/text/GameText.h"

#include <array>

#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Log.h"

namespace bagfire {

namespace {
// Fills "{i}" by hand: translations are authored text and may hold braces that
// a format library would reject.
std::string FillPlaceholders(std::string format, const std::vector<std::string>& args) {
    // Each argument is filled in over the whole text before the next one starts. A mark brought in
    // by an argument is therefore filled if its number is higher, and left alone if it is the same
    // or lower.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search resumes behind the inserted text, so an argument that holds its own mark is
        // not filled again and cannot loop forever.
        for (size_t at = format.find(mark); at != std::string::npos; at = format.find(mark, at + args[i].size()))
            format.replace(at, mark.size(), args[i]);
    }
    return format;
}

// The position is the card type's value, so entries must not be reordered or removed. Types 3, 20
// and 21 share one key.
constexpr std::array<const char*, 22> CARD_TYPE_NAMES = {
    "Txt_GameUI_Character", "Txt_GameUI_Difficulty", "Txt_GameUI_Upgrade",   "Txt_GameUI_Item",
    "Txt_Type_Unique",      "Txt_Type_Limited",      "Txt_Type_Primitive",   "Txt_Type_Precise",
    "Txt_Type_Heavy",       "Txt_Type_Ethereal",     "Txt_Type_Gun",         "Txt_Type_Support",
    "Txt_Type_Unarmed",     "Txt_Type_Blunt",        "Txt_Stats_Name_Elemental", "Txt_GameUI_Tool",
    "Txt_Type_Blade",       "Txt_Type_Explosive",    "Txt_Type_Medical",     "Txt_Type_Medieval",
    "Txt_GameUI_Item",      "Txt_GameUI_Item",
};

// Level 1 sits at index 0; LevelColorText takes its upper limit from the size of this table.
constexpr std::array<const char*, 4> LEVEL_COLORS = {
    "<color=white>{0}</color>", "<color=#0080FF>{0}</color>", "<color=#DD00FF>{0}</color>",
    "<color=#FF000A>{0}</color>"};
} // namespace

// A missing translation becomes empty text, so composed strings keep their punctuation: a weapon
// count may then read "(2/6)".
std::string GameText::Translate(std::string_view key) {
    return ExtensionsStatic::FindTranslation(key).value_or(std::string{});
}

// Only "{0}" is filled, at each place it occurs; marks with other numbers stay in the result.
std::string GameText::Wrap(std::string_view format, std::string_view value) {
    return FillPlaceholders(std::string(format), {std::string(value)});
}

std::string GameText::PassLevel() { return Translate("Txt_GameUI_WaveCompleted"); }
std::string GameText::GameWin() { return Translate("Txt_GameUI_Tip_RunWon"); }
std::string GameText::GameFail() { return Translate("Txt_GameUI_RunLost"); }
// The second argument puts a fresh "{0}" in after the pass for index 0 is over, so it survives for
// the caller. With "Reroll" as the translation the result is "Reroll - {0}".
std::string GameText::CoinRefresh() { return FillPlaceholders("{0} - {1}", {Translate("Txt_GameUI_Reroll"), "{0}"}); }
std::string GameText::CardRecycle() { return FillPlaceholders("{0}(+{1})", {Translate("Txt_GameUI_Recycle"), "{0}"}); }
std::string GameText::ADFunctionText() { return Translate("Txt_Rebirth_Number"); }
std::string GameText::Tip_GoldCoinShortage() { return Translate("Txt_Warehouse_GoldTip"); }
std::string GameText::Tip_WeaponSlotIsFull() { return Translate("Txt_Warehouse_WeaponTip"); }
std::string GameText::Tip_UnableToBuy() { return Translate("Txt_Warehouse_BuyTip"); }
std::string GameText::Tip_FullLock() { return Translate("Txt_Warehouse_LockTip"); }
std::string GameText::Tip_NoReward() { return Translate("Txt_Warehouse_RewardTip"); }
std::string GameText::CharacterChioce() { return Translate("Txt_GameUI_CharacterSelection"); }
std::string GameText::WeaponChioce() { return Translate("Txt_GameUI_WeaponSelection"); }
std::string GameText::DifficultChioce() { return Translate("Txt_GameUI_DifficultySelection"); }
// The same text GetShopWaveText fills with a number, returned here unfilled, so a "{0}" in the
// translation is left to the caller.
std::string GameText::CurrentWave() { return Translate("Txt_GameUI_Wave"); }
std::string GameText::NoneyetTip() { return Translate("Txt_GameUI_Tip_Noneyet"); }

std::string GameText::GetShopWaveText(int wave) {
    // The inner text is filled first and then inserted whole. With the translations "Shop" and
    // "Wave {0}", wave 3 gives "Shop(Wave 3)".
    return FillPlaceholders("{0}({1})", {Translate("Txt_GameUI_Shop"),
                                         FillPlaceholders(Translate("Txt_GameUI_Wave"), {std::to_string(wave)})});
}

std::string GameText::GetWeaponNumberText(int count, int slots) {
    return FillPlaceholders("{0}({1}/{2})", {Translate("Txt_GameUI_Weapons"), std::to_string(count), std::to_string(slots)});
}

// The place of the number is set by the translation; without a "{0}" in it, the level does not
// appear.
std::string GameText::GetDangerText(int level) {
    return FillPlaceholders(Translate("Txt_GameUI_Danger"), {std::to_string(level)});
}

std::string_view GameText::CardTypeName(int cardType) {
    // Negative values are turned away before the cast to an unsigned index, which would make them
    // huge.
    if (cardType < 0 || cardType >= static_cast<int>(CARD_TYPE_NAMES.size())) {
        platform::Log::WarningF("GameText: no class name for card type {}", cardType);
        return {};
    }
    // The view points at a string literal, so callers may keep it.
    return CARD_TYPE_NAMES[static_cast<size_t>(cardType)];
}

const std::unordered_map<std::string, std::string>& GameText::LocalizationEffectName() {
    // Built on the first call and then shared, so the returned reference stays valid for later
    // calls. Keys have to be unique, since a repeated one would leave just one of its entries.
    // "materials" is also the key ConvertStats treats as the run's gold.
    static const std::unordered_map<std::string, std::string> table = {
        {"stat_max_hp", "Txt_Stats_Name_MaxHP"},
        {"enemy_speed", "Txt_Stats_Name_EnemySpeed"},
        {"stat_hp_regeneration", "Txt_Stats_Name_HPRegeneration"},
        {"map_size", "Txt_Effect_MapSize"},
        {"stat_lifesteal", "Txt_Stats_Name_LifeSteal"},
        {"number_of_enemies", "Txt_GameUI_Enemies"},
        {"stat_percent_damage", "Txt_Stats_Name_Damage"},
        {"xp_gain", "Txt_GameUI_XPGain"},
        {"stat_melee_damage", "Txt_Stats_Name_MeleeDamage"},
        {"items_price", "Txt_GameUI_ItemsPrice"},
        {"stat_ranged_damage", "Txt_Stats_Name_RangedDamage"},
        {"materials", "Txt_GameUI_Materials"},
        {"stat_elemental_damage", "Txt_Stats_Name_ElementalDamage"},
        {"starting_item", "Txt_Effect_StartingItem"},
        {"stat_attack_speed", "Txt_Stats_Name_AttackSpeed"},
        {"gold_drops", "Txt_Effect_GoldDrops"},
        {"stat_crit_chance", "Txt_Stats_Name_CritChance"},
        {"stat_damage", "Txt_GameUI_Damage"},
        {"giant_crit_damage", "Txt_Stats_Name_CritDamage"},
        {"pickup_range", "Txt_Effect_PickupRange"},
        {"stat_engineering", "Txt_Stats_Name_Engineering"},
        {"enemy_gold_drops", "Txt_GameUI_Tip_MaterialsDropped"},
        {"stat_range", "Txt_Stats_Name_Range"},
        {"knockback", "Txt_Stats_Name_Knockback"},
        {"stat_armor", "Txt_Stats_Name_Armor"},
        {"explosion_size", "Txt_Stats_Name_ExplosionSize"},
        {"stat_dodge", "Txt_Stats_Name_Dodge"},
        {"explosion_damage", "Txt_Stats_Name_ExplosionDamage"},
        {"stat_speed", "Txt_Stats_Name_Speed"},
        {"weapon_stick", "Txt_Weapon_Name_Stick"},
        {"stat_luck", "Txt_Stats_Name_Luck"},
        {"weapons_price", "Txt_GameUI_WeaponPrice"},
        {"stat_harvesting", "Txt_Stats_Name_Harvesting"},
        {"structure", "Txt_GameUI_Structure"},
        {"stat_def", "Txt_Stats_Name_Def"},
        {"enemy_health", "Txt_Effect_EnemyHealth"},
        {"stat_heal", "Txt_Stats_Name_Heal"},
        {"enemy_damage", "Txt_Effect_EnemyDamage"},
        {"stat_silver", "Txt_Stats_Name_Silver"},
        {"wood_to_gold", "Txt_Effect_WoodToGold"},
        {"add_wood", "Txt_Effect_AddWood"},
        {"add_wave_gold", "Txt_Effect_AddWaveGold"}
    };
    return table;
}

std::string GameText::EffectNameKey(std::string_view key) {
    // The map is keyed by std::string, so the view is copied for the search. Because an unlisted
    // key comes back unchanged, callers cannot tell from the result that it was missing.
    const auto& table = LocalizationEffectName();
    auto it = table.find(std::string(key));
    return it != table.end() ? it->second : std::string(key);
}

std::string GameText::IntToStringLevelText(int level) {
    static constexpr std::array<const char*, 5> ROMAN = {"Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ", "Ⅵ"};
    // These levels are expected to have no numeral, so they return before the warning.
    if (level >= -1 && level <= 1) return {};
    // The table starts at level 2, hence the shift: level 2 reads index 0 and level 6 reads index
    // 4. Each numeral is a single character but takes several bytes in UTF-8.
    if (level >= 2 && level <= 6) return ROMAN[static_cast<size_t>(level - 2)];
    platform::Log::WarningF("GameText: no level text for level {}", level);
    return {};
}

std::string GameText::LevelColorText(int level) {
    // Level 0 warns here, although IntToStringLevelText accepts it silently.
    if (level < 1 || level > static_cast<int>(LEVEL_COLORS.size())) {
        platform::Log::WarningF("GameText: no level colour for level {}", level);
        return {};
    }
    return LEVEL_COLORS[static_cast<size_t>(level - 1)];
}

// An unknown level still shows the text, just uncoloured, and the warning comes from
// LevelColorText. Level 2 with "Axe" gives "<color=#0080FF>Axe</color>", while level 5 gives
// "Axe".
std::string GameText::ColorByLevel(int level, std::string_view text) {
    std::string format = LevelColorText(level);
    return format.empty() ? std::string(text) : Wrap(format, text);
}

} // namespace bagfire

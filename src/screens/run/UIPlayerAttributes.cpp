/*
 * Fills a panel of player stats, finding each stat's label, value and icon among the view's
 * children by the stat's name. One table links the run's keys to stat types, texts and caps, while
 * the found parts sit in arrays indexed by the type's number. Bind looks the parts up once, and
 * the methods that write to them call it first. Showing the page refreshes all the values;
 * AttributesChange can also update a single stat.
 */
#include "screens/run/UIPlayerAttributes.h"

#include <cctype>

#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "run/RunData.h"

namespace bagfire {

namespace ui = platform::ui;
using platform::Color;

const std::array<UIPlayerAttributes::StatRow, UIPlayerAttributes::STAT_COUNT>& UIPlayerAttributes::StatsDic() {
    using T = PlayerPropertyType;
    // Row order is free, since rows are matched by type. The bracketed number is an index into
    // IconSprites, and the last column is the run's key for the stat's cap, empty when it has
    // none.
    static const std::array<StatRow, STAT_COUNT> rows = {{
        {"stat_max_hp", T::MaxHealth, "[9]   {0}", "Txt_Stats_Name_MaxHP", "hp_cap"},
        {"stat_armor", T::Armor, "[0]   {0}", "Txt_Stats_Name_Armor", ""},
        {"stat_crit_chance", T::Crit, "[3]   {0}", "Txt_Stats_Name_CritChance", ""},
        {"stat_luck", T::Lucky, "[10]   {0}", "Txt_Stats_Name_Luck", ""},
        {"stat_attack_speed", T::AttackSpeed, "[1]   {0}", "Txt_Stats_Name_AttackSpeed", ""},
        {"stat_elemental_damage", T::PropertyDamage, "[6]   {0}", "Txt_Stats_Name_ElementalDamage", ""},
        {"stat_hp_regeneration", T::LifeRegeneration, "[14]   {0}", "Txt_Stats_Name_HPRegeneration", ""},
        {"stat_lifesteal", T::LifeSteal, "[2]   {0}", "Txt_Stats_Name_LifeSteal", ""},
        {"stat_melee_damage", T::MeleeDamage, "[11]   {0}", "Txt_Stats_Name_MeleeDamage", ""},
        {"stat_percent_damage", T::Damage, "[4]   {0}", "Txt_Stats_Name_Damage", ""},
        {"stat_dodge", T::Dodge, "[5]   {0}", "Txt_Stats_Name_Dodge", "dodge_cap"},
        {"stat_engineering", T::EngineeringScience, "[7]   {0}", "Txt_Stats_Name_Engineering", ""},
        {"stat_range", T::Range, "[12]   {0}", "Txt_Stats_Name_Range", ""},
        {"stat_ranged_damage", T::RangedDamage, "[13]   {0}", "Txt_Stats_Name_RangedDamage", ""},
        {"stat_speed", T::Speed, "[15]   {0}", "Txt_Stats_Name_Speed", ""},
        {"stat_harvesting", T::Harvest, "[8]   {0}", "Txt_Stats_Name_Harvesting", ""},
    }};
    return rows;
}

std::string_view UIPlayerAttributes::TypeName(PlayerPropertyType type) {
    // The type's number is the index here, so this order must follow the enum; a misplaced name
    // would bind another stat's child.
    static constexpr std::array<std::string_view, STAT_COUNT> names = {
        "MaxHealth", "LifeRegeneration", "LifeSteal", "Damage",      "MeleeDamage", "RangedDamage",
        "PropertyDamage", "AttackSpeed", "Crit",    "EngineeringScience", "Range", "Armor",
        "Dodge",     "Speed",            "Lucky",   "Harvest"};
    const auto i = static_cast<size_t>(type);
    return i < names.size() ? names[i] : std::string_view{};
}

namespace {
/// The icon number of a label format ("[9]   {0}" gives 9, and the rest after the blanks).
int IconNumber(std::string_view format, std::string_view& rest) {
    // Set first so that a failed parse, which returns -1, hands back the whole format.
    rest = format;
    if (format.size() < 3 || format[0] != '[') return -1;
    const size_t close = format.find(']');
    if (close == std::string_view::npos) return -1;
    int n = 0;
    for (size_t i = 1; i < close; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(format[i]))) return -1;
        // For "[10]   {0}" n goes from 0 to 1 and then to 10.
        n = n * 10 + (format[i] - '0');
    }
    rest = format.substr(close + 1);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    return n;
}

/// A stat name: a name whose translation still asks for a value ("{0} Max HP") reads without it.
std::string StatName(std::string_view key) {
    // The empty argument turns "{0} Max HP" into " Max HP", and the loop below strips the leading
    // blank.
    std::string name = ExtensionsStatic::GetTranslation(key, std::vector<std::string>{""});
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    return name;
}

Color ValueColor(int value) {
    if (value > 0) return {0, 1, 0, 1};
    if (value < 0) return {1, 0, 0, 1};
    return {1, 1, 1, 1};
}
} // namespace

void UIPlayerAttributes::Bind() {
    if (m_bound) return;
    // Set before the search, so a child missing now is not looked for again later.
    m_bound = true;
    m_group = GetComponent<ui::CanvasGroup>();
    // Added when the view has none, which lets ShowPage use the group without a null check.
    if (!m_group) m_group = gameObject()->AddComponent<ui::CanvasGroup>();
    for (const StatRow& row : StatsDic()) {
        const auto i = static_cast<size_t>(row.type);
        platform::Transform* t = ui::FindUIChild(this, TypeName(row.type));
        // The stat's entries stay null, and later writes skip it.
        if (!t) continue;
        m_labels[i] = t->GetComponent<ui::Text>();
        // The value is the second text of the label's hierarchy, the label being the first.
        const auto texts = t->gameObject()->GetComponentsInChildren<ui::Text>(true);
        m_values[i] = texts.size() > 1 ? texts[1] : nullptr;
        if (!m_values[i]) platform::Log::WarningF("UIPlayerAttributes: the stat {} has no value text", TypeName(row.type));
        if (platform::Transform* icon = ui::FindUIChild(t, "Icon", false))
            m_icons[i] = icon->GetComponent<ui::Image>();
    }
}

void UIPlayerAttributes::Awake() {
    Bind();
    for (ui::Text* value : m_values)
        if (value) value->SetText("0");
    ShowPage(false);
}

void UIPlayerAttributes::Start() { InitLanguage(); }

void UIPlayerAttributes::InitLanguage() {
    Bind();
    for (const StatRow& row : StatsDic()) {
        const auto i = static_cast<size_t>(row.type);
        if (!m_labels[i]) continue;
        std::string_view rest;
        const int icon = IconNumber(row.format, rest);
        const std::string name = StatName(row.nameKey);
        // With an icon image, "[9]   {0}" sets sprite 9 and only "{0}" is filled with the name.
        // Without one the full format is used and the number stays in the text. An index beyond
        // IconSprites leaves the sprite as it was.
        if (m_icons[i] && icon >= 0) {
            if (static_cast<size_t>(icon) < IconSprites.size()) m_icons[i]->sprite = IconSprites[static_cast<size_t>(icon)];
            m_labels[i]->SetText(ExtensionsStatic::GetTranslation(rest, std::vector<std::string>{name}));
        } else {
            m_labels[i]->SetText(ExtensionsStatic::GetTranslation(row.format, std::vector<std::string>{name}));
        }
    }
}

bool UIPlayerAttributes::Shown() const { return m_group && m_group->alpha > 0; }

void UIPlayerAttributes::ShowPage(bool show) {
    Bind();
    m_group->alpha = show ? 1.0f : 0.0f;
    // Alpha alone would leave an invisible page still catching clicks.
    m_group->blocksRaycasts = show;
    m_group->interactable = show;
    if (show) UpdateStats();
}

void UIPlayerAttributes::UpdateStats() {
    // Without a run the values keep their last text.
    if (const RunData* run = RunData::ins()) UpdateStats(*run);
}

void UIPlayerAttributes::UpdateStats(const RunData& run) {
    // Lends the given run to AttributesChange, so caps come from the same run as the values even
    // when it is not the current one. It is cleared afterwards so that no later call follows a
    // pointer to a run that may be gone.
    m_capRun = &run;
    for (const StatRow& row : StatsDic()) AttributesChange(row.type, static_cast<int>(run.GetAllStat(row.key)));
    m_capRun = nullptr;
}

const RunData* UIPlayerAttributes::CapRun() const { return m_capRun ? m_capRun : RunData::ins(); }

void UIPlayerAttributes::AttributesChange(PlayerPropertyType type, int value) {
    Bind();
    const auto i = static_cast<size_t>(type);
    // Drops a type outside the array, and a stat whose value text was not found.
    if (i >= m_values.size() || !m_values[i]) return;
    std::string text = std::to_string(value);
    std::string_view capKey;
    for (const StatRow& row : StatsDic())
        if (row.type == type) capKey = row.capKey;
    if (!capKey.empty())
        if (const RunData* run = CapRun()) {
            const int cap = run->GetInt(capKey);
            // The value is shown uncut with its cap beside it: at a cap of 60, 75 reads "75|60"
            // and 60 reads "60".
            if (value > cap) text += "|" + std::to_string(cap);
        }
    m_values[i]->SetText(text);
    // The colour follows the sign of the uncapped value, and label and value share it.
    const Color c = ValueColor(value);
    m_values[i]->color = c;
    if (m_labels[i]) m_labels[i]->color = c;
}

} // namespace bagfire

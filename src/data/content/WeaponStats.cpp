/*
 * Builds the weapon tooltip by comparing this working copy with a base S and adding the increments
 * of a previewed upgrade in brackets. GetText first stores the upgrade in m_upgrade, and the line
 * methods read it from there, so a line method called alone uses whatever the last GetText left.
 * The base class gives empty text for damage, cooldown, bounces and piercing; the melee and ranged
 * classes fill in those that apply to them through shared helpers. Hooks supply attack durations
 * and scaling icons, with simple fallbacks when not installed.
 */
#include "data/content/WeaponStats.h"

#include <cmath>

#include <fmt/format.h>

#include "data/content/ContentServices.h"
#include "data/content/GameData.h"
#include "platform/core/Random.h"

namespace bagfire {

namespace {

/// Replaces "{0}", "{1}", ... by the arguments.
std::string Format(const std::string& pattern, std::initializer_list<std::string> args) {
    // Arguments are put in one after another over the whole text, so an earlier argument must not
    // contain a later token: "{1}" inside argument 0 would be replaced too. Tokens without an
    // argument stay as they are.
    std::string out = pattern;
    int index = 0;
    for (const std::string& arg : args) {
        const std::string token = "{" + std::to_string(index++) + "}";
        size_t pos = 0;
        while ((pos = out.find(token, pos)) != std::string::npos) {
            out.replace(pos, token.size(), arg);
            // Searching resumes after the inserted text, so an argument that contains its own
            // token cannot loop forever.
            pos += arg.size();
        }
    }
    return out;
}

std::string Num(int v) { return std::to_string(v); }
std::string Num(float v) { return fmt::format("{}", v); }

// Works in double to keep the scaling exact enough, then rounds halves to even under the default
// rounding mode. For example, 50 / 60 at 2 decimals gives 0.83.
float RoundTo(float value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * scale) / scale);
}

/// Colour of a value where smaller is better (cooldowns, damage reductions).
const char* SmallerIsBetter(float value, float baseValue) {
    // The mirror of GetColor: 0.8 against a base of 1.0 is an improvement and gets col_pos.
    if (value < baseValue) return WeaponStats::col_pos;
    if (value != baseValue) return WeaponStats::col_neg;
    return WeaponStats::col_neutral;
}

// Drops everything from '<' to the next '>', so "<color=red>A</color>" becomes "A". A '<' that is
// never closed is kept with the rest of the text.
std::string StripTags(const std::string& text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close == std::string::npos) {
                out += text.substr(i);
                break;
            }
            i = close + 1;
            continue;
        }
        out += text[i++];
    }
    return out;
}

// Halves go to the even number: 0.125 becomes 12.5 and prints as "12%".
std::string WholePercent(float fraction) { return Num(static_cast<int>(std::nearbyint(fraction * 100.0f))) + "%"; }

} // namespace

// One set shared by all weapons, returned by reference so that hooks can be installed by assigning
// to its members.
WeaponStatsHooks& WeaponStats::Hooks() {
    static WeaponStatsHooks hooks;
    return hooks;
}

const char* WeaponStats::GetColor(float value, float baseValue) {
    if (value > baseValue) return col_pos;
    if (value != baseValue) return col_neg;
    return col_neutral;
}

// Levels count from 1 and UpgradeDatas from 0, so level 3 reads entry 2. Only that one entry is
// returned: for a weapon at level 2, asking for level 5 gives entry 4 without adding up the levels
// between. The equip id is not used.
std::shared_ptr<WeaponUpgradeData> WeaponStats::GetUpgradeData(int weaponCardNumber, int upgradeLevel, int) {
    if (weaponCardNumber < 0 || upgradeLevel < 0) return nullptr;
    auto game = GameData::Instance();
    if (!game) return nullptr;
    auto weapon = game->GetWeaponCard(weaponCardNumber);
    if (!weapon || weapon->UpgradeDatas.empty() || weapon->LevelUp() >= upgradeLevel) return nullptr;
    if (upgradeLevel < 1 || upgradeLevel > static_cast<int>(weapon->UpgradeDatas.size())) return nullptr;
    // Gives null when the entry is some other kind of UpgradeData, so callers need only the one
    // null check.
    return std::dynamic_pointer_cast<WeaponUpgradeData>(weapon->UpgradeDatas[upgradeLevel - 1]);
}

// Without the hook, the translated stat names are joined with no separator.
std::string WeaponStats::ScalingIcons(const std::vector<ScalingStat>& list) const {
    if (Hooks().ScalingStatsIcons) return Hooks().ScalingStatsIcons(list);
    std::string text;
    for (const ScalingStat& s : list) text += TranslateText(s.StatName);
    return text;
}

std::string WeaponStats::GetText(RunData* run, const WeaponStats& S, int weaponCardNumber, int upgradeLevel, int equipId) {
    // Must come before any line is built, because the line methods read m_upgrade. A null result
    // also clears the record of an earlier preview.
    m_upgrade = GetUpgradeData(weaponCardNumber, upgradeLevel, equipId);
    std::string text;
    text += Format(col, {TranslateText("Txt_GameUI_Damage")}) + " : " + GetDamageText(S) + "\r\n";
    text += Format(col, {TranslateText("Txt_GameUI_Critical")}) + " : " + GetCritDamageText(S) + GetCritChanceText(S) + "\r\n";
    text += Format(col, {TranslateText("Txt_GameUI_Cooldown")}) + " : " + GetCooldwonText(run, S, 1);
    // CoolDown counts sixtieths of a second, so an increment of -6 shows as -0.1s. No plus sign is
    // added, unlike the other increments.
    if (m_upgrade && m_upgrade->CoolDown != 0)
        text += std::string(before) + Num(RoundTo(static_cast<float>(m_upgrade->CoolDown) / 60.0f, 3)) + "s" + after;
    text += "\r\n";
    // From here on each method brings its own line end, so one that returns empty text leaves no
    // blank line.
    text += GetKnockbackText(S);
    text += GetRangeText(S);
    text += GetBouncingText(S);
    text += GetPiercingText(S);
    text += GetLifestealText(S);
    text += GetAdditionalCooldwonText(run, S);
    return text;
}

// The count multiplies the damage and its increment together, and is left out at 0 or 1. With
// damage 12 against 10 and 3 projectiles the text reads "12X3| 10X3" before the scaling icons;
// both sides use the same count.
std::string WeaponStats::DamageText(const WeaponStats& S, int projectiles, int) {
    std::string t = Format(GetColor(static_cast<float>(damage), static_cast<float>(S.damage)), {Num(damage)});
    if (m_upgrade && m_upgrade->Damage != 0) t += std::string(before) + "+" + Num(m_upgrade->Damage) + after;
    if (projectiles > 1) t = Format("{0}X{1}", {t, Num(projectiles)});
    if (damage != S.damage) {
        const std::string b = projectiles > 1 ? Format("{0}X{1}", {Num(S.damage), Num(projectiles)}) : Num(S.damage);
        t = Format("{0}| {1}", {t, Format(init, {b})});
    }
    if (m_upgrade && !m_upgrade->ScalingStats.empty()) {
        // The tags are stripped so that the added icons take the colour of the surrounding
        // bracket.
        const std::string extra = std::string(before) + "+" + StripTags(ScalingIcons(m_upgrade->ScalingStats)) + after;
        return Format("{0} ({1}{2})", {t, ScalingIcons(ScalingStats), extra});
    }
    return Format("{0} ({1})", {t, ScalingIcons(ScalingStats)});
}

std::string WeaponStats::GetDamageText(const WeaponStats&) { return ""; }

std::string WeaponStats::GetCritDamageText(const WeaponStats& S) {
    const std::string t = Format(GetColor(critDamage, S.critDamage), {Num(critDamage)});
    if (m_upgrade && m_upgrade->CritDamage != 0)
        return Format("X{0}{1}", {t, std::string(before) + "+" + Num(m_upgrade->CritDamage) + after});
    return Format("X{0}", {t});
}

std::string WeaponStats::GetCritChanceText(const WeaponStats& S) {
    // The number is a whole percent but the colour compares the raw fractions, so 0.031 against
    // 0.03 shows 3 in col_pos.
    const int chance = static_cast<int>(std::nearbyint(critChance * 100.0f));
    const std::string t = Format(GetColor(critChance, S.critChance), {Num(chance)});
    if (!m_upgrade || m_upgrade->CritChance == 0) return Format(" ({0}%) ", {t});
    return Format(" ({0}%{1}) ", {t, std::string(before) + "+" + Num(m_upgrade->CritChance * 100.0f) + "%" + after});
}

// A full cycle is the attack duration plus the cooldown in seconds: 0.25 s and a coolDown of 30
// make 0.75 s at multiplier 1. Without the hook only the cooldown counts. The colour is chosen
// before rounding, so tiny differences still show.
std::string WeaponStats::CooldownText(RunData* run, const WeaponStats& S, float multiplier) {
    auto duration = [&](const WeaponStats& stats) {
        return Hooks().AttackDuration ? Hooks().AttackDuration(run, stats) : 0.0f;
    };
    const float mine = (duration(*this) + static_cast<float>(coolDown) / 60.0f) * multiplier;
    const float theirs = (duration(S) + static_cast<float>(S.coolDown) / 60.0f) * multiplier;
    return Format(SmallerIsBetter(mine, theirs), {Num(RoundTo(mine, 2))}) + "s";
}

std::string WeaponStats::GetCooldwonText(RunData*, const WeaponStats&, float) { return ""; }

std::string WeaponStats::GetAdditionalCooldwonText(RunData* run, const WeaponStats& S) {
    // -1 means the weapon has no extra cooldown. When it is set, AdditionalCooldownMultiplier must
    // be set too, since its default of -1 would make the time negative.
    if (AdditionalCooldownEveryXShots == -1) return "";
    return Format(TranslateText("Txt_Effect_AdditionalCooldwonText"),
                  {GetCooldwonText(run, S, AdditionalCooldownMultiplier), Num(AdditionalCooldownEveryXShots)}) +
           "\r\n";
}

std::string WeaponStats::GetKnockbackText(const WeaponStats& S) {
    if (knockback <= 0) return "";
    return Format(col, {TranslateText("Txt_Stats_Name_Knockback")}) + " : " +
           Format(GetColor(static_cast<float>(knockback), static_cast<float>(S.knockback)), {Num(knockback)}) + "\r\n";
}

// The range line appears even at 0, with the base value added in grey only when it differs.
std::string WeaponStats::GetRangeText(const WeaponStats& S) {
    std::string t = Format(GetColor(static_cast<float>(maxRange), static_cast<float>(S.maxRange)), {Num(maxRange)});
    if (m_upgrade && m_upgrade->MaxRange != 0) t += std::string(before) + "+" + Num(m_upgrade->MaxRange) + after;
    if (maxRange != S.maxRange) t += " | " + Format(init, {Num(S.maxRange)});
    return Format(col, {TranslateText("Txt_Stats_Name_Range")}) + " : " + t + "\r\n";
}

std::string WeaponStats::GetBouncingText(const WeaponStats&) { return ""; }
std::string WeaponStats::GetPiercingText(const WeaponStats&) { return ""; }

std::string WeaponStats::GetLifestealText(const WeaponStats& S) {
    // An upgrade that would add life steal brings the line up even at 0, so the preview can show
    // "0%" followed by "+5%".
    const bool upgradeAdds = m_upgrade && m_upgrade->LifeSteal != 0;
    if (lifeSteal <= 0 && !upgradeAdds) return "";
    std::string t = Format(GetColor(lifeSteal, S.lifeSteal), {WholePercent(lifeSteal)});
    if (upgradeAdds) t += std::string(before) + "+" + WholePercent(m_upgrade->LifeSteal) + after;
    return Format(col, {TranslateText("Txt_GameUI_LifeSteal")}) + " : " + t + "\r\n";
}

std::shared_ptr<void> WeaponStats::CustomOnCooldownSprite() {
    if (!m_cooldownSpriteLoaded) {
        // Marks the attempt, not the success, so a missing sprite is asked for once. Clone copies
        // the flag and the pointer, so copies made after loading share the sprite.
        m_cooldownSpriteLoaded = true;
        if (!CustomOnCooldownSpritePath.empty())
            m_cooldownSprite = Services().LoadAsset(CustomOnCooldownSpritePath, CustomOnCooldownSpritePath);
    }
    return m_cooldownSprite;
}

std::string WeaponStats::GetRandomShootAudioClip() const {
    if (ShootingSoundPaths.empty()) return "";
    return ShootingSoundPaths[platform::Random::Range(0, static_cast<int>(ShootingSoundPaths.size()))] + ".wav";
}

// A count of 0 keeps the "X" multiplier out of melee damage.
std::string MeleeWeaponStats::GetDamageText(const WeaponStats& S) { return DamageText(S, 0, 0); }

std::string MeleeWeaponStats::GetCooldwonText(RunData* run, const WeaponStats& S, float multiplier) {
    return CooldownText(run, S, multiplier);
}

std::string RangedWeaponStats::GetDamageText(const WeaponStats& S) { return DamageText(S, NbProjectiles, 0); }

// The same call as for melee; the styles differ only in the duration the AttackDuration hook
// returns for each stat object.
std::string RangedWeaponStats::GetCooldwonText(RunData* run, const WeaponStats& S, float multiplier) {
    return CooldownText(run, S, multiplier);
}

namespace {
// More hits are better but a larger damage loss is worse, so the two numbers use opposite colour
// rules. Going from 1 to 2 hits with the loss falling from 0.5 to 0.305 shows 2 and 30.5, both in
// col_pos.
std::string ChainText(const std::string& labelKey, int count, int baseCount, float reduction, float baseReduction) {
    if (count < 1) return "";
    const std::string a = Format(WeaponStats::GetColor(static_cast<float>(count), static_cast<float>(baseCount)), {Num(count)});
    const std::string r = Format(SmallerIsBetter(reduction, baseReduction), {Num(RoundTo(reduction * 100.0f, 2))});
    return Format(WeaponStats::col, {TranslateText(labelKey)}) + " : " +
           Format("{0} (-{1}{2})", {a, r, TranslateText("Txt_Stats_Name_Damage")}) + "\r\n";
}
} // namespace

std::string RangedWeaponStats::GetBouncingText(const WeaponStats& S) {
    // The pointer form of the cast gives null instead of throwing when S is not ranged. The weapon
    // is then compared with itself, and both numbers come out neutral.
    const auto* base = dynamic_cast<const RangedWeaponStats*>(&S);
    return ChainText("Txt_Stats_Name_Bounces", Bounce, base ? base->Bounce : Bounce, BounceDmgReduction,
                     base ? base->BounceDmgReduction : BounceDmgReduction);
}

std::string RangedWeaponStats::GetPiercingText(const WeaponStats& S) {
    const auto* base = dynamic_cast<const RangedWeaponStats*>(&S);
    return ChainText("Txt_Stats_Name_Piercing", Piercing, base ? base->Piercing : Piercing, PiercingDmgReduction,
                     base ? base->PiercingDmgReduction : PiercingDmgReduction);
}

std::shared_ptr<void> RangedWeaponStats::ProjectileScene() {
    if (!m_projectileLoaded) {
        // A later change of ProjectileTemplatePath has no effect once this is set, even if the
        // first load gave null.
        m_projectileLoaded = true;
        if (!ProjectileTemplatePath.empty())
            m_projectile = Services().LoadAsset(ProjectileTemplatePath, ProjectileTemplatePath);
    }
    return m_projectile;
}

} // namespace bagfire

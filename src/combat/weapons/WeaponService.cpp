// Stat preparation: a weapon stat asset turned into a run's working copy, the burn
// rule of a run, the scaling stats and their rich-text forms.
#include "combat/weapons/WeaponService.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "combat/weapons/WeaponBase.h"
#include "data/content/GameData.h"
#include "data/content/WeaponCard.h"
#include "data/content/WeaponStats.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Log.h"
#include "run/RunData.h"
#include "run/effects/LevelUpEffect.h"
#include "run/effects/NullEffect.h"
#include "run/effects/OtherEffects.h"

namespace bagfire {

namespace {

using Kind = WeaponStatField::Kind;

// The numeric stats a class bonus or a stacking effect may name, by their names in
// the content. FinalProjectileSpeed exists on ranged stats only.
constexpr std::array<WeaponStatField, 13> STAT_FIELDS{{
    {"CoolDown", Kind::Int},
    {"Damage", Kind::Int},
    {"Accuracy", Kind::Float},
    {"CritChance", Kind::Float},
    {"CritDamage", Kind::Float},
    {"MinRange", Kind::Int},
    {"MaxRange", Kind::Int},
    {"Knockback", Kind::Int},
    {"EffectScale", Kind::Float},
    {"LifeSteal", Kind::LifeSteal},
    {"DamageStack", Kind::Int},
    {"AttackSpeedMod", Kind::Float},
    {"FinalProjectileSpeed", Kind::Int},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, WeaponService::STAT_ICON_COUNT> SCALING_ICONS{{
    {"stat_armor", "[0]"},
    {"stat_attack_speed", "[1]"},
    {"stat_lifesteal", "[2]"},
    {"stat_crit_chance", "[3]"},
    {"stat_percent_damage", "[4]"},
    {"stat_dodge", "[5]"},
    {"stat_elemental_damage", "[6]"},
    {"stat_engineering", "[7]"},
    {"stat_harvesting", "[8]"},
    {"stat_max_hp", "[9]"},
    {"stat_luck", "[10]"},
    {"stat_melee_damage", "[11]"},
    {"stat_range", "[12]"},
    {"stat_ranged_damage", "[13]"},
    {"stat_hp_regeneration", "[14]"},
    {"stat_speed", "[15]"},
}};

constexpr std::array<std::pair<std::string_view, int>, 4> WEAPON_PARTICLES{{
    {"Txt_Weapon_Name_Torch", 1},
    {"Txt_Weapon_Name_FlamingBrassKnuckles", 1},
    {"Txt_Weapon_Name_Wand", 1},
    {"Txt_Weapon_Name_GhostScepter", 0},
}};

// Cuts toward zero, so 2.7 becomes 2 and -2.7 becomes -2.
int Trunc(float v) { return static_cast<int>(std::trunc(v)); }

/// Two decimals, ties to even, worked out in double precision.
float RoundTwoDecimals(float v) { return static_cast<float>(std::nearbyint(static_cast<double>(v) * 100.0) / 100.0); }

// The pointer leads into x itself and is null for a name that is no whole-number stat.
// AddToNamedStat dereferences it unchecked, so each Int entry of STAT_FIELDS needs a branch here.
int* IntField(WeaponStats& x, std::string_view name) {
    if (name == "CoolDown") return &x.coolDown;
    if (name == "Damage") return &x.damage;
    if (name == "MinRange") return &x.minRange;
    if (name == "MaxRange") return &x.maxRange;
    if (name == "Knockback") return &x.knockback;
    if (name == "DamageStack") return &x.DamageStack;
    // This name reaches a field of ranged stats, so the cast decides: other stats fall through to
    // null.
    if (name == "FinalProjectileSpeed")
        if (auto* r = dynamic_cast<RangedWeaponStats*>(&x)) return &r->ProjectileSpeed;
    return nullptr;
}

// The counterpart for fractional stats, bound to the Float entries of STAT_FIELDS in the same way.
float* FloatField(WeaponStats& x, std::string_view name) {
    if (name == "Accuracy") return &x.accuracy;
    if (name == "CritChance") return &x.critChance;
    if (name == "CritDamage") return &x.critDamage;
    if (name == "EffectScale") return &x.effectScale;
    if (name == "LifeSteal") return &x.lifeSteal;
    if (name == "AttackSpeedMod") return &x.AttackSpeedMod;
    return nullptr;
}

/// The level-up stat of the weapon's piece, 0 without a weapon.
int LU(const WeaponBase* b, std::string_view key) { return b ? b->GetLevelUpEffectStat(key) : 0; }

/// The steps of InitBaseStats on a copy already made (`hasAsset` false: default stats).
/// `rangeBefore` (when given) receives the maximum range before the run's range stat.
void PrepareBase(WeaponStats& X, RunData& R, bool hasAsset, int W, const WeaponService::ClassList* C,
                 const EffectList* E, bool S, const WeaponBase* B, int* rangeBefore = nullptr) {
    // Upgrades go in first, so that the bonuses and percentages below build on the upgraded
    // values. They apply to the local run's stats made from an asset; a negative W skips them.
    if (hasAsset && &R == RunData::ins() && W >= 0) WeaponService::SetWeaponUpgradeData(X, W);

    if (C) {
        if (EffectList* bonuses = R.GetEffects().GetList("weapon_class_bonus"))
            for (const EffectPtr& e : *bonuses) {
                auto* bonus = dynamic_cast<const ClassBonusEffect*>(e.get());
                // A bonus counts when its card type is among the weapon's classes; several
                // matching bonuses add up.
                if (!bonus || std::find(C->begin(), C->end(), bonus->CardType) == C->end()) continue;
                WeaponService::AddToNamedStat(X, bonus->StatName, static_cast<float>(bonus->value), "class bonus");
            }
    }

    bool exploding = false;
    if (E)
        for (const EffectPtr& e : *E) {
            if (auto* burning = dynamic_cast<const BurningEffect*>(e.get())) {
                // The rule is copied, and a later burning effect in the list replaces an earlier
                // one. InitBurningData takes the result as its base further down.
                X.BurningData = std::make_shared<BurningData>(burning->BurningData);
            } else if (auto* stack = dynamic_cast<const WeaponStackEffect*>(e.get())) {
                // Copies are counted by item name, and one of them is the weapon itself. Three
                // owned with a value of 5 add 10, while one or none adds nothing.
                int n = 0;
                for (const auto& owned : R.Weapons)
                    if (owned && owned->ItemName == stack->WeaponStackedID) ++n;
                WeaponService::AddToNamedStat(X, stack->StatName,
                                              static_cast<float>(stack->value * std::max(n - 1, 0)), "weapon stack");
            } else if (dynamic_cast<const ExplodingEffect*>(e.get())) {
                exploding = true;
            }
        }

    // The attack speed of this weapon alone, in percent: its piece's level-ups plus its temporary
    // effects.
    const float w = B ? static_cast<float>(LU(B, "stat_attack_speed")) +
                            B->tempEffectData.GetEffectValue("stat_attack_speed")
                      : 0.0f;
    // The percentages are summed before the division, so 20 + 10 + 10 gives 0.4. In structure mode
    // attack speed has no effect.
    const float g = S ? 0.0f : (w + (R.GetAllStat("stat_attack_speed") + X.AttackSpeedMod)) * 0.01f;

    // The result is a new object, so the rule that X held is not altered. From here on X has a
    // burn rule even when the weapon brought none.
    X.BurningData = std::make_shared<BurningData>(WeaponService::InitBurningData(R, X.BurningData.get(), false, S));

    if (R.GetInt("no_min_range") >= 1) X.minRange = 0;

    // With a cooldown of 60, g 0.5 gives 60 / 1.5 = 40 ticks and g -0.5 gives 60 x 1.5 = 90. A g
    // of 0 takes the second branch with factor 1. Both branches keep at least 2 ticks.
    const float cd = static_cast<float>(X.coolDown);
    if (g > 0) {
        const float f = 1.0f + g;
        X.coolDown = Trunc(std::max(cd / f, 2.0f));
        X.Recoil = Trunc(static_cast<float>(X.Recoil) / f);
        X.RecoilDuration = X.RecoilDuration / f;
    } else {
        // A negative attack speed lengthens the cooldown and never shortens the recoil.
        X.coolDown = Trunc(std::max((std::fabs(g) + 1.0f) * cd, 2.0f));
    }

    // The scaling part is added before the multiplier below, so percent damage raises it too.
    X.damage += Trunc(WeaponService::GetScalingStatsValue(R, X.ScalingStats));
    float m = 1.0f + R.GetAllStat("stat_percent_damage") * 0.01f;
    if (B)
        m += static_cast<float>(R.GetWeaponLevelUpAndStarStat(B->WeaponStats.get(), "stat_percent_damage") +
                                LU(B, "stat_percent_damage")) *
             0.01f;
    // Structure mode leaves percent damage out, but the explosion bonus x still counts.
    const float o = S ? 1.0f : m;
    float x = 0;
    if (exploding) {
        x = R.GetAllStat("explosion_damage") * 0.01f;
        if (B) x += static_cast<float>(LU(B, "explosion_damage")) * 0.01f;
    }
    // The two bonuses add up instead of multiplying: damage 20 with o 1.5 and x 0.25 gives 20 x
    // 1.75 = 35. The floor of 1 keeps a heavy penalty from bringing damage to zero or below.
    X.damage = ExtensionsStatic::FloatToInt(std::max((o + x) * static_cast<float>(X.damage), 1.0f));

    if (!S) {
        X.critChance += R.GetAllStat("stat_crit_chance") * 0.01f;
        if (B) {
            X.critChance += static_cast<float>(LU(B, "stat_crit_chance")) * 0.01f;
            X.critDamage += static_cast<float>(LU(B, "giant_crit_damage")) * 0.01f;
            X.effectScale += static_cast<float>(LU(B, "projectile_size")) * 0.01f;
            if (auto* ranged = dynamic_cast<RangedWeaponStats*>(&X)) {
                // This stat counts the first projectile, so 3 adds two. The one after it counts
                // extra projectiles, so 2 adds two. Both set the spread to 0.3 and do not widen it
                // further when they meet.
                const int num = LU(B, "projectile_num");
                if (num >= 1) {
                    ranged->NbProjectiles += num - 1;
                    ranged->ProjectileSpread = 0.3f;
                }
                const int num1 = LU(B, "projectile_num1");
                if (num1 >= 1) {
                    ranged->NbProjectiles += num1;
                    ranged->ProjectileSpread = 0.3f;
                }
            }
            // This has to follow the damage step, since the burn scales with the finished damage.
            // With factor 0.5, damage 40, an own damage below 20 and a bonus of 20 percent, it
            // burns for 20 x 1.2 = 24.
            if (auto* burn = dynamic_cast<BurningLevelUpEffect*>(B->FindPieceLevelUpEffect("effect_burning"))) {
                auto rule = std::make_shared<BurningData>(burn->BurningData);
                rule->Damage = std::max(rule->Damage, rule->GetDamageFactor() * static_cast<float>(X.damage)) *
                               (1.0f + static_cast<float>(LU(B, "effect_burning_damage")) * 0.01f);
                // The piece's rule takes the place of the run's rule built above; the two are not
                // merged.
                X.BurningData = rule;
            }
        }
        // Rounding waits until the crit bonuses are in, so small parts are not lost one by one. A
        // tie goes to the even digit: 0.125 becomes 0.12.
        X.critChance = RoundTwoDecimals(X.critChance);
        X.lifeSteal = RoundTwoDecimals(X.lifeSteal + R.GetAllStat("stat_lifesteal") * 0.01f);
        // InitMeleeStats needs this value to tell whether the floor on the next step changed the
        // range. In structure mode it is not written and the caller's starting value stands.
        if (rangeBefore) *rangeBefore = X.maxRange;
        X.maxRange = Trunc(std::max(R.GetAllStat("stat_range") + static_cast<float>(X.maxRange),
                                    static_cast<float>(WeaponService::MIN_RANGE)));
        if (B) X.knockback += LU(B, "knockback");
    }
    // This stands outside the structure test, so the run's knockback counts in both modes. A
    // negative sum ends at 0.
    X.knockback = std::max(0, X.knockback + R.GetInt("knockback"));
}

} // namespace

// The result points into a constant table and stays valid. It is null for an unknown name, and for
// the projectile speed when the stats are not ranged.
const WeaponStatField* WeaponService::FindStatField(std::string_view name, bool ranged) {
    for (const WeaponStatField& f : STAT_FIELDS)
        if (f.name == name) return (f.name == "FinalProjectileSpeed" && !ranged) ? nullptr : &f;
    return nullptr;
}

// Content supplies the names, so an unknown one is logged with `why` as its source, X stays as it
// was and the result is false.
bool WeaponService::AddToNamedStat(WeaponStats& X, std::string_view name, float amount, std::string_view why) {
    const WeaponStatField* field = FindStatField(name, dynamic_cast<RangedWeaponStats*>(&X) != nullptr);
    if (!field) {
        platform::Log::WarningF("WeaponService: {} names no weapon stat \"{}\"; ignored", why, name);
        return false;
    }
    switch (field->kind) {
        // The amount loses its fraction before it is added, so 2.9 adds 2.
        case Kind::Int: *IntField(X, name) += static_cast<int>(amount); break;
        case Kind::Float: *FloatField(X, name) += amount; break;
        // Life steal is named in percent but stored as a fraction: an amount of 5 adds 0.05.
        case Kind::LifeSteal: X.lifeSteal += amount * 0.01f; break;
    }
    return true;
}

std::shared_ptr<WeaponStats> WeaponService::InitBaseStats(RunData& R, const WeaponStats* A, int W, int upgradeLevel,
                                                          int equipId, const ClassList* C, const EffectList* E,
                                                          bool structureMode, const WeaponBase* B) {
    (void)upgradeLevel;
    (void)equipId;
    // The work is done on a clone, so the asset keeps its values for the next rebuild. Without an
    // asset the default stats are used, and PrepareBase then skips the upgrades.
    std::shared_ptr<WeaponStats> X = A ? A->Clone() : std::make_shared<WeaponStats>();
    PrepareBase(*X, R, A != nullptr, W, C, E, structureMode, B);
    return X;
}

std::shared_ptr<MeleeWeaponStats> WeaponService::InitMeleeStats(RunData& R, const MeleeWeaponStats* A, int W,
                                                                int upgradeLevel, int equipId, const ClassList* C,
                                                                const EffectList* E, bool structureMode,
                                                                const WeaponBase* B) {
    (void)upgradeLevel;
    (void)equipId;
    // The static cast relies on Clone returning the same kind of stats as the asset it was called
    // on.
    auto X = A ? std::static_pointer_cast<MeleeWeaponStats>(A->Clone()) : std::make_shared<MeleeWeaponStats>();
    // The value before the call covers the case in which PrepareBase does not write it.
    int before = X->maxRange;
    PrepareBase(*X, R, A != nullptr, W, C, E, structureMode, B, &before);
    X->AlternateAttackType = A ? A->AlternateAttackType : false;
    // A melee weapon keeps half of the range stat. Where the least range held the
    // stat back, half of it is taken from the weapon's own range instead: taking half
    // of a large negative stat back off the least range would make it reach further.
    const float stat = R.GetAllStat("stat_range");
    // A range of 150 and a stat of 100 give 250 here and 200 below. If MIN_RANGE were 25, a range
    // of 100 and a stat of -90 would start from 10 and end at 10 + 45 = 55; starting from the held
    // 25 would give 70.
    const float from = !structureMode && stat + static_cast<float>(before) < static_cast<float>(MIN_RANGE)
                           ? static_cast<float>(before) + stat
                           : static_cast<float>(X->maxRange);
    X->maxRange = Trunc(std::max(from - 0.5f * stat, static_cast<float>(MIN_RANGE)));
    return X;
}

std::shared_ptr<RangedWeaponStats> WeaponService::InitRangedStats(RunData& R, const RangedWeaponStats* A, int W,
                                                                  int upgradeLevel, int equipId, const ClassList* C,
                                                                  const EffectList* E, bool structureMode,
                                                                  const WeaponBase* B) {
    (void)upgradeLevel;
    (void)equipId;
    // Gives the reads of asset values below something to refer to when A is null.
    static const RangedWeaponStats DEFAULTS;
    const RangedWeaponStats& asset = A ? *A : DEFAULTS;
    auto X = A ? std::static_pointer_cast<RangedWeaponStats>(A->Clone()) : std::make_shared<RangedWeaponStats>();
    PrepareBase(*X, R, A != nullptr, W, C, E, structureMode, B);

    X->Piercing += R.GetInt("piercing");
    // The reduction is worked out from the asset's value: 0.5 with a stat of 20 gives 0.3. The
    // clamp keeps it between no loss and a full loss, so a large stat cannot turn it into a gain.
    X->PiercingDmgReduction = std::clamp(asset.PiercingDmgReduction - R.GetStat("piercing_damage") * 0.01f, 0.0f, 1.0f);
    X->Bounce += R.GetInt("bounce");
    X->BounceDmgReduction = std::clamp(asset.BounceDmgReduction - R.GetStat("bounce_damage") * 0.01f, 0.0f, 1.0f);

    if (B) {
        // The piece's piercing entry replaces the values set from the run instead of adding to
        // them. Its second parameter is a negative percentage: -30 gives a reduction of 0.3.
        if (auto* pierce = dynamic_cast<TwoParamLevelUpEffect*>(B->GetLevelUpEffectMaxStat("piercing"))) {
            X->Piercing = pierce->value;
            X->PiercingDmgReduction = -static_cast<float>(pierce->TwoParams) * 0.01f;
        }
        // This comes after the replacement above, so the 99 is added to whichever piercing value
        // stands.
        if (B->FindPieceLevelUpEffect("projectile_disappear")) X->Piercing += 99;
        // The greatest entry serves as a test for presence; the amount itself is the level-up
        // stat.
        if (B->GetLevelUpEffectMaxStat("bounce")) X->Bounce += LU(B, "bounce");
    }

    // The speed starts from the asset. With range scaling, 1000 and a range stat of 100 give 1000
    // x 0.33 + 1000 = 1330. The limit of 6000 belongs to that branch, so an unscaled speed is not
    // capped.
    int s = asset.FinalProjectileSpeed();
    if (asset.InCreaseProjectileSpeedWithRange) {
        const float fs = static_cast<float>(s);
        s = Trunc(std::min(fs * 0.0033f * R.GetAllStat("stat_range") + fs, 6000.0f));
    }
    X->SetFinalProjectileSpeed(s);
    return X;
}

std::shared_ptr<WeaponStats> WeaponService::InitCardStats(RunData& R, const WeaponCard& card, int upgradeLevel,
                                                          int equipId, const WeaponBase* B) {
    // A card without stats yields null, which the caller has to expect.
    if (!card.Stats) return nullptr;
    const ClassList* classes = &card.CardTypes;
    const EffectList* effects = &card.Effects;
    // The actual type of the card's stats picks the preparation, and stats that are neither ranged
    // nor melee get the base steps. The card number is passed as W, through which
    // SetWeaponUpgradeData finds the card again.
    if (auto* ranged = dynamic_cast<const RangedWeaponStats*>(card.Stats.get()))
        return InitRangedStats(R, ranged, card.CardNumber, upgradeLevel, equipId, classes, effects, false, B);
    if (auto* melee = dynamic_cast<const MeleeWeaponStats*>(card.Stats.get()))
        return InitMeleeStats(R, melee, card.CardNumber, upgradeLevel, equipId, classes, effects, false, B);
    return InitBaseStats(R, card.Stats.get(), card.CardNumber, upgradeLevel, equipId, classes, effects, false, B);
}

// Changes X in place. The level and the upgrade entries come from the first content card with
// number W; without content or such a card X stays as it is.
void WeaponService::SetWeaponUpgradeData(WeaponStats& X, int W) {
    std::shared_ptr<GameData> content = GameData::Instance();
    if (!content) return;
    const WeaponCard* card = nullptr;
    for (const auto& c : content->AllWeapon)
        if (c && c->CardNumber == W) {
            card = c.get();
            break;
        }
    if (!card) return;
    const int levels = card->LevelUp();
    if (!card->UpgradeDatas.empty() && levels >= 1) {
        // Upgrades are cumulative: level 3 adds entries 1, 2 and 3. A level beyond the list stops
        // at its end, so level 7 with five entries adds five.
        const int n = std::min(levels, static_cast<int>(card->UpgradeDatas.size()));
        for (int i = 1; i <= n; ++i) {
            auto* u = dynamic_cast<const WeaponUpgradeData*>(card->UpgradeDatas[static_cast<size_t>(i - 1)].get());
            if (!u) continue;
            X.coolDown += u->CoolDown;
            X.damage += u->Damage;
            X.accuracy += u->Accuracy;
            X.critChance += u->CritChance;
            X.critDamage += u->CritDamage;
            X.minRange += u->MinRange;
            X.maxRange += u->MaxRange;
            X.knockback += u->Knockback;
            X.lifeSteal += u->LifeSteal;
            // An upgrade strengthens scalings that X already has, for example 0.5 + 0.25 = 0.75. A
            // stat that X does not scale with is not added.
            for (ScalingStat& mine : X.ScalingStats)
                for (const ScalingStat& theirs : u->ScalingStats)
                    if (theirs.StatName == mine.StatName) mine = ScalingStat(mine.StatName, theirs.StatScale + mine.StatScale);
        }
    }
    // This stands outside the upgrade entries, so a ranged weapon gets it even when its card has
    // none.
    if (dynamic_cast<RangedWeaponStats*>(&X)) X.damage += card->GetLevelUpProp();
}

// Works on a copy of `base`, or on a default rule when there is none. `plain` leaves out the run's
// burn chance effect; the spread is added either way.
BurningData WeaponService::InitBurningData(RunData& R, const BurningData* base, bool plain, bool structureMode) {
    BurningData Y = base ? base->Clone() : BurningData{};
    const float baseChance = base ? base->Chance : 0.0f;
    if (!plain)
        if (const BurningData* b = R.GetEffects().GetBurning("burn_chance")) {
            // A weapon that does not burn by itself takes over the run's chance, damage and
            // duration. One that does keeps its own chance and duration and gains the damage.
            if (baseChance == 0) {
                Y.Chance = b->Chance;
                Y.Damage = b->Damage;
                Y.Duration = b->Duration;
            } else if (baseChance > 0) {
                Y.Damage += b->Damage;
            }
        }
    Y.Spread += R.GetInt("burning_spread");
    // The test uses the chance the base came with, not one taken over from the run. A structure
    // with its own burn therefore stops here, while one that burns through the run still gets the
    // scaling below.
    if (baseChance != 0 && structureMode) return Y;
    Y.Damage += R.GetAllStat("stat_elemental_damage");
    // The elemental stat was added first, so the percentage raises it as well: (6 + 4) x 1.5 = 15.
    // The result is a whole number of at least 1.
    Y.Damage = static_cast<float>(
        std::max(1, ExtensionsStatic::FloatToInt(Y.Damage * (1.0f + R.GetAllStat("stat_percent_damage") * 0.01f))));
    return Y;
}

// Each stat is weighted by its scale: 10 x 0.5 + 4 x 1 = 9. An empty list gives 0.
float WeaponService::GetScalingStatsValue(const RunData& R, const std::vector<ScalingStat>& scaling) {
    float sum = 0;
    for (const ScalingStat& s : scaling) sum += R.GetAllStat(s.StatName) * s.StatScale;
    return sum;
}

// An unknown key is logged and returned as plain text, so the caller still has something to show.
std::string WeaponService::ScalingStatIcon(std::string_view statKey) {
    for (const auto& [key, tag] : SCALING_ICONS)
        if (key == statKey) return std::string(tag);
    platform::Log::WarningF("WeaponService: no scaling icon for \"{}\"", statKey);
    return std::string(statKey);
}

// The percentages and icons share one white colour span, such as 50%[11] for half of the melee
// damage stat. An empty list still yields the opening and closing tags.
std::string WeaponService::GetScalingStatsIcons(const std::vector<ScalingStat>& scaling) {
    std::string text = "<color=white>";
    for (const ScalingStat& s : scaling)
        text += std::to_string(ExtensionsStatic::FloatToInt(s.StatScale * 100.0f)) + "%" + ScalingStatIcon(s.StatName);
    return text + "</color>";
}

std::string WeaponService::GetScalingStatsText(std::string_view statKey, float scale) {
    // A scale of exactly 1 shows the icon alone. Otherwise the percentage is coloured and the icon
    // follows outside the colour span.
    if (scale == 1.0f) return ScalingStatIcon(statKey);
    return "<color=white>" + std::to_string(ExtensionsStatic::FloatToInt(scale * 100.0f)) + "%</color>" +
           ScalingStatIcon(statKey);
}

// Since 0 is a real index, a caller has to compare with -1 to learn that the weapon has no
// particles.
int WeaponService::WeaponParticleIndex(std::string_view itemName) {
    for (const auto& [name, index] : WEAPON_PARTICLES)
        if (name == itemName) return index;
    return -1;
}

} // namespace bagfire

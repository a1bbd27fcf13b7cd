#pragma once
// Weapon stat assets: the numbers of a weapon (or of an enemy or turret that
// shoots), the increments of one upgrade level, and the stat tooltip that
// compares a working copy with its authored base.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/content/CardBase.h"

namespace bagfire {

class RunData;
class WeaponCard;
struct BurningData;
class WeaponStats;

/// A run stat and the scale by which it adds to a weapon value.
struct ScalingStat {
    std::string StatName;
    float StatScale = 0;

    ScalingStat() = default;
    ScalingStat(std::string name, float scale) : StatName(std::move(name)), StatScale(scale) {}

    template <class V>
    void Fields(V& v) {
        v("StatName", StatName);
        v("StatScale", StatScale);
    }
};

/// The stat increments of one upgrade level of a weapon.
class WeaponUpgradeData : public UpgradeData {
public:
    int CoolDown = 0;
    int Damage = 0;
    float Accuracy = 0;
    float CritChance = 0;
    float CritDamage = 0;
    int MinRange = 0;
    int MaxRange = 0;
    int Knockback = 0;
    float LifeSteal = 0;
    std::vector<ScalingStat> ScalingStats;

    template <class V>
    void Fields(V& v) {
        UpgradeData::Fields(v);
        v("CoolDown", CoolDown);
        v("Damage", Damage);
        v("Accuracy", Accuracy);
        v("CritChance", CritChance);
        v("CritDamage", CritDamage);
        v("MinRange", MinRange);
        v("MaxRange", MaxRange);
        v("Knockback", Knockback);
        v("LifeSteal", LifeSteal);
        v("ScalingStats", ScalingStats);
    }
};

/// What the tooltip needs of the weapon code that comes later (shooting timings,
/// scaling icons). Installed by that code; the defaults give 0 and plain names.
struct WeaponStatsHooks {
    /// The attack duration in seconds of a stat object for a run (melee: the whole
    /// stroke; ranged: the attack), from its shooting data.
    std::function<float(RunData* run, const WeaponStats& stats)> AttackDuration;
    /// The weapon's run stats for a card at an upgrade level (the weapon stat
    /// service's InitMeleeStats / InitRangedStats); null falls back to a copy of the asset.
    std::function<std::shared_ptr<WeaponStats>(RunData* run, const WeaponCard& card, int upgradeLevel, int equipId)> PrepareForCard;
    /// The icons text of a scaling list.
    std::function<std::string(const std::vector<ScalingStat>& scaling)> ScalingStatsIcons;
};

class WeaponStats {
public:
    static constexpr const char* col = "<color=#FBB20A>{0}</color>";
    static constexpr const char* col_neutral = "<color=white>{0}</color>";
    static constexpr const char* col_pos = "<color=#00ff00>{0}</color>";
    static constexpr const char* col_neg = "<color=red>{0}</color>";
    static constexpr const char* init = "<color=#555555>{0}</color>";
    static constexpr const char* before = "<color=#FFB800>  (";
    static constexpr const char* after = ")  </color>";

    virtual ~WeaponStats() = default;

    int coolDown = 60;
    int damage = 1;
    float accuracy = 1;
    float critChance = 0.03f;
    float critDamage = 1.5f;
    int minRange = 0;
    int maxRange = 0;
    int knockback = 0;
    float effectScale = 0;
    float lifeSteal = 0;
    std::string Remarks;
    std::vector<ScalingStat> ScalingStats;
    std::vector<std::string> ShootingSoundPaths;
    bool IsHealing = false;
    std::string CustomOnCooldownSpritePath;
    int Recoil = 25;
    float RecoilDuration = 0.1f;
    int AdditionalCooldownEveryXShots = -1;
    float AdditionalCooldownMultiplier = -1;

    // Run-time state (not authored).
    /// The burn rule of this object; made by the weapon stat service.
    std::shared_ptr<bagfire::BurningData> BurningData;
    int DamageStack = 0;
    float AttackSpeedMod = 0;

    template <class V>
    void Fields(V& v) {
        v("coolDown", coolDown);
        v("damage", damage);
        v("accuracy", accuracy);
        v("critChance", critChance);
        v("critDamage", critDamage);
        v("minRange", minRange);
        v("maxRange", maxRange);
        v("knockback", knockback);
        v("effectScale", effectScale);
        v("lifeSteal", lifeSteal);
        v("Remarks", Remarks);
        v("ScalingStats", ScalingStats);
        v("ShootingSoundPaths", ShootingSoundPaths);
        v("IsHealing", IsHealing);
        v("CustomOnCooldownSpritePath", CustomOnCooldownSpritePath);
        v("Recoil", Recoil);
        v("RecoilDuration", RecoilDuration);
        v("AdditionalCooldownEveryXShots", AdditionalCooldownEveryXShots);
        v("AdditionalCooldownMultiplier", AdditionalCooldownMultiplier);
    }

    virtual const char* KindName() const { return "WeaponStats"; }
    /// A working copy with the same authored values.
    virtual std::shared_ptr<WeaponStats> Clone() const { return std::make_shared<WeaponStats>(*this); }

    int CoolDown() const { return coolDown; }
    void SetCoolDown(int v) { coolDown = v; }
    int Damage() const { return damage; }
    void SetDamage(int v) { damage = v; }
    float Accuracy() const { return accuracy; }
    void SetAccuracy(float v) { accuracy = v; }
    float CritChance() const { return critChance; }
    void SetCritChance(float v) { critChance = v; }
    float CritDamage() const { return critDamage; }
    void SetCritDamage(float v) { critDamage = v; }
    int MinRange() const { return minRange; }
    void SetMinRange(int v) { minRange = v; }
    int MaxRange() const { return maxRange; }
    void SetMaxRange(int v) { maxRange = v; }
    int Knockback() const { return knockback; }
    void SetKnockback(int v) { knockback = v; }
    float EffectScale() const { return effectScale; }
    void SetEffectScale(float v) { effectScale = v; }
    float LifeSteal() const { return lifeSteal; }
    void SetLifeSteal(float v) { lifeSteal = v; }

    // The tooltip, in slot order. S is the base this working copy is compared with.
    virtual std::string GetText(RunData* run, const WeaponStats& S, int weaponCardNumber, int upgradeLevel, int equipId);
    virtual std::string GetDamageText(const WeaponStats& S);
    virtual std::string GetCritDamageText(const WeaponStats& S);
    virtual std::string GetCritChanceText(const WeaponStats& S);
    virtual std::string GetCooldwonText(RunData* run, const WeaponStats& S, float multiplier);
    virtual std::string GetAdditionalCooldwonText(RunData* run, const WeaponStats& S);
    virtual std::string GetKnockbackText(const WeaponStats& S);
    virtual std::string GetRangeText(const WeaponStats& S);
    virtual std::string GetBouncingText(const WeaponStats& S);
    virtual std::string GetPiercingText(const WeaponStats& S);
    virtual std::string GetLifestealText(const WeaponStats& S);

    /// col_pos when larger, col_neg when otherwise different, col_neutral when equal.
    static const char* GetColor(float value, float baseValue);
    /// The upgrade record a panel previews for level U of a weapon; null when
    /// there is none or the weapon already has that level.
    static std::shared_ptr<WeaponUpgradeData> GetUpgradeData(int weaponCardNumber, int upgradeLevel, int equipId);

    std::shared_ptr<void> CustomOnCooldownSprite();
    /// A random shooting sound path (with ".wav"); empty when there is none.
    std::string GetRandomShootAudioClip() const;

    static WeaponStatsHooks& Hooks();

protected:
    /// Damage text with a projectile count (0 for melee).
    std::string DamageText(const WeaponStats& S, int projectiles, int baseProjectiles);
    /// The attack-cycle text shared by both styles.
    std::string CooldownText(RunData* run, const WeaponStats& S, float multiplier);
    std::string ScalingIcons(const std::vector<ScalingStat>& list) const;

    /// The upgrade record remembered by the last GetText call.
    std::shared_ptr<WeaponUpgradeData> m_upgrade;
    std::shared_ptr<void> m_cooldownSprite;
    bool m_cooldownSpriteLoaded = false;
};

class MeleeWeaponStats : public WeaponStats {
public:
    bool DealDmgOnReturen = false;
    bool AlternateAttackType = false;

    template <class V>
    void Fields(V& v) {
        WeaponStats::Fields(v);
        v("DealDmgOnReturen", DealDmgOnReturen);
        v("AlternateAttackType", AlternateAttackType);
    }

    const char* KindName() const override { return "MeleeWeaponStats"; }
    std::shared_ptr<WeaponStats> Clone() const override { return std::make_shared<MeleeWeaponStats>(*this); }
    std::string GetDamageText(const WeaponStats& S) override;
    std::string GetCooldwonText(RunData* run, const WeaponStats& S, float multiplier) override;
};

class RangedWeaponStats : public WeaponStats {
public:
    int NbProjectiles = 1;
    int MultShoot = 1;
    float ProjectileSpread = 0;
    int Piercing = 0;
    float PiercingDmgReduction = 0.3f;
    int Bounce = 0;
    float BounceDmgReduction = 0.5f;
    int SplitNum = 0;
    int SplitProjectNum = 0;
    bool CanSplit = true;
    int ProjectileSpeed = 3000;
    bool InCreaseProjectileSpeedWithRange = false;
    std::string ProjectileTemplatePath;

    template <class V>
    void Fields(V& v) {
        WeaponStats::Fields(v);
        v("NbProjectiles", NbProjectiles);
        v("MultShoot", MultShoot);
        v("ProjectileSpread", ProjectileSpread);
        v("Piercing", Piercing);
        v("PiercingDmgReduction", PiercingDmgReduction);
        v("Bounce", Bounce);
        v("BounceDmgReduction", BounceDmgReduction);
        v("SplitNum", SplitNum);
        v("SplitProjectNum", SplitProjectNum);
        v("CanSplit", CanSplit);
        v("ProjectileSpeed", ProjectileSpeed);
        v("InCreaseProjectileSpeedWithRange", InCreaseProjectileSpeedWithRange);
        v("ProjectileTemplatePath", ProjectileTemplatePath);
    }

    const char* KindName() const override { return "RangedWeaponStats"; }
    std::shared_ptr<WeaponStats> Clone() const override { return std::make_shared<RangedWeaponStats>(*this); }
    std::string GetDamageText(const WeaponStats& S) override;
    std::string GetCooldwonText(RunData* run, const WeaponStats& S, float multiplier) override;
    std::string GetBouncingText(const WeaponStats& S) override;
    std::string GetPiercingText(const WeaponStats& S) override;

    int FinalProjectileSpeed() const { return ProjectileSpeed; }
    void SetFinalProjectileSpeed(int v) { ProjectileSpeed = v; }
    /// The projectile template, loaded once from ProjectileTemplatePath; null when empty or missing.
    std::shared_ptr<void> ProjectileScene();

private:
    std::shared_ptr<void> m_projectile;
    bool m_projectileLoaded = false;
};

} // namespace bagfire

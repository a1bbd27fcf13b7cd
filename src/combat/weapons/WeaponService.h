#pragma once
// The weapon stat service: turns an authored weapon stat asset into the working
// stats of one weapon, turret or effect for a run (the run's attack speed, percent
// damage, crit, range, life steal, elemental damage, piercing, bounce and knockback,
// the class bonuses, the same-weapon stacking, the burn rules and the weapon's own
// backpack bonuses), and spawns what weapons and effects fire: projectiles,
// explosions and traps.
//
// Stateless: every "prepare" works on a fresh copy of the asset, which belongs to
// the caller; the asset itself is never changed. Split by topic: WeaponService.cpp
// (stat preparation, burn rules, scaling texts), WeaponService_Spawn.cpp (projectiles,
// explosions, traps and the weapons' layout).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Ref.h"
#include "run/EffectTable.h"
#include "combat/units/HitBox.h"
#include "run/effects/BurningData.h"

namespace bagfire {

class CreateTrapLevelUpEffect;
class ExplodingEffect;
class MeleeWeaponStats;
class PlayerController;
class Projectile;
class RangedWeaponStats;
class RunData;
class Unit;
class WeaponBase;
class WeaponCard;
class WeaponStats;
struct ScalingStat;
enum class CardType;

namespace platform {
class Component;
}

/// A numeric stat of a weapon stat object that a class bonus or a stacking effect may
/// name. Names outside this fixed table are logged and ignored.
struct WeaponStatField {
    enum class Kind { Int, Float, LifeSteal };
    std::string_view name;
    Kind kind;
};

class WeaponService {
public:
    /// The least maximum range a prepared weapon can have.
    static constexpr int MIN_RANGE = 25;

    using ClassList = std::vector<CardType>;

    /// A copy of `A` (the default stats when none) prepared for run `R`: meta upgrades
    /// (for the local run and a card number `W` >= 0), class bonuses of `C`, the card
    /// effects `E` (burn rule, stacking, exploding mark), attack speed, burn rule,
    /// minimum range, cooldown, damage, crit, life steal, range and knockback. With
    /// `structureMode` the run's attack speed, percent damage, crit, life steal, range
    /// and weapon bonuses are left out. `B` is the weapon the stats are for, or none
    /// (bots' weapons, turrets, effects and descriptions); without it every rule of the
    /// weapon's backpack piece is skipped. `upgradeLevel` and `equipId` are accepted
    /// and not read (the card's stored upgrade level counts).
    static std::shared_ptr<WeaponStats> InitBaseStats(RunData& R, const WeaponStats* A, int W, int upgradeLevel,
                                                      int equipId, const ClassList* C, const EffectList* E,
                                                      bool structureMode, const WeaponBase* B);
    /// InitBaseStats for a melee asset, then the alternate stroke flag and half of the
    /// range stat taken back off the maximum range.
    static std::shared_ptr<MeleeWeaponStats> InitMeleeStats(RunData& R, const MeleeWeaponStats* A, int W,
                                                            int upgradeLevel, int equipId, const ClassList* C,
                                                            const EffectList* E, bool structureMode,
                                                            const WeaponBase* B);
    /// InitBaseStats for a ranged asset, then piercing, bounce, their damage
    /// reductions and the projectile speed.
    static std::shared_ptr<RangedWeaponStats> InitRangedStats(RunData& R, const RangedWeaponStats* A, int W,
                                                              int upgradeLevel, int equipId, const ClassList* C,
                                                              const EffectList* E, bool structureMode,
                                                              const WeaponBase* B);
    /// The stat object of a card prepared for its weapon kind (melee or ranged),
    /// without a weapon; none when the card has no stats.
    static std::shared_ptr<WeaponStats> InitCardStats(RunData& R, const WeaponCard& card, int upgradeLevel,
                                                      int equipId, const WeaponBase* B);

    /// Adds the meta upgrade records of the card numbered `W` (its stored upgrade
    /// level, at most its number of records) to `X`; nothing when no card has that number.
    static void SetWeaponUpgradeData(WeaponStats& X, int W);
    /// A new burn rule from `base` (none: a default rule of chance 0) for run `R`: the
    /// run's "burn_chance" rule (unless `plain`), its burning spread, elemental damage
    /// and percent damage.
    static BurningData InitBurningData(RunData& R, const BurningData* base, bool plain, bool structureMode);
    /// The summed value of the run's stats named by the scaling list.
    static float GetScalingStatsValue(const RunData& R, const std::vector<ScalingStat>& scaling);
    /// The scaling list as rich text: percentages and the icon tags of the stats.
    static std::string GetScalingStatsIcons(const std::vector<ScalingStat>& scaling);
    /// One scaling entry as rich text (just the icon tag at a scale of 1).
    static std::string GetScalingStatsText(std::string_view statKey, float scale);
    /// Stat icons "[0]" ... "[15]", one per stat that weapons scale with.
    static constexpr int STAT_ICON_COUNT = 16;
    /// The icon tag of a stat ("[0]" to "[15]"); the key itself (logged) when it has none.
    static std::string ScalingStatIcon(std::string_view statKey);
    /// The burning-look index of a card's item name (1 torch-like, 0 ghost-like), -1 for none.
    static int WeaponParticleIndex(std::string_view itemName);
    /// The entry of the fixed table of named weapon stats; none for an unknown name.
    static const WeaponStatField* FindStatField(std::string_view name, bool ranged);
    /// Adds `amount` to the stat named `name` of `X` (as the stat's own type); false,
    /// with a log line, for a name outside the table.
    static bool AddToNamedStat(WeaponStats& X, std::string_view name, float amount, std::string_view why);

    /// Fires one projectile of the stats' template with rotation `rotationDeg` (degrees
    /// about z) from `position`: the projectile gets its own copies of the stats and of
    /// `effects`, the knockback, the effect scale, the damage and the weapon's
    /// level-up extras. None when no projectile could be taken from the pool.
    static Projectile* SpawnProjectile(float rotationDeg, const RangedWeaponStats& T, platform::Vector2 position,
                                       platform::Vector2 knockbackDir, const EffectList* effects,
                                       PlayerController* owner, bool fromStructure, WeaponBase* B);
    /// One projectile from the source unit: toward a random enemy with `autoTarget`,
    /// else along `directionRad` (0: a random direction); knockback along the flight.
    static Projectile* ManageSpecialSpawnProjectile(PlayerController* owner, Unit& source, const RangedWeaponStats& T,
                                                    bool autoTarget, float directionRad);
    /// The same from a point (a unit gone by now, such as a killed enemy); `ignore`, when
    /// given, is never the random enemy aimed at while another is alive.
    static Projectile* ManageSpecialSpawnProjectile(PlayerController* owner, platform::Vector2 from, const Unit* ignore,
                                                    const RangedWeaponStats& T, bool autoTarget, float directionRad);
    /// An explosion of effect `e` at `position` carrying the hit data; the damage grows
    /// by the weapon's and its owner's explosion bonuses, the area by the weapon's.
    /// Nothing without the battle's projectile pool.
    static void Explode(Unit* unit, const ExplodingEffect& e, platform::Vector2 position, int damage,
                        float accuracy, float critChance, float critDamage, const BurningData* burning,
                        bool healing, const UnitRefList* ignored, const WeaponBase* B);
    /// A trap of the effect's template at `position` for the effect's duration.
    static void CreateTrap(Unit* unit, const CreateTrapLevelUpEffect& e, platform::Vector2 position, int damage,
                           float accuracy, float critChance, float critDamage, const BurningData* burning,
                           bool healing, const UnitRefList* ignored, const WeaponBase* B);
    /// Fills `out` (emptied first) with the living enemies and bosses whose centre lies
    /// within `distance` of `unit`'s, the unit itself left out; asked of the physics
    /// layer, so nothing is scanned or allocated once `out` has grown.
    static void GetNearEnemys(const Unit& unit, float distance, std::vector<Unit*>& out);
    /// Attaches every weapon at (0, -30) under its player with idle angle 0.
    static void SetWeaponsPos(const std::vector<platform::Ref<WeaponBase>>& weapons);

    /// Fills in the run state's, the stat tooltips' and the bodies' hooks that this
    /// service answers (start-up wiring; tests call it after a reset).
    static void InstallHooks();
};

} // namespace bagfire

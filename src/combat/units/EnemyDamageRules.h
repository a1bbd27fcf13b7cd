#pragma once
// The damage rules that only enemies and bosses have: the extra damage they take
// from the run's weapon bonuses against statuses, giant critical hits and instant
// kills, the bosses' bonus damage, and the shield look after every intake. The
// monster classes call these from their overrides:
//
//   int MonsterController::GetDamageValue(int v, HitBox* hit, bool armor, bool crit) {
//       return Unit::GetDamageValue(EnemyDamageRules::ExtraDamageTaken(*this, v, hit, crit, GetGiantFactor()),
//                                   hit, armor, crit);
//   }
//   HitOutcome Boss::TakeDamage(int v, ...) { return MonsterController::TakeDamage(EnemyDamageRules::BossDamage(v), ...); }
//   HitOutcome MonsterController::TakeDamage(...) { auto r = Unit::TakeDamage(...); EnemyDamageRules::AfterIntake(*this); return r; }

namespace bagfire {

class HitBox;
class Unit;

class EnemyDamageRules {
public:
    /// The value raised before armour: each of "effect_enemyburning_damage",
    /// "effect_enemybleeding_damage" and "effect_enemydeceleration_damage" that the hit's
    /// weapon piece holds adds its percentage while the unit has that status (each on
    /// the value raised by the ones before, truncated); a critical hit with the run's
    /// "giant_crit_damage" adds `giantFactor` × current health / max(E × 0.2, 1); and an
    /// enemy that is not a boss dies outright (its current health is added) when a draw
    /// falls below the run's "enemy_seckill" percentage.
    static int ExtraDamageTaken(Unit& unit, int damagevalue, HitBox* hit, bool is_crit, float giantFactor);
    /// The giant critical factor: "giant_crit_damage" × 0.01 for enemies, × 0.001 for bosses.
    static float GiantFactor(bool boss);
    /// A hit on a boss raised by the run's "damage_against_bosses" percentage (truncated).
    static int BossDamage(int value);
    /// Hides the shield look of a monster whose shield is used up.
    static void AfterIntake(Unit& unit);
};

} // namespace bagfire

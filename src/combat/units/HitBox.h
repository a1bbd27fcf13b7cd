#pragma once
// A damage source: the data of one hit (a weapon's swing, a projectile, an
// explosion, a trap, a monster's body, a structure's slowing field), on the same
// object as its trigger collider. A hurt box it enters hands it to its unit
// (Unit::OnHurtBoxAreaEntered); the hit box's owner hears what came of it through
// three callback lists: critical hits and kills are told inside the receiver's
// damage step, the hit itself last.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "combat/units/CombatCallback.h"
#include "combat/units/CombatTypes.h"
#include "combat/units/IHitWeapon.h"
#include "combat/units/OwnCollider.h"
#include "combat/units/ProjectilesOnHit.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "run/EffectTable.h"
#include "run/effects/BurningData.h"

namespace bagfire {

namespace platform {
class Collider2D;
}

class Unit;

using UnitRefList = std::vector<platform::Ref<Unit>>;
using HitProps = std::vector<std::pair<PropType, int>>;

class HitBox : public platform::Component {
public:
    HitBox() = default;
    /// A copy for a copied object keeps the authored values, not the hit state or listeners.
    HitBox(const HitBox& o);
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<HitBox>(*this); }

    int Damage = 1;  ///< damage of one hit before the receiver's multiplier
    platform::Vector2 Knockback_direction;
    float Knockback_amount = 0;
    float Crit_chance = 0;  ///< 0..1: the hit is critical when a uniform draw falls below it
    float Crit_damage = 0;  ///< multiplier of a critical hit's raw damage
    float Effect_scale = 0; ///< the source weapon's effect scale; no hit rule reads it
    /// The status record a hit may apply: the box's own copy, never the weapon's.
    std::optional<BurningData> Burning_data;
    bool Active = true;        ///< an inactive box is ignored by every hurt box
    bool Deals_damage = true;  ///< false: a touch only reports the contact
    float accuracy = 0;
    bool is_healing = false;   ///< a healing source never applies its burn record
    bool IsFromStructure = false;  ///< a structure's box may hit its own From unit
    std::optional<bagfire::ProjectilesOnHit> ProjectilesOnHit;
    /// Units this box never touches (kept by value; setters copy).
    UnitRefList IgnoredObjects;
    /// Per-shot copies of the source weapon's effects (explosion chances, gold on crit kill...).
    EffectList Effects;
    /// The unit owning the source (monsters set themselves), or none.
    platform::Ref<Unit> From;
    /// The player weapon that produced the hit, or none.
    HitWeaponRef WeaponBase;
    std::optional<HitProps> Props;

    CombatCallbackList<Unit*> OnHitSomeThins;
    CombatCallbackList<Unit*> OnCriticallyHitThins;
    CombatCallbackList<Unit*> OnKilledThins;

    /// Stores damage, accuracy, crit chance and damage, a copy of `burningData` (none
    /// clears it) and the healing flag; then a weapon with "effect_poison_on_hit" makes
    /// the burn record a copy of that effect's, and an owner holding the level-up effect
    /// "effect_faster_poison_ticks" of value v multiplies the record's stack by v and
    /// divides its tick interval by v (a value of 0 or less changes nothing).
    void SetDamage(int value, float accuracy_, float critChance, float critDamage, const BurningData* burningData,
                   bool isHealing);
    void SetFrom(Unit* from, bool isFromStructure, IHitWeapon* weapon, std::optional<HitProps> props = std::nullopt);
    void SetKnockBack(platform::Vector2 direction, float amount);
    void SetKnockBack(float x, float y, float amount) { SetKnockBack({x, y}, amount); }

    void HitSomething(Unit* hit) { OnHitSomeThins.Invoke(hit); }
    void CriticallyHitSomething(Unit* hit) { OnCriticallyHitThins.Invoke(hit); }
    void KilledSomething(Unit* hit) { OnKilledThins.Invoke(hit); }

    /// Whether `unit` is on the ignore list.
    bool Ignores(const Unit* unit) const;
    /// Replaces the ignore list with the one unit.
    void IgnoreOnly(Unit* unit);

    /// The collider on this object, found on first use; none without one.
    platform::Collider2D* Collider() const;
    bool ColliderIsDisabled() const;
    void EnableCollider();
    void DisableCollider();

    /// Template fields (the authored part of a hit box).
    template <class V>
    void Fields(V& v) {
        v("Damage", Damage);
        v("Knockback_amount", Knockback_amount);
        v("Crit_chance", Crit_chance);
        v("Crit_damage", Crit_damage);
        v("Active", Active);
        v("Deals_damage", Deals_damage);
        v("IsFromStructure", IsFromStructure);
    }

private:
    OwnCollider m_Collider;
};

} // namespace bagfire

/*
 * Carries one hit's data from its source to the unit struck. SetFrom has to come before SetDamage,
 * because SetDamage reads the weapon stored there to choose the burn record and speed it up. The
 * collider methods pass through to a helper that works on this object's own collider.
 */
#include "combat/units/HitBox.h"

#include "combat/units/Unit.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "run/effects/LevelUpEffect.h"
#include "run/effects/WeaponEffect.h"

namespace bagfire {

// Members not listed start at their defaults, among them the burn record, effects, source, weapon,
// ignore list, listeners and collider helper. A new authored field has to be added here by hand,
// or copies lose it.
HitBox::HitBox(const HitBox& o)
    : Component(o),
      Damage(o.Damage),
      Knockback_direction(o.Knockback_direction),
      Knockback_amount(o.Knockback_amount),
      Crit_chance(o.Crit_chance),
      Crit_damage(o.Crit_damage),
      Effect_scale(o.Effect_scale),
      Active(o.Active),
      Deals_damage(o.Deals_damage),
      accuracy(o.accuracy),
      is_healing(o.is_healing),
      IsFromStructure(o.IsFromStructure) {}

void HitBox::SetDamage(int value, float accuracy_, float critChance, float critDamage, const BurningData* burningData,
                       bool isHealing) {
    Damage = value;
    accuracy = accuracy_;
    Crit_chance = critChance;
    Crit_damage = critDamage;
    // A copy: the weapon's record is shared by every shot and must not grow with them.
    if (burningData) Burning_data = *burningData;
    else Burning_data.reset();
    is_healing = isHealing;

    IHitWeapon* weapon = WeaponBase.get();
    if (!weapon) return;
    // Replaces whatever record the caller passed, even when it passed none.
    if (auto* poison = dynamic_cast<const WeaponBurningEffect*>(weapon->FindWeaponEffect("effect_poison_on_hit")))
        Burning_data = poison->burningData;
    Unit* owner = weapon->HitWeaponOwner();
    if (!owner || !Burning_data) return;
    LevelUpEffect* faster = owner->FindWeaponLevelUpEffect("effect_faster_poison_ticks");
    if (!faster || faster->value <= 0) return;
    const int v = faster->value;
    // With v 2, a stack of 3 and an interval of 0.5 become 6 and 0.25. The record was copied
    // afresh above, so repeated calls do not compound.
    Burning_data->Stack *= v;
    Burning_data->m_BurningTimerRate /= static_cast<float>(v);
}

void HitBox::SetFrom(Unit* from, bool isFromStructure, IHitWeapon* weapon, std::optional<HitProps> props) {
    From = from;
    IsFromStructure = isFromStructure;
    WeaponBase = weapon;
    Props = std::move(props);
}

void HitBox::SetKnockBack(platform::Vector2 direction, float amount) {
    Knockback_direction = direction;
    Knockback_amount = amount;
}

bool HitBox::Ignores(const Unit* unit) const {
    // Without this check, a list entry that yields null would match a null unit.
    if (!unit) return false;
    for (const auto& ref : IgnoredObjects)
        if (ref.get() == unit) return true;
    return false;
}

void HitBox::IgnoreOnly(Unit* unit) {
    IgnoredObjects.clear();
    // Passing none leaves the list empty, so no unit is ignored.
    if (unit) IgnoredObjects.emplace_back(unit);
}

platform::Collider2D* HitBox::Collider() const { return m_Collider.Get(*this); }
bool HitBox::ColliderIsDisabled() const { return m_Collider.IsDisabled(*this); }
void HitBox::EnableCollider() { m_Collider.SetEnabled(*this, true); }
void HitBox::DisableCollider() { m_Collider.SetEnabled(*this, false); }

} // namespace bagfire

#pragma once
// What the hit rules need to know of the player weapon behind a hit or a status
// record: its card (weapon effects such as life steal), its backpack piece (the
// run's level-up effects are kept per piece) and the player who holds it.
// `WeaponBase` implements it; the hit box, the status records and the damage
// intake only ever see this side of a weapon.

#include <string_view>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace bagfire {

class Effect;
class LevelUpEffect;
class WeaponStats;
class UIDragItem;
class Unit;
class WeaponCard;

class IHitWeapon {
public:
    virtual ~IHitWeapon() = default;
    /// The engine object the weapon is (its lifetime decides whether a handle still holds).
    virtual const platform::Object& HitWeaponObject() const = 0;
    /// The weapon's card; none for a weapon without one.
    virtual const WeaponCard* HitWeaponCard() const = 0;
    /// The backpack piece the weapon was made for; none for bots, turrets and effect shots.
    virtual const UIDragItem* HitWeaponPiece() const = 0;
    /// The player holding the weapon; none once it is gone.
    virtual Unit* HitWeaponOwner() const = 0;

    // What the weapon's shots (projectiles, areas, lasers) ask of the weapon that fired
    // them. The defaults do nothing, for weapons without these rules; WeaponBase
    // overrides them.

    /// The weapon's own on-hit rules for a unit its shot hit: trap creation by chance,
    /// bleed, burn, deceleration and slow effects, the same-target streak, freezing.
    virtual void SetHitboxHitSomething(Unit* hit) { (void)hit; }
    /// Forgets the previous target and the same-target streak (a shot that hit nothing).
    virtual void ClearHitbox() {}
    /// A random unit of the weapon's units in range, or none (lasers retarget with it).
    virtual Unit* GetRandMonster() const { return nullptr; }
    /// The weapon's current stats (accuracy, critical values, effect scale); none when
    /// it has none yet.
    virtual const WeaponStats* HitWeaponStats() const { return nullptr; }

    /// The first weapon effect of the card with that key, of any kind; none without card.
    const Effect* FindWeaponEffect(std::string_view key) const;
    /// The local run state's level-up effect of that key for the weapon's piece; none
    /// without a piece or a local run state.
    LevelUpEffect* FindPieceLevelUpEffect(std::string_view key) const;
    /// The sum of the local run state's level-up stat of that key for the weapon's
    /// piece (WeaponBase::GetLevelUpEffectStat); 0 without a piece or a local run state.
    int PieceLevelUpStat(std::string_view key) const;
};

/// A weak handle to a weapon seen through IHitWeapon: null once the weapon object is gone.
class HitWeaponRef {
public:
    HitWeaponRef() = default;
    HitWeaponRef(std::nullptr_t) {}
    HitWeaponRef(IHitWeapon* weapon) { Assign(weapon); }
    HitWeaponRef& operator=(IHitWeapon* weapon) {
        Assign(weapon);
        return *this;
    }

    IHitWeapon* get() const { return m_life.alive() ? m_weapon : nullptr; }
    IHitWeapon* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    /// The weapon as its own class (`hit.WeaponBase.As<WeaponBase>()`), or none.
    template <class W>
    W* As() const {
        return dynamic_cast<W*>(get());
    }
    void Reset() {
        m_weapon = nullptr;
        m_life.Reset();
    }

private:
    void Assign(IHitWeapon* weapon) {
        m_weapon = weapon;
        if (weapon) m_life = &weapon->HitWeaponObject();
        else m_life.Reset();
    }
    IHitWeapon* m_weapon = nullptr;
    platform::Ref<const platform::Object> m_life;
};

} // namespace bagfire

#pragma once
// A helper that the player's run effects place in the arena: turrets that shoot the
// nearest enemy, flame turrets, gardens that drop food, land mines, and wandering bots
// that circle the player and slow what they touch. The spawner makes one from a
// structure effect's template, gives it the effect (SetData), starts it (Init), drives
// its frame and physics-step updates and removes it; the run service has every
// structure reload its stats when the run's stats change.
//
// The template carries an animator whose controller has an "idle", a "Shoot" and a
// "Death" state; a "TurretShootEvent" behaviour on "Shoot" fires the shot and an
// "AnimationExitRelay" on it reports the end of the shooting.

#include <memory>
#include <string>

#include "combat/units/Entity.h"
#include "run/EffectTable.h"

namespace bagfire {

namespace platform {
class Animator;
}

class RangedWeaponStats;
class StructureEffect;

class Structure : public Entity {
public:
    Structure() = default;
    Structure(const Structure& o) : Entity(o), BodySpritePath(o.BodySpritePath) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<Structure>(*this); }

    std::string BodySpritePath;
    /// The stats as authored (the effect's), and as prepared for the run.
    std::shared_ptr<RangedWeaponStats> BaseStats;
    std::shared_ptr<RangedWeaponStats> WeaponsStats;
    EffectList Effects;
    /// The structure template it was made from.
    std::string Owner;

    /// Takes the effect's stats, effects and template, then ReloadData.
    virtual void SetData(StructureEffect& effect);
    /// WeaponsStats for the local run from BaseStats with the structure's Effects, with
    /// the burn rule of its last burning effect.
    void ReloadData();
    void Init() override;
    void Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) override;
    /// The "Death" state has played: the object goes inactive.
    void OnAnimationFinished(const std::string& name) override;
    EntityType GetEntityType() const override { return EntityType::STRUCTURE; }

    platform::Animator* Animator() const { return m_Animator.get(); }

    /// A structure cooldown after the run's cooldown reductions: the effects as scaling
    /// stats (key, value / 100); a = their scaled sum for the local run / 100; the base
    /// times 1 / (1 + a) when a > 0, else times 1 + |a|; at least 2 ticks, truncated.
    static float ApplyCooldownReduction(float baseCooldown, const EffectList& effects);

    template <class V>
    void Fields(V& v) {
        v("BodySpritePath", BodySpritePath);
    }

protected:
    void Awake() override;
    /// Plays a state of the animator when it has one.
    void PlayState(const char* state);

    platform::Ref<platform::Animator> m_Animator;
};

} // namespace bagfire

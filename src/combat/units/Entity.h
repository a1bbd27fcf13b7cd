#pragma once
// Root of every object of the battle that the spawner drives: units, placed
// structures and the in-battle NPCs. An entity has no frame callback of its own:
// the spawner (or the projectile pool, for bullet-like enemies and grass) calls
// OnUpdate once per frame and OnFixUpdate once per physics step.

#include <string>

#include "combat/units/CombatCallback.h"
#include "combat/units/CombatTypes.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace bagfire {

class Unit;

class Entity : public platform::Component {
public:
    /// True from Die until the next Init.
    bool IsDead = false;
    /// Declared for listeners; nothing raises it.
    CombatCallbackList<Entity*> OnEntityTookDamage;

    /// The object's transform, kept when the component is created.
    platform::Transform* CachedTransform() const { return m_CachedTransform; }
    /// Set when the component has been created.
    bool InitSuccess() const { return m_InitSuccess; }

    // The entity's operations, in this order for every kind.

    /// A new life: not dead, the object active. Subclasses call it first.
    virtual void Init();
    /// Once per frame, from the spawner. Nothing here.
    virtual void OnUpdate() {}
    /// Once per physics step, from the spawner. Nothing here.
    virtual void OnFixUpdate() {}
    /// After every damaging hit. Nothing here.
    virtual void OnHurt() {}
    /// The end of the death animation: the object is made inactive.
    virtual void DeathAniamtionFinished();
    /// Stops the burning spread. Nothing here.
    virtual void DeactivateBurningSpread() {}
    /// The animator left the state `name` (told by AnimationExitRelay). Nothing here.
    virtual void OnAnimationFinished(const std::string& name) { (void)name; }
    /// Marks the entity dead. `Killer` may be none; `isClearUp` is set when the arena is
    /// cleared at the end of a wave.
    virtual void Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp);

    /// The spawner's kind of this entity. Units are enemies unless a subclass says otherwise.
    virtual EntityType GetEntityType() const { return EntityType::ENEMY; }

protected:
    /// The creation hook: keeps the transform and marks the component created.
    void Awake() override;

private:
    platform::Transform* m_CachedTransform = nullptr;
    bool m_InitSuccess = false;
};

} // namespace bagfire

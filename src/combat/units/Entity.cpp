/*
 * Tracks an entity's life: Init clears the dead flag and activates the object, Die here only sets
 * the flag, and the object stays active until DeathAniamtionFinished.
 */
#include "combat/units/Entity.h"

#include "platform/engine/GameObject.h"

namespace bagfire {

void Entity::Awake() {
    m_InitSuccess = true;
    m_CachedTransform = transform();
}

void Entity::Init() {
    IsDead = false;
    gameObject()->SetActive(true);
}

void Entity::DeathAniamtionFinished() { gameObject()->SetActive(false); }

void Entity::Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) {
    (void)Killer;
    (void)knockback_vector;
    (void)isClearUp;
    IsDead = true;
}

} // namespace bagfire

/*
 * Area shots are player projectiles put into the hiding state at initialisation, so a single
 * countdown of Duration ends them. Each frame runs path, spin and countdown in that order. The
 * repeating kind takes that same step first and its attack timer after it.
 */
#include "combat/projectiles/PlayerAreaProjectile.h"

#include "combat/projectiles/EffectPoolManager.h"
#include "platform/engine/GameObject.h"

namespace bagfire {

using platform::Vector2;

void PlayerAreaProjectile::InitData(Vector2 velocity, Vector2 position, std::string_view templateName, Unit* owner,
                                    Unit* target) {
    PlayerProjectile::InitData(velocity, position, templateName, owner, target);
    m_IsHiding = true;
    m_HideTime = Duration;
    if (!attackAnimator.empty())
        if (EffectPoolManager* fx = EffectPoolManager::Instance()) {
            // Turned the way the area was fired.
            const Vector2 facing = velocity.sqrMagnitude() > 0 ? velocity : Vector2{1, 0};
            fx->PlayProjectileHitEffect(attackAnimator, position, facing, attackAnimatorScale);
        }
}

void PlayerAreaProjectile::OnUpdate(float dt) {
    if (!m_UpdateEnabled || m_ToBeDetroy) return;
    if (!StepPath(dt)) return;
    ApplySpin();
    StepHiding(dt);
}

void PlayerAreaProjectile::OnHitBoxHitSomething(Unit* unit) { AreaHit(unit); }

void PlayerMultAreaProjectile::InitData(Vector2 velocity, Vector2 position, std::string_view templateName, Unit* owner,
                                        Unit* target) {
    PlayerAreaProjectile::InitData(velocity, position, templateName, owner, target);
    attackTimer = 0;
}

// The timer starts at 0, so a first frame of 0.02 s takes it to -0.02 and the ignore list is
// emptied at once; it then restarts at attackRate, dropping the overshoot.
bool PlayerMultAreaProjectile::AttackTimer(float dt) {
    if (!StepAttackTimer(attackTimer, attackRate, dt)) return false;
    if (HitBox* hit = GetHitBox()) hit->IgnoredObjects.clear();
    return true;
}

void PlayerMultAreaProjectile::OnUpdate(float dt) {
    PlayerAreaProjectile::OnUpdate(dt);
    // The step above may have ended the shot.
    if (m_ToBeDetroy) return;
    AttackTimer(dt);
}

} // namespace bagfire

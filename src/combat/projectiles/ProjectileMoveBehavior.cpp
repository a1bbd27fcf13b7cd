#include "combat/projectiles/ProjectileMoveBehavior.h"

#include <cmath>

#include "combat/projectiles/PlayerProjectile.h"
#include "combat/units/IHitWeapon.h"
#include "platform/core/Log.h"
#include "run/effects/LevelUpEffect.h"

namespace bagfire {

using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float NORMALISE_MIN = 1e-5f;

Vector3 NormalisedOrZero(Vector3 v) {
    const float m = v.magnitude();
    return m > NORMALISE_MIN ? v * (1.0f / m) : Vector3{};
}

} // namespace

// ---- Base.

Vector3 ProjectileMoveBehavior::Position() const {
    PlayerProjectile* p = m_Projectile.get();
    return p ? p->transform()->position() : Vector3{};
}

void ProjectileMoveBehavior::ApplyWeapon(const IHitWeapon* weapon) {
    speedMult = 1;
    if (!weapon) return;
    if (LevelUpEffect* e = weapon->FindPieceLevelUpEffect("effect_projectile_speed")) {
        // The square of the value over 100, as the effect's numbers were tuned.
        const float v = static_cast<float>(e->value);
        speedMult += v * v / 100.0f;
    }
}

void ProjectileMoveBehavior::Init(Vector2, Vector2, PlayerProjectile* projectile, Unit*, Unit*) {
    m_Projectile = projectile;
    ApplyWeapon(projectile ? projectile->WeaponBase.get() : nullptr);
}

// ---- Straight line.

void DirectProjectileMoveBehavior::Init(Vector2 velocity, Vector2 position, PlayerProjectile* projectile, Unit* owner,
                                        Unit* target) {
    ProjectileMoveBehavior::Init(velocity, position, projectile, owner, target);
    m_Velocity = {velocity.x, velocity.y, 0};
}

Vector3 DirectProjectileMoveBehavior::NextMoveTarget(float dt) {
    // The heading is worked out again only when the velocity changed since the last step.
    if (!m_HeadingKnown || m_HeadingOf.x != m_Velocity.x || m_HeadingOf.y != m_Velocity.y ||
        m_HeadingOf.z != m_Velocity.z) {
        m_Heading = NormalisedOrZero(m_Velocity);
        m_HeadingOf = m_Velocity;
        m_HeadingKnown = true;
    }
    direction = m_Heading;
    return Position() + m_Velocity * dt;
}

// ---- Falling from above.

void AirborneProjectileMobeBehavior::Init(Vector2 velocity, Vector2 position, PlayerProjectile* projectile, Unit* owner,
                                          Unit* target) {
    ProjectileMoveBehavior::Init(velocity, position, projectile, owner, target);
    fallSpeed = velocity.magnitude();
    m_HasTarget = target != nullptr;
    if (!m_HasTarget || !projectile) return;  // retired at the first step
    const Vector3 t = target->transform()->position();
    endPos = {t.x, t.y};
    startPos = {t.x, t.y + heightOffset};
    projectile->transform()->SetPosition({startPos.x, startPos.y, 0});
    // Off from the start: the physics step before the first move must not hit either.
    projectile->DisableHitBox();
    const Vector3 d = GetMoveDirection();
    projectile->transform()->SetRotation(std::atan2(d.y, d.x) * platform::Mathf::Rad2Deg);
}

Vector3 AirborneProjectileMobeBehavior::NextMoveTarget(float dt) {
    PlayerProjectile* p = m_Projectile.get();
    const Vector3 cur = Position();
    if (!p) return cur;
    if (!m_HasTarget) {
        // Nothing to fall on: the shot goes back to its pool at once.
        p->SetTobeDisabled(nullptr);
        return cur;
    }
    if (cur.y <= endPos.y) {
        p->EnableHitbox();
        return cur;
    }
    p->DisableHitBox();
    const float y = cur.y - fallSpeed * dt;
    if (endPos.y >= y) {
        platform::Log::Message("到达终点");
        p->OnArriveEndPos();
    }
    return {cur.x, y, cur.z};
}

// ---- Arc.

Unit* PaoProjectileMoveBehavior::Target() const { return m_Target.Get(); }

void PaoProjectileMoveBehavior::Init(Vector2 velocity, Vector2 position, PlayerProjectile* projectile, Unit* owner,
                                     Unit* target) {
    ProjectileMoveBehavior::Init(velocity, position, projectile, owner, target);
    t = 0;
    startPos = position;
    m_Target = UnitLifeRef(target);
    // Without a target the arc ends where it starts: it reaches its end at its first step.
    if (target) {
        const Vector3 e = target->transform()->position();
        endPos = {e.x, e.y};
    } else {
        endPos = position;
    }
    const float d = Vector2::Distance(startPos, endPos);
    controlPos = (startPos + endPos) * 0.5f + Vector2{0, d * height};
    // A target at the start point (or no target) has no arc to fly: its end comes at once.
    speed = d > NORMALISE_MIN ? velocity.magnitude() / d : 0;
    if (d <= NORMALISE_MIN) t = 1;
    // The hit box waits for the last tenth, also in the physics step before the first move.
    if (projectile && t < 0.9f) projectile->DisableHitBox();
}

Vector2 PaoProjectileMoveBehavior::Bezier(float s) const {
    const float u = 1 - s;
    return startPos * (u * u) + controlPos * (2 * u * s) + endPos * (s * s);
}

Vector3 PaoProjectileMoveBehavior::NextMoveTarget(float dt) {
    PlayerProjectile* p = m_Projectile.get();
    const Vector3 cur = Position();
    if (!p) return cur;
    if (t >= 0.9f) p->EnableHitbox();
    else p->DisableHitBox();
    if (t >= 1) {
        // The end reached at initialisation (no distance to fly) still counts as arriving.
        if (speed == 0 && !p->IsRetired()) p->OnArriveEndPos();
        return cur;
    }
    if (Unit* target = m_Target.GetAlive()) {
        const Vector3 e = target->transform()->position();
        endPos = {e.x, e.y};
    }
    const float step = dt * speed;
    t = std::min(t + step, 1.0f);
    const Vector2 b = Bezier(t);
    const Vector2 ahead = Bezier(std::min(t + step, 1.0f)) - b;
    direction = NormalisedOrZero({ahead.x, ahead.y, 0});
    if (t >= 1) p->OnArriveEndPos();
    return {b.x, b.y, cur.z};
}

// ---- Circling.

void RotatingProjectileMoveBehavior::Init(Vector2 velocity, Vector2 position, PlayerProjectile* projectile, Unit* owner,
                                          Unit* target) {
    ProjectileMoveBehavior::Init(velocity, position, projectile, owner, target);
    rotationCenter = {position.x, position.y, 0};
    currentAngle = std::atan2(velocity.y, velocity.x) * platform::Mathf::Rad2Deg;
}

Vector3 RotatingProjectileMoveBehavior::GetMoveDirection() { return Position() - rotationCenter; }

Vector3 RotatingProjectileMoveBehavior::NextMoveTarget(float dt) {
    const float bonus = m_Projectile ? m_Projectile->tempAngel : 0;
    currentAngle += speedMult * (rotationSpeed + bonus) * dt;
    const float a = currentAngle * platform::Mathf::Deg2Rad;
    return {rotationCenter.x + distance * std::cos(a), rotationCenter.y + distance * std::sin(a), Position().z};
}

} // namespace bagfire

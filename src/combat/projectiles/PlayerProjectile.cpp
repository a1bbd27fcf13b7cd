// The flight of a player projectile: initialisation, the per-frame step with its
// range limit, retirement and the end of a path.
#include "combat/projectiles/PlayerProjectile.h"

#include <cmath>

#include "combat/projectiles/ProjectileMoveBehavior.h"
#include "combat/projectiles/ProjectilesPool.h"
#include "data/content/ServerGameConfig.h"
#include "platform/engine/GameObject.h"
#include "run/effects/LevelUpEffect.h"
#include "run/effects/WeaponEffect.h"

namespace bagfire {

using platform::Vector2;
using platform::Vector3;

// Copies only what is authored on the template plus MaxRange. The path reference, the flight state
// and m_Subscribed keep their defaults, so a clone finds its own path in Awake and subscribes its
// own hit box.
PlayerProjectile::PlayerProjectile(const PlayerProjectile& o)
    : Projectile(o),
      EnablePhysicsProcess(o.EnablePhysicsProcess),
      RotationSpeed(o.RotationSpeed),
      followDirection(o.followDirection),
      animator(o.animator),
      MaxRange(o.MaxRange) {}

void PlayerProjectile::Awake() {
    Projectile::Awake();
    m_MoveBehavior = GetComponent<ProjectileMoveBehavior>();
}

void PlayerProjectile::Start() { SubscribeHitBox(); }

void PlayerProjectile::SubscribeHitBox() {
    // A second subscription would run the reactions twice for one hit, using up two pierces or
    // bounces.
    if (m_Subscribed) return;
    HitBox* hit = GetHitBox();
    // The flag stays false here, so a later call from Start or InitData tries again.
    if (!hit) return;
    m_Subscribed = true;
    // For the object's whole life: the object is reused, the subscription stays.
    hit->OnHitSomeThins.Add(CombatCallback<Unit*>::Bind<&PlayerProjectile::OnHitBoxHitSomething>(this));
    hit->OnCriticallyHitThins.Add(CombatCallback<Unit*>::Bind<&PlayerProjectile::OnHitboxCriticallyHitSomething>(this));
}

void PlayerProjectile::InitData(Vector2 velocity, Vector2 position, std::string_view templateName, Unit* owner,
                                Unit* target) {
    Projectile::InitData(velocity, position, templateName, owner, target);
    SubscribeHitBox();
    m_UpdateEnabled = true;
    m_RotationRad = 0;
    SpawnPosition = {position.x, position.y, 0};
    if (ProjectileMoveBehavior* mb = m_MoveBehavior.get()) mb->Init(velocity, position, this, owner, target);
    // Extras from level-ups have to be set after InitData, since a value set earlier is wiped
    // here.
    extraRepelTime = 0;
    extraRepelSpeed = 0;
    tempAngel = 0;
}

void PlayerProjectile::OnWeaponChanged() {
    if (ProjectileMoveBehavior* mb = m_MoveBehavior.get()) mb->ApplyWeapon(WeaponBase.get());
}

bool PlayerProjectile::StepPath(float dt) {
    ProjectileMoveBehavior* mb = m_MoveBehavior.get();
    // A template without a path flies straight at its velocity.
    const Vector3 next = mb ? mb->NextMoveTarget(dt) : transform()->position() + m_Velocity * dt;
    // Checked before the move, so a retired shot is not written to a new position.
    if (m_ToBeDetroy) return false;  // the path ended and retired the shot
    transform()->SetPosition(next);
    if (followDirection) {
        // Motion along (0, 1) gives a rotation of 90 degrees.
        const Vector3 d = mb ? mb->GetMoveDirection() : m_Velocity;
        transform()->SetRotation(std::atan2(d.y, d.x) * platform::Mathf::Rad2Deg);
    }
    return true;
}

void PlayerProjectile::ApplySpin() {
    if (RotationSpeed == 0) return;
    // The sum does not use dt: at RotationSpeed 12 a full turn takes 30 frames, however long they
    // last.
    m_RotationRad += static_cast<float>(RotationSpeed);
    transform()->SetLocalRotation(m_RotationRad);
}

void PlayerProjectile::OnUpdate(float dt) {
    if (!m_UpdateEnabled || m_ToBeDetroy) return;
    // Each early return leaves the rest of the frame undone: a shot retired by its path is neither
    // checked for range nor spun.
    if (!StepPath(dt)) return;
    if (StepHiding(dt)) return;
    const Vector3 p = transform()->position();
    CheckLeftView({p.x, p.y});
    ProjectileMoveBehavior* mb = m_MoveBehavior.get();
    // The limit is the straight distance from SpawnPosition, not the length flown. With MaxRange
    // 300 the shot retires beyond 400, or beyond 350 with manual aim. A shot without a path has no
    // range limit here.
    if (mb && mb->RangeLimited()) {
        const int extra = ServerGameConfig::ins().OpenManualAim ? MANUAL_AIM_ADDITIONAL_DISTANCE
                                                                : PROJECTILE_ADDITIONAL_DISTANCE;
        if (Vector3::Distance(p, SpawnPosition) > static_cast<float>(MaxRange + extra)) {
            SetTobeDisabled(nullptr);
            return;
        }
    }
    ApplySpin();
}

Projectile* PlayerProjectile::SpawnEffectShot(std::string_view templateName, Unit* player, Vector2 at, int damage,
                                              const BurningData* burn) {
    ProjectilesPool* pool = ProjectilesPool::Instance();
    if (!pool || templateName.empty()) return nullptr;
    return pool->SpawnStill(templateName, player, player, at, damage, burn);
}

void PlayerProjectile::SetTobeDisabled(Unit* hit) {
    // Makes retirement happen once per flight, so a second call cannot spawn the on-hit projectile
    // again.
    if (m_ToBeDetroy) return;
    // Read before RetireBase, so the lookup below does not depend on what retirement leaves in
    // WeaponBase.
    IHitWeapon* weapon = WeaponBase.get();
    RetireBase(hit);
    if (!hit || !weapon) return;
    if (auto* e = dynamic_cast<ExplodingLevelUpEffect*>(weapon->FindPieceLevelUpEffect("effect_spawn_bullet_on_hit"))) {
        const Vector3 at = hit->transform()->position();
        SpawnEffectShot(e->ProjectileScene, weapon->HitWeaponOwner(), {at.x, at.y}, e->value, &e->BurningData);
    }
}

void PlayerProjectile::OnArriveEndPos() {
    // The end projectile is spawned while the shot is still in flight, from its own position and
    // weapon. The retirement that follows passes no unit, which keeps the on-hit projectile out of
    // it.
    if (m_ToBeDetroy) return;
    if (IHitWeapon* weapon = WeaponBase.get())
        if (auto* e = dynamic_cast<const WeaponProjectileEffect*>(weapon->FindWeaponEffect("effect_on_bullet_end"))) {
            const Vector3 at = transform()->position();
            SpawnEffectShot(e->m_Projectile, weapon->HitWeaponOwner(), {at.x, at.y}, e->value, nullptr);
        }
    SetTobeDisabled(nullptr);
}

} // namespace bagfire

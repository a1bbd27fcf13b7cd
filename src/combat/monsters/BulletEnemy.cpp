#include "combat/monsters/BulletEnemy.h"

#include "combat/monsters/PooledEnemies.h"
#include "combat/units/MovementBehavior.h"
#include "data/content/ServerGameConfig.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"

namespace bagfire {

using platform::Vector2;

namespace {
constexpr float MIN_LENGTH = 1e-5f;
} // namespace

void BulletEnemy::Init() {
    MonsterController::Init();
    m_ToBeDetroy = false;
    m_IsHiding = false;
    m_HideTime = HIDE_TIME;
    gameObject()->SetActive(true);
}

void BulletEnemy::InitData(float speed, Vector2 dir) {
    Speed = speed;
    if (auto* forward = dynamic_cast<MovementForwardBehavior*>(CurrentMovementBehavior())) forward->Dir = dir;
}

void BulletEnemy::OnUpdate() {
    MonsterController::OnUpdate();
    const Vector2 here = Position2D();
    if (!ServerGameConfig::ins().RoleCanMove && here.y < LocalPlayerPosition().y)
        if (platform::Collider2D* body = BodyCollider()) body->SetEnabled(false);
    if (m_IsHiding) {
        m_HideTime -= platform::Time::deltaTime();
        if (m_HideTime <= 0) Die(nullptr, {}, false);
    } else if (DestroyOnLeavingScreen && !IsDead && !m_ToBeDetroy && ExtensionsStatic::OutCamera(here)) {
        // Once off the view it is gone 2.5 s later, even if it comes back into view.
        m_IsHiding = true;
    }
}

Vector2 BulletEnemy::GetMoveInput() {
    const float len = CurrentMovement.magnitude();
    if (len <= MIN_LENGTH) return {};
    return CurrentMovement / len * Speed;
}

void BulletEnemy::OnHitSomething(Unit* hit) {
    (void)hit;
    Die(nullptr, {}, false);
}

void BulletEnemy::Die(Unit* Killer, Vector2 knockback_vector, bool isClearUp) {
    if (IsDead) return;
    MonsterController::Die(Killer, knockback_vector, isClearUp);
    m_ToBeDetroy = true;
    const bool pooled = UseBulletPool;
    gameObject()->SetActive(false);
    // Only a bullet the pool handed out goes back to it; one the spawner made is taken
    // back by the spawner's own on-dead action.
    if (pooled) PooledEnemies::Return(*this);
}

void IceBulletEnemy::OnHitSomething(Unit* hit) {
    BulletEnemy::OnHitSomething(hit);
    if (hit) hit->SetFreeze(FrozenDurationTime);
}

} // namespace bagfire

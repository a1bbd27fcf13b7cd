/*
 * Holds back the attack until the initial cooldown has run out, then turns each Shoot into a
 * series of projectiles. The origin and target are worked out once per call, and ShotPattern
 * derives every shot's angle and starting point from them.
 */
#include "combat/monsters/ShootingAttackBehavior.h"

#include "combat/monsters/MonsterController.h"
#include "platform/engine/GameObject.h"

namespace bagfire {

using platform::Vector2;

void ShootingAttackBehavior::Awake() {
    // A Trans that is already set wins over the path.
    if (!Trans && !TransPath.empty())
        if (auto* monster = GetComponentInParent<MonsterController>(true)) Trans = monster->transform()->Find(TransPath);
}

void ShootingAttackBehavior::Init(Unit* parent) {
    AttackBehavior::Init(parent);
    Damage = 0;
    m_CurrentInitialCoolDown = InitialCoolDown;
}

void ShootingAttackBehavior::OnFixUpdate() {
    // Nothing else happens while the initial cooldown runs.
    if (ShotPattern::StepInitialCoolDown(m_CurrentInitialCoolDown)) return;
    AttackBehavior::OnFixUpdate();
}

void ShootingAttackBehavior::Shoot() {
    Unit* parent = m_Parent.get();
    if (!parent) return;
    const Vector2 here = ParentPosition();
    Vector2 origin = here;
    if (platform::Transform* t = Trans.get()) {
        auto* monster = m_Monster();
        // A shooter facing left fires from its mirrored muzzle.
        if (monster && !monster->FaceRight) {
            const platform::Vector3 local = t->localPosition();
            // With the enemy at x 100 and the muzzle at local x 20, the shot leaves from x 80; the
            // height is not mirrored.
            origin = {here.x - local.x, here.y + local.y};
        } else {
            origin = Vector2(t->position());
        }
    }
    // With ShootInUnitDirection the target is one movement vector ahead of the muzzle, so the
    // player's position plays no part.
    const Vector2 target = ShootInUnitDirection ? origin + Vector2(parent->GetMovement()) : PlayerPosition();
    const float theta = ShotPattern::AimAngle(origin, target);
    for (int i = 0; i < Pattern.NumberProjectiles; ++i) {
        const float r = Pattern.Rotation(theta, i);
        SpawnProjectile(r, Pattern.SpawnPoint(origin, target, i));
    }
}

} // namespace bagfire

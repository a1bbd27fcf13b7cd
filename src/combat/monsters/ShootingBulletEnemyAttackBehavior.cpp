/*
 * Turns one attack into a volley of pooled enemies that fly as bullets. Init loads the initial
 * cooldown, and OnFixUpdate holds the base attack logic back until that has run out. Shoot then
 * fixes one origin and one aim for the volley and asks ShotPattern for the angle and start of each
 * bullet. Trans is looked up in Awake, with the shooter's own transform as the fallback at the
 * first shot.
 */
#include "combat/monsters/ShootingBulletEnemyAttackBehavior.h"

#include <cmath>

#include "combat/monsters/BulletEnemy.h"
#include "combat/monsters/PooledEnemies.h"
#include "data/content/UnitStats.h"
#include "platform/engine/GameObject.h"

namespace bagfire {

using platform::Vector2;

namespace {
constexpr float RAD2DEG = 57.2957795f;
} // namespace

void ShootingBulletEnemyAttackBehavior::Awake() {
    if (!Trans && !TransPath.empty())
        if (auto* monster = GetComponentInParent<MonsterController>(true))
            Trans = monster->transform()->Find(TransPath);
}

void ShootingBulletEnemyAttackBehavior::Init(Unit* parent) {
    AttackBehavior::Init(parent);
    m_CurrentInitialCoolDown = InitialCoolDown;
}

void ShootingBulletEnemyAttackBehavior::OnFixUpdate() {
    // The step that brings the cooldown to 0 still returns here, so the base logic starts one step
    // later.
    if (ShotPattern::StepInitialCoolDown(m_CurrentInitialCoolDown)) return;
    AttackBehavior::OnFixUpdate();
}

void ShootingBulletEnemyAttackBehavior::Shoot() {
    Unit* parent = m_Parent.get();
    if (!parent) return;
    std::shared_ptr<UnitStats> stats = EnemyToSpawnName.Stats();
    if (!stats) return;
    if (!Trans) Trans = parent->transform();
    // No mirroring by facing: the shots leave from Trans itself.
    const Vector2 origin(Trans->position());
    const Vector2 player = PlayerPosition();
    // Only the direction of the movement matters. A shooter standing still aims at its own origin,
    // for which AimAngle gives 0, along the x axis.
    const Vector2 aimed = ShootInUnitDirection ? origin + Vector2(parent->GetMovement()) : player;
    const int n = Pattern.NumberProjectiles;
    for (int i = 0; i < n; ++i) {
        Vector2 o = origin, t = aimed;
        if (DownMoveSpread > 0) {
            // A row of parallel shots, each aimed at the player moved as far as it is.
            const float dx = -static_cast<float>(DownMoveSpread) * 0.5f * static_cast<float>(n - 1) +
                             static_cast<float>(i * DownMoveSpread);
            // Centres the row on the origin: with a spread of 100 and 3 shots, dx is -100, 0 and
            // 100.
            o.x += dx;
            // Replaces `aimed`, so ShootInUnitDirection has no effect on a row.
            t = player;
            t.x += dx;
        }
        const float theta = ShotPattern::AimAngle(o, t);
        const float r = Pattern.Rotation(theta, i);
        const Vector2 at = Pattern.SpawnPoint(o, t, i);
        auto* bullet = dynamic_cast<BulletEnemy*>(PooledEnemies::Spawn(stats, at));
        // A failed spawn, or an enemy of another type, costs only this shot; the loop goes on.
        if (!bullet) continue;
        bullet->InitData(static_cast<float>(ProjectileSpeed), Vector2(std::cos(r), std::sin(r)));
        if (RotateProjectile) bullet->transform()->SetRotation(r * RAD2DEG);
    }
}

} // namespace bagfire

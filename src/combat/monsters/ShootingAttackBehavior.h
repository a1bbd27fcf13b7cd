#pragma once
// Shooting: the "Shoot" frame event fires NumberProjectiles projectiles of
// ProjectileScene from the enemy (or from Trans, mirrored with the enemy's facing)
// toward the local player: spread at random within ±ProjectileSpread (radians), in
// an even fan with ConstantSpread, in random directions, or spawned around the
// player instead of at the enemy. No attack comes before InitialCoolDown (ticks) has
// run out. Each shot's damage is DamageMultipler × the enemy's damage + Damage.

#include <string>

#include "combat/monsters/AttackBehavior.h"
#include "combat/monsters/ShotPattern.h"
#include "platform/core/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace bagfire {

class ShootingAttackBehavior : public AttackBehavior {
public:
    // ---- Authored.
    platform::Ref<platform::Transform> Trans;  ///< where shots leave from (none: the enemy)
    std::string TransPath;
    std::string ProjectileScene;                ///< projectile template
    int ProjectileSpeed = 3000;
    float DamageMultipler = 1;
    ShotPattern Pattern;
    int InitialCoolDown = 0;  ///< ticks
    bool ShootInUnitDirection = false;
    bool RotateProjectile = true;
    bool DeleteProjectileOnDeath = false;

    // ---- State.
    int Damage = 0;  ///< added to every shot; 0 at Init
    int m_CurrentInitialCoolDown = 0;

    void Init(Unit* parent) override;
    void OnFixUpdate() override;
    void Shoot() override;

    template <class V>
    void Fields(V& v) {
        AttackBehavior::Fields(v);
        v("Trans", TransPath);
        v("ProjectileScene", ProjectileScene);
        v("ProjectileSpeed", ProjectileSpeed);
        v("DamageMultipler", DamageMultipler);
        Pattern.Fields(v);
        v("InitialCoolDown", InitialCoolDown);
        v("ShootInUnitDirection", ShootInUnitDirection);
        v("RotateProjectile", RotateProjectile);
        v("DeleteProjectileOnDeath", DeleteProjectileOnDeath);
    }

protected:
    void Awake() override;
    /// One shot from `at` turned by `rotation` (radians).
    void SpawnProjectile(float rotation, platform::Vector2 at);
};

} // namespace bagfire

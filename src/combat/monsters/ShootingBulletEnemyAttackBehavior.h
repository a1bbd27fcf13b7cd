#pragma once
// Shooting bullet-like enemies: the "Shoot" frame event fires NumberProjectiles
// bullets of a named enemy from the projectile pool's enemies, with the aim and
// spread of ShotPattern, from Trans (the enemy itself when none is set). With
// DownMoveSpread the shots leave side by side, DownMoveSpread apart, each aimed at
// the player moved by as much: a row of parallel shots. Each bullet hurts with its
// own contact damage.

#include <string>

#include "combat/monsters/AttackBehavior.h"
#include "combat/monsters/MonsterAssets.h"
#include "combat/monsters/ShotPattern.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace bagfire {

class ShootingBulletEnemyAttackBehavior : public AttackBehavior {
public:
    platform::Ref<platform::Transform> Trans;
    std::string TransPath;
    NamedMonster EnemyToSpawnName;
    int ProjectileSpeed = 3000;
    ShotPattern Pattern;
    int InitialCoolDown = 0;  ///< ticks
    bool ShootInUnitDirection = false;
    bool RotateProjectile = true;
    bool DeleteProjectileOnDeath = false;  ///< not read: a bullet outlives its shooter
    int DownMoveSpread = 0;
    int m_CurrentInitialCoolDown = 0;

    void Init(Unit* parent) override;
    void OnFixUpdate() override;
    void Shoot() override;

    template <class V>
    void Fields(V& v) {
        AttackBehavior::Fields(v);
        v("Trans", TransPath);
        v("EnemyToSpawnName", EnemyToSpawnName.Name);
        v("ProjectileSpeed", ProjectileSpeed);
        Pattern.Fields(v);
        v("InitialCoolDown", InitialCoolDown);
        v("ShootInUnitDirection", ShootInUnitDirection);
        v("RotateProjectile", RotateProjectile);
        v("DeleteProjectileOnDeath", DeleteProjectileOnDeath);
        v("DownMoveSpread", DownMoveSpread);
    }

protected:
    void Awake() override;
};

} // namespace bagfire

#pragma once
// The small enemy kinds: the fly that may strike back when hurt, the lamprey that
// shoots while it charges, the pursuer that speeds up until it touches the player,
// the tentacle (its behaviours do everything) and the corrupted tree with its ring
// of blades.

#include <string>

#include "combat/monsters/MonsterAssets.h"
#include "combat/monsters/MonsterController.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Timer.h"

namespace bagfire {

class Pivot;

class Fly : public MonsterController {
public:
    float ProjChance = 0.25f;

    void OnHurt() override;

    template <class V>
    void Fields(V& v) {
        MonsterController::Fields(v);
        v("ProjChance", ProjChance);
    }
};

class LampreyEnemy : public MonsterController {
public:
    /// The shooting made while it charges (a path below the monster in template files).
    platform::Ref<AttackBehavior> CharginShootProjectilesBehavior;
    std::string CharginShootProjectilesBehaviorPath;
    float m_CurrentProjectilesCooldown = 0;  ///< ticks
    platform::Ref<AttackBehavior> m_CurrentCharginProjectileBehavior;

    void Init() override;
    void OnFixUpdate() override;

    template <class V>
    void Fields(V& v) {
        MonsterController::Fields(v);
        v("CharginShootProjectilesBehavior", CharginShootProjectilesBehaviorPath);
    }

protected:
    void Awake() override;
};

class Pursuer : public MonsterController {
public:
    MonsterSound SpeedBoostSound;
    int MaxSpeedBoosts = 10;
    int SpeedOnBoost = 45;
    float nb_times_boosted = 0;
    platform::TimerHandle m_BoostTimer;

    void Init() override;
    void OnHitSomething(Unit* hit) override;
    void Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) override;

    template <class V>
    void Fields(V& v) {
        MonsterController::Fields(v);
        v("SpeedBoostSound", SpeedBoostSound.Path);
        v("MaxSpeedBoosts", MaxSpeedBoosts);
        v("SpeedOnBoost", SpeedOnBoost);
    }

private:
    void Boost();
};

class TentacleEnemy : public MonsterController {};

/// Turns its ring of blades every frame.
class CorruptedTree : public MonsterController {
public:
    platform::Ref<bagfire::Pivot> PivotRotate;
    std::string PivotRotatePath;

    void OnUpdate() override;

    template <class V>
    void Fields(V& v) {
        MonsterController::Fields(v);
        v("PivotRotate", PivotRotatePath);
    }

protected:
    void Awake() override;
};

} // namespace bagfire

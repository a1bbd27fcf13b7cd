#pragma once
// The boss kinds whose phases change how they move or shoot: the invoker and the
// monk change speed, the mortar titan fires a last volley as it dies, the rhino
// shoots while it charges (with a second weapon from its first phase on), the
// predator turns a ring of blades that speeds up in its first phase, and the jade
// queen attacks only while standing.

#include <string>

#include "combat/monsters/Boss.h"
#include "platform/engine/Ref.h"

namespace bagfire {

class Pivot;

class InvokeBoss : public Boss {
public:
    void OnStateChange(int newState) override;
};

class MonkBoss : public Boss {
public:
    void OnStateChange(int newState) override;
};

class MortarTitanBoss : public Boss {
public:
    platform::Ref<AttackBehavior> CharginShootProjectilesBehavior;
    std::string CharginShootProjectilesBehaviorPath;

    void Init() override;
    void Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) override;

    template <class V>
    void Fields(V& v) {
        Boss::Fields(v);
        v("CharginShootProjectilesBehavior", CharginShootProjectilesBehaviorPath);
    }

protected:
    void Awake() override;
};

class RhinoBoss : public Boss {
public:
    static constexpr float CHARGING_PROJECTILES_COOLDOWN = 15.0f;

    platform::Ref<AttackBehavior> CharginShootProjectilesBehavior;
    platform::Ref<AttackBehavior> CharginShootProjectilesBehavior_2;
    std::string CharginShootProjectilesBehaviorPath;
    std::string CharginShootProjectilesBehavior_2Path;
    float m_CurrentProjectilesCooldown = 0;  ///< ticks
    platform::Ref<AttackBehavior> m_CurrentCharginProjectileBehavior;

    void Init() override;
    void OnUpdate() override;
    void OnStateChange(int newState) override;

    template <class V>
    void Fields(V& v) {
        Boss::Fields(v);
        v("CharginShootProjectilesBehavior", CharginShootProjectilesBehaviorPath);
        v("CharginShootProjectilesBehavior_2", CharginShootProjectilesBehavior_2Path);
    }

protected:
    void Awake() override;
};

class Predator : public Boss {
public:
    static constexpr float PHASE_SPIN_UP = 1.25f;

    platform::Ref<bagfire::Pivot> PivotRotate;
    std::string PivotRotatePath;

    void Init() override;
    void OnUpdate() override;
    void OnStateChange(int newState) override;
    void Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) override;

    template <class V>
    void Fields(V& v) {
        Boss::Fields(v);
        v("PivotRotate", PivotRotatePath);
    }

protected:
    void Awake() override;

private:
    /// The ring's authored turning speed: every life starts from it.
    float m_AuthoredRotationSpeed = 0;
};

/// Attacks only while standing ("Idle"), and keeps its pose through its charge-ups.
class JadeMagicQueenBoss : public Boss {
public:
    bool CanUpdateAnimation() override;
    bool CanAttack() override;
};

/// The pose rule of the bosses that charge up: no walk or idle switch while the last
/// animation is "Charge", "Vertigo" or any "Shoot…".
bool BossHoldsPose(const MonsterController& boss, bool includeShoot);

} // namespace bagfire

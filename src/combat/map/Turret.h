#pragma once
// Turrets: a structure that watches the units in its range circle, aims at the nearest
// and, when its cooldown is spent, starts its shooting animation; the animation fires
// the volley (Shoot) and its end restarts the cooldown at 0.7 to 1.3 times the
// turret's. A flame turret hits for 1; a garden drops food with each volley; a
// wandering bot circles the player and slows what it touches.

#include <memory>
#include <vector>

#include "combat/map/Structure.h"
#include "combat/units/Unit.h"
#include "platform/anim/Animator.h"
#include "platform/core/Math.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform {
class CircleCollider2D;
class Collider2D;
class Transform;
} // namespace platform

class HitBox;
class TriggerRelay;

class Turret : public Structure {
public:
    Turret() = default;
    Turret(const Turret& o) : Structure(o), m_ShootingSpeed(o.m_ShootingSpeed) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<Turret>(*this); }

    /// The turret's set-up: not shooting, no target, the range circle's radius the stats'
    /// maxRange, the cooldown the stats' (reduced by "structures_cooldown_reduction").
    /// The cooldown left is kept: a new turret may fire at once.
    void SetData(StructureEffect& effect) override;
    /// Cooldown, target choice and the start of shooting (each physics step).
    void OnFixUpdate() override;
    /// The volley (the "Shoot" animation calls it).
    virtual void Shoot();
    /// The end of the "Shoot" animation: cooldown restarted, back to "idle".
    void OnAnimationFinished(const std::string& name) override;
    void Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) override;

    /// The nearest unit in range (the first listed on equal distances); none without one.
    Unit* GetNearsetMonster();
    bool ShouldShoot() const;

    float Cooldown() const { return m_Cooldown; }
    void SetCooldown(float ticks) { m_Cooldown = ticks; }
    float MaxCooldown() const { return m_MaxCooldown; }
    bool IsShooting() const { return m_IsShooting; }
    Unit* CurrentTarget() const { return m_CurrentTarget.GetAlive(); }
    float NextProRotation() const { return m_NextProRotation; }
    int TargetsInRange() const { return static_cast<int>(m_TargetsInRange.size()); }
    platform::Transform* Muzzle() const { return m_Muzzle.get(); }

    template <class V>
    void Fields(V& v) {
        Structure::Fields(v);
        v("m_ShootingSpeed", m_ShootingSpeed);
    }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTargetEntered(platform::Collider2D* other);
    void OnTargetExited(platform::Collider2D* other);
    void OnTargetDied(Unit* unit, Unit* killer);
    /// Drops every unit in range and its death listener (death, end of a wave).
    void ForgetTargets();
    void RestartCooldown();

    struct InRange {
        UnitLifeRef unit;
        int colliders = 0;  ///< a unit may reach in with its body and its hurt box
    };
    platform::Ref<platform::Transform> m_Muzzle;
    std::vector<InRange> m_TargetsInRange;
    UnitLifeRef m_CurrentTarget;
    bool m_IsShooting = false;
    bool m_Finishing = false;
    float m_NextProRotation = 0;
    float m_DistanceCache = 0;
    float m_Cooldown = 0;
    float m_ShootingSpeed = 1;
    float m_MaxCooldown = 60;
    platform::Ref<platform::CircleCollider2D> m_Range;
    platform::Ref<TriggerRelay> m_Relay;
};

/// Hits for exactly 1 per projectile whatever its authored damage.
class FlameTurret : public Turret {
public:
    FlameTurret() = default;
    FlameTurret(const FlameTurret& o) : Turret(o) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<FlameTurret>(*this); }
    void SetData(StructureEffect& effect) override;
};

/// Drops a food pickup with every volley (so only while an enemy is in its range).
class Garden : public Turret {
public:
    Garden() = default;
    Garden(const Garden& o) : Turret(o) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<Garden>(*this); }
    void Shoot() override;
};

/// Circles the local player 100 to 200 units away, turning 2 to 2.5 radians a second,
/// shooting as a turret from where it is, and slowing every unit its slowing box touches.
class WanderingBot : public Turret {
public:
    WanderingBot() = default;
    WanderingBot(const WanderingBot& o) : Turret(o), SlowSound(o.SlowSound) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<WanderingBot>(*this); }

    static constexpr float SLOW_SPEED = -250;
    std::string SlowSound = "audio/dodge_01";
    float m_Distance = 150;
    float m_RotationSpeed = 2;  ///< radians a second
    float m_Angle = 0;          ///< radians

    void Init() override;
    void OnUpdate() override;
    HitBox* SlowHitBox() const { return m_SlowHitBox.get(); }

    template <class V>
    void Fields(V& v) {
        Turret::Fields(v);
        v("SlowSound", SlowSound);
    }

protected:
    void Awake() override;

private:
    void OnSlowHit(Unit* unit);

    platform::Ref<platform::Transform> m_Player;
    platform::Ref<HitBox> m_SlowHitBox;
    ClipRef m_SlowClip;
};

/// The turret's "Shoot" state: fires the volley as the state starts.
class TurretShootEvent final : public platform::StateMachineBehaviour {
public:
    void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state) override;
    std::shared_ptr<platform::StateMachineBehaviour> Clone() const override {
        return std::make_shared<TurretShootEvent>();
    }
};

} // namespace bagfire

#pragma once
// The path of a player projectile: a component on the projectile's object that the
// projectile asks, every frame, where to stand (NextMoveTarget) and which way it is
// heading (GetMoveDirection). Kinds: a straight line, a fall from above onto the
// target, an arc onto the target, and a circle around the spawn point.
//
// Init runs at every PlayerProjectile::InitData (and again when a bullet bounces), so
// a reused projectile starts its path afresh.

#include <memory>

#include "combat/units/Unit.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

class IHitWeapon;
class PlayerProjectile;

class ProjectileMoveBehavior : public platform::Component {
public:
    ProjectileMoveBehavior() = default;
    ProjectileMoveBehavior(const ProjectileMoveBehavior& o) : Component(o) {}
    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<ProjectileMoveBehavior>(*this);
    }

    /// The heading, as the last step left it (zero until then).
    platform::Vector3 direction;
    /// Scales the circling speed; 1 unless the weapon's piece holds "effect_projectile_speed".
    float speedMult = 1;

    /// Starts the path: keeps the projectile and sets speedMult (1, raised by value ×
    /// value / 100 of the weapon's "effect_projectile_speed").
    virtual void Init(platform::Vector2 velocity, platform::Vector2 position, PlayerProjectile* projectile, Unit* owner,
                      Unit* target);
    virtual platform::Vector3 GetMoveDirection() { return direction; }
    /// The point where the projectile stands after `dt` seconds more (the zero point here).
    virtual platform::Vector3 NextMoveTarget(float dt) {
        (void)dt;
        return {};
    }
    /// Whether the projectile's range limit applies to this path (only the straight line).
    virtual bool RangeLimited() const { return false; }
    /// speedMult for the weapon that fires the projectile: 1, raised by value × value /
    /// 100 of the piece's level-up effect "effect_projectile_speed". Init and the
    /// projectile's SetFrom both call it, so a reused projectile takes its new weapon's
    /// value whichever of the two the firing code calls first.
    void ApplyWeapon(const IHitWeapon* weapon);

    PlayerProjectile* Projectile() const { return m_Projectile.get(); }

protected:
    /// The projectile's current position (zero without a projectile).
    platform::Vector3 Position() const;
    platform::Ref<PlayerProjectile> m_Projectile;
};

/// A straight line at the fired velocity; the only path with a range limit.
class DirectProjectileMoveBehavior : public ProjectileMoveBehavior {
public:
    DirectProjectileMoveBehavior() = default;
    DirectProjectileMoveBehavior(const DirectProjectileMoveBehavior& o) : ProjectileMoveBehavior(o) {}
    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<DirectProjectileMoveBehavior>(*this);
    }

    platform::Vector3 m_Velocity;

    void Init(platform::Vector2 velocity, platform::Vector2 position, PlayerProjectile* projectile, Unit* owner,
              Unit* target) override;
    /// direction := the velocity normalised (zero when not longer than 1e-5); the current
    /// position plus velocity × dt.
    platform::Vector3 NextMoveTarget(float dt) override;
    bool RangeLimited() const override { return true; }

private:
    /// The normalised velocity and the velocity it was worked out from.
    platform::Vector3 m_Heading;
    platform::Vector3 m_HeadingOf;
    bool m_HeadingKnown = false;
};

/// The same straight line without the range limit. `distance` and `speed` are authored
/// but not read.
class CustomProjectileMoveBehavior : public DirectProjectileMoveBehavior {
public:
    CustomProjectileMoveBehavior() = default;
    CustomProjectileMoveBehavior(const CustomProjectileMoveBehavior& o)
        : DirectProjectileMoveBehavior(o), distance(o.distance), speed(o.speed) {}
    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<CustomProjectileMoveBehavior>(*this);
    }

    float distance = 0;
    float speed = 0;

    bool RangeLimited() const override { return false; }

    template <class V>
    void Fields(V& v) {
        v("distance", distance);
        v("speed", speed);
    }
};

/// Falls straight down onto where the target stood when fired, from `heightOffset`
/// above it, at the fired speed; the hit box is off from the start and wakes once it
/// is down. Without a target
/// the projectile retires at its first step.
class AirborneProjectileMobeBehavior : public ProjectileMoveBehavior {
public:
    AirborneProjectileMobeBehavior() = default;
    AirborneProjectileMobeBehavior(const AirborneProjectileMobeBehavior& o)
        : ProjectileMoveBehavior(o), fallSpeed(o.fallSpeed), heightOffset(o.heightOffset) {}
    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<AirborneProjectileMobeBehavior>(*this);
    }

    float fallSpeed = 10;
    float heightOffset = 20;
    platform::Vector2 startPos;
    platform::Vector2 endPos;

    void Init(platform::Vector2 velocity, platform::Vector2 position, PlayerProjectile* projectile, Unit* owner,
              Unit* target) override;
    /// Always +x: the falling look faces one way.
    platform::Vector3 GetMoveDirection() override { return {1, 0, 0}; }
    platform::Vector3 NextMoveTarget(float dt) override;

    template <class V>
    void Fields(V& v) {
        v("fallSpeed", fallSpeed);
        v("heightOffset", heightOffset);
    }

private:
    bool m_HasTarget = false;
};

/// A quadratic arc from the spawn point onto the target, the control point raised by
/// `height` × the distance; the end follows the target while it lives. The hit box is
/// on only for the last tenth of the arc (off from the start).
class PaoProjectileMoveBehavior : public ProjectileMoveBehavior {
public:
    PaoProjectileMoveBehavior() = default;
    PaoProjectileMoveBehavior(const PaoProjectileMoveBehavior& o) : ProjectileMoveBehavior(o), height(o.height) {}
    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<PaoProjectileMoveBehavior>(*this);
    }

    float height = 1;
    platform::Vector2 startPos;
    platform::Vector2 controlPos;
    platform::Vector2 endPos;
    /// Arc progress, 0 to 1.
    float t = 0;
    /// Arc fraction per second.
    float speed = 0;

    void Init(platform::Vector2 velocity, platform::Vector2 position, PlayerProjectile* projectile, Unit* owner,
              Unit* target) override;
    platform::Vector3 NextMoveTarget(float dt) override;
    /// The point of the arc at progress s.
    platform::Vector2 Bezier(float s) const;
    Unit* Target() const;

    template <class V>
    void Fields(V& v) {
        v("height", height);
    }

private:
    UnitLifeRef m_Target;
};

/// A circle of `distance` around the spawn point, starting at the fired heading and
/// turning `rotationSpeed` (plus the projectile's angle bonus) degrees a second, times
/// speedMult.
class RotatingProjectileMoveBehavior : public ProjectileMoveBehavior {
public:
    RotatingProjectileMoveBehavior() = default;
    RotatingProjectileMoveBehavior(const RotatingProjectileMoveBehavior& o)
        : ProjectileMoveBehavior(o), rotationSpeed(o.rotationSpeed), distance(o.distance) {}
    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<RotatingProjectileMoveBehavior>(*this);
    }

    float rotationSpeed = 90;
    float distance = 100;
    platform::Vector3 rotationCenter;
    /// Degrees.
    float currentAngle = 0;

    void Init(platform::Vector2 velocity, platform::Vector2 position, PlayerProjectile* projectile, Unit* owner,
              Unit* target) override;
    /// The current position minus the centre (not normalised).
    platform::Vector3 GetMoveDirection() override;
    platform::Vector3 NextMoveTarget(float dt) override;

    template <class V>
    void Fields(V& v) {
        v("rotationSpeed", rotationSpeed);
        v("distance", distance);
    }
};

} // namespace bagfire

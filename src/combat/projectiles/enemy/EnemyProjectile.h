#pragma once
// The monsters' projectiles: plain shots that vanish when they hit, flames that pass
// through everything they touch, icy shots that may freeze the unit they hit, and the
// blades that circle a monster on its turning holder (Pivot). The straight kinds fly
// by the projectile base's own step (off-view countdown included) and are fired by the
// monsters' shooting behaviours from the projectile pool; the blades are children of
// their holder, driven by it and never filed in the pool.

#include "combat/projectiles/Projectile.h"

namespace bagfire {

class EnemyProjectile : public Projectile {
public:
    EnemyProjectile() = default;
    EnemyProjectile(const EnemyProjectile& o) : Projectile(o) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<EnemyProjectile>(*this); }

    /// Retired with the unit it hit.
    void OnHitBoxHitSomething(Unit* unit) override;

protected:
    /// Its hit box reports every unit it hits to OnHitBoxHitSomething.
    void Start() override;
};

/// Never retired by a hit: it hits every unit it touches once per entry.
class EnemyFlameProjectile : public EnemyProjectile {
public:
    EnemyFlameProjectile() = default;
    EnemyFlameProjectile(const EnemyFlameProjectile& o) : EnemyProjectile(o) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<EnemyFlameProjectile>(*this); }

    void OnHitBoxHitSomething(Unit* unit) override { (void)unit; }
};

/// Retired with the unit it hit, which it freezes when a draw is at most FreezeChance.
class EnemyFrozenProjectile : public EnemyProjectile {
public:
    EnemyFrozenProjectile() = default;
    EnemyFrozenProjectile(const EnemyFrozenProjectile& o)
        : EnemyProjectile(o), FreezeChance(o.FreezeChance), FreezeTime(o.FreezeTime) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<EnemyFrozenProjectile>(*this); }

    float FreezeChance = 1;
    float FreezeTime = 1;  ///< seconds

    void OnHitBoxHitSomething(Unit* unit) override;

    template <class V>
    void Fields(V& v) {
        Projectile::Fields(v);
        v("FreezeChance", FreezeChance);
        v("FreezeTime", FreezeTime);
    }
};

/// A blade on a monster's turning holder: it slides out from the holder's centre to
/// its own distance and stays there while the holder turns. One frame after each
/// activation it takes the carrying monster's current damage.
class EnemyProjectileRotating : public EnemyProjectile {
public:
    EnemyProjectileRotating() = default;
    EnemyProjectileRotating(const EnemyProjectileRotating& o)
        : EnemyProjectile(o),
          MinTargetDistance(o.MinTargetDistance),
          MaxTargetDistance(o.MaxTargetDistance),
          Speed(o.Speed),
          DetroyOnHit(o.DetroyOnHit) {}
    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<EnemyProjectileRotating>(*this);
    }

    int MinTargetDistance = 100;
    int MaxTargetDistance = 100;
    int Speed = 100;
    bool DetroyOnHit = false;
    float m_ActualTargetDistance = 0;

    /// Slides out along the holder's x axis (replaces the straight flight).
    void OnUpdate(float dt) override;
    /// Retired (switched off) only with DetroyOnHit.
    void OnHitBoxHitSomething(Unit* unit) override;
    /// Switched off, but not filed in the pool: it never came from it.
    void SetTobeDisabled(Unit* hit) override;

    template <class V>
    void Fields(V& v) {
        Projectile::Fields(v);
        v("MinTargetDistance", MinTargetDistance);
        v("MaxTargetDistance", MaxTargetDistance);
        v("Speed", Speed);
        v("DetroyOnHit", DetroyOnHit);
    }

protected:
    void OnEnable() override;

private:
    void TakeCarriersDamage();
};

} // namespace bagfire

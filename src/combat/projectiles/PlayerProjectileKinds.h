#pragma once
// The bullet kinds of the players' weapons beside the plain one: a bullet whose hit box
// wakes a few ticks late, taser bullets with a second hit box that slows what it
// touches, a bullet that grows as it flies, and a bullet that explodes when it ends.

#include <memory>

#include "combat/projectiles/PlayerProjectile.h"

namespace bagfire {

/// Cannot hit during its first 0 to 3 ticks of 1/60 s (drawn at each initialisation).
class DelayedPlayerProjectile : public PlayerProjectile {
public:
    DelayedPlayerProjectile() = default;
    DelayedPlayerProjectile(const DelayedPlayerProjectile& o) : PlayerProjectile(o) {}
    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<DelayedPlayerProjectile>(*this);
    }

    /// Ticks left before the hit box wakes.
    float m_Delay = 0;

    void InitData(platform::Vector2 velocity, platform::Vector2 position, std::string_view templateName, Unit* owner,
                  Unit* target) override;
    void OnUpdate(float dt) override;
};

/// The second hit box of the taser bullets: it deals no damage, and every unit it
/// touches loses 200 of decaying speed (the speed-removed event is raised for it).
class TaserSlowField {
public:
    static constexpr float SLOW_SPEED = -200;
    /// Finds the object's second hit box and makes it a slowing one (when the object is made).
    void SetUp(platform::Component& owner, HitBox* mainHitBox);
    HitBox* SlowHitBox() const { return m_SlowHitBox.get(); }
    static void Slow(Unit* unit);

private:
    platform::Ref<HitBox> m_SlowHitBox;
};

class TaserProjectile : public PlayerProjectile {
public:
    TaserProjectile() = default;
    TaserProjectile(const TaserProjectile& o) : PlayerProjectile(o) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<TaserProjectile>(*this); }
    HitBox* SlowHitBox() const { return m_Slow.SlowHitBox(); }

protected:
    void Awake() override;

private:
    TaserSlowField m_Slow;
};

class DelayedTaserProjectile : public DelayedPlayerProjectile {
public:
    DelayedTaserProjectile() = default;
    DelayedTaserProjectile(const DelayedTaserProjectile& o) : DelayedPlayerProjectile(o) {}
    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<DelayedTaserProjectile>(*this);
    }
    HitBox* SlowHitBox() const { return m_Slow.SlowHitBox(); }

protected:
    void Awake() override;

private:
    TaserSlowField m_Slow;
};

/// Grows by ScaleSpeed percent of its size every second of flight.
class GoldenCudgelPlayerProjectile : public PlayerProjectile {
public:
    GoldenCudgelPlayerProjectile() = default;
    GoldenCudgelPlayerProjectile(const GoldenCudgelPlayerProjectile& o) : PlayerProjectile(o) {}
    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<GoldenCudgelPlayerProjectile>(*this);
    }

    float ScaleSpeed = 0;
    float ScaleTime = 0;

    /// The own spin (degrees a frame) and the growth (percent a second); restarts the
    /// growth at scale 1.
    void SetData(int rotationSpeed, int scaleSpeed);
    void OnUpdate(float dt) override;
};

/// Hits like a bullet; whenever it retires it leaves an explosion of its stats' damage
/// (and, with the piece's "create_trap_disabled", a burning trap) where it stands.
class ExplosionProjectile : public PlayerProjectile {
public:
    ExplosionProjectile() = default;
    ExplosionProjectile(const ExplosionProjectile& o) : PlayerProjectile(o) {}
    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<ExplosionProjectile>(*this);
    }

    void SetTobeDisabled(Unit* hit) override;

private:
    void Explode();
};

} // namespace bagfire

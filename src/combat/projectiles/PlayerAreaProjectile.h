#pragma once
// Short-lived area attacks of the players' weapons (slashes, sweeps, flames): shots
// that live exactly their Duration, follow their path without any off-view or range
// rule, and hit every unit once each time it enters them without being used up.

#include <memory>
#include <string>

#include "combat/projectiles/PlayerProjectile.h"

namespace bagfire {

/// The periodic timer of the multiple-hit areas and the lasers: while it is 0 or more it
/// drops by the frame time; once below 0 it is reset to `rate` and the step reports it.
inline bool StepAttackTimer(float& timer, float rate, float dt) {
    if (timer >= 0) timer -= dt;
    if (timer >= 0) return false;
    timer = rate;
    return true;
}

class PlayerAreaProjectile : public PlayerProjectile {
public:
    PlayerAreaProjectile() = default;
    PlayerAreaProjectile(const PlayerAreaProjectile& o)
        : PlayerProjectile(o), attackAnimator(o.attackAnimator), attackAnimatorScale(o.attackAnimatorScale),
          Duration(o.Duration) {}
    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<PlayerAreaProjectile>(*this);
    }

    /// An animation template shown where the area is placed (empty: none).
    std::string attackAnimator;
    float attackAnimatorScale = 1;
    /// Seconds of life from each initialisation.
    float Duration = 0.5f;

    /// The player initialisation, then the countdown of Duration starts at once and the
    /// placement animation plays.
    void InitData(platform::Vector2 velocity, platform::Vector2 position, std::string_view templateName, Unit* owner,
                  Unit* target) override;
    /// Path, facing and spin, then the countdown.
    void OnUpdate(float dt) override;
    /// Push-back, the weapon's on-hit rules and the hit animation at the unit; the area
    /// stays, keeps its damage and does not ignore the unit.
    void OnHitBoxHitSomething(Unit* unit) override;

    template <class V>
    void Fields(V& v) {
        PlayerProjectile::Fields(v);
        v("attackAnimator", attackAnimator);
        v("attackAnimatorScale", attackAnimatorScale);
        v("Duration", Duration);
    }
};

/// An area whose ignore list is emptied every attackRate seconds (first at its first
/// frame). Units are hit as they enter it; the periodic step strikes nobody by itself.
class PlayerMultAreaProjectile : public PlayerAreaProjectile {
public:
    PlayerMultAreaProjectile() = default;
    PlayerMultAreaProjectile(const PlayerMultAreaProjectile& o) : PlayerAreaProjectile(o), attackRate(o.attackRate) {}
    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<PlayerMultAreaProjectile>(*this);
    }

    float attackRate = 0.5f;
    float attackTimer = 0;

    void InitData(platform::Vector2 velocity, platform::Vector2 position, std::string_view templateName, Unit* owner,
                  Unit* target) override;
    void OnUpdate(float dt) override;
    /// One timer step; true when it ran out (and was reset to attackRate).
    bool AttackTimer(float dt);

    template <class V>
    void Fields(V& v) {
        PlayerAreaProjectile::Fields(v);
        v("attackRate", attackRate);
    }
};

} // namespace bagfire

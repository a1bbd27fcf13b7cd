/*
 * Works out, for one shot of a volley, its angle and its starting point, and counts down the wait
 * before a shooter's first attack. Callers take the angle from AimAngle, pass it to Rotation with
 * the shot's index, and pass the same origin and target to SpawnPoint. Nothing is kept between
 * calls, so an even fan or ring depends on the caller running the index from 0 to
 * NumberProjectiles - 1.
 */
#include "combat/monsters/ShotPattern.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/engine/Time.h"
#include <algorithm>

namespace bagfire {

using platform::Random;
using platform::Vector2;

namespace {
constexpr float PI = 3.14159265358979f;
constexpr float ZERO_LENGTH = 1e-15f;
} // namespace

float ShotPattern::AimAngle(Vector2 from, Vector2 to) {
    const Vector2 d = to - from;
    if (d.magnitude() < ZERO_LENGTH) return 0;
    // A target level with the origin counts as not below it: the angle is positive.
    const float y = d.y == 0 ? 0.0f : d.y;
    // With a y of -0 a target straight to the left would give -π instead of π.
    return std::atan2(y, d.x);
}

float ShotPattern::Rotation(float theta, int i) const {
    float r = Random::Range(theta - ProjectileSpread, theta + ProjectileSpread);
    if (RandomDirection) {
        const float scale = Random::value();
        // The aim plays no part in a random direction.
        r = scale * Random::Range(-PI, PI);
    }
    // The even fan overrides both random results. With a spread of 0.3 and 4 shots the offsets are
    // -0.3, -0.1, 0.1 and 0.3.
    if (ConstantSpread) {
        // A single shot of an even fan flies straight at the aim.
        r = NumberProjectiles > 1
                ? theta - ProjectileSpread + (2.0f * ProjectileSpread / static_cast<float>(NumberProjectiles - 1)) *
                                                 static_cast<float>(i)
                : theta;
    }
    return r;
}

Vector2 ShotPattern::SpawnPoint(Vector2 origin, Vector2 target, int i) const {
    if (!SpawnProjectilesOnTarget) return origin;
    const float half = static_cast<float>(ProjectileSpawnSpread) * 0.5f;
    if (ProjectileSpawnOnlyOnBorders) {
        // An even ring of 4 shots stands at 0, π/2, π and 3π/2, at half the spawn spread from the
        // target.
        const float a = ConstantSpread && NumberProjectiles > 0
                            ? 2.0f * PI / static_cast<float>(NumberProjectiles) * static_cast<float>(i)
                            : Random::Range(0.0f, 2.0f * PI);
        return target + Vector2(std::cos(a), std::sin(a)) * half;
    }
    if (AtleastOneProjectileOnTarget && i == 0) return target;
    // Separate draws for x and y fill a square, not a circle.
    const float x = Random::Range(-half, half);
    const float y = Random::Range(-half, half);
    return target + Vector2(x, y);
}

bool ShotPattern::StepInitialCoolDown(int& cooldown) {
    if (cooldown <= 0) return false;
    // With a step of 0.02 s each call takes 1.2: a cooldown of 10 goes 8, 6, 4, 2, 0, in five
    // steps rather than nine.
    const float left = static_cast<float>(cooldown) - 60.0f * platform::Time::fixedDeltaTime();
    cooldown = static_cast<int>(std::trunc(std::max(left, 0.0f)));
    return true;
}

} // namespace bagfire

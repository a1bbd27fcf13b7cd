#pragma once
// The aim and the spread of one volley of enemy shots, shared by the shooting
// behaviours: the rotation of each shot around the aim (a random spread, an even
// fan, or random directions) and where it starts (at the shooter, or around the
// target for shots that fall on the player).

#include "platform/core/Math.h"

namespace bagfire {

/// The aim and spread settings shared by the two shooting behaviours.
struct ShotPattern {
    int NumberProjectiles = 1;
    float ProjectileSpread = 0;  ///< radians
    bool RandomDirection = false;
    bool SpawnProjectilesOnTarget = false;
    int ProjectileSpawnSpread = 0;
    bool ProjectileSpawnOnlyOnBorders = false;
    bool ConstantSpread = false;
    bool AtleastOneProjectileOnTarget = false;

    /// The rotation (radians) of shot `i` around the aim θ.
    float Rotation(float theta, int i) const;
    /// Where shot `i` starts: the origin, or around the target when spawning on it.
    platform::Vector2 SpawnPoint(platform::Vector2 origin, platform::Vector2 target, int i) const;
    /// The signed angle (radians) from the x axis to `to − from`; 0 when they coincide.
    static float AimAngle(platform::Vector2 from, platform::Vector2 to);
    /// One physics step of a shooting behaviour's initial cooldown (ticks): it loses 60 ×
    /// the step and keeps the whole part, so the fraction is lost every step. True when
    /// it was still running (the step does nothing else then).
    static bool StepInitialCoolDown(int& cooldown);

    /// The settings as the shooting behaviours' templates name them.
    template <class V>
    void Fields(V& v) {
        v("RandomDirection", RandomDirection);
        v("NumberProjectiles", NumberProjectiles);
        v("ProjectileSpread", ProjectileSpread);
        v("SpawnProjectilesOnTarget", SpawnProjectilesOnTarget);
        v("ProjectileSpawnSpread", ProjectileSpawnSpread);
        v("ProjectileSpawnOnlyOnBorders", ProjectileSpawnOnlyOnBorders);
        v("ConstantSpread", ConstantSpread);
        v("AtleastOneProjectileOnTarget", AtleastOneProjectileOnTarget);
    }
};

} // namespace bagfire

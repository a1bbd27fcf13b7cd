#pragma once
// The shipped templates of the shots and their looks, built in code: one projectile
// template per weapon's ProjectileTemplatePath ("projectiles/Pistol"...), the default
// projectile, the explosion, the trap and the still effect shots, the particle and
// hit-animation looks of the effect pool ("fx/..."), and "battle/Pools", the object
// the battle scene places once with the projectile pool and the effect pool on it.

#include <string>
#include <vector>

namespace bagfire {

class ProjectileTemplates {
public:
    static constexpr const char* DEFAULT_PROJECTILE = "projectiles/Default";
    static constexpr const char* EXPLOSION = "projectiles/Explosion";
    static constexpr const char* TRAP = "projectiles/Trap";
    /// A still burst left by a hit, a laser strike or a death (effect projectiles).
    static constexpr const char* BURST = "projectiles/Burst";
    static constexpr const char* POOLS = "battle/Pools";

    /// Registers every template (again after a reset, which forgets them).
    static void Register();
    /// The names of the weapons' projectile templates, in the order registered.
    static std::vector<std::string> WeaponProjectileNames();
};

} // namespace bagfire

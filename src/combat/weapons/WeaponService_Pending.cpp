// Stand-ins until the projectile pools are on this branch.
#include "combat/weapons/WeaponService.h"

namespace bagfire {

// Answers the spawning calls with nothing: the projectile functions return null, and explosions
// and traps leave the arena unchanged. Callers already have to accept a null projectile, since the
// service's contract allows one when the pool has none to give. No argument is read, so null
// pointers are harmless here.
platform::Component* WeaponService::SpawnProjectile(float, const RangedWeaponStats&, platform::Vector2, platform::Vector2,
                                                    const EffectList*, PlayerController*, bool, WeaponBase*) {
    return nullptr;
}
platform::Component* WeaponService::ManageSpecialSpawnProjectile(PlayerController*, Unit&, const RangedWeaponStats&,
                                                                 bool, float) {
    return nullptr;
}
void WeaponService::Explode(Unit*, const ExplodingEffect&, platform::Vector2, int, float, float, float,
                            const BurningData*, bool, const std::vector<Unit*>*, const WeaponBase*) {}
void WeaponService::CreateTrap(Unit*, const CreateTrapLevelUpEffect&, platform::Vector2, int, float, float, float,
                               const BurningData*, bool, const std::vector<Unit*>*, const WeaponBase*) {}

} // namespace bagfire

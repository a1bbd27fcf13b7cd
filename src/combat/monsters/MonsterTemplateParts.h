#pragma once
// The pieces the shipped monster templates are made of: their steering, their
// attacks with their authored settings, and the registration of one template. Used by
// MonsterTemplates*.cpp only.

#include <functional>
#include <string>
#include <vector>

#include "combat/monsters/MonsterBuilder.h"
#include "combat/monsters/ShootingAttackBehavior.h"
#include "combat/units/MovementBehavior.h"
#include "platform/engine/Templates.h"

namespace bagfire::monster_templates {

/// One shipped template: its name and how its object is built.
struct Entry {
    const char* name;
    std::function<void(platform::GameObject& root)> build;
};

/// Every shipped template, by family (filled by the MonsterTemplates*.cpp files).
std::vector<Entry> FodderAndElites();
std::vector<Entry> Bosses();

/// The shots' templates the monsters fire.
inline constexpr const char* SPIT = "projectiles/Enemy_Spit";
inline constexpr const char* ICE = "projectiles/Enemy_Ice";
inline constexpr const char* DARK = "projectiles/Enemy_Dark";
inline constexpr const char* FIRE = "projectiles/Enemy_Fire";
inline constexpr const char* SHELL = "projectiles/Enemy_Shell";
inline constexpr const char* FEATHER = "projectiles/Enemy_Feather";
inline constexpr const char* JADE = "projectiles/Enemy_Jade";
inline constexpr const char* BLADE = "projectiles/Enemy_Blade";

/// The monsters the attacks and deaths name.
inline constexpr const char* SLIME = "Txt_Monster_Slime";
inline constexpr const char* BAT = "Txt_Monster_Bat";
inline constexpr const char* GRASS = "Txt_Monster_Grass";
inline constexpr const char* SLASHER = "Txt_Monster_Slasher";
inline constexpr const char* BULLET = "Txt_Monster_Bullet";
inline constexpr const char* ICE_BULLET = "Txt_Monster_IceBullet";

inline FollowPlayerMovementBehavior* Follow(const MonsterBuilder& b, int stopFrom, int stopTo,
                                            const char* name = "Steering") {
    auto* m = b.Steering<FollowPlayerMovementBehavior>(name);
    m->RandomStop = {stopFrom, stopTo};
    return m;
}

inline StayInRangeFromPlayerMovementBehavior* KeepAway(const MonsterBuilder& b, int range, int spread,
                                                       const char* name = "Steering") {
    auto* m = b.Steering<StayInRangeFromPlayerMovementBehavior>(name);
    m->TargetRange = range;
    m->TargetRangeRandomization = spread;
    return m;
}

inline FollowRandPosAroundPlayerMovementBehavior* Circle(const MonsterBuilder& b, int range,
                                                         const char* name = "Steering") {
    auto* m = b.Steering<FollowRandPosAroundPlayerMovementBehavior>(name);
    m->RangeAroundPlayer = range;
    return m;
}

/// Shared attack settings: cooldown (ticks) and range.
template <class A>
A* Attack(const MonsterBuilder& b, float coolDown, int maxRange, const char* name = "Attack",
          platform::GameObject* parent = nullptr) {
    A* a = b.Attack<A>(name, parent);
    a->CoolDown = coolDown;
    a->MaxRange = maxRange;
    return a;
}

/// A shooting attack of `shots` shots of the template at `speed`, spread by `spread`
/// radians (an even fan when `fan`).
inline ShootingAttackBehavior* Shooter(const MonsterBuilder& b, const char* projectile, int speed, int shots,
                                       float spread, bool fan, float coolDown, int maxRange,
                                       const char* name = "Attack", platform::GameObject* parent = nullptr) {
    auto* s = Attack<ShootingAttackBehavior>(b, coolDown, maxRange, name, parent);
    s->ProjectileScene = projectile;
    s->ProjectileSpeed = speed;
    s->Pattern.NumberProjectiles = shots;
    s->Pattern.ProjectileSpread = spread;
    s->Pattern.ConstantSpread = fan;
    return s;
}

/// A boss phase beginning at `hpStart` of its health or after `timerStart` seconds,
/// switching to the given behaviours (none: it keeps the ones it has).
void Phase(const MonsterBuilder& b, int index, float hpStart, float timerStart, MovementBehavior* movement = nullptr,
           AttackBehavior* attack = nullptr);

/// A turning ring of `blades` blades around the monster (its "BladeRing" child), at
/// `speed` radians a second, each stopping between `minDistance` and `maxDistance` out.
platform::GameObject* BladeRing(const MonsterBuilder& b, int blades, float speed, int minDistance, int maxDistance);

} // namespace bagfire::monster_templates

#pragma once
// Seams from the bodies of the battle to the services built on top of them: the
// weapon stat service and the projectile pool (explosions, projectiles spawned by a
// hit or an effect), the run director (the spawner, the local player's scene holder,
// the arena and the live-mode circle) and the damage reports every unit carries
// from creation (the effect pool's and the floating texts' handlers). Each hook has a
// sound default so that units fight on their own; the later service installs its own
// function at start-up. Reset to the defaults between tests.

#include <functional>
#include <string_view>

#include "combat/units/CombatCallback.h"
#include "combat/units/CombatTypes.h"
#include "platform/core/Math.h"

namespace bagfire {

namespace platform {
class Component;
class SeamList;
class Transform;
} // namespace platform

class ExplodingEffect;
class HitBox;
class Unit;
struct BurningData;
struct ProjectilesOnHit;

struct CombatHooks {
    /// An explosion of `effect` at `at` carrying the hit's data (source, damage,
    /// accuracy, critical values, burn record, healing flag, weapon; no ignore list).
    /// Default: no explosion.
    std::function<void(const HitBox& hit, const ExplodingEffect& effect, platform::Vector2 at)> Explode;
    /// One projectile of `record` spawned from `hitUnit` (a random direction, or toward
    /// an enemy with the record's auto-target flag), from `fromPlayer` (none unless the
    /// hit came from a player). Returns the projectile's hit box, whose ignore list the
    /// caller sets to the hit unit; none when nothing was spawned (the default).
    std::function<HitBox*(Unit& hitUnit, Unit* fromPlayer, const ProjectilesOnHit& record)> SpawnProjectileOnHit;
    /// A projectile of the named template taken from the pool, coming from `from`,
    /// started at `at` with zero velocity, `owner` as its owner and no target, damage 0,
    /// accuracy 1 and `burning` (or none): the shield-break burst and the burn spread on
    /// death. Default: nothing.
    std::function<void(std::string_view projectileTemplate, Unit& from, Unit& owner, platform::Vector2 at,
                       const BurningData* burning)>
        SpawnEffectProjectile;

    /// The battle's spawner (its EntitySpawnerManager component), kept by every unit
    /// made during a battle. Default: none.
    std::function<platform::Component*()> Spawner;
    /// The local player's scene holder, which the behaviours of enemies steer by.
    /// Default: the local player's own transform, or none (the arena centre).
    std::function<platform::Transform*()> LocalPlayerHolder;

    /// A random arena point at least `edge` from its outline. Default: the arena
    /// geometry of the battle scene (ExtensionsStatic::GetRandPos).
    std::function<platform::Vector2(int edge)> ArenaRandomPoint;
    /// A uniform random point in the circle of `radius` around `center`, the circle
    /// kept `edge` inside the arena. Default: the arena geometry of the battle scene
    /// (ExtensionsStatic::GetRandPosInArea with the circle's diameter).
    std::function<platform::Vector2(platform::Vector2 center, float radius, int edge)> RandomPointInsideCircle;
    /// The point held `edge` inside the arena (moved toward its centre). Default: the
    /// arena geometry of the battle scene (ExtensionsStatic::KeepInsideArena).
    std::function<platform::Vector2(platform::Vector2 point, int edge)> KeepInsideArena;
    /// Whether the live mode's shrinking circle contains the point. Default: true.
    std::function<bool(platform::Vector2 point)> LiveCircleContains;
    /// A random point inside the live mode's circle. Default: an arena point (edge 50).
    std::function<platform::Vector2()> LiveCircleRandomPoint;

    /// Handlers of every unit's damage report, beside the unit's own OnTookDamage
    /// listeners: the effect pool and the floating texts add themselves here once.
    CombatCallbackList<const TookDamageInfo&> TookDamageHandlers;

    /// The installed hooks; reset to the defaults between tests.
    static CombatHooks& Get();
    static void InstallDefaults();
    /// The hooks a later service fills in, for the check of the start-up wiring.
    static void ListSeams(platform::SeamList& list);
};

} // namespace bagfire

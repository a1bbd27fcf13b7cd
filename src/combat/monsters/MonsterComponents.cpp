/*
 * Makes the monsters' classes known by text, so that templates can ask for a component by name,
 * then registers the default templates and ties the grass to the clearing of the projectile pool.
 * The type and template registrations are repeated on each run, because a reset drops them. The
 * pool listener survives resets and is therefore guarded by a static, which makes repeated runs
 * harmless to it.
 */
#include "combat/monsters/MonsterComponents.h"

#include "combat/monsters/AttackBehavior.h"
#include "combat/monsters/Boss.h"
#include "combat/monsters/BossKinds.h"
#include "combat/monsters/BossSkillAttackBehaviors.h"
#include "combat/monsters/Buffer.h"
#include "combat/monsters/BulletEnemy.h"
#include "combat/monsters/ChargingAttackBehavior.h"
#include "combat/monsters/EnemyKinds.h"
#include "combat/monsters/FrostWyrmsBoss.h"
#include "combat/monsters/Grass.h"
#include "combat/monsters/HealerEnemy.h"
#include "combat/monsters/MonsterTemplates.h"
#include "combat/monsters/ShootingAttackBehavior.h"
#include "combat/monsters/ShootingBulletEnemyAttackBehavior.h"
#include "combat/monsters/SpawnerEnemy.h"
#include "combat/monsters/SpawningAttackBehavior.h"
#include "combat/monsters/WildBoarBoss.h"
#include "combat/monsters/WildBoarBossAttackBehavior.h"
#include "combat/projectiles/ProjectilesPool.h"
#include "combat/projectiles/enemy/EnemyProjectile.h"
#include "combat/projectiles/enemy/Pivot.h"
#include "platform/engine/TemplateFiles.h"

namespace bagfire {

// A new enemy, boss, attack behaviour or shot needs its own line here before a template file can
// name it. The text is given by hand and does not follow the class: renaming a class in the code
// leaves the text as it was, and changing the text breaks the templates that use the old one.
void MonsterComponents::RegisterTypes() {
    using platform::ComponentTypes;
    // Enemies and bosses.
    ComponentTypes::Register<MonsterController>("MonsterController");
    ComponentTypes::Register<BulletEnemy>("BulletEnemy");
    ComponentTypes::Register<IceBulletEnemy>("IceBulletEnemy");
    ComponentTypes::Register<CorruptedTree>("CorruptedTree");
    ComponentTypes::Register<Division>("Division");
    ComponentTypes::Register<Fly>("Fly");
    ComponentTypes::Register<Grass>("Grass");
    ComponentTypes::Register<HealerEnemy>("HealerEnemy");
    ComponentTypes::Register<InGrassEnemy>("InGrassEnemy");
    ComponentTypes::Register<LampreyEnemy>("LampreyEnemy");
    ComponentTypes::Register<Pursuer>("Pursuer");
    ComponentTypes::Register<SlasherEgg>("SlasherEgg");
    ComponentTypes::Register<SpawnerEnemy>("SpawnerEnemy");
    ComponentTypes::Register<TentacleEnemy>("TentacleEnemy");
    ComponentTypes::Register<Buffer>("Buffer");
    ComponentTypes::Register<Boss>("Boss");
    // A boss phase is a component in its own right, so it needs a name of its own beside the boss
    // kinds.
    ComponentTypes::Register<BossState>("BossState");
    ComponentTypes::Register<FrostWyrmsBoss>("FrostWyrmsBoss");
    ComponentTypes::Register<InvokeBoss>("InvokeBoss");
    ComponentTypes::Register<JadeMagicQueenBoss>("JadeMagicQueenBoss");
    ComponentTypes::Register<MonkBoss>("MonkBoss");
    ComponentTypes::Register<MortarTitanBoss>("MortarTitanBoss");
    ComponentTypes::Register<Predator>("Predator");
    ComponentTypes::Register<RhinoBoss>("RhinoBoss");
    ComponentTypes::Register<WildBoarBoss>("WildBoarBoss");
    // Attack behaviours.
    ComponentTypes::Register<AttackBehavior>("AttackBehavior");
    // Each call covers one class under one name. Registering AttackBehavior does not make the more
    // specific behaviours below available.
    ComponentTypes::Register<ChargingAttackBehavior>("ChargingAttackBehavior");
    ComponentTypes::Register<ChargingFrozenAttackBehavior>("ChargingFrozenAttackBehavior");
    ComponentTypes::Register<CreateGrassChargingAttackBehavior>("CreateGrassChargingAttackBehavior");
    ComponentTypes::Register<CreateGrassAttackBehavior>("CreateGrassAttackBehavior");
    ComponentTypes::Register<SpawningAttackBehavior>("SpawningAttackBehavior");
    ComponentTypes::Register<ShootingAttackBehavior>("ShootingAttackBehavior");
    ComponentTypes::Register<ShootingBulletEnemyAttackBehavior>("ShootingBulletEnemyAttackBehavior");
    ComponentTypes::Register<WildBoarBossAttackBehavior>("WildBoarBossAttackBehavior");
    ComponentTypes::Register<FrostWyrmsBossAttackBehavior>("FrostWyrmsBossAttackBehavior");
    ComponentTypes::Register<JadeMagicQueenBossAttackBehavior>("JadeMagicQueenBossAttackBehavior");
    // The enemies' shots.
    ComponentTypes::Register<EnemyProjectile>("EnemyProjectile");
    ComponentTypes::Register<EnemyFlameProjectile>("EnemyFlameProjectile");
    ComponentTypes::Register<EnemyFrozenProjectile>("EnemyFrozenProjectile");
    ComponentTypes::Register<EnemyProjectileRotating>("EnemyProjectileRotating");
    ComponentTypes::Register<Pivot>("Pivot");
    // Comes after the types, so that a template built from here on finds each component name above
    // already registered.
    MonsterTemplates::RegisterDefaults();
    // The pool's clear-up forgets every grass with the rest of its objects (the listener
    // list outlives resets: added once).
    static const bool listening = [] {
        // The initialiser of a local static runs on the first call only. After start-up and two
        // resets this method has run three times, yet the list holds one entry and a pool clear-up
        // calls Grass::ClearAll once; a plain emplace_back here would make it three calls.
        ProjectilesPool::ClearCacheListeners().emplace_back([] { Grass::ClearAll(); });
        return true;
    }();
    (void)listening;
}

} // namespace bagfire

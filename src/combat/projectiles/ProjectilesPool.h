#pragma once
// The battle's pools of short-lived hit objects: projectiles (by template), explosions
// (one template), traps (by template) and bullet-like enemies and grass (by their
// stats' template). It hands them out, takes them back, and drives the projectiles and
// bullet-like enemies in use: OnUpdate every frame, the enemies' OnFixUpdate every
// physics step.
//
// Use:
//   ProjectilesPool* pool = ProjectilesPool::Instance();   // the battle scene's pool
//   Projectile* p = pool->DequeueProjectile("projectiles/Pistol");   // "" = default
//   ... set it up (Projectile.h); it returns itself when it retires.
//   PlayerExplosion* x = pool->DequeueExplosion();   // active; SetDamage/SetArea it
//   PlayerTrap* t = pool->DequeueTrap(trapTemplate);  // active; SetDamage/SetDuration it
//
// A wave's new objects go into the cache scene "ProjectilesScene" (CreateCache at the
// wave's start); between waves ClearCache forgets every object before the battle
// controller unloads that scene. Handed-out objects are kept by weak handle only, so a
// destroyed one is never used again. Once every queue and list has grown to the
// wave's size, handing out and taking back allocate nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "combat/projectiles/PoolQueue.h"
#include "framework/core/UpdateHookBase.h"
#include "platform/core/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"

namespace bagfire {

class PlayerExplosion;
class PlayerTrap;
class Projectile;
class Unit;
struct BurningData;

class ProjectilesPool : public UpdateHook<ProjectilesPool> {
public:
    ProjectilesPool() = default;
    ProjectilesPool(const ProjectilesPool& o);
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<ProjectilesPool>(*this); }

    /// The template of a projectile asked for without one.
    std::string DefaulPlayerProjectile = "projectiles/Default";
    /// The one explosion template.
    std::string DefaultExplosionTemplate = "projectiles/Explosion";

    template <class V>
    void Fields(V& v) {
        v("DefaulPlayerProjectile", DefaulPlayerProjectile);
        v("DefaultExplosionTemplate", DefaultExplosionTemplate);
    }

    /// The battle scene's pool: the one made last, else the first found in the scene
    /// (looked for again at most every two seconds while there is none); none outside a
    /// battle.
    static ProjectilesPool* Instance();

    void OnUpdate() override;
    void OnFixedUpdate() override;

    /// Makes the wave's cache scene "ProjectilesScene" for the objects made from now on.
    void CreateCache();
    /// Uses a cache scene the battle controller made.
    void SetCacheScene(platform::Scene scene) { m_ProjectilesScene = scene; }
    platform::Scene CacheScene() const { return m_ProjectilesScene; }
    /// Forgets every pooled and live object (they go away with the unloaded cache scene),
    /// and runs the ClearCacheListeners (the grass bushes forget their list).
    void ClearCache();
    /// Run by every ClearCache: the kinds that keep static lists of pooled objects add
    /// theirs once. Kept across resets.
    static std::vector<std::function<void()>>& ClearCacheListeners();

    /// A projectile of the template (empty: DefaulPlayerProjectile), reused or made, on
    /// the live list. None (logged) when the template does not exist or holds no Projectile.
    Projectile* DequeueProjectile(std::string_view templateName = {});
    /// Off the live list and into the queue of its Template (projectiles call it as they
    /// retire). A projectile already in its queue is not filed twice.
    void EnqueueProjectile(Projectile* projectile);
    /// A projectile of the template standing still at `at`: from `from`, owned by `owner`,
    /// no target, `damage` with accuracy 1 and no critical hit, and a copy of `burn` (or
    /// none). The shots that hits, deaths and laser strikes leave behind. None when the
    /// template gives no projectile.
    Projectile* SpawnStill(std::string_view templateName, Unit* from, Unit* owner, platform::Vector2 at, int damage,
                           const BurningData* burn);

    /// An active explosion of DefaultExplosionTemplate, reused or made (a pooled one
    /// destroyed with its scene is replaced).
    PlayerExplosion* DequeueExplosion();
    void EnqueueExplosion(PlayerExplosion* explosion);

    /// An active trap of the template, reused or made.
    PlayerTrap* DequeueTrap(std::string_view templateName);
    void EnqueueTrap(PlayerTrap* trap);

    /// A bullet-like enemy or grass of the template, reused or made, on the live list
    /// (the caller sets its stats and starts its life).
    Unit* DequeueEnemy(std::string_view templateName);
    /// Off the live list and into the queue of its stats' template.
    void EnqueueEnemy(Unit* unit);

    // ---- Counts (the tests and the benchmark watch them).

    int LiveProjectileCount() const { return m_LiveProjectiles; }
    int LiveEnemyCount() const { return m_LiveEnemies; }
    int IdleProjectileCount(std::string_view templateName) const;
    int IdleTrapCount(std::string_view templateName) const;
    int IdleExplosionCount() const { return static_cast<int>(m_AllExplosionsPool.Size()); }
    /// Objects this pool has made from templates since it started (a warm pool makes none).
    int64_t MadeCount() const { return m_Made; }
    /// The live projectiles in the order they are driven backwards (holes are none).
    const std::vector<platform::Ref<Projectile>>& UsingProjectiles() const { return m_UsingProjectile; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Heterogeneous lookup by template name: a string_view never makes a key string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class T>
    using QueueMap = std::unordered_map<std::string, PoolQueue<T>, NameHash, std::equal_to<>>;

    template <class T>
    static PoolQueue<T>& QueueOf(QueueMap<T>& map, std::string_view name);
    platform::GameObject* Make(std::string_view templateName);
    template <class T>
    T* MakeAs(std::string_view templateName, const char* kind);
    void CompactLive();

    QueueMap<Projectile> m_AllProjectilesPool;
    PoolQueue<PlayerExplosion> m_AllExplosionsPool;
    /// Driven from last to first; a projectile that retires leaves a hole that the next
    /// compaction closes, so no pass ever skips or repeats an entry.
    std::vector<platform::Ref<Projectile>> m_UsingProjectile;
    QueueMap<PlayerTrap> m_AllTrapsPool;
    QueueMap<Unit> m_AllEnemiesPool;
    std::vector<platform::Ref<Unit>> m_UsingEnemies;
    platform::Scene m_ProjectilesScene;

    int m_LiveProjectiles = 0;
    int m_LiveEnemies = 0;
    int m_Holes = 0;
    int m_EnemyHoles = 0;
    int64_t m_Made = 0;
};

} // namespace bagfire

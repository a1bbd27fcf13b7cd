#pragma once
// The spawner fills the arena during a wave and drives every live body of the battle.
// The wave clock hands it due spawn groups, the structure timer the run's structures and
// monsters their spawn wishes; it turns them into spawn requests, releases one queued
// request every third physics step while fewer enemies than the difficulty's cap are
// listed, shows a birth marker for it and, when the marker's countdown ends, makes the
// unit: an idle one of the same template from its pool, else a new one. It keeps the
// live lists of enemies, bosses, neutral units and structures, calls their OnUpdate each
// frame and OnFixUpdate each physics step (with the players'), answers enemy queries and
// clears the arena at the end of a wave.
//
// Pools are keyed by template name (UnitStats::TemplatePath); a unit made from a template
// gets one on-dead action for all its lives, which takes it off its list and back to its
// pool. Once the pools, lists and queues have grown to a wave's size nothing is allocated
// per frame. Split by topic: EntitySpawnerManager.cpp (passes, units, pools, queries) and
// EntitySpawnerManager_Groups.cpp (group expansion, points, structures, markers).

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "combat/units/CombatTypes.h"
#include "data/content/WaveData.h"
#include "director/spawn/LiveList.h"
#include "director/spawn/SpawnData.h"
#include "framework/core/UpdateHookBase.h"
#include "platform/core/Math.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/tween/Timer.h"

namespace bagfire {

class Entity;
class EntityBirth;
class StructureEffect;
class Unit;
class UnitStats;

class EntitySpawnerManager : public UpdateHook<EntitySpawnerManager> {
public:
    static constexpr int EDGE_MAP_DIST = 64;
    static constexpr int MAX_STRUCTURES = 50;
    /// A wave-group spawn point lies at least 300 units from the local player.
    static constexpr float MIN_DIST_FROM_PLAYER_SQUARE = 90000.0f;
    static constexpr int SPAWN_DELAY = 3;
    /// Draws of a group point near the player before the farthest one drawn is taken.
    static constexpr int MAX_POINT_DRAWS = 16;
    static constexpr platform::Color m_Cornflower{100.0f / 255.0f, 149.0f / 255.0f, 237.0f / 255.0f, 1.0f};

    /// The birth marker's template.
    std::string EntityBirthTemplate = "director/EntityBirth";
    /// Raised once for every unit newly made from a template (never for a reused one,
    /// never for structures).
    platform::Event<Unit*, EntityType> OnEntitySpawn;
    /// Read by the harvest rule; reset when the arena is cleared; nothing raises it.
    int EnemiesRemovedForPerf = 0;
    /// The structures made this wave, dead ones included, until the arena is cleared.
    LiveList<Entity> StructuresList;

    EntitySpawnerManager() = default;
    EntitySpawnerManager(const EntitySpawnerManager& o) : UpdateHook(o), EntityBirthTemplate(o.EntityBirthTemplate) {
        isRegister = false;
    }
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<EntitySpawnerManager>(*this); }
    template <class V>
    void Fields(V& v) {
        v("EntityBirthTemplate", EntityBirthTemplate);
    }

    /// The battle's spawner (the battle controller's field, else the first in the scene).
    static EntitySpawnerManager* Instance();

    // ---- Requests.
    template <class T>
    void AddEntityToSpawn(EntityType type, platform::Vector2 pos, std::shared_ptr<T> data) {
        SpawnData request;
        request.InitData(type, pos, std::move(data));
        m_QueueToSpawn.push(std::move(request));
    }
    /// Expands one due spawn group into queued requests.
    void OnGroupSpawnTimingReached(const WaveGroupData& group);
    /// A monster's spawn wish: straight to a marker, past the queue, the pacing and the cap.
    void OnEnemyWatedToSpawnAnEnemy(UnitStats* stats, platform::Vector2 point);

    // ---- The wave.
    /// Wave entry: the three cache scenes; the first structure placement is due again.
    void EnterWave(const WaveData& waveData);
    /// A repeating 1 s timer on scaled time placing the run's structures.
    void StartStructureTimer();
    void CleanUpRoom();
    /// Forgets every pooled unit and marker (their objects go with the cache scenes).
    void ClearCache();

    // ---- Queries.
    /// A request queued, or a listed enemy or boss that exists and is not dead.
    bool CheckHaveEnemyLive() const;
    /// A random listed enemy (never a boss), not `ignore` when at least two are listed.
    platform::Transform* GetRandEnemy(const platform::Transform* ignore);
    /// The living enemies and bosses within `distance` of `unit`, `unit` excluded.
    std::vector<Unit*> GetNearEnemys(const Unit* unit, float distance);
    /// One reused list: the listed enemies, then the bosses (dead ones included). Read it
    /// before the next call.
    const std::vector<Unit*>& GetllAllEnemies();
    bool IsInViewport(platform::Vector3 worldPosition) const;

    // ---- Players driven with the units (the battle controller lists them in roster order).
    void AddPlayer(Unit* player);
    void RemovePlayer(Unit* player);
    const LiveList<Unit>& Players() const { return m_Players; }

    // ---- The passes (the frame-hook dispatcher calls them).
    void OnUpdate() override;
    void OnFixedUpdate() override;

    // ---- What the lists hold (the run service, the tests and the benchmark read these).
    const LiveList<Unit>& Enemies() const { return m_Enemies; }
    const LiveList<Unit>& Bosses() const { return m_Bosses; }
    const LiveList<Unit>& Neutrals() const { return m_NeutralsList; }
    int QueuedCount() const { return static_cast<int>(m_QueueToSpawn.size()); }
    int MarkerCount() const { return m_EntityBirth.Count(); }
    const LiveList<EntityBirth>& Markers() const { return m_EntityBirth; }
    /// Units made from templates since the spawner started (a warm pool makes none).
    int MadeCount() const { return m_Made; }
    int IdleCount(std::string_view templatePath) const;
    int IdleMarkerCount() const { return static_cast<int>(m_EntityBirthPool.size()); }
    bool StructureTimerRunning() const { return m_StructureTimer && !m_StructureTimer.isDone(); }
    /// The queued requests, first to be released first.
    SpawnData& QueuedAt(size_t i) { return m_QueueToSpawn.at(i); }
    platform::Scene UnitsScene() const { return m_UnitsScene; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using PoolMap = std::unordered_map<std::string, RingQueue<platform::Ref<Unit>>, NameHash, std::equal_to<>>;

    void SpawnEntityBirth(const SpawnData& request);
    void OnEntityBirthTimeout(EntityBirth* marker, SpawnData& request);
    Entity* SpawnEntity(const SpawnData& request);
    Entity* MakeStructure(StructureEffect& effect);
    Unit* GetPoolDateUnit(EntityType type, const std::shared_ptr<UnitStats>& stats, RingQueue<platform::Ref<Unit>>& pool,
                          LiveList<Unit>& list);
    RingQueue<platform::Ref<Unit>>& GetPool(PoolMap& map, std::string_view templatePath);
    platform::Vector2 GetGroupData(const WaveGroupData& group);
    platform::Vector2 GetSpawnPosInArea(platform::Vector2 point, int area, int distFromEdge, bool edgeFlag);
    platform::Vector2 GroupCopyPoint(const WaveGroupData& group, platform::Vector2 groupPoint);
    int CopiesOf(const WaveUnitData& entry);
    void UpdateUnit();
    void OnStructureTimerTimeOut();
    void CullStructures();
    EntityBirth* TakeMarker();
    platform::Vector3 LocalPlayerPosition() const;

    void OnEnemyDied(Unit* unit);
    void OnBossDied(Unit* unit);
    void OnNeutralDied(Unit* unit);

    platform::Scene m_BirthesScene, m_UnitsScene, m_EntitiesScene;
    platform::TimerHandle m_StructureTimer;
    RingQueue<SpawnData> m_QueueToSpawn;
    LiveList<Unit> m_Enemies, m_Bosses, m_NeutralsList, m_Players;
    /// Neutral units are pooled by template too: a reused tree keeps the look it was made with.
    PoolMap m_EnemiesPool, m_BossesPool, m_NeutralsPool;
    LiveList<EntityBirth> m_EntityBirth;
    RingQueue<platform::Ref<EntityBirth>> m_EntityBirthPool;
    bool m_BaseStructuresSpawned = false;
    /// The wave clock's elapsed seconds at the last structure tick (a clock that stands
    /// still after the wave's time is up places nothing more).
    int m_LastStructureTick = -1;
    int m_CurSpawnDelay = 0;
    std::vector<Unit*> m_AllEnemies;
    std::vector<size_t> m_LiveStructureSlots;
    std::vector<std::string> m_MissingTemplates;
    platform::Subscription m_SpawnWish;
    int m_Made = 0;
};

} // namespace bagfire

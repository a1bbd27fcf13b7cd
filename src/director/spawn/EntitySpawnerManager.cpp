/*
 * Turns queued spawn requests into live units and drives those units until the arena is cleared.
 * The physics pass releases requests to birth markers, the frame pass counts the markers down, and
 * SpawnEntity then takes a unit from a pool or instantiates one and puts it on the live list of
 * its kind. A unit's death action moves it from that list back to the pool of its template, so
 * lists and pools must stay in step. EnterWave prepares the scenes that new units are moved into,
 * and CleanUpRoom empties the queue, markers and lists.
 */
#include "director/spawn/EntitySpawnerManager.h"

#include <algorithm>

#include "combat/units/Unit.h"
#include "data/content/DifficultyCard.h"
#include "data/content/UnitStats.h"
#include "director/battle/GameManager.h"
#include "director/spawn/EntityBirth.h"
#include "framework/events/EventHelper.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/render/Camera.h"
#include "run/RunData.h"

namespace bagfire {

using platform::Log;
using platform::Ref;
using platform::Vector2;
using platform::Vector3;

namespace {

// The static initializer registers the reset once, on the first call; the slot itself outlives any
// one spawner and is only emptied.
platform::Ref<EntitySpawnerManager>& Slot() {
    static platform::Ref<EntitySpawnerManager> slot;
    static const bool registered = [] {
        platform::RegisterReset("EntitySpawnerManager", [] { Slot().Reset(); });
        return true;
    }();
    (void)registered;
    return slot;
}

/// Tags of the spawner's on-dead actions (one per kind of list).
enum DeadActionTag : uintptr_t { ENEMY_RETURN = 1, BOSS_RETURN = 2, NEUTRAL_RETURN = 3 };

bool Listed(const Unit* u) { return u && u->gameObject(); }

} // namespace

// The game manager's field takes precedence; the slot, which holds the spawner that woke last,
// answers when there is no manager or its field is empty.
EntitySpawnerManager* EntitySpawnerManager::Instance() {
    if (GameManager* gm = GameManager::Instance())
        if (EntitySpawnerManager* s = gm->EntitySpawnerManager.get()) return s;
    return Slot().get();
}

void EntitySpawnerManager::Awake() {
    UpdateHook::Awake();
    Slot() = this;
}

void EntitySpawnerManager::Start() {
    m_SpawnWish = EventHelper::onWantedToSpawnAnEnemy.Subscribe(
        Callback<UnitStats*, Vector2>(this, &EntitySpawnerManager::OnEnemyWatedToSpawnAnEnemy));
}

// The event subscription and the timer both call back into this object, so they end here. The slot
// is emptied only if it still points to this spawner, which keeps a newer one registered.
void EntitySpawnerManager::OnDestroy() {
    UpdateHook::OnDestroy();
    m_SpawnWish.Reset();
    m_StructureTimer.Cancel();
    if (Slot().get() == this) Slot().Reset();
}

// ---- The passes.

void EntitySpawnerManager::OnUpdate() {
    if (GameManager::MatchState() == MatchState::Finish) return;
    m_EntityBirth.ForEachReverse([](EntityBirth* marker) { marker->FlickerUpdate(); });
    UpdateUnit();
}

// Neutral units are driven here but not in the physics pass, so their OnFixUpdate is not called by
// the spawner.
void EntitySpawnerManager::UpdateUnit() {
    auto update = [](auto* entity) { entity->OnUpdate(); };
    m_Enemies.ForEach(update);
    m_Bosses.ForEach(update);
    StructuresList.ForEach(update);
    m_NeutralsList.ForEach(update);
    m_Players.ForEach(update);
}

void EntitySpawnerManager::OnFixedUpdate() {
    if (GameManager::MatchState() == MatchState::Finish) return;
    // The counter restarts even when nothing can be released, so a request held back by the cap is
    // tried again three steps later. Only listed enemies count against the cap, yet it holds back
    // requests of every type, since they share one queue. Without a difficulty the cap is 0 and
    // the queue stands still.
    if (++m_CurSpawnDelay >= SPAWN_DELAY) {
        m_CurSpawnDelay = 0;
        const int cap = RunData::Difficulty ? RunData::Difficulty->CurMaxEnemies : 0;
        if (!m_QueueToSpawn.empty() && m_Enemies.Count() < cap) {
            SpawnData request = m_QueueToSpawn.pop();
            SpawnEntityBirth(request);
        }
    }
    auto step = [](auto* entity) { entity->OnFixUpdate(); };
    m_Enemies.ForEach(step);
    m_Bosses.ForEach(step);
    StructuresList.ForEach(step);
    m_Players.ForEach(step);
}

// ---- Units and pools.

RingQueue<Ref<Unit>>& EntitySpawnerManager::GetPool(PoolMap& map, std::string_view templatePath) {
    // The transparent hash lets a string_view be looked up without building a string; one is built
    // only for a new key. References to map values survive rehashing, so the returned pool stays
    // valid while other templates are added.
    auto it = map.find(templatePath);
    if (it == map.end()) it = map.emplace(std::string(templatePath), RingQueue<Ref<Unit>>()).first;
    return it->second;
}

// Sums the three kinds of pool. References whose unit has gone with its scene are still counted
// until a spawn pops them.
int EntitySpawnerManager::IdleCount(std::string_view templatePath) const {
    int n = 0;
    for (const PoolMap* map : {&m_EnemiesPool, &m_BossesPool, &m_NeutralsPool})
        if (auto it = map->find(templatePath); it != map->end()) n += static_cast<int>(it->second.size());
    return n;
}

// Gives a unit ready for a new life, or null when the template is absent or carries no Unit. The
// order matters: a new unit gets its death action once, then both new and reused units are listed,
// given their stats and initialized. The caller sets the position afterwards, so Init still sees
// the old one.
Unit* EntitySpawnerManager::GetPoolDateUnit(EntityType type, const std::shared_ptr<UnitStats>& stats,
                                            RingQueue<Ref<Unit>>& pool, LiveList<Unit>& list) {
    Unit* unit = nullptr;
    while (!pool.empty() && !unit) unit = pool.pop().get();  // a pooled unit gone with its scene is skipped
    if (!unit) {
        const std::string& path = stats->TemplatePath;
        platform::GameObject* go = platform::Templates::Has(path) ? platform::Templates::Instantiate(path) : nullptr;
        unit = go ? go->GetComponent<Unit>() : nullptr;
        if (!unit) {
            // Each missing path is logged once, so a wave asking for the same template a hundred
            // times gives one error line.
            if (std::find(m_MissingTemplates.begin(), m_MissingTemplates.end(), path) == m_MissingTemplates.end()) {
                m_MissingTemplates.push_back(path);
                Log::ErrorF("EntitySpawnerManager: no unit template \"{}\"; its spawns are dropped", path);
            }
            if (go) platform::Object::Destroy(go);
            return nullptr;
        }
        ++m_Made;
        if (m_UnitsScene.IsValid()) platform::SceneManager::MoveGameObjectToScene(go, m_UnitsScene);
        using Action = CombatCallback<Unit*>;
        // The action is added only to new units and kept for all lives; adding it on reuse as well
        // would push the unit into its pool several times per death.
        switch (type) {
        case EntityType::BOSS:
            unit->AddDeadAction(Action::Owned(*this, BOSS_RETURN, [this](Unit* u) { OnBossDied(u); }),
                                ListenerScope::AllLives);
            break;
        case EntityType::NEUTRAL:
            unit->AddDeadAction(Action::Owned(*this, NEUTRAL_RETURN, [this](Unit* u) { OnNeutralDied(u); }),
                                ListenerScope::AllLives);
            break;
        default:
            unit->AddDeadAction(Action::Owned(*this, ENEMY_RETURN, [this](Unit* u) { OnEnemyDied(u); }),
                                ListenerScope::AllLives);
            break;
        }
        // Listeners run before the unit is listed and before its stats and Init are set, so they
        // cannot read this request's stats from it.
        OnEntitySpawn.Invoke(unit, type);
    }
    list.Add(unit);
    unit->Stats = stats;
    unit->Init();
    return unit;
}

// A request whose payload is absent or whose type is not handled is logged and dropped with a null
// result; it is not queued again.
Entity* EntitySpawnerManager::SpawnEntity(const SpawnData& request) {
    Entity* made = nullptr;
    switch (request.UnitType) {
    case EntityType::STRUCTURE: {
        std::shared_ptr<StructureEffect> effect = request.GetShared<StructureEffect>();
        if (!effect) {
            Log::Error("EntitySpawnerManager: a structure request without its effect is dropped");
            return nullptr;
        }
        made = MakeStructure(*effect);
        break;
    }
    case EntityType::BOSS:
    case EntityType::NEUTRAL:
    case EntityType::ENEMY: {
        std::shared_ptr<UnitStats> stats = request.GetShared<UnitStats>();
        if (!stats) {
            Log::Error("EntitySpawnerManager: a unit request without unit stats is dropped");
            return nullptr;
        }
        if (request.UnitType == EntityType::BOSS)
            made = GetPoolDateUnit(EntityType::BOSS, stats, GetPool(m_BossesPool, stats->TemplatePath), m_Bosses);
        else if (request.UnitType == EntityType::NEUTRAL)
            made = GetPoolDateUnit(EntityType::NEUTRAL, stats, GetPool(m_NeutralsPool, stats->TemplatePath),
                                   m_NeutralsList);
        else
            made = GetPoolDateUnit(EntityType::ENEMY, stats, GetPool(m_EnemiesPool, stats->TemplatePath), m_Enemies);
        break;
    }
    default:
        Log::ErrorF("EntitySpawnerManager: a request of type {} cannot be made; it is dropped",
                    static_cast<int>(request.UnitType));
        return nullptr;
    }
    // Pooled units still stand where they were last, so the position is set for new and reused
    // ones alike.
    if (made) made->transform()->SetPosition({request.SpawnPos.x, request.SpawnPos.y, 0});
    return made;
}

// The pool is found through the unit's current stats, so TemplatePath must not change during a
// life. It is only looked up, never created: once ClearCache has erased the key, a dying unit
// leaves the list without being kept. Bosses and neutrals follow the same rule.
void EntitySpawnerManager::OnEnemyDied(Unit* unit) {
    m_Enemies.Remove(unit);
    if (unit && unit->Stats)
        if (auto it = m_EnemiesPool.find(unit->Stats->TemplatePath); it != m_EnemiesPool.end()) it->second.push(unit);
}

void EntitySpawnerManager::OnBossDied(Unit* unit) {
    m_Bosses.Remove(unit);
    if (unit && unit->Stats)
        if (auto it = m_BossesPool.find(unit->Stats->TemplatePath); it != m_BossesPool.end()) it->second.push(unit);
}

void EntitySpawnerManager::OnNeutralDied(Unit* unit) {
    m_NeutralsList.Remove(unit);
    if (unit && unit->Stats)
        if (auto it = m_NeutralsPool.find(unit->Stats->TemplatePath); it != m_NeutralsPool.end()) it->second.push(unit);
}

// ---- The wave.

void EntitySpawnerManager::EnterWave(const WaveData&) {
    if (GameManager* gm = GameManager::Instance()) {
        m_BirthesScene = gm->CreateCacheScene("BirthesScene");
        m_UnitsScene = gm->CreateCacheScene("UnitsScene");
        m_EntitiesScene = gm->CreateCacheScene("EntitiesScene");
    }
    m_BaseStructuresSpawned = false;
    m_LastStructureTick = -1;
}

void EntitySpawnerManager::StartStructureTimer() {
    // Cancelling first keeps a second call from leaving two timers running.
    m_StructureTimer.Cancel();
    m_StructureTimer = platform::Timers::Register(1.0f, [this] { OnStructureTimerTimeOut(); }, {}, true, false, this);
}

// The timer and queue stop first, so no new spawns come from them during the clearing. Freed
// markers go back to their pool, while units return to theirs through their death actions.
void EntitySpawnerManager::CleanUpRoom() {
    m_StructureTimer.Cancel();
    m_QueueToSpawn.clear();
    EnemiesRemovedForPerf = 0;
    m_EntityBirth.ForEachReverse([this](EntityBirth* marker) {
        marker->QueueFree();
        m_EntityBirthPool.push(marker);
    });
    m_EntityBirth.Clear();
    auto kill = [](LiveList<Unit>& list) {
        // A unit already dying finishes its own death (its listeners ran once already).
        list.ForEachReverse([](Unit* u) {
            if (!u->IsDead) u->Die(nullptr, {}, true);
        });
        // Also takes off the units skipped above because they were already dead.
        list.Clear();
    };
    kill(m_Enemies);
    kill(m_Bosses);
    kill(m_NeutralsList);
    StructuresList.ForEachReverse([](Entity* s) {
        if (!s->IsDead) s->Die(nullptr, {}, true);
    });
    StructuresList.Clear();
}

// Dropping whole map entries, not just their contents, also stops units that die later from being
// pooled.
void EntitySpawnerManager::ClearCache() {
    m_EnemiesPool.clear();
    m_BossesPool.clear();
    m_NeutralsPool.clear();
    m_EntityBirthPool.clear();
}

// ---- Queries.

bool EntitySpawnerManager::CheckHaveEnemyLive() const {
    if (!m_QueueToSpawn.empty()) return true;
    for (const LiveList<Unit>* list : {&m_Enemies, &m_Bosses})
        for (size_t i = 0; i < list->Slots(); ++i)
            if (const Unit* u = list->At(i); Listed(u) && !u->IsDead) return true;
    return false;
}

platform::Transform* EntitySpawnerManager::GetRandEnemy(const platform::Transform* ignore) {
    // Counted and picked in place instead of copied out: bouncing shots ask for one many
    // times a frame. The draws are those of a dense list of the listed enemies.
    const size_t slots = m_Enemies.Slots();
    int n = 0;
    for (size_t i = 0; i < slots; ++i)
        if (m_Enemies.At(i)) ++n;
    if (n == 0) return nullptr;
    // With no empty slots the k-th enemy is simply slot k. Otherwise the slots are walked: for A,
    // empty, B and k = 1, A lowers k to 0, the gap is passed over and B is returned.
    const bool dense = static_cast<size_t>(n) == slots;
    auto nth = [&](int k) -> Unit* {
        if (dense) return m_Enemies.At(static_cast<size_t>(k));
        for (size_t i = 0; i < slots; ++i)
            if (Unit* u = m_Enemies.At(i); u && k-- == 0) return u;
        return nullptr;
    };
    if (n == 1) {
        // One listed enemy is an answer unless it is the one to leave out.
        platform::Transform* only = nth(0)->transform();
        return only == ignore ? nullptr : only;
    }
    platform::Transform* pick = nullptr;
    // Draws again while the ignored one comes up. At least two enemies are listed here, so another
    // answer exists; with two, half of the draws succeed.
    do {
        pick = nth(platform::Random::Range(0, n))->transform();
    } while (ignore && pick == ignore);
    return pick;
}

std::vector<Unit*> EntitySpawnerManager::GetNearEnemys(const Unit* unit, float distance) {
    std::vector<Unit*> near;
    if (!unit) return near;
    const Vector3 at = unit->transform()->position();
    // Squared lengths are compared to avoid a square root: a distance of 100 gives a limit of
    // 10000, and a unit exactly at the limit is included.
    const float limit = distance * distance;
    // This rebuilds the shared list, so a caller must not be walking an earlier GetllAllEnemies
    // result when it calls this method.
    for (Unit* u : GetllAllEnemies()) {
        if (!Listed(u) || u->IsDead || u == unit) continue;
        const Vector3 d = u->transform()->position() - at;
        if (d.x * d.x + d.y * d.y + d.z * d.z <= limit) near.push_back(u);
    }
    return near;
}

const std::vector<Unit*>& EntitySpawnerManager::GetllAllEnemies() {
    // Clearing keeps the capacity, so later calls allocate only when the list outgrows its earlier
    // size.
    m_AllEnemies.clear();
    for (const LiveList<Unit>* list : {&m_Enemies, &m_Bosses})
        for (size_t i = 0; i < list->Slots(); ++i)
            if (Unit* u = list->At(i)) m_AllEnemies.push_back(u);
    return m_AllEnemies;
}

bool EntitySpawnerManager::IsInViewport(Vector3 worldPosition) const {
    const platform::Camera* camera = platform::Camera::main();
    // Without a main camera each point counts as visible.
    if (!camera) return true;
    const Vector3 v = camera->WorldToViewportPoint(worldPosition);
    return v.x >= 0 && v.x <= 1 && v.z > 0;
}

// ---- Players.

void EntitySpawnerManager::AddPlayer(Unit* player) {
    // A player listed twice would be updated twice per frame, so repeats are ignored.
    if (player && !m_Players.Contains(player)) m_Players.Add(player);
}

void EntitySpawnerManager::RemovePlayer(Unit* player) { m_Players.Remove(player); }

// Falls back from the manager's transform to the local player unit, then to the origin, so callers
// get a usable point even with no player.
Vector3 EntitySpawnerManager::LocalPlayerPosition() const {
    if (GameManager* gm = GameManager::Instance())
        if (platform::Transform* t = gm->LocalPlayerTransform()) return t->position();
    if (Unit* local = Unit::LocalPlayer()) return local->transform()->position();
    return {};
}

} // namespace bagfire

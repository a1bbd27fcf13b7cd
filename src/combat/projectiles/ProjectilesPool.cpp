/*
 * Recycles hit objects through idle queues and drives those in use. A request first pops the queue
 * of its template, skipping destroyed entries, and builds a new object only when the queue runs
 * dry. Projectiles and enemies also go on a live list that OnUpdate walks; on return their slot is
 * emptied, not erased, and CompactLive closes the gaps at the start of the next frame. Explosions
 * and traps are queued but not driven from here. ClearCache drops all of it between waves.
 */
#include "combat/projectiles/ProjectilesPool.h"

#include <unordered_set>

#include "combat/projectiles/PlayerExplosion.h"
#include "combat/projectiles/PlayerTrap.h"
#include "combat/projectiles/Projectile.h"
#include "combat/units/BattleInstance.h"
#include "combat/units/Unit.h"
#include "data/content/UnitStats.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"

namespace bagfire {

using platform::GameObject;
using platform::Ref;

namespace {

/// Templates already reported missing: each is reported once.
std::unordered_set<std::string>& MissingTemplates() {
    // The set is built on first use, together with its reset callback, so the callback is
    // registered once. It is never deleted, so the pointer the callback holds stays valid up to
    // program exit. After a reset a missing name is reported again.
    static auto* missing = [] {
        auto* m = new std::unordered_set<std::string>();
        platform::RegisterReset("ProjectilesPool", [m] { m->clear(); });
        return m;
    }();
    return *missing;
}


} // namespace

// Copies the two template names and nothing else. Queues, live lists, counts and scene start
// empty, because the objects in them belong to the pool being copied and must not be handed out by
// two pools.
ProjectilesPool::ProjectilesPool(const ProjectilesPool& o)
    : UpdateHook<ProjectilesPool>(o),
      DefaulPlayerProjectile(o.DefaulPlayerProjectile),
      DefaultExplosionTemplate(o.DefaultExplosionTemplate) {}

std::vector<std::function<void()>>& ProjectilesPool::ClearCacheListeners() {
    // Created on first call, so code that adds a listener during static initialisation finds the
    // list ready whatever the order of the source files.
    static std::vector<std::function<void()>> listeners;
    return listeners;
}

ProjectilesPool* ProjectilesPool::Instance() { return BattleInstance<ProjectilesPool>::Get(); }

void ProjectilesPool::Awake() {
    UpdateHook<ProjectilesPool>::Awake();
    BattleInstance<ProjectilesPool>::Set(this);
}

void ProjectilesPool::OnDestroy() {
    UpdateHook<ProjectilesPool>::OnDestroy();
    BattleInstance<ProjectilesPool>::Release(this);
}

template <class T>
PoolQueue<T>& ProjectilesPool::QueueOf(QueueMap<T>& map, std::string_view name) {
    // Looks up by view and builds a key string only the first time a name is seen. An
    // unordered_map keeps references to its elements when it grows, so a caller may hold the queue
    // while other queues are added; clearing the map ends that.
    auto it = map.find(name);
    if (it == map.end()) it = map.emplace(std::string(name), PoolQueue<T>{}).first;
    return it->second;
}

GameObject* ProjectilesPool::Make(std::string_view templateName) {
    if (!platform::Templates::Has(templateName)) {
        // The second value is true only for a name not in the set yet, which limits the message to
        // one per name while each call still returns null.
        if (MissingTemplates().emplace(templateName).second)
            platform::Log::ErrorF("ProjectilesPool: no template \"{}\"", templateName);
        return nullptr;
    }
    GameObject* go = platform::Templates::Instantiate(templateName);
    if (!go) return nullptr;
    // Counts whatever was instantiated, including an object that MakeAs then discards for lacking
    // the component.
    ++m_Made;
    // Without a valid cache scene the object stays in the scene it was created in.
    if (m_ProjectilesScene.IsValid()) platform::SceneManager::MoveGameObjectToScene(go, m_ProjectilesScene);
    return go;
}

template <class T>
T* ProjectilesPool::MakeAs(std::string_view templateName, const char* kind) {
    GameObject* go = Make(templateName);
    if (!go) return nullptr;
    // The component may sit on a child, so the search goes below the root.
    T* t = go->GetComponentInChildren<T>(true);
    if (!t) {
        if (MissingTemplates().emplace(templateName).second)
            platform::Log::ErrorF("ProjectilesPool: template \"{}\" holds no {}", templateName, kind);
        // The object is of no use without the component, and no one else holds it, so it is
        // destroyed here on each attempt, even when the message was already given.
        platform::Object::Destroy(go);
    }
    return t;
}

// ---- Driving.

void ProjectilesPool::CompactLive() {
    // Slides the live entries down over the empty ones and keeps their order. From A, empty, B, C:
    // A stays, B moves from 2 to 1, C from 3 to 2, and the list is cut to 3. It runs before the
    // pass, since moving entries during it could skip or repeat some.
    if (m_Holes > 0) {
        size_t out = 0;
        for (size_t i = 0; i < m_UsingProjectile.size(); ++i) {
            Projectile* p = m_UsingProjectile[i].get();
            // Null both for a slot emptied on return and for a projectile destroyed elsewhere.
            if (!p) continue;
            // Entries ahead of the first hole already stand at their index: left untouched,
            // so a frame with few retirements writes to few projectiles.
            if (out != i) {
                // The stored index must follow the move, as EnqueueProjectile uses it to find the
                // slot without a search.
                p->m_PoolIndex = static_cast<int>(out);
                m_UsingProjectile[out] = std::move(m_UsingProjectile[i]);
            }
            ++out;
        }
        m_UsingProjectile.resize(out);
        // Set from the list and not counted down, because a projectile destroyed elsewhere never
        // lowered the count.
        m_LiveProjectiles = static_cast<int>(out);
        m_Holes = 0;
    }
    if (m_EnemyHoles > 0) {
        // Units store no slot number, so nothing needs renumbering and a plain erase will do.
        std::erase_if(m_UsingEnemies, [](const Ref<Unit>& u) { return !u; });
        m_LiveEnemies = static_cast<int>(m_UsingEnemies.size());
        m_EnemyHoles = 0;
    }
}

void ProjectilesPool::OnUpdate() {
    CompactLive();
    const float dt = platform::Time::deltaTime();
    // Last to first: an entry that retires during its own update leaves a hole, and what
    // is fired meanwhile is appended beyond the pass.
    for (size_t i = m_UsingProjectile.size(); i-- > 0;) {
        // CompactLive only asks whether the count is above zero, so 1 is enough however many were
        // destroyed. The loop goes by index because a shot fired during an update can make the
        // vector reallocate.
        if (Projectile* p = m_UsingProjectile[i].get()) p->OnUpdate(dt);
        else if (m_Holes == 0) m_Holes = 1;  // destroyed outside the pool: compacted next frame
    }
    // The size is read after the projectile pass, so an enemy that a projectile brought in during
    // this frame gets its first update in the same frame.
    for (size_t i = m_UsingEnemies.size(); i-- > 0;)
        if (Unit* u = m_UsingEnemies[i].get()) u->OnUpdate();
}

void ProjectilesPool::OnFixedUpdate() {
    // Only enemies take part in the physics step here. Empty slots are skipped and left for the
    // next frame's compaction.
    for (size_t i = m_UsingEnemies.size(); i-- > 0;)
        if (Unit* u = m_UsingEnemies[i].get()) u->OnFixUpdate();
}

// ---- Cache scene.

void ProjectilesPool::CreateCache() { m_ProjectilesScene = platform::SceneManager::CreateScene("ProjectilesScene"); }

void ProjectilesPool::ClearCache() {
    // The list these indices point into is about to be emptied. With -1, a projectile returned
    // later fails the range check in EnqueueProjectile and leaves the new list and its counts
    // alone.
    for (auto& ref : m_UsingProjectile)
        if (Projectile* p = ref.get()) p->m_PoolIndex = -1;
    m_AllExplosionsPool.Clear();
    m_AllProjectilesPool.clear();
    m_UsingProjectile.clear();
    m_AllTrapsPool.clear();
    m_AllEnemiesPool.clear();
    m_UsingEnemies.clear();
    // The four counts describe the lists just emptied, so they go back to zero together. The total
    // of objects made and the scene handle are kept.
    m_LiveProjectiles = m_LiveEnemies = m_Holes = m_EnemyHoles = 0;
    // Listeners run last, when this pool has already let go of its objects.
    for (auto& listener : ClearCacheListeners())
        if (listener) listener();
}

// ---- Projectiles.

Projectile* ProjectilesPool::DequeueProjectile(std::string_view templateName) {
    // An empty name becomes the default before the lookup, so both ways of asking for the default
    // share one queue.
    const std::string_view key = templateName.empty() ? std::string_view(DefaulPlayerProjectile) : templateName;
    PoolQueue<Projectile>& queue = QueueOf(m_AllProjectilesPool, key);
    Projectile* p = nullptr;
    while (!p && !queue.Empty()) p = queue.Pop();  // a destroyed one comes back as none
    if (!p) {
        p = MakeAs<Projectile>(key, "Projectile");
        if (!p) return nullptr;
        // Stored so that EnqueueProjectile can file the projectile back under the name it was
        // requested by.
        p->Template.assign(key);
    }
    p->m_InPool = false;
    // The index is the size before the append: with 4 entries the new one gets slot 4. Unlike
    // explosions and traps, a reused projectile is not switched on here; setting it up is left to
    // the caller.
    p->m_PoolIndex = static_cast<int>(m_UsingProjectile.size());
    m_UsingProjectile.emplace_back(p);
    ++m_LiveProjectiles;
    return p;
}

void ProjectilesPool::EnqueueProjectile(Projectile* projectile) {
    // The flag makes a second return harmless; without it the same projectile could be queued
    // twice and later handed to two users.
    if (!projectile || projectile->m_InPool) return;
    const int i = projectile->m_PoolIndex;
    // The index counts only if it lies in range and the slot still holds this projectile, so an
    // outdated number cannot empty someone else's slot.
    if (i >= 0 && static_cast<size_t>(i) < m_UsingProjectile.size() && m_UsingProjectile[i].get() == projectile) {
        // Erasing would shift the later entries while OnUpdate may be walking the list, and would
        // falsify their stored indices. With 5 entries, one return leaves 5 slots, 4 live and 1
        // hole.
        m_UsingProjectile[i].Reset();
        ++m_Holes;
        --m_LiveProjectiles;
    }
    projectile->m_PoolIndex = -1;
    projectile->m_InPool = true;
    const std::string_view key =
        projectile->Template.empty() ? std::string_view(DefaulPlayerProjectile) : std::string_view(projectile->Template);
    QueueOf(m_AllProjectilesPool, key).Push(projectile);
}

Projectile* ProjectilesPool::SpawnStill(std::string_view templateName, Unit* from, Unit* owner, platform::Vector2 at,
                                        int damage, const BurningData* burn) {
    Projectile* p = DequeueProjectile(templateName);
    if (!p) return nullptr;
    p->SetFrom(from, false, nullptr);
    // The zero direction and the missing target are what make this a still shot, placed directly
    // at the given point.
    p->InitData({0, 0}, at, templateName, owner, nullptr);
    p->SetDamage(damage, 1, 0, 0, burn, false);
    return p;
}

void ProjectilesPool::Prewarm(std::string_view templateName, int count) {
    const std::string_view key = templateName.empty() ? std::string_view(DefaulPlayerProjectile) : templateName;
    PoolQueue<Projectile>& queue = QueueOf(m_AllProjectilesPool, key);
    // Tops the queue up to count and does not add count to it: with 3 idle and a count of 5, two
    // are made. Projectiles in use are not counted.
    while (static_cast<int>(queue.Size()) < count) {
        Projectile* p = MakeAs<Projectile>(key, "Projectile");
        // A template that yields nothing would never let the queue grow, so without this return
        // the loop would not end.
        if (!p) return;
        p->Template.assign(key);
        p->gameObject()->SetActive(false);
        // Marked as pooled but never put on the live list, so a warmed projectile is not driven
        // until it is handed out.
        p->m_InPool = true;
        queue.Push(p);
    }
}

void ProjectilesPool::PrewarmExplosions(int count) {
    while (static_cast<int>(m_AllExplosionsPool.Size()) < count) {
        PlayerExplosion* x = MakeAs<PlayerExplosion>(DefaultExplosionTemplate, "PlayerExplosion");
        if (!x) return;
        x->gameObject()->SetActive(false);
        x->m_InPool = true;
        m_AllExplosionsPool.Push(x);
    }
}

int ProjectilesPool::IdleProjectileCount(std::string_view templateName) const {
    // Uses find and not QueueOf, so asking about an unknown template gives 0 without creating a
    // queue for it.
    auto it = m_AllProjectilesPool.find(templateName.empty() ? std::string_view(DefaulPlayerProjectile) : templateName);
    return it == m_AllProjectilesPool.end() ? 0 : static_cast<int>(it->second.Size());
}

// ---- Explosions and traps.

PlayerExplosion* ProjectilesPool::DequeueExplosion() {
    PlayerExplosion* x = nullptr;
    while (!x && !m_AllExplosionsPool.Empty()) x = m_AllExplosionsPool.Pop();
    if (x) {
        // Cleared before the object comes up: were it returned during activation, a flag still set
        // would make EnqueueExplosion ignore it.
        x->m_InPool = false;
        x->gameObject()->SetActive(true);  // comes up: its sound, its hit box, its 3 s
        return x;
    }
    // A newly made explosion is not switched on here; it keeps the active state its template gave
    // it.
    x = MakeAs<PlayerExplosion>(DefaultExplosionTemplate, "PlayerExplosion");
    if (x) x->m_InPool = false;
    return x;
}

void ProjectilesPool::EnqueueExplosion(PlayerExplosion* explosion) {
    if (!explosion || explosion->m_InPool) return;
    explosion->m_InPool = true;
    m_AllExplosionsPool.Push(explosion);
}

PlayerTrap* ProjectilesPool::DequeueTrap(std::string_view templateName) {
    PoolQueue<PlayerTrap>& queue = QueueOf(m_AllTrapsPool, templateName);
    PlayerTrap* t = nullptr;
    while (!t && !queue.Empty()) t = queue.Pop();
    if (t) {
        t->m_InPool = false;
        t->gameObject()->SetActive(true);
        return t;
    }
    t = MakeAs<PlayerTrap>(templateName, "PlayerTrap");
    if (!t) return nullptr;
    t->m_InPool = false;
    // Set once, when the trap is made, and read by EnqueueTrap to choose the queue. Traps have no
    // default name, so the request's name is used as it is.
    t->Template.assign(templateName);
    return t;
}

void ProjectilesPool::EnqueueTrap(PlayerTrap* trap) {
    if (!trap || trap->m_InPool) return;
    trap->m_InPool = true;
    QueueOf(m_AllTrapsPool, trap->Template).Push(trap);
}

int ProjectilesPool::IdleTrapCount(std::string_view templateName) const {
    auto it = m_AllTrapsPool.find(templateName);
    return it == m_AllTrapsPool.end() ? 0 : static_cast<int>(it->second.Size());
}

// ---- Bullet-like enemies and grass.

Unit* ProjectilesPool::DequeueEnemy(std::string_view templateName) {
    // Units carry no pooled flag as projectiles do; EnqueueEnemy guards against double filing by
    // searching the queue instead.
    PoolQueue<Unit>& queue = QueueOf(m_AllEnemiesPool, templateName);
    Unit* u = nullptr;
    while (!u && !queue.Empty()) u = queue.Pop();
    if (!u) u = MakeAs<Unit>(templateName, "Unit");
    if (!u) return nullptr;
    m_UsingEnemies.emplace_back(u);
    ++m_LiveEnemies;
    return u;
}

void ProjectilesPool::EnqueueEnemy(Unit* unit) {
    if (!unit) return;
    // With no stored index, the slot is found by a search from the back that stops at the first
    // match. A unit not on the list is still filed below, with the counts unchanged.
    for (size_t i = m_UsingEnemies.size(); i-- > 0;)
        if (m_UsingEnemies[i].get() == unit) {
            m_UsingEnemies[i].Reset();
            ++m_EnemyHoles;
            --m_LiveEnemies;
            break;
        }
    // Filed under its stats' template; a unit without one, under the template it came from.
    std::string_view key = unit->Stats && !unit->Stats->TemplatePath.empty()
                               ? std::string_view(unit->Stats->TemplatePath)
                               : std::string_view(unit->gameObject()->templateName());
    // The stats' template can differ from the name the unit was requested by; it is then reused
    // only by requests for the stats' template.
    PoolQueue<Unit>& queue = QueueOf(m_AllEnemiesPool, key);
    if (!queue.Contains(unit)) queue.Push(unit);
}

} // namespace bagfire

// 2,000 trigger colliders moving through the arena, each asking one overlap
// question per fixed step, as a crowded wave does. Target: under 1 ms a step on
// one core. Prints the time per step; asserts nothing.
//
// The battle-shaped case (BM_BattleTriggers) is the one the battle's frame budget
// rests on: enemies with hurt boxes, player projectiles with hit boxes and the
// player's weapon ranges, all moved by their transforms, the project's layer
// matrix, reports delivered to components, projectiles retired to their pool on a
// hit and fired again, and small overlap queries. It prints p50/p99 of a step and
// the heap allocations per step. Targets at 1,000 enemies / 2,000 projectiles:
// p50 well under 0.3 ms, at most ~2.2x that at twice the crowd, no allocation.
// Twice the crowd is measured twice: spread over twice the ground (the same
// density: what the step costs per body) and packed on the same ground.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/PhysicsWorld.h"

using namespace bagfire::platform;

// Every heap allocation of the program is counted, so a benchmark can tell how
// many a warm step makes.
namespace {
std::atomic<uint64_t> g_allocations{0};
void* Allocate(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t n, std::align_val_t a) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t al = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

constexpr float STEP = 1.0f / 50.0f;
constexpr float ARENA = 4000.0f;

struct Crowd {
    PhysicsWorld world;
    std::vector<BodyHandle> bodies;
    std::vector<Vector2> velocities;
    std::vector<ShapeHandle> scratch;
    int32_t mask = 0;
    size_t events = 0, hits = 0;

    explicit Crowd(int count) {
        XoshiroSource rng(7);
        int enemy = LayerMask::NameToLayer("Enemy");
        int shots = LayerMask::NameToLayer("PlayerProjectiles");
        mask = 1 << enemy;
        for (int i = 0; i < count; ++i) {
            Vector2 p{rng.Range(0.0f, ARENA), rng.Range(0.0f, ARENA)};
            BodyHandle b = world.CreateBody(BodyType::Kinematic, p);
            ShapeDef d;
            bool isShot = i % 4 == 0;  // a quarter are shots, the rest enemies
            d.geometry = isShot ? ShapeGeometry::Circle({}, 8) : ShapeGeometry::Box({}, {30, 30});
            d.isTrigger = true;
            d.layer = isShot ? shots : enemy;
            world.CreateShape(b, d);
            Vector2 v{rng.Range(-200.0f, 200.0f), rng.Range(-200.0f, 200.0f)};
            world.SetVelocity(b, v);
            bodies.push_back(b);
            velocities.push_back(v);
        }
    }

    void Step(bool simulate = true, bool query = true) {
        if (simulate) world.Step(STEP);
        events += world.TakeTriggerEvents().size();
        for (size_t i = 0; i < bodies.size(); ++i) {
            Vector2 p = world.GetPosition(bodies[i]);
            Vector2& v = velocities[i];
            if ((p.x < 0 && v.x < 0) || (p.x > ARENA && v.x > 0)) v.x = -v.x;
            if ((p.y < 0 && v.y < 0) || (p.y > ARENA && v.y > 0)) v.y = -v.y;
            world.SetVelocity(bodies[i], v);
            if (query) hits += static_cast<size_t>(world.OverlapCircleNonAlloc(p, 40.0f, mask, scratch));
        }
    }
};

void BM_TriggerCrowdStep(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (int i = 0; i < 50; ++i) crowd.Step();  // let the contact set settle
    for (auto _ : state) crowd.Step();
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(crowd.events) / static_cast<double>(state.iterations() + 50));
    state.counters["hits/step"] = benchmark::Counter(static_cast<double>(crowd.hits) / static_cast<double>(state.iterations() + 50));
}
BENCHMARK(BM_TriggerCrowdStep)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The two halves apart, to see where a slow step spends its time.
void BM_TriggerCrowdSimulationOnly(benchmark::State& state) {
    Crowd crowd(2000);
    for (auto _ : state) crowd.Step(true, false);
}
BENCHMARK(BM_TriggerCrowdSimulationOnly)->Unit(benchmark::kMicrosecond);

void BM_TriggerCrowdQueriesOnly(benchmark::State& state) {
    Crowd crowd(2000);
    for (auto _ : state) crowd.Step(false, true);
}
BENCHMARK(BM_TriggerCrowdQueriesOnly)->Unit(benchmark::kMicrosecond);

// The same crowd as scene objects: kinematic bodies with trigger colliders, the
// step run by Physics2D (transform sync, write-back, trigger reports) and the
// queries through Physics2D::OverlapCircleNonAlloc.
class Listener : public Component, public ITriggerListener2D {
public:
    int reports = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++reports; }
    void OnTriggerExit2D(Collider2D*) override { ++reports; }
};

void BM_TriggerCrowdComponents(benchmark::State& state) {
    ResetAll();
    XoshiroSource rng(7);
    int enemy = LayerMask::NameToLayer("Enemy");
    int shots = LayerMask::NameToLayer("PlayerProjectiles");
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 2000; ++i) {
        GameObject* go = GameObject::Create("c");
        go->transform()->SetPosition({rng.Range(0.0f, ARENA), rng.Range(0.0f, ARENA)});
        bool isShot = i % 4 == 0;
        go->SetLayer(isShot ? shots : enemy);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        rb->SetVelocity({rng.Range(-200.0f, 200.0f), rng.Range(-200.0f, 200.0f)});
        if (isShot) go->AddComponent<CircleCollider2D>()->SetRadius(8);
        else go->AddComponent<BoxCollider2D>()->SetSize({30, 30});
        go->GetComponent<Collider2D>()->SetIsTrigger(true);
        go->AddComponent<Listener>();
        bodies.push_back(rb);
    }
    std::vector<Collider2D*> results;
    int32_t mask = 1 << enemy;
    size_t hits = 0;
    auto step = [&] {
        Physics2D::Simulate(STEP);
        for (Rigidbody2D* rb : bodies) {
            Vector2 p = rb->position(), v = rb->velocity();
            bool flip = false;
            if ((p.x < 0 && v.x < 0) || (p.x > ARENA && v.x > 0)) { v.x = -v.x; flip = true; }
            if ((p.y < 0 && v.y < 0) || (p.y > ARENA && v.y > 0)) { v.y = -v.y; flip = true; }
            if (flip) rb->SetVelocity(v);
            hits += static_cast<size_t>(Physics2D::OverlapCircleNonAlloc(p, 40.0f, results, mask));
        }
    };
    for (int i = 0; i < 50; ++i) step();
    for (auto _ : state) step();
    state.counters["hits/step"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations() + 50));
    ResetAll();
}
BENCHMARK(BM_TriggerCrowdComponents)->Unit(benchmark::kMicrosecond);

// --- The battle-shaped case -------------------------------------------------

constexpr float BATTLE_ARENA = 2400.0f;  // side at 1,000 enemies; the player stands at its centre
constexpr float ENEMY_RADIUS = 18.0f, SHOT_RADIUS = 5.0f, SHOT_SPEED = 600.0f;
constexpr float QUERY_RADIUS = 30.0f;
constexpr float WEAPON_RANGES[] = {150, 200, 250, 300, 300, 350, 400, 450};

// Counts reports. A projectile that enters an enemy's hurt box is retired, as
// the pool does with a projectile that hit; an enemy's hurt box hit a few times
// retires its enemy, to come back elsewhere as a new spawn.
class BattleProbe : public Component, public ITriggerListener2D {
public:
    static constexpr int ENEMY_LIFE = 10;
    static inline int enemyLayer = -1, shotLayer = -1;
    static inline size_t enters = 0, exits = 0, hits = 0, kills = 0;
    enum class Kind { Other, Shot, Enemy } kind = Kind::Other;
    GameObject* owner = nullptr;  // what is retired: the enemy's body object, or the shot
    bool retired = false;
    int life = ENEMY_LIFE;
    void OnTriggerEnter2D(Collider2D* other) override {
        ++enters;
        int layer = other->gameObject()->layer();
        if (retired) return;
        if (kind == Kind::Shot && layer == enemyLayer) {
            ++hits;
            Retire();
        } else if (kind == Kind::Enemy && layer == shotLayer && --life == 0) {
            ++kills;
            Retire();
        }
    }
    void Retire() {
        retired = true;
        owner->SetActive(false);
    }
    void OnTriggerExit2D(Collider2D*) override { ++exits; }
};

struct Battle {
    struct Mover {
        Transform* t;
        BattleProbe* probe;
        Vector2 v;
    };
    std::vector<Mover> enemies, shots;
    XoshiroSource rng{3};
    std::vector<Collider2D*> results;
    int32_t queryMask = 0;
    size_t queryHits = 0, fired = 0, spawned = 0;

    float arena;

    // `spread`: the arena grows with the crowd, so that its density stays that of
    // 1,000 enemies; otherwise the same arena holds them all.
    Battle(int enemyCount, bool spread) : arena(BATTLE_ARENA * (spread ? std::sqrt(enemyCount / 1000.0f) : 1.0f)) {
        ResetAll();
        int enemy = LayerMask::NameToLayer("Enemy");
        int shot = LayerMask::NameToLayer("PlayerProjectiles");
        int weapon = LayerMask::NameToLayer("PlayerWeapon");
        int player = LayerMask::NameToLayer("Player");
        BattleProbe::enemyLayer = enemy;
        BattleProbe::shotLayer = shot;
        BattleProbe::enters = BattleProbe::exits = BattleProbe::hits = BattleProbe::kills = 0;
        queryMask = 1 << enemy;

        // The player: a body with its hurt box and one range circle per weapon on children.
        GameObject* hero = GameObject::Create("player");
        hero->SetLayer(player);
        hero->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        hero->transform()->SetPosition({arena / 2, arena / 2});
        auto trigger = [](GameObject* go, float r) {
            auto* c = go->AddComponent<CircleCollider2D>();
            c->SetRadius(r);
            c->SetIsTrigger(true);
            return go->AddComponent<BattleProbe>();
        };
        trigger(hero, 20);
        for (float range : WEAPON_RANGES) {
            GameObject* w = GameObject::Create("weapon", hero);
            w->SetLayer(weapon);
            trigger(w, range);
        }

        // Enemies: a kinematic body walking the arena, its hurt box on a child.
        for (int i = 0; i < enemyCount; ++i) {
            GameObject* go = GameObject::Create("enemy");
            go->SetLayer(enemy);
            go->transform()->SetPosition({rng.Range(0.0f, arena), rng.Range(0.0f, arena)});
            go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
            GameObject* hurt = GameObject::Create("hurt", go);
            hurt->SetLayer(enemy);
            BattleProbe* probe = trigger(hurt, ENEMY_RADIUS);
            probe->kind = BattleProbe::Kind::Enemy;
            probe->owner = go;
            enemies.push_back({go->transform(), probe, {rng.Range(-60.0f, 60.0f), rng.Range(-60.0f, 60.0f)}});
        }
        // Projectiles: a kinematic body with its hit box, fired from the player.
        for (int i = 0; i < 2 * enemyCount; ++i) {
            GameObject* go = GameObject::Create("shot");
            go->SetLayer(shot);
            go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
            BattleProbe* probe = trigger(go, SHOT_RADIUS);
            probe->kind = BattleProbe::Kind::Shot;
            probe->owner = go;
            shots.push_back({go->transform(), probe, {}});
            Fire(shots.back(), rng.Range(0.0f, arena / 2));
        }
    }
    ~Battle() { ResetAll(); }

    // Back at the player (or `along` units out), flying in a new direction.
    void Fire(Mover& m, float along = 0) {
        float a = rng.Range(0.0f, 6.2831853f);
        Vector2 dir{std::cos(a), std::sin(a)};
        m.v = dir * SHOT_SPEED;
        Vector2 p = Vector2{arena / 2, arena / 2} + dir * along;
        m.t->SetPosition({p.x, p.y, 0});
        if (m.probe->retired) {
            m.probe->retired = false;
            m.probe->gameObject()->SetActive(true);
        }
        ++fired;
    }

    // A new enemy somewhere in the arena (spread out, so the crowd keeps its density).
    void Spawn(Mover& m) {
        m.t->SetPosition({rng.Range(0.0f, arena), rng.Range(0.0f, arena), 0});
        m.v = {rng.Range(-60.0f, 60.0f), rng.Range(-60.0f, 60.0f)};
        m.probe->retired = false;
        m.probe->life = BattleProbe::ENEMY_LIFE;
        m.probe->owner->SetActive(true);
        ++spawned;
    }

    // The game's side of a step: every mover moves by its transform.
    void Move() {
        for (Mover& m : enemies) {
            if (m.probe->retired) {
                Spawn(m);
                continue;
            }
            Vector3 p = m.t->localPosition();
            p.x += m.v.x * STEP;
            p.y += m.v.y * STEP;
            if ((p.x < 0 && m.v.x < 0) || (p.x > arena && m.v.x > 0)) m.v.x = -m.v.x;
            if ((p.y < 0 && m.v.y < 0) || (p.y > arena && m.v.y > 0)) m.v.y = -m.v.y;
            m.t->SetLocalPosition(p);
        }
        for (Mover& m : shots) {
            Vector3 p = m.t->localPosition();
            if (m.probe->retired || p.x < 0 || p.y < 0 || p.x > arena || p.y > arena) {
                Fire(m);
                continue;
            }
            m.t->SetLocalPosition({p.x + m.v.x * STEP, p.y + m.v.y * STEP, p.z});
        }
    }

    // Kept out of line so profilers can count one step.
    [[gnu::noinline]] void Step() {
        Move();
        Physics2D::Simulate(STEP);
        // Small overlap questions (pickups, splashes, separation) at enemies' feet.
        for (size_t i = 0; i < enemies.size(); ++i) {
            Vector3 p = enemies[i].t->localPosition();
            queryHits += static_cast<size_t>(Physics2D::OverlapCircleNonAlloc({p.x, p.y}, QUERY_RADIUS, results, queryMask));
        }
    }
};

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    size_t k = static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    std::nth_element(v.begin(), v.begin() + static_cast<ptrdiff_t>(k), v.end());
    return v[k];
}

void BM_BattleTriggers(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (int i = 0; i < 200; ++i) battle.Step();  // pools, pairs and buffers warm
    size_t enters0 = BattleProbe::enters, exits0 = BattleProbe::exits, hits0 = BattleProbe::hits;
    size_t kills0 = BattleProbe::kills;
    size_t queries0 = battle.queryHits;
    std::vector<double> micros;
    micros.reserve(1 << 16);
    uint64_t allocations0 = g_allocations.load();
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        battle.Step();
        auto t1 = std::chrono::steady_clock::now();
        if (micros.size() < micros.capacity()) micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    uint64_t allocations = g_allocations.load() - allocations0;
    double steps = static_cast<double>(state.iterations());
    state.counters["p50_us"] = Percentile(micros, 0.50);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["allocs/step"] = static_cast<double>(allocations) / steps;
    state.counters["enters/step"] = static_cast<double>(BattleProbe::enters - enters0) / steps;
    state.counters["exits/step"] = static_cast<double>(BattleProbe::exits - exits0) / steps;
    state.counters["hits/step"] = static_cast<double>(BattleProbe::hits - hits0) / steps;
    state.counters["kills/step"] = static_cast<double>(BattleProbe::kills - kills0) / steps;
    state.counters["found/step"] = static_cast<double>(battle.queryHits - queries0) / steps;
    state.counters["bodies"] = static_cast<double>(battle.enemies.size() + battle.shots.size());
    state.counters["arena"] = battle.arena;
}
// 1,000 enemies; twice that at the same density (twice the ground); twice that
// on the same ground (twice as thick, so four times the pairs and the finds).
BENCHMARK(BM_BattleTriggers)->Args({1000, 0})->Args({2000, 1})->Args({2000, 0})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

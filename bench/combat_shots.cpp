// A heavy wave of shots: 1,000 units standing in a ring, and 2,000 shots of every
// shipped kind kept flying at them through the pools (each one that retires is fired
// again from the centre, the way the weapon stat service fires), with the effect
// pool's sparks and hit animations and the floating texts of every hit. One frame runs
// the physics step with its hits, the pool's driving of every shot and the looks.
// Prints the time and the heap allocations per frame; asserts nothing.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "combat/map/MapServices.h"
#include "combat/projectiles/PlayerProjectile.h"
#include "combat/projectiles/PlayerProjectileKinds.h"
#include "combat/projectiles/ProjectileHooks.h"
#include "combat/projectiles/ProjectileServices.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "combat/projectiles/ProjectilesPool.h"
#include "combat/units/HurtBox.h"
#include "combat/units/Unit.h"
#include "combat/units/UnitComponents.h"
#include "data/content/UnitStats.h"
#include "framework/core/UpdateManager.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/RunData.h"

namespace {
// Constant-initialised, so it already counts allocations made while other globals are being
// constructed; atomic because operator new may be called from several threads at once.
std::atomic<long long> g_allocations{0};
// Asks for at least one byte, because malloc(0) may return null and operator new below would take
// that for a failure.
[[gnu::noinline]] void* Take(std::size_t n) { return std::malloc(n ? n : 1); }
[[gnu::noinline]] void Give(void* p) { std::free(p); }
} // namespace

// The library's default array and nothrow forms forward to this one, so they are counted too; the
// over-aligned forms do not.
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = Take(n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { Give(p); }
void operator delete(void* p, std::size_t) noexcept { Give(p); }

using namespace bagfire;
using namespace bagfire::platform;

namespace {

class StandingUnit : public Unit {};

/// Keeps `shots` shots in the air: every frame, as many as have retired are fired again.
class Volley : public Component {
public:
    ProjectilesPool* pool = nullptr;
    std::vector<std::string> names;
    std::vector<Unit*> crowd;
    RangedWeaponStats stats;
    EffectList effects;
    int shots = 0;
    // Advanced only when a shot really goes out. It picks the kind, the direction and the target
    // of the next shot, so a run repeats the same sequence.
    size_t fired = 0;

    void Fire() {
        // The names must be filled before the first frame, as the remainder needs a non-empty
        // list.
        const std::string& name = names[fired % names.size()];
        auto* p = dynamic_cast<PlayerProjectile*>(pool->DequeueProjectile(name));
        if (!p) return;
        // 37 shares no factor with 360, so 360 shots in a row take each whole degree once: shot 1
        // flies at 37, shot 9 at 333, shot 10 at 10.
        const float degrees = static_cast<float>((fired * 37) % 360);
        const float a = degrees * Mathf::Deg2Rad;
        const Vector2 dir{std::cos(a), std::sin(a)};
        p->transform()->SetRotation(degrees);
        p->WeaponStats = stats;
        p->MaxRange = stats.maxRange;
        // With no crowd the target is null, which also keeps the remainder from dividing by zero.
        p->InitData(dir * 900.0f, {0, 0}, name, nullptr, crowd.empty() ? nullptr : crowd[fired % crowd.size()]);
        p->SetEffect(RunData::ins(), effects);
        p->SetKnockbackVector(dir, 5);
        p->SetEffectScale(1);
        p->SetDamage(stats.damage, 1, 0.2f, 1.5f, nullptr, false);
        p->SetFrom(Unit::LocalPlayer(), false, nullptr);
        if (auto* cudgel = dynamic_cast<GoldenCudgelPlayerProjectile*>(p)) cudgel->SetData(3, 20);
        ++fired;
    }

protected:
    void Update() override {
        // The live count is read once and the loop then counts its own calls, so a Fire that
        // returns early cannot make it endless; the shortfall is tried again next frame.
        for (int live = pool->LiveProjectileCount(); live < shots; ++live) Fire();
    }
};

struct Scene {
    // RunData::SetIns receives this object's address, so the scene must outlive every frame that
    // is stepped.
    RunData run;
    Volley* volley = nullptr;
};

// Starts from a full reset because the benchmark library may call the function several times while
// it settles on an iteration count. Types are registered before any template is instantiated.
void Build(Scene& scene, int units, int shots) {
    ResetAll();
    Log::SetConsoleEnabled(false);
    EngineOptions o;
    o.headless = true;
    o.headlessFrameSeconds = 0.02;
    Engine::Init(o);
    Physics2D::RegisterComponentTypes();
    UnitComponents::RegisterTypes();
    ProjectileServices::RegisterTypes();
    MapServices::RegisterTypes();
    ProjectileServices::Install();
    MapServices::Install();
    RunData::SetIns(&scene.run);
    // True once either axis passes 1500; the units, at most 1200 from the centre, all stand
    // inside.
    ExtensionsStatic::SetBattleGeometry({[](Vector2 p) { return std::abs(p.x) > 1500 || std::abs(p.y) > 1500; }, {}, {}});
    GameObject::Create("updates")->AddComponent<UpdateManager>();
    ProjectilesPool* pool = Templates::Instantiate(ProjectileTemplates::POOLS)->GetComponent<ProjectilesPool>();
    Templates::Instantiate(MapServices::TIPS);

    const int enemy = LayerMask::NameToLayer("Enemy");
    // The layer is captured by value because the registered function can be run after this scope
    // has ended.
    Templates::Register("bench-standing", [enemy](GameObject& root) {
        root.SetLayer(enemy);
        root.AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        GameObject* hb = GameObject::Create("HurtBox", &root);
        hb->SetLayer(enemy);
        auto* c = hb->AddComponent<CircleCollider2D>();
        c->SetRadius(25);
        c->SetIsTrigger(true);
        hb->AddComponent<HurtBox>();
        root.AddComponent<StandingUnit>()->IgnoreRepel = true;
    });
    auto stats = std::make_shared<UnitStats>();
    // Far beyond what shots of damage 3 can use up, so the crowd keeps its size throughout.
    stats->Health = 1000000000;
    stats->Speed = 0;
    // A fixed seed gives each build the same layout.
    XoshiroSource rng(5);
    auto* volley = GameObject::Create("volley")->AddComponent<Volley>();
    for (int i = 0; i < units; ++i) {
        Unit* u = Templates::Instantiate("bench-standing")->GetComponent<Unit>();
        u->Stats = stats;
        u->Init();
        u->InitCurrentStats();
        // The radius is drawn evenly, not by area, so the crowd is thicker towards the inner edge;
        // 250 keeps the firing point clear.
        const float a = rng.Range(0.0f, 2 * Mathf::PI), r = rng.Range(250.0f, 1200.0f);
        u->transform()->SetPosition({std::cos(a) * r, std::sin(a) * r, 0});
        volley->crowd.push_back(u);
    }
    // Fire names the local player as the source of each shot, so the first unit takes that part.
    Unit::SetLocalPlayer(volley->crowd.empty() ? nullptr : volley->crowd.front());
    size_t next = 0;
    // Deals out the crowd in turn. The counter lives in the lambda's own copy, hence mutable.
    ProjectileHooks::Get().RandomEnemy = [volley, next]() mutable -> Unit* {
        return volley->crowd.empty() ? nullptr : volley->crowd[next++ % volley->crowd.size()];
    };
    volley->pool = pool;
    volley->names = ProjectileTemplates::WeaponProjectileNames();
    volley->stats.damage = 3;
    volley->stats.Piercing = 1;
    volley->stats.Bounce = 1;
    volley->stats.maxRange = 1200;
    volley->shots = shots;
    scene.volley = volley;
}

void BM_ShotsFrame(benchmark::State& state) {
    Scene scene;
    Build(scene, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // At 0.02 s a frame this is 6 simulated seconds.
    Engine::StepFrames(300);  // warm: every pool, list and contact at its working size
    const long long before = g_allocations.load();
    const size_t firedBefore = scene.volley->fired;
    for (auto _ : state) Engine::Step();
    const double frames = static_cast<double>(state.iterations());
    // The difference leaves out the shots fired while warming up.
    const double fired = static_cast<double>(scene.volley->fired - firedBefore);
    state.counters["allocs/frame"] = static_cast<double>(g_allocations.load() - before) / frames;
    state.counters["shots/frame"] = fired / frames;
    state.counters["allocs/shot"] = fired > 0 ? static_cast<double>(g_allocations.load() - before) / fired : 0;
    // Both globals are cleared before the reset, since they point at a crowd unit and at the local
    // scene.
    Unit::SetLocalPlayer(nullptr);
    RunData::SetIns(nullptr);
    ResetAll();
}
// The second number is the total in flight, shared among the kinds. The case without units shows
// what the shots cost with nobody to hit.
BENCHMARK(BM_ShotsFrame)->Args({1000, 2000})->Args({0, 2000})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

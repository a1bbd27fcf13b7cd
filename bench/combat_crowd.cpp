// A heavy wave: 1,000 units steering in on the player, each with its body, hurt box
// and figure, and 2,000 pooled shots flying out of the centre into them. One frame
// runs the fixed step (the physics step with every trigger report, every hit through
// the hurt boxes), the units' frame updates and their figures. Prints the time and
// the heap allocations per frame; asserts nothing. Target: a few milliseconds a
// frame on one core, and no allocation of the units' own once warm.
#include <cmath>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>

#include "combat/units/CombatHooks.h"
#include "combat/units/HitBox.h"
#include "combat/units/HurtBox.h"
#include "combat/units/MovementBehavior.h"
#include "combat/units/Unit.h"
#include "data/content/UnitStats.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/Rigidbody2D.h"

#include "CountedAllocations.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

/// Enemies that steer with their follower, as the monsters set it up at creation.
class CrowdUnit : public Unit {
protected:
    void Awake() override {
        Unit::Awake();
        if (MovementBehavior* mb = CurrentMovementBehavior()) mb->Init(this);
    }
};

/// Drives the crowd and fires the shots, as the spawner and the projectile pool do.
class Battle : public Component {
public:
    std::vector<Unit*> units;
    std::vector<HitBox*> shots;
    std::vector<Rigidbody2D*> shotBodies;
    size_t next = 0;

protected:
    void Update() override {
        for (Unit* u : units) u->OnUpdate();
    }
    void FixedUpdate() override {
        for (Unit* u : units) u->OnFixUpdate();
        // Shots gone past the crowd, or spent, are fired again from the centre.
        for (size_t i = 0; i < shots.size(); ++i) {
            Vector2 p = shotBodies[i]->position();
            if (shots[i]->Active && p.sqrMagnitude() < 1400.0f * 1400.0f) continue;
            const float a = static_cast<float>(next++ % 3600) * 0.1f * Mathf::Deg2Rad;
            shots[i]->Active = true;
            shotBodies[i]->SetPosition({0, 0});
            shotBodies[i]->SetVelocity({std::cos(a) * 1500.0f, std::sin(a) * 1500.0f});
        }
    }
};

void BuildCrowd(Battle& battle, int units, int shots) {
    const int enemy = LayerMask::NameToLayer("Enemy");
    Templates::Register("bench-unit", [enemy](GameObject& root) {
        root.SetLayer(enemy);
        root.AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        GameObject* hb = GameObject::Create("HurtBox", &root);
        hb->SetLayer(enemy);
        auto* c = hb->AddComponent<CircleCollider2D>();
        c->SetRadius(25);
        c->SetIsTrigger(true);
        hb->AddComponent<HurtBox>();
        GameObject::Create("Steering", &root)->AddComponent<FollowPlayerMovementBehavior>();
        root.AddComponent<CrowdUnit>()->DataName = "Slime";
    });
    auto stats = std::make_shared<UnitStats>();
    stats->Health = 1000000000;  // they take every hit and never die: a steady wave
    stats->Speed = 120;
    stats->SpeedRandomization = 10;
    XoshiroSource rng(3);
    for (int i = 0; i < units; ++i) {
        Unit* u = Templates::Instantiate("bench-unit")->GetComponent<Unit>();
        u->Stats = stats;
        u->Init();
        u->InitCurrentStats();
        const float a = rng.Range(0.0f, 2 * Mathf::PI), r = rng.Range(300.0f, 1300.0f);
        u->transform()->SetPosition({std::cos(a) * r, std::sin(a) * r, 0});
        battle.units.push_back(u);
    }
    const int layer = LayerMask::NameToLayer("PlayerProjectiles");
    for (int i = 0; i < shots; ++i) {
        GameObject* go = GameObject::Create("shot");
        go->SetLayer(layer);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        auto* c = go->AddComponent<CircleCollider2D>();
        c->SetRadius(6);
        c->SetIsTrigger(true);
        HitBox* hit = go->AddComponent<HitBox>();
        hit->Damage = 1;
        hit->OnHitSomeThins.Add(CombatCallback<Unit*>::Owned(*hit, 1, [hit](Unit*) { hit->Active = false; }));
        rb->SetPosition({5000, 5000});  // fired at the first step
        battle.shots.push_back(hit);
        battle.shotBodies.push_back(rb);
    }
}

void BM_CrowdFrame(benchmark::State& state) {
    ResetAll();
    Log::SetConsoleEnabled(false);
    EngineOptions o;
    o.headless = true;
    o.headlessFrameSeconds = 0.02;  // one fixed step a frame
    Engine::Init(o);
    auto* battle = GameObject::Create("battle")->AddComponent<Battle>();
    BuildCrowd(*battle, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    long long hits = 0;
    CombatHooks::Get().TookDamageHandlers.Add(
        CombatCallback<const TookDamageInfo&>::Owned(*battle, 1, [&hits](const TookDamageInfo&) { ++hits; }));
    Engine::StepFrames(100);  // warm: contacts settle, every list has grown to size
    const long long before = bench::Allocations();
    hits = 0;
    for (auto _ : state) Engine::Step();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(bench::Allocations() - before) / frames;
    state.counters["hits/frame"] = static_cast<double>(hits) / frames;
    ResetAll();
}
BENCHMARK(BM_CrowdFrame)->Args({1000, 2000})->Args({1000, 0})->Args({0, 2000})->Unit(benchmark::kMillisecond);

/// The units' own frame work alone (steering, movement, statuses, flash), no physics step.
void BM_CrowdUnitUpdatesOnly(benchmark::State& state) {
    ResetAll();
    Log::SetConsoleEnabled(false);
    Engine::Init({});
    auto* battle = GameObject::Create("battle")->AddComponent<Battle>();
    BuildCrowd(*battle, 1000, 0);
    Engine::StepFrames(10);
    const long long before = bench::Allocations();
    for (auto _ : state)
        for (Unit* u : battle->units) u->OnUpdate();
    state.counters["allocs/pass"] = static_cast<double>(bench::Allocations() - before) /
                                    static_cast<double>(state.iterations());
    ResetAll();
}
BENCHMARK(BM_CrowdUnitUpdatesOnly)->Unit(benchmark::kMicrosecond);

/// One hit through the whole intake (hurt box to report), on a unit that never dies.
void BM_HitIntake(benchmark::State& state) {
    ResetAll();
    Log::SetConsoleEnabled(false);
    Engine::Init({});
    auto* battle = GameObject::Create("battle")->AddComponent<Battle>();
    BuildCrowd(*battle, 1, 1);
    Unit* u = battle->units.front();
    HitBox* hit = battle->shots.front();
    long long reports = 0;
    CombatHooks::Get().TookDamageHandlers.Add(
        CombatCallback<const TookDamageInfo&>::Owned(*battle, 1, [&reports](const TookDamageInfo&) { ++reports; }));
    const long long before = bench::Allocations();
    for (auto _ : state) {
        hit->Active = true;
        u->OnHurtBoxAreaEntered(hit, 1);
    }
    state.counters["allocs/hit"] = static_cast<double>(bench::Allocations() - before) /
                                   static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(reports);
    ResetAll();
}
BENCHMARK(BM_HitIntake);

} // namespace

BENCHMARK_MAIN();

// 2,000 trigger colliders moving through the arena, each asking one overlap
// question per fixed step, as a crowded wave does. Target: under 1 ms a step on
// one core. Prints the time per step; asserts nothing.
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/PhysicsWorld.h"

using namespace bagfire::platform;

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

} // namespace

BENCHMARK_MAIN();

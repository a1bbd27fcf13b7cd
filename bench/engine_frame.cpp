// Frame overhead of the engine loop with many live components (target: well under
// 1 ms a frame for 10,000 components on one core).
#include <benchmark/benchmark.h>

#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Task.h"

using namespace bagfire::platform;

namespace {

struct Mover : Component {
    float speed = 1.0f;
    void Update() override {
        Vector3 p = transform()->localPosition();
        p.x += speed * 0.016f;
        transform()->SetLocalPosition(p);
    }
};

struct Ticker : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
    void FixedUpdate() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
};

Task Waiter() {
    for (;;) co_await NextFrame();
}

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    ResetAll();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::Create("mover")->AddComponent<Mover>();
    Engine::Step();  // Start pass
    for (auto _ : state) Engine::Step();
    state.counters["components"] = count;
    ResetAll();
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithAllCallbacksInAHierarchy(benchmark::State& state) {
    ResetAll();
    const int count = static_cast<int>(state.range(0));
    // Ten roots with a thousand children each, every object with three callbacks.
    for (int r = 0; r < count / 1000; ++r) {
        auto* root = GameObject::Create("root");
        root->AddComponent<Ticker>();
        for (int i = 1; i < 1000; ++i) GameObject::Create("child", root)->AddComponent<Ticker>();
    }
    Engine::Step();
    for (auto _ : state) Engine::Step();
    state.counters["components"] = count;
    ResetAll();
}
BENCHMARK(BM_FrameWithAllCallbacksInAHierarchy)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTasks(benchmark::State& state) {
    ResetAll();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* c = GameObject::Create("waiter")->AddComponent<Ticker>();
        c->StartTask(Waiter());
    }
    Engine::Step();
    for (auto _ : state) Engine::Step();
    state.counters["tasks"] = count;
    ResetAll();
}
BENCHMARK(BM_FrameWithTasks)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

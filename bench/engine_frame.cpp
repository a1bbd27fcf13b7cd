// Frame overhead of the engine loop with many live components (target: well under
// 1 ms a frame for 10,000 components on one core).
#include <benchmark/benchmark.h>

#include <vector>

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

struct Marker : Component {};
struct Watcher : Component {
    void Update() override {}
    void LateUpdate() override {}
};

// Pooled objects going out of use and back every frame (shots, deaths, spawns): a tenth
// of 5,000 objects, each with a child, deactivated and as many reactivated per frame.
void BM_FrameWithPooledObjectsChurning(benchmark::State& state) {
    ResetAll();
    const int count = static_cast<int>(state.range(0));
    std::vector<GameObject*> objects;
    for (int i = 0; i < count; ++i) {
        auto* go = GameObject::Create("pooled");
        go->AddComponent<Mover>();
        go->AddComponent<Watcher>();
        GameObject::Create("look", go)->AddComponent<Watcher>();
        objects.push_back(go);
    }
    Engine::Step();
    size_t next = 0;
    for (auto _ : state) {
        for (int k = 0; k < count / 10; ++k) {
            objects[next % objects.size()]->SetActive(false);
            objects[(next + objects.size() / 2) % objects.size()]->SetActive(true);
            ++next;
        }
        Engine::Step();
    }
    state.counters["objects"] = count;
    ResetAll();
}
BENCHMARK(BM_FrameWithPooledObjectsChurning)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A search by type for a screen that is there but hidden, among many live objects (what
// a singleton's lookup does every time until the screen opens).
void BM_FindObjectOfTypeOfAHiddenOneAmongMany(benchmark::State& state) {
    ResetAll();
    const int count = static_cast<int>(state.range(0));
    auto* hidden = GameObject::Create("screen");
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    for (int i = 0; i < count; ++i) GameObject::Create("unit", GameObject::Create("root"))->AddComponent<Ticker>();
    Engine::Step();
    for (auto _ : state) benchmark::DoNotOptimize(Object::FindObjectOfType<Marker>());
    state.counters["objects"] = count;
    ResetAll();
}
BENCHMARK(BM_FindObjectOfTypeOfAHiddenOneAmongMany)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The hit tests' question: the same few objects asked for the same type again and again.
void BM_GetComponentOnTheSameObjects(benchmark::State& state) {
    ResetAll();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 256; ++i) {
        auto* go = GameObject::Create("unit");
        go->AddComponent<Ticker>();
        go->AddComponent<Mover>();
        go->AddComponent<Marker>();
        objects.push_back(go);
    }
    for (auto _ : state)
        for (GameObject* go : objects) benchmark::DoNotOptimize(go->GetComponent<Marker>());
    state.counters["lookups"] = benchmark::Counter(256, benchmark::Counter::kIsIterationInvariantRate);
    ResetAll();
}
BENCHMARK(BM_GetComponentOnTheSameObjects);

} // namespace

BENCHMARK_MAIN();

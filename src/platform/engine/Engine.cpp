/*
 * Drives the frame loop over the shared state that W() returns and keeps the table of phase hooks
 * beside it. Step decides how long a frame lasted, from the options when headless or from the
 * steady clock when windowed; StepFrame then advances the clocks and runs the passes in a fixed
 * order, with hook phases between them. The inFrame flag keeps frames from nesting and bars
 * Shutdown until the frame has ended.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Log.h"
#include "platform/engine/Messages.h"
#include "platform/engine/World.h"

namespace bagfire::platform {

using detail::W;

namespace {

struct Hook {
    uint64_t id;
    int order;
    std::shared_ptr<std::function<void()>> fn;
};

// Hooks belong to modules, not to a test's world: they outlive ResetAll and are
// never freed, so subscriptions held in statics can unsubscribe at exit safely.
struct HookTable {
    // Indexed by the phase's value, so EndOfFrame has to stay the last enumerator or a later one
    // would index past the array.
    std::vector<Hook> phases[static_cast<int>(EnginePhase::EndOfFrame) + 1];
    std::vector<Hook> unloadAssets;
    uint64_t nextId = 1;
};
HookTable& Hooks() {
    static HookTable* table = new HookTable();
    return *table;
}

// upper_bound puts the new hook after those of equal order, so ties run in the order they were
// added: order 0 joining 0, 0, 5 goes to index 2. The unsubscriber can keep a plain pointer to the
// list because the table is never freed, and it looks the hook up by id since positions shift.
Subscription AddTo(std::vector<Hook>& list, std::function<void()> fn, int order) {
    auto& table = Hooks();
    uint64_t id = table.nextId++;
    Hook h{id, order, std::make_shared<std::function<void()>>(std::move(fn))};
    auto at = std::upper_bound(list.begin(), list.end(), order, [](int o, const Hook& x) { return o < x.order; });
    list.insert(at, std::move(h));
    std::vector<Hook>* where = &list;
    return Subscription([where, id] {
        std::erase_if(*where, [id](const Hook& x) { return x.id == id; });
    });
}

void RunHooks(const std::vector<Hook>& list) {
    if (list.empty()) return;
    // The hooks as the phase found them (a hook may add or remove hooks), copied into a
    // list kept for each nesting depth, so that a frame allocates nothing once warm.
    constexpr int KEPT_DEPTHS = 4;
    static std::vector<Hook> kept[KEPT_DEPTHS];
    static int depth = 0;
    std::vector<Hook> deeper;
    std::vector<Hook>& snapshot = depth < KEPT_DEPTHS ? kept[depth] : deeper;
    snapshot.assign(list.begin(), list.end());
    ++depth;
    for (size_t i = 0; i < snapshot.size(); ++i) {
        // Each call is guarded on its own, so one failing hook neither stops the others nor skips
        // the decrement of depth below.
        try {
            (*snapshot[i].fn)();
        } catch (const std::exception& e) {
            Log::ErrorF("An engine hook threw: {}", e.what());
        } catch (...) {
            Log::Error("An engine hook threw");
        }
    }
    --depth;
    // The functions stay alive only as long as their hooks.
    snapshot.clear();
}

void RunPhase(EnginePhase phase) { RunHooks(Hooks().phases[static_cast<int>(phase)]); }

// Logs what f throws and carries on. An exception leaving StepFrame would leave inFrame set, and
// later StepFrame calls would be refused.
template <class F>
void GuardedStep(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::ErrorF("{} threw: {}", what, e.what());
    } catch (...) {
        Log::ErrorF("{} threw", what);
    }
}

} // namespace

void Engine::Init(const EngineOptions& options) {
    auto& w = W();
    w.options = options;
    // The next windowed Step then uses the nominal frame length instead of the time that passed
    // before Init.
    w.haveLastRealTick = false;
}

const EngineOptions& Engine::options() { return W().options; }

void Engine::Shutdown() {
    auto& w = W();
    if (w.inFrame) {
        Log::Error("Engine::Shutdown called inside a frame; ignored");
        return;
    }
    w.DestroyEverything();
    w.scenes.clear();
    w.dontDestroyScene.reset();
    w.activeScene = 0;
    w.sceneOps.clear();
    w.deferredLoads.clear();
}

double Engine::headlessFrameSeconds() {
    auto& w = W();
    if (w.options.headlessFrameSeconds > 0.0) return w.options.headlessFrameSeconds;
    if (w.targetFrameRate > 0) return 1.0 / w.targetFrameRate;
    return 1.0 / 60.0;
}

bool Engine::inFrame() { return W().inFrame; }

void Engine::Step() {
    auto& w = W();
    if (w.options.headless) {
        StepFrame(headlessFrameSeconds());
        return;
    }
    auto now = std::chrono::steady_clock::now();
    double real = w.haveLastRealTick ? std::chrono::duration<double>(now - w.lastRealTick).count()
                                     : headlessFrameSeconds();
    w.lastRealTick = now;
    w.haveLastRealTick = true;
    StepFrame(real);
}

void Engine::StepFrames(int count) {
    for (int i = 0; i < count; ++i) Step();
}

void Engine::StepSeconds(double realSeconds) {
    // The 1e-9 below absorbs rounding: from a clock at 0, ten steps of 0.1 add up to just under
    // 1.0, and StepSeconds(1.0) would otherwise run an eleventh frame.
    double step = headlessFrameSeconds();
    double target = W().realtime + realSeconds;
    while (W().realtime + 1e-9 < target) StepFrame(step);
}

void Engine::StepFrame(double realSeconds) {
    auto& w = W();
    if (w.inFrame) {
        Log::Error("Engine::StepFrame called from inside a frame; ignored");
        return;
    }
    // Written as a negation so that NaN, which fails the comparison, becomes 0 just as negative
    // times do.
    if (!(realSeconds >= 0.0)) realSeconds = 0.0;
    w.inFrame = true;
    ++w.frameCount;
    w.unscaledDeltaTime = realSeconds;
    w.unscaledTime += realSeconds;
    w.realtime += realSeconds;
    // The clamp comes before the scale: a 1 s frame with maximumDeltaTime 0.25 and timeScale 2
    // moves scaled time by 0.5, while the unscaled clocks move by the full 1.
    w.deltaTime = std::min(realSeconds, static_cast<double>(w.maximumDeltaTime)) * w.timeScale;
    w.time += w.deltaTime;

    RunPhase(EnginePhase::FrameStart);
    GuardedStep("A message handler", [] { Messages::DeliverPending(); });
    w.RunStartPass();

    // Fixed steps catch the fixed clock up with the scaled clock.
    const double fixedStep = w.fixedDeltaTime;
    // With a step of 0.02 and 0.05 of scaled time to catch up, this runs twice and leaves 0.01 for
    // later frames. The 1e-7 lets through a step that rounding left just short of due.
    while (w.fixedTime + fixedStep <= w.time + 1e-7) {
        w.fixedTime += fixedStep;
        w.inFixed = true;
        RunPhase(EnginePhase::BeforeFixedUpdate);
        w.RunList(detail::LIST_FIXED);
        RunPhase(EnginePhase::AfterFixedUpdate);
        w.inFixed = false;
    }

    w.RunStartPass();
    RunPhase(EnginePhase::BeforeUpdate);
    w.RunList(detail::LIST_UPDATE);
    RunPhase(EnginePhase::AfterUpdate);
    w.RunTasks();
    RunPhase(EnginePhase::AfterTasks);
    w.RunList(detail::LIST_LATE);
    RunPhase(EnginePhase::AfterLateUpdate);
    if (!w.options.headless) RunPhase(EnginePhase::Draw);
    w.RunTasks(true);
    w.RunDestructionPass();
    GuardedStep("A scene change", [&w] { w.ProcessSceneOps(); });
    RunPhase(EnginePhase::EndOfFrame);
    w.inFrame = false;
}

Subscription Engine::AddHook(EnginePhase phase, std::function<void()> fn, int order) {
    return AddTo(Hooks().phases[static_cast<int>(phase)], std::move(fn), order);
}

void Engine::UnloadUnusedAssets() { RunHooks(Hooks().unloadAssets); }

Subscription Engine::OnUnloadUnusedAssets(std::function<void()> fn) {
    return AddTo(Hooks().unloadAssets, std::move(fn), 0);
}

} // namespace bagfire::platform

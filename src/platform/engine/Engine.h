#pragma once
// The frame loop. One frame, in order: fixed steps (as many as the scaled time
// asks, each followed by the physics hooks), Update, resumable tasks, timers and
// tweens, LateUpdate, drawing (windowed only), tasks waiting for the end of the
// frame, deferred destruction, then the scene loads and unloads that were asked for.

#include <functional>

#include "platform/engine/Event.h"

namespace bagfire::platform {

/// Where a module plugs into the frame.
enum class EnginePhase {
    FrameStart,       // input, network polling, queued messages
    BeforeFixedUpdate,
    AfterFixedUpdate,  // physics step, once per fixed step
    BeforeUpdate,      // UI event dispatch
    AfterUpdate,
    AfterTasks,        // timers and tweens
    AfterLateUpdate,
    Draw,              // only when not headless
    EndOfFrame,        // after destruction and scene changes
};

struct EngineOptions {
    bool headless = true;
    /// Real seconds per headless frame; 0 means 1/targetFrameRate, or 1/60.
    double headlessFrameSeconds = 0.0;
};

class Engine {
public:
    /// Optional: the engine starts with default options on first use.
    static void Init(const EngineOptions& options = {});
    static const EngineOptions& options();
    /// Destroys every object and scene (OnDisable/OnDestroy run) and stops all tasks.
    static void Shutdown();

    /// One frame: headless on the virtual clock, windowed with the real time since the last frame.
    static void Step();
    /// One frame that lasted `realSeconds` (the windowed loop's seam).
    static void StepFrame(double realSeconds);
    static void StepFrames(int count);
    /// Headless frames until at least `realSeconds` of virtual real time have passed.
    static void StepSeconds(double realSeconds);
    /// Real seconds of one headless frame.
    static double headlessFrameSeconds();
    /// True while a frame is being stepped.
    static bool inFrame();

    /// Registers a callback for a phase of every frame. Hooks survive platform::ResetAll;
    /// drop the Subscription to remove one. Lower `order` runs first.
    [[nodiscard]] static Subscription AddHook(EnginePhase phase, std::function<void()> fn, int order = 0);

    /// Releases assets nothing uses any more (called after single scene loads and
    /// unloads); the asset loader subscribes here.
    static void UnloadUnusedAssets();
    [[nodiscard]] static Subscription OnUnloadUnusedAssets(std::function<void()> fn);
};

} // namespace bagfire::platform

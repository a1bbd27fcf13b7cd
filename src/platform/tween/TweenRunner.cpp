#include "platform/tween/TweenRunner.h"

#include "platform/engine/Engine.h"

namespace bagfire::platform::detail {

void EnsureTweenRunner() {
    // Registered once for the process: engine hooks survive resets.
    static Subscription hook = Engine::AddHook(EnginePhase::AfterTasks, [] {
        StepTimers();
        StepTweens();
    });
}

} // namespace bagfire::platform::detail

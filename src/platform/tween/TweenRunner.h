#pragma once
// Internal: one engine hook steps the timers, then the tweens, after the tasks.

namespace bagfire::platform::detail {

void EnsureTweenRunner();
void StepTimers();
void StepTweens();

} // namespace bagfire::platform::detail

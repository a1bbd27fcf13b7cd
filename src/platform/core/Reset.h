#pragma once
// One switch that puts every piece of static state back to its start, so that
// tests never see what an earlier test left behind.

#include <functional>

namespace bagfire::platform {

/// Registers a hook that ResetAll runs. Modules call it once, when their static
/// state is first created; hooks run in reverse order of registration.
void RegisterReset(const char* name, std::function<void()> hook);

/// Runs every registered reset hook and restores the random source.
void ResetAll();

} // namespace bagfire::platform

#pragma once
// The game time as the save code sees it (the trusted clock once it has answered).

#include <cstdint>
#include <functional>

namespace bagfire::SaveClock {

/// Unix seconds of the game clock.
int64_t Now();
/// Days between the local calendar dates of two Unix times, without sign.
int DaysBetween(int64_t a, int64_t b);
/// Replaces the clock (tests); null restores the game clock. Reset with the global reset.
void Override(std::function<int64_t()> now);

} // namespace bagfire::SaveClock

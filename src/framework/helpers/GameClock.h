#pragma once
// Where the game's time comes from: the trusted clock's reading once it has answered,
// the device clock before, and the local time zone that turns instants into local dates.
// The trusted clock (NetworkTime) writes the reading; the time helpers read it. Tests
// replace the device clock and the time zone to make dates deterministic.

#include <cstdint>
#include <functional>

namespace bagfire {

class GameClock {
public:
    /// The window of times the game believes (2020-01-01 to 2200-01-01, UTC). A time source
    /// answering outside it has failed, and a stored time outside it reads as never stored.
    static constexpr int64_t EARLIEST_PLAUSIBLE_SECONDS = 1577836800;
    static constexpr int64_t LATEST_PLAUSIBLE_SECONDS = 7258118400;
    static bool IsPlausible(int64_t unixSeconds) {
        return unixSeconds >= EARLIEST_PLAUSIBLE_SECONDS && unixSeconds <= LATEST_PLAUSIBLE_SECONDS;
    }
    /// The same for Unix milliseconds (a NaN or an infinity is not plausible).
    static bool IsPlausibleMilliseconds(double unixMilliseconds) {
        return unixMilliseconds >= static_cast<double>(EARLIEST_PLAUSIBLE_SECONDS) * 1000.0 &&
               unixMilliseconds <= static_cast<double>(LATEST_PLAUSIBLE_SECONDS) * 1000.0;
    }

    /// The trusted clock has had its first answer (NetworkTime::isDone).
    static bool IsDone();
    /// Game time as Unix seconds and milliseconds; meaningful once IsDone().
    static int64_t Seconds();
    static double Milliseconds();

    /// Written by the trusted clock: its first answer, then each frame and tick.
    static void SetSynchronised(bool done);
    static void SetSeconds(int64_t seconds);
    static void SetMilliseconds(double milliseconds);

    /// The device's UTC now, in Unix milliseconds.
    static double DeviceUnixMilliseconds();
    /// Replaces the device clock (tests); null restores the system clock.
    static void SetDeviceClock(std::function<double()> unixMilliseconds);

    /// Offset of local time from UTC, in seconds, at the given instant.
    static int64_t UtcOffsetSeconds(int64_t unixSeconds);
    /// Fixes the local time zone to a constant offset from UTC (tests).
    static void SetFixedUtcOffset(int64_t seconds);
    /// Back to the system's time zone.
    static void UseSystemTimeZone();

    /// Unsynchronised, system clock, system time zone (part of the global reset).
    static void Reset();
};

} // namespace bagfire

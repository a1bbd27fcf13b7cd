/*
 * Supplies save code with the current time and with calendar-day distances. Now prefers an
 * installed override and otherwise reads the system clock, while DaysBetween works purely on the
 * times it is given.
 */
#include "data/save/SaveClock.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "platform/core/Reset.h"

namespace bagfire::SaveClock {

namespace {
std::function<int64_t()>& OverrideFn() {
    // Allocated once and never freed, so the reset callback's pointer stays valid for the life of
    // the process.
    static auto* fn = [] {
        auto* f = new std::function<int64_t()>();
        platform::RegisterReset("SaveClock", [f] { *f = nullptr; });
        return f;
    }();
    return *fn;
}

int64_t LocalDayNumber(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // Days since the civil epoch of the local date (proleptic Gregorian).
    int y = local.tm_year + 1900;
    unsigned m = static_cast<unsigned>(local.tm_mon + 1);
    unsigned d = static_cast<unsigned>(local.tm_mday);
    // Years are counted from March, which puts the leap day last. For 1970-01-01, y becomes 1969,
    // era 4, yoe 369, doy 306 and doe 135080, giving 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<int64_t>(era) * 146097 + static_cast<int64_t>(doe) - 719468;
}
} // namespace

int64_t Now() {
    if (auto& fn = OverrideFn()) return fn();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int DaysBetween(int64_t a, int64_t b) {
    // Dates are compared, not elapsed seconds: 23:59 and 00:01 the next day are one day apart.
    return static_cast<int>(std::llabs(LocalDayNumber(a) - LocalDayNumber(b)));
}

void Override(std::function<int64_t()> now) { OverrideFn() = std::move(now); }

} // namespace bagfire::SaveClock

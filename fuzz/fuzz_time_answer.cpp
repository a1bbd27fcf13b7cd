// The trusted clock's two answers: the "/time" body and a web site's DATE header. The
// first byte picks which; the rest is the answer. Whatever parses is taken through the
// clock's own steps: the plausibility window, seconds and milliseconds, local dates,
// the daily and weekly boundaries.
#include <cstdint>

#include "FuzzSupport.h"
#include "framework/clock/TimeSources.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/helpers/GameClock.h"

namespace {

void TakeThroughTheClock(int64_t seconds) {
    using bagfire::ExtensionsStatic;
    const bagfire::DateTime local = ExtensionsStatic::GetDateTime(seconds);
    (void)local.ToString();
    (void)ExtensionsStatic::GetTwoTimesTampDays(seconds, 0);
    (void)ExtensionsStatic::GetTwoTimesTampDays(seconds, bagfire::GameClock::LATEST_PLAUSIBLE_SECONDS);
    (void)ExtensionsStatic::GetNextWeeklyZeroPointDateTime(local).AddDays(1).AddSeconds(0.5).TotalSeconds();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bagfire::fuzz::Quiet();
    if (size == 0) return 0;
    const auto answer = bagfire::fuzz::Text(data + 1, size - 1);
    if (data[0] & 1) {
        if (auto ms = bagfire::TimeSources::ParseTimeBody(answer)) {
            if (bagfire::GameClock::IsPlausibleMilliseconds(*ms)) TakeThroughTheClock(static_cast<int64_t>(*ms / 1000.0));
        }
    } else if (auto seconds = bagfire::TimeSources::ParseDateHeader(answer)) {
        TakeThroughTheClock(*seconds);  // the saturating steps must hold even outside the window
        (void)bagfire::TimeSources::FormattingGMT(answer);
    }
    return 0;
}

/*
 * Keeps one process-wide clock reading, along with optional replacements for the device clock and
 * the time zone. The reading is plain storage: setters write it, getters return it, and nothing
 * here advances it or derives seconds from milliseconds. The first access to the shared state also
 * enrols it in the global reset, so a state nobody has touched needs no resetting.
 */
#include "framework/helpers/GameClock.h"

#include <chrono>
#include <ctime>
#include <optional>

#include "platform/core/Reset.h"

namespace bagfire {
namespace {

struct State {
    bool done = false;
    int64_t seconds = 0;
    double milliseconds = 0;
    std::function<double()> deviceClock;
    std::optional<int64_t> fixedOffset;
};

State& S() {
    static State state;
    // A static initialiser runs once, so the reset is registered a single time however often the
    // state is fetched. The callback fetches the state only when a reset runs.
    static const bool registered = [] {
        platform::RegisterReset("GameClock", [] { GameClock::Reset(); });
        return true;
    }();
    (void)registered;
    return state;
}

} // namespace

bool GameClock::IsDone() { return S().done; }
int64_t GameClock::Seconds() { return S().seconds; }
double GameClock::Milliseconds() { return S().milliseconds; }
void GameClock::SetSynchronised(bool done) { S().done = done; }
void GameClock::SetSeconds(int64_t seconds) { S().seconds = seconds; }
void GameClock::SetMilliseconds(double milliseconds) { S().milliseconds = milliseconds; }

double GameClock::DeviceUnixMilliseconds() {
    if (S().deviceClock) return S().deviceClock();
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void GameClock::SetDeviceClock(std::function<double()> unixMilliseconds) {
    S().deviceClock = std::move(unixMilliseconds);
}

int64_t GameClock::UtcOffsetSeconds(int64_t unixSeconds) {
    // The optional tells a fixed offset of 0, which is UTC, from no fixed offset at all.
    if (S().fixedOffset) return *S().fixedOffset;
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    // Seconds east of UTC with daylight saving at that instant included, so one zone can give 3600
    // in winter and 7200 in summer.
    return local.tm_gmtoff;
}

void GameClock::SetFixedUtcOffset(int64_t seconds) { S().fixedOffset = seconds; }
void GameClock::UseSystemTimeZone() { S().fixedOffset.reset(); }

// Clears the values but not the registration, so later global resets still reach this state.
void GameClock::Reset() {
    auto& s = S();
    s.done = false;
    s.seconds = 0;
    s.milliseconds = 0;
    s.deviceClock = nullptr;
    s.fixedOffset.reset();
}

} // namespace bagfire

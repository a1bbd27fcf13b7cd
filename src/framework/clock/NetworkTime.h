#pragma once
// The game's trusted clock. At start it asks a time source on the network once (the
// maker's "/time" endpoint, or a public site's "DATE" header); from the first answer
// on it counts whole seconds by itself on real time. The first answer also runs, once
// per app start, the daily reset and the accrual of what was earned while the app was
// closed. Then it ticks once per second: stamina regeneration, patrol time, the pray
// countdown, the exit time stored every 10 ticks, and the seconds to local midnight
// posted to the lobby. Lives on an object that survives scene loads.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/helpers/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Task.h"

namespace bagfire {

class NetworkTime : public platform::Component {
public:
    static constexpr int STRENGTH_SECONDS = 1200;
    static constexpr int PATROL_MAX_SECONDS = 86400;
    static constexpr int PRAY_REFRESH_SECONDS = 1800;
    static constexpr double REQUEST_TIMEOUT_SECONDS = 20;

    /// Ask the maker's time endpoint (true) or read a public site's "DATE" header (false).
    bool UseMyServer = true;
    /// A clock that cannot be had ends in the quit-only dialog (true) or takes the device
    /// clock instead (false).
    bool ForceServer = true;
    /// Real seconds gathered toward the next tick.
    float updateTime = 0;
    /// Ticks since the exit time was last stored.
    int recordTime = 0;

    static NetworkTime* ins();
    /// The clock has had its first answer.
    static bool isDone();
    /// Seconds until the next stamina point; -1 while not counting.
    static int StrengthCD;
    /// Idle patrol time gathered, in seconds, at most 86400.
    static int PatrolTotalTimes;
    /// Seconds until the weapon-pray offers refresh; restarts at 1800.
    static int PrayRefreshTimes;
    /// The pray offers must be rolled anew when the pray screen opens.
    static bool NeedRefreshPray;

    /// Game time as Unix seconds and milliseconds (meaningful once isDone()).
    static int64_t TotalSeconds();
    static int64_t TotalMilliseconds();

    /// The first answer: synchronises, runs the daily reset and the offline accrual.
    void InitSuccess(double milliseconds, int64_t seconds);
    /// No time to be had: no stamina purchases and no free gems today, and the quit-only dialog.
    void InitFail();
    /// The per-second step.
    void RefreshTime();
    /// The header's time as a local date and time; nothing (logged) when it does not parse.
    static std::optional<DateTime> FormattingGMT(std::string_view header);

    /// The request tasks of the two sources.
    platform::Task GetWebTimeFromServer();
    platform::Task GetWebTime();

    /// Starts the stamina countdown at 1200 when it is stopped (the currency service calls
    /// it after a change that leaves stamina below the cap).
    static void StartStrengthCountdownIfStopped();

    /// Statics back to their start values (part of the global reset).
    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// A failed source: quit-only dialog when forced, else the device clock.
    void FailedSource();
    void InitFromDeviceClock();
    /// What happens after a failed source, for the log line naming the failure.
    std::string FallbackText() const;
    static std::string Shortened(std::string_view text);
    void RunDailyReset(int64_t seconds);
    void StoreExitState();
};

} // namespace bagfire

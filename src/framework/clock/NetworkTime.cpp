/*
 * Gets the time once from a server, a web site or the device, then counts on by itself. Start()
 * launches one request task, which ends in InitSuccess(), InitFail() or FailedSource(), and the
 * last of these picks one of the other two. InitSuccess() sets GameClock, runs the daily reset if
 * one is due and credits the time away. Until GameClock is done, Update() does nothing; afterwards
 * it drives RefreshTime() once per second and stores the exit state every tenth tick. The
 * countdowns are statics, so other code can use them without the component.
 */
#include "framework/clock/NetworkTime.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <limits>

#include "framework/app/AppShell.h"
#include "framework/clock/ClockAccount.h"
#include "framework/clock/DailyReset.h"
#include "framework/clock/TimeSources.h"
#include "framework/config/GameSettings.h"
#include "framework/events/ClientMsgListener.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/helpers/GameClock.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Application.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/net/Http.h"
#include "platform/store/PlayerPrefs.h"

namespace bagfire {

using platform::Log;
using platform::PlayerPrefs;

int NetworkTime::StrengthCD = -1;
int NetworkTime::PatrolTotalTimes = 0;
int NetworkTime::PrayRefreshTimes = 0;
bool NetworkTime::NeedRefreshPray = false;

namespace {

platform::Ref<NetworkTime>& Slot() {
    static platform::Ref<NetworkTime> instance;
    return instance;
}

// Runs during static initialisation, so the reset is known even if no NetworkTime object is ever
// created.
const bool registered = [] {
    platform::RegisterReset("NetworkTime", [] { NetworkTime::ResetStatics(); });
    return true;
}();

} // namespace

NetworkTime* NetworkTime::ins() { return Slot().get(); }
bool NetworkTime::isDone() { return GameClock::IsDone(); }
int64_t NetworkTime::TotalSeconds() { return GameClock::Seconds(); }
int64_t NetworkTime::TotalMilliseconds() { return static_cast<int64_t>(GameClock::Milliseconds()); }

void NetworkTime::ResetStatics() {
    Slot().Reset();
    StrengthCD = -1;
    PatrolTotalTimes = 0;
    PrayRefreshTimes = 0;
    NeedRefreshPray = false;
}

void NetworkTime::StartStrengthCountdownIfStopped() {
    // Only -1 means stopped. A running countdown is left alone, so spending stamina again does not
    // push the next point back.
    if (StrengthCD == -1) StrengthCD = STRENGTH_SECONDS;
}

void NetworkTime::Awake() { Slot() = this; }

void NetworkTime::OnDestroy() {
    // When a newer instance has taken the slot in its Awake(), destroying the older one must not
    // clear it.
    if (Slot().get() == this) Slot().Reset();
}

void NetworkTime::Start() {
    if (GameClock::IsDone()) return;  // the clock asks once per process
    StartTask(UseMyServer ? GetWebTimeFromServer() : GetWebTime());
}

platform::Task NetworkTime::GetWebTimeFromServer() {
    const std::string server = GameSettings::Current().ApiServer;
    if (server.empty()) {
        Log::MessageF("NetworkTime: no time server is set; {}", FallbackText());
        FailedSource();
        co_return;
    }
    platform::HttpRequest request = platform::Http::Get(GameSettings::JoinUrl(server, "/time"), REQUEST_TIMEOUT_SECONDS);
    co_await request;
    if (request.IsHttpError() || request.IsNetworkError()) {
        Log::MessageF("NetworkTime: GET {} failed ({}); {}", request.Url(), request.Error(), FallbackText());
        FailedSource();
        co_return;
    }
    Log::MessageF("NetworkTime: GET {} answered \"{}\"", request.Url(), Shortened(request.Body()));
    auto ms = TimeSources::ParseTimeBody(request.Body());
    if (!ms) {
        // A body that is no time ends here whatever ForceServer says.
        Log::Warning("NetworkTime: the answer is no time");
        InitFail();
        co_return;
    }
    // This check comes before InitSuccess(), which accepts only the first answer: a wrong time let
    // through here would stay for the whole run.
    if (!GameClock::IsPlausibleMilliseconds(*ms)) {
        // A number, but no time of this world: the source has failed.
        Log::WarningF("NetworkTime: the answer {} lies outside the years 2020 to 2200; {}", Shortened(request.Body()),
                      FallbackText());
        FailedSource();
        co_return;
    }
    // Dropping the fraction gives the whole second already begun: 1700000000999 ms becomes
    // 1700000000 s.
    InitSuccess(*ms, static_cast<int64_t>(*ms / 1000.0));
}

platform::Task NetworkTime::GetWebTime() {
    const std::string site = GameSettings::Current().DateSite;
    if (site.empty()) {
        Log::MessageF("NetworkTime: no time site is set; {}", FallbackText());
        FailedSource();
        co_return;
    }
    platform::HttpRequest request = platform::Http::Get(site, REQUEST_TIMEOUT_SECONDS);
    co_await request;
    if (!request.Succeeded()) {
        Log::MessageF("NetworkTime: GET {} failed ({}); {}", request.Url(), request.Error(), FallbackText());
        FailedSource();
        co_return;
    }
    std::string header = request.GetResponseHeader("DATE").value_or("");
    if (header.empty()) {
        Log::ErrorF("NetworkTime: the answer of {} has no DATE header; {}", request.Url(), FallbackText());
        FailedSource();
        co_return;
    }
    auto seconds = TimeSources::ParseDateHeader(header);
    if (!seconds || !GameClock::IsPlausible(*seconds)) {
        // Never synchronise to a meaningless time: treat it as a failed source.
        Log::ErrorF("NetworkTime: the DATE header \"{}\" of {} is {}; {}", Shortened(header), request.Url(),
                    seconds ? "outside the years 2020 to 2200" : "no date", FallbackText());
        FailedSource();
        co_return;
    }
    // The header carries whole seconds only, so the millisecond clock starts on a full second.
    InitSuccess(static_cast<double>(*seconds) * 1000.0, *seconds);
}

std::optional<DateTime> NetworkTime::FormattingGMT(std::string_view header) {
    auto local = TimeSources::FormattingGMT(header);
    if (!local) Log::ErrorF("NetworkTime: the date \"{}\" cannot be read", Shortened(header));
    return local;
}

std::string NetworkTime::FallbackText() const {
    // Must follow the same ForceServer choice as FailedSource(), or the log would announce the
    // wrong outcome.
    return ForceServer ? "no trusted time, so only quitting is left" : "the device clock stands in";
}

std::string NetworkTime::Shortened(std::string_view text) {
    // Outside input in a log line: bounded, one line.
    constexpr size_t MAX = 80;
    std::string out;
    for (char c : text.substr(0, MAX)) out += (c == '\n' || c == '\r') ? ' ' : c;
    if (text.size() > MAX) out += "...";
    return out;
}

void NetworkTime::FailedSource() {
    if (ForceServer) InitFail();
    else InitFromDeviceClock();
}

void NetworkTime::InitFromDeviceClock() {
    double ms = GameClock::DeviceUnixMilliseconds();
    // The device time skips the plausibility check, so it may be negative; floor rounds down there
    // too, where a plain cast would round toward zero.
    InitSuccess(ms, static_cast<int64_t>(std::floor(ms / 1000.0)));
}

void NetworkTime::InitSuccess(double milliseconds, int64_t seconds) {
    // A second pass would credit the time away twice and set the running clock back.
    if (GameClock::IsDone()) return;  // the first answer only
    if (!std::isfinite(milliseconds)) milliseconds = static_cast<double>(seconds) * 1000.0;
    GameClock::SetSynchronised(true);
    GameClock::SetMilliseconds(milliseconds);
    GameClock::SetSeconds(seconds);
    Log::MessageF("NetworkTime: synchronised at {}", ExtensionsStatic::GetDateTime(seconds).ToString());

    ClockAccount& account = ClockAccount::Current();
    // The card flags come first because the daily reset's ad sweep count and the stamina cap below
    // both depend on them.
    account.SetHasMonthlyCard1(account.MonthlyCard1Days() > 0);
    account.SetHasMonthlyCard2(account.MonthlyCard2Days() > 0);

    // RunDailyReset() stores this time as the new FreeTime, which the next start compares against.
    if (ExtensionsStatic::GetTwoTimesTampDays(seconds, account.FreeTime()) > 0) RunDailyReset(seconds);

    // No stored exit (a first start, or a stored value of no plausible time) is no time away.
    const int exitTime = account.GameExitTime();
    int64_t away = exitTime != 0 ? seconds - exitTime : 0;
    if (away < 0) away = 0;  // a server time before the stored exit counts as no time away
    const int awayInt = static_cast<int>(std::min<int64_t>(away, std::numeric_limits<int>::max()));
    // Whole points only: 3000 s away gives 3000 / 1200 = 2, and the remaining 600 s earn nothing.
    int gained = awayInt / STRENGTH_SECONDS;
    Log::MessageF("NetworkTime: stamina gained while away: {} ({} s away)", gained, awayInt);

    // Set before the lines below, which use the cap both as the first-start gain and as the limit
    // to compare with.
    account.SetStrengthMax(account.HasMonthlyCard1() ? 120 : 100);
    if (exitTime == 0) {
        // A new account's bar fills at its first answer (the accrual since 1970 once did
        // that); it starts full rather than claiming decades away.
        gained = account.StrengthMax();
        Log::Message("NetworkTime: no earlier exit: the stamina bar starts full");
    }
    // Called even with a gain of 0, because this call also starts the regeneration countdown when
    // stamina stays below the cap.
    if (account.Strength() < account.StrengthMax()) account.UpdateStrength(gained, false);

    const int awayCounted = exitTime != 0 ? awayInt : 0;
    // Added in 64 bits so that a long absence cannot overflow int before the clamp. With 80000 s
    // stored and 10000 s away, the sum of 90000 is cut to 86400.
    int64_t patrol = static_cast<int64_t>(PlayerPrefs::GetInt("PatrolTotalTimes", 0)) + awayCounted;
    PatrolTotalTimes = static_cast<int>(std::clamp<int64_t>(patrol, 0, PATROL_MAX_SECONDS));

    // With 1500 s left, 600 s away leaves 900. After 2000 s away the result is -500, so the
    // countdown restarts at 1800 and the offers are marked for a new roll. A missing key reads as
    // 0 and takes that same path.
    int64_t pray = static_cast<int64_t>(PlayerPrefs::GetInt("PrayRefreshTimes", 0)) - awayCounted;
    if (pray <= 0) {
        PrayRefreshTimes = PRAY_REFRESH_SECONDS;
        NeedRefreshPray = true;
    } else {
        PrayRefreshTimes = static_cast<int>(pray);
    }
    PlayerPrefs::Save();
}

void NetworkTime::RunDailyReset(int64_t seconds) {
    ClockAccount& account = ClockAccount::Current();
    // The weekly boundary is measured from the last reset, so read it before it moves.
    const DateTime lastReset = ExtensionsStatic::GetDateTime(account.FreeTime());
    const bool newWeek = ExtensionsStatic::Now() >= ExtensionsStatic::GetNextWeeklyZeroPointDateTime(lastReset);
    Log::MessageF("NetworkTime: daily reset{}", newWeek ? " with the weekly one" : "");

    // The steps run in a fixed order, and a hook sees the keys written before it. A key written
    // both here and by a hook keeps the later value.
    account.ClockDailyReset();
    PlayerPrefs::SetInt("GemFree_IsGet", 0);
    DailyReset::Run(DailyResetStep::ShopStocks);
    PlayerPrefs::SetInt("BuyStrengthTimes", 3);
    PlayerPrefs::SetInt("FreeStrengthTimes", 5);
    DailyReset::Run(DailyResetStep::DailyGiftPacks);
    if (newWeek) DailyReset::Run(DailyResetStep::WeeklyGiftPacks);
    // Moved only after the gift pack steps: their hooks still read the previous reset time from
    // the account, while the Activities and StoreStocks hooks read the new one.
    account.SetFreeTime(seconds);
    DailyReset::Run(DailyResetStep::Activities);
    PlayerPrefs::SetInt("GemPrayFree", account.BuyLevelCard() ? 2 : 1);
    DailyReset::Run(DailyResetStep::StoreStocks);
}

void NetworkTime::InitFail() {
    ClockAccount& account = ClockAccount::Current();
    // Adding 0 points changes no stamina but lets the account start its regeneration countdown.
    if (account.Strength() < account.StrengthMax()) account.UpdateStrength(0, false);
    // Marks the free gems as taken and leaves no stamina purchases. The next daily reset writes 0
    // and 3 to these keys again.
    PlayerPrefs::SetInt("GemFree_IsGet", 1);
    PlayerPrefs::SetInt("BuyStrengthTimes", 0);
    PlayerPrefs::Save();
    Log::Warning("NetworkTime: no trusted time; only quitting is left");  // the dialog says the rest
    auto quit = [] { platform::Application::Quit(); };
    // Both callbacks quit, so whichever one the dialog calls has the same effect. GameClock stays
    // unsynchronised, so Update() keeps returning early.
    AppShell::ShowQuitOnlyDialog(ExtensionsStatic::GetTranslation("Txt_UITips_NotReachable"), quit, quit);
}

void NetworkTime::Update() {
    if (!GameClock::IsDone()) return;
    // Unscaled time, so pausing or slowing the game through the time scale does not slow the
    // clock.
    const float dt = platform::Time::unscaledDeltaTime();
    updateTime += dt;
    GameClock::SetMilliseconds(GameClock::Milliseconds() + static_cast<double>(dt) * 1000.0);
    // At most one tick per frame: after a long pause the clock catches up a second a frame.
    if (updateTime < 1.0f) return;
    // Subtracting 1 rather than clearing keeps the remainder. After a 2.5 s frame the milliseconds
    // have moved by 2500 but the seconds by 1, and the 1.5 s left over give another tick on the
    // next frame.
    updateTime -= 1.0f;
    GameClock::SetSeconds(GameClock::Seconds() + 1);
    RefreshTime();
    if (++recordTime >= 10) {
        recordTime = 0;
        StoreExitState();
    }
}

void NetworkTime::StoreExitState() {
    // The exit time and both counters must be stored together. If the app dies 7 ticks later, the
    // next start counts those 7 s as time away on top of counters that do not contain them yet, so
    // nothing is lost or counted twice.
    ClockAccount::Current().SetGameExitTime(static_cast<int>(GameClock::Seconds()));
    PlayerPrefs::SetInt("PatrolTotalTimes", PatrolTotalTimes);
    PlayerPrefs::SetInt("PrayRefreshTimes", PrayRefreshTimes);
    PlayerPrefs::Save();
}

void NetworkTime::RefreshTime() {
    if (StrengthCD > 0) {
        --StrengthCD;
    } else if (StrengthCD == 0) {
        // Set to stopped before the call: UpdateStrength() may restart the countdown through
        // StartStrengthCountdownIfStopped(), which acts only on -1, and a later assignment would
        // wipe that restart.
        StrengthCD = -1;
        ClockAccount::Current().UpdateStrength(1, false);
    }
    if (PatrolTotalTimes < PATROL_MAX_SECONDS) ++PatrolTotalTimes;
    if (PrayRefreshTimes <= 0) PrayRefreshTimes = PRAY_REFRESH_SECONDS;
    else --PrayRefreshTimes;
    DateTime now = ExtensionsStatic::Now();
    int64_t toMidnight = (ExtensionsStatic::GetNextDayZeroPointDateTime().ms - now.ms) / DateTime::MS_PER_SECOND;
    // The std::any holds an int64_t, so a listener must cast to exactly that type.
    ClientMsgListener::SendMessage(ClientListenerType::RefreshTime, std::any(toMidnight));
}

} // namespace bagfire

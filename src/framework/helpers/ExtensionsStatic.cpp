/*
 * Implements the shared helpers over one hidden State, which holds the tracked asset handles, the
 * translation override and the battle's geometry callbacks. The time functions read GameClock,
 * shift to local wall-clock time and leave calendar work to DateTime. The battle callbacks are
 * plugged in through setters, and each query has a fallback while its callback is unset. Loaded
 * assets join the handle list on completion and leave it through the release functions. Reset puts
 * the State back to empty.
 */
#include "framework/helpers/ExtensionsStatic.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "framework/helpers/GameClock.h"
#include "platform/core/Reset.h"
#include "platform/i18n/Localization.h"

namespace bagfire {
namespace {

struct State {
    std::vector<platform::AssetHandle> handles;
    std::function<std::optional<std::string>(std::string_view)> translator;
    ExtensionsStatic::BattleGeometry geometry;
    std::function<platform::Vector2(platform::Vector2, int)> keepInside;
};

// Builds the State on first use and registers its reset exactly once, so the global reset knows of
// it from the first helper that touches it.
State& S() {
    static State state;
    static const bool registered = [] {
        platform::RegisterReset("ExtensionsStatic", [] { ExtensionsStatic::Reset(); });
        return true;
    }();
    (void)registered;
    return state;
}

// The search resumes after the inserted text; otherwise a replacement containing `from` would be
// replaced again without end. An empty `from` would match everywhere, hence the early return.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
}

// Returns a view into the caller's text, valid only as long as that text. The unsigned char casts
// are needed because isspace is undefined for negative values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Copies the text because strtof needs a terminating null. The parse must reach the end, so "1.5x"
// fails, while other strtof forms such as "1e3" pass.
std::optional<float> ParseFloat(std::string_view text) {
    std::string s(Trim(text));
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

} // namespace

int64_t ExtensionsStatic::GetTimestampSeconds() {
    if (GameClock::IsDone()) return GameClock::Seconds();
    // Floor rather than a cast, so that -500 ms becomes second -1 and not 0.
    return static_cast<int64_t>(std::floor(GameClock::DeviceUnixMilliseconds() / 1000.0));
}

int64_t ExtensionsStatic::GetTimestampMiliseconds() {
    const double ms = GameClock::IsDone() ? GameClock::Milliseconds() : GameClock::DeviceUnixMilliseconds();
    constexpr double LIMIT = static_cast<double>(DateTime::LIMIT_SECONDS) * 1000.0;
    // Casting NaN or an out-of-range double to an integer is undefined, so a non-finite reading
    // becomes 0 and the rest is clamped first.
    return static_cast<int64_t>(std::clamp(std::isfinite(ms) ? ms : 0.0, -LIMIT, LIMIT));
}

// With the game clock the result has whole seconds only; the device clock keeps its milliseconds.
DateTime ExtensionsStatic::Now() {
    if (GameClock::IsDone()) return GetDateTime(GameClock::Seconds());
    double ms = GameClock::DeviceUnixMilliseconds();
    int64_t seconds = static_cast<int64_t>(std::floor(ms / 1000.0));
    return DateTime{static_cast<int64_t>(ms) + GameClock::UtcOffsetSeconds(seconds) * DateTime::MS_PER_SECOND};
}

DateTime ExtensionsStatic::GetDateTime(int64_t unixSeconds) {
    // The zone's offset at the instant itself, so that summer time is honoured. Out of the
    // date range the value saturates rather than overflows.
    unixSeconds = DateTime::ClampSeconds(unixSeconds);
    // FromSeconds clamps a second time because adding the offset to a value at the limit can pass
    // it.
    return DateTime::FromSeconds(unixSeconds + GameClock::UtcOffsetSeconds(unixSeconds));
}

int64_t ExtensionsStatic::GetSeconds(DateTime value) { return value.TotalSeconds(); }

// Compares calendar days, not elapsed time: 23:59 and 00:01 the next day are 1 apart. Both values
// are midnights, so the divisions are exact, before 1970 too.
int ExtensionsStatic::GetTwoTimesTampDays(int64_t unixSecondsA, int64_t unixSecondsB) {
    int64_t a = GetDateTime(unixSecondsA).Date().ms / DateTime::MS_PER_DAY;
    int64_t b = GetDateTime(unixSecondsB).Date().ms / DateTime::MS_PER_DAY;
    return static_cast<int>(std::llabs(a - b));
}

DateTime ExtensionsStatic::GetNextDayZeroPointDateTime() { return Now().Date().AddDays(1); }

DateTime ExtensionsStatic::GetNextWeeklyZeroPointDateTime(DateTime date) {
    int weekday = date.DayOfWeek();
    // Wednesday (3) adds 5 and Monday adds a full week. Sunday is 0, for which 8 - weekday would
    // give 8 and skip a Monday.
    int add = weekday == 0 ? 1 : weekday == 1 ? 7 : 8 - weekday;
    return date.Date().AddDays(add);
}

std::string ExtensionsStatic::GetFormatTime(int seconds) {
    int hours = seconds / 3600;
    int rest = seconds % 3600;
    return fmt::format("{:02}:{:02}:{:02}", hours, rest / 60, rest % 60);
}

// All four texts are filled whatever `partCount` says. 93784 seconds gives "1", "02", "03", "04"
// and a count of 2.
std::array<std::string, 4> ExtensionsStatic::GetFormatTimeArray(int seconds, int& partCount) {
    int days = seconds / 86400;
    int rest = seconds % 86400;
    partCount = days == 0 ? 1 : 2;
    return {std::to_string(days), fmt::format("{:02}", rest / 3600), fmt::format("{:02}", rest % 3600 / 60),
            fmt::format("{:02}", rest % 60)};
}

// A set translator replaces the localisation service entirely: a key it does not know is not
// looked up there.
std::optional<std::string> ExtensionsStatic::FindTranslation(std::string_view key) {
    auto& translator = S().translator;
    if (!translator) return platform::Localization::TryGet(key);
    return translator(key);
}

void ExtensionsStatic::SetTranslator(std::function<std::optional<std::string>(std::string_view)> translator) {
    S().translator = std::move(translator);
}

std::string ExtensionsStatic::GetTranslation(std::string_view key, const std::vector<std::string>& args) {
    std::string text = FindTranslation(key).value_or(std::string(key));
    // Arguments go in by ascending index over the whole text, so a "{1}" brought in by argument 0
    // is filled in turn. Placeholders without an argument stay as they are.
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = FindTranslation(args[i]).value_or(args[i]);
        ReplaceAll(text, "{" + std::to_string(i) + "}", arg);
    }
    return text;
}

// The suffix comes on top of `length`: 1234567 with length 4 and "..." gives "1234...". A minus
// sign counts as a character, and a negative length turns cutting off.
std::string ExtensionsStatic::GetIntToStringLimitLength(int value, int length, std::string_view suffix) {
    std::string text = std::to_string(value);
    if (length >= 0 && text.size() > static_cast<size_t>(length)) return text.substr(0, length) + std::string(suffix);
    return text;
}

// nearbyintf follows the current rounding mode; ties go to even under the default one. The value
// must fit an int.
int ExtensionsStatic::FloatToInt(float value) { return static_cast<int>(std::nearbyintf(value)); }

bool ExtensionsStatic::IsBetween(float value, int min, int max, bool including) {
    return including ? (static_cast<float>(min) <= value && value <= static_cast<float>(max))
                     : (static_cast<float>(min) < value && value < static_cast<float>(max));
}

// Compares squared lengths to avoid a root: (0,0) and (3,4) with precision 5 match, as 25 <= 25.
bool ExtensionsStatic::VectorsApproxEqual(platform::Vector2 a, platform::Vector2 b, float precision) {
    return (a - b).sqrMagnitude() <= precision * precision;
}

// The angle is not wrapped: -10 gives true, but 350 gives false.
bool ExtensionsStatic::IsFacingRight(float angleDegrees) { return angleDegrees > -90.0f && angleDegrees < 90.0f; }

std::vector<int> ExtensionsStatic::GetRandomN(int min, int max, int n) {
    std::vector<int> picked;
    if (n <= 0 || max <= min) return picked;
    // Taken in 64 bits, since max - min can overflow an int.
    int64_t span = static_cast<int64_t>(max) - min;
    if (n > span) {
        platform::Log::WarningF("GetRandomN: {} values asked from a range of {}; taking the whole range", n, span);
        // Without this cap the loop below would never end, as it waits for more distinct values
        // than exist.
        n = static_cast<int>(span);
    }
    picked.reserve(static_cast<size_t>(n));
    // Repeats are drawn again, so the cost climbs as n nears the range: the last of 10 values
    // takes 10 draws on average.
    while (static_cast<int>(picked.size()) < n) {
        int v = platform::Random::Range(min, max);
        if (std::find(picked.begin(), picked.end(), v) == picked.end()) picked.push_back(v);
    }
    return picked;
}

bool ExtensionsStatic::OutCamera(platform::Vector2 worldPoint) {
    auto& fn = S().geometry.outCamera;
    return fn ? fn(worldPoint) : false;
}

platform::Vector2 ExtensionsStatic::GetRandPos(int edge) {
    auto& fn = S().geometry.randPos;
    if (!fn) {
        platform::Log::Error("GetRandPos: no arena is set up");
        return {};
    }
    return fn(edge);
}

// Without an arena the centre is handed back, whereas GetRandPos, having no point to fall back on,
// gives the zero vector.
platform::Vector2 ExtensionsStatic::GetRandPosInArea(platform::Vector2 centre, float area, int edge) {
    auto& fn = S().geometry.randPosInArea;
    if (!fn) {
        platform::Log::Error("GetRandPosInArea: no arena is set up");
        return centre;
    }
    return fn(centre, area, edge);
}

platform::Vector2 ExtensionsStatic::KeepInsideArena(platform::Vector2 point, int edge) {
    auto& fn = S().keepInside;
    return fn ? fn(point, edge) : point;
}

void ExtensionsStatic::SetBattleGeometry(BattleGeometry geometry) { S().geometry = std::move(geometry); }

// Held apart from the geometry: SetBattleGeometry leaves it alone and HasBattleGeometry does not
// ask for it.
void ExtensionsStatic::SetArenaKeeper(std::function<platform::Vector2(platform::Vector2, int)> keeper) {
    S().keepInside = std::move(keeper);
}

bool ExtensionsStatic::HasBattleGeometry() {
    const BattleGeometry& g = S().geometry;
    return g.outCamera && g.randPos && g.randPosInArea;
}

std::optional<int> ExtensionsStatic::StringToInt(std::string_view text, int def) {
    std::string_view t = Trim(text);
    // Tests the untrimmed text, so blanks alone do not take the default but fail below.
    if (text.empty()) return def;
    // from_chars does not accept a leading plus sign.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int v = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // "12a" fails because text is left over, and "2147483648" because it does not fit an int.
    if (t.empty() || ec != std::errc() || ptr != t.data() + t.size()) {
        platform::Log::ErrorF("StringToInt: \"{}\" is no integer", text);
        return std::nullopt;
    }
    return v;
}

std::optional<float> ExtensionsStatic::StringToFloat(std::string_view text, float def) {
    if (text.empty()) return def;
    return ParseFloat(text);
}

// Surrounding blanks are ignored, but blanks alone or "1" yield nothing.
std::optional<bool> ExtensionsStatic::StringToBool(std::string_view text) {
    if (text.empty()) return false;
    std::string t(Trim(text));
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    if (t == "true") return true;
    if (t == "false") return false;
    return std::nullopt;
}

// Parts after the second are ignored and unreadable ones count as 0: "1,2,3" gives (1, 2), "a,5"
// gives (0, 5), and "7" gives the zero vector.
platform::Vector2 ExtensionsStatic::StringToVector2(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (parts.size() < 2) return {};
    auto part = [](std::string_view p) { return Trim(p).empty() ? 0.0f : ParseFloat(p).value_or(0.0f); };
    return {part(parts[0]), part(parts[1])};
}

// A handle still loading is not in the list yet, so a ReleaseAllAsset during the load passes it
// by; it joins on completion and goes with the next one.
void ExtensionsStatic::TrackWhenDone(const platform::AssetHandle& handle) {
    handle.Completed([](const platform::AssetHandle& done) { S().handles.push_back(done); });
}

void ExtensionsStatic::RealeaseAsset(const platform::AssetHandle& handle) {
    auto& list = S().handles;
    // Drops the entry before releasing, so that ReleaseAllAsset cannot release the same handle
    // again.
    list.erase(std::remove(list.begin(), list.end(), handle), list.end());
    platform::AssetLoader::Release(handle);
}

void ExtensionsStatic::ReleaseAllAsset() {
    // The list is moved out first, so changes to the shared list during the releases cannot
    // disturb the loop. The clear is there because a moved-from vector's content is unspecified.
    auto list = std::move(S().handles);
    S().handles.clear();
    for (const auto& handle : list)
        if (handle.IsValid()) platform::AssetLoader::Release(handle);
}

// Refers to the live list, so do not call RealeaseAsset while iterating over it.
const std::vector<platform::AssetHandle>& ExtensionsStatic::handles() { return S().handles; }

// "Hero" for the UI gives "Armatures/Hero/Hero_ske", "Armatures/Hero/Hero_tex" and the data name
// "Hero_UI"; the files are the same outside the UI, only the data name differs.
ExtensionsStatic::ArmatureFiles ExtensionsStatic::ArmatureResourcePaths(std::string_view path, bool forUI) {
    std::string base = fmt::format("{}/{}/{}", ARMATURE_FOLDER, path, path);
    return {base + "_ske", base + "_tex", std::string(path) + (forUI ? "_UI" : "")};
}

void ExtensionsStatic::Reset() {
    auto& s = S();
    // Forgets the handles without calling AssetLoader::Release; ReleaseAllAsset has to run earlier
    // if they are to be released.
    s.handles.clear();
    s.translator = nullptr;
    s.geometry = {};
    s.keepInside = nullptr;
}

} // namespace bagfire

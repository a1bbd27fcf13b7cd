#pragma once
// A calendar date and time of day without a time zone, to the millisecond, as the game's
// time helpers hand out local dates. The value is the wall-clock reading, counted in
// milliseconds from 1970-01-01 00:00 as written (no zone conversion is ever done here).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bagfire {

struct DateTime {
    int64_t ms = 0;  // milliseconds from 1970-01-01 00:00 on the same wall clock

    static constexpr int64_t MS_PER_SECOND = 1000;
    static constexpr int64_t MS_PER_DAY = 86400LL * 1000;
    /// The values are kept within about ±300,000 years of 1970, so that no step between
    /// seconds, milliseconds and days can overflow; conversions saturate at the bounds.
    static constexpr int64_t LIMIT_SECONDS = 10'000'000'000'000LL;

    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    static DateTime FromSeconds(int64_t seconds) { return DateTime{ClampSeconds(seconds) * MS_PER_SECOND}; }
    /// `seconds` limited to ±LIMIT_SECONDS.
    static int64_t ClampSeconds(int64_t seconds) {
        return seconds < -LIMIT_SECONDS ? -LIMIT_SECONDS : seconds > LIMIT_SECONDS ? LIMIT_SECONDS : seconds;
    }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    /// Sunday = 0 ... Saturday = 6.
    int DayOfWeek() const;

    /// Midnight at the start of this day.
    DateTime Date() const;
    DateTime AddDays(int64_t days) const;
    DateTime AddSeconds(double seconds) const;
    /// Whole seconds from 1970-01-01 00:00 to this value, cut toward minus infinity.
    int64_t TotalSeconds() const;

    /// "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;

    /// Whether the civil date exists (month 1..12, day within the month).
    static bool IsValidDate(int year, int month, int day);

    /// Reads "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "yyyy/MM/dd HH:mm:ss" or with a "T"
    /// between date and time; nothing when the text is no valid date.
    static std::optional<DateTime> Parse(std::string_view text);

    auto operator<=>(const DateTime&) const = default;
};

/// Days from 1970-01-01 of a civil date (proleptic Gregorian), and back.
int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(int64_t days, int& year, int& month, int& day);

} // namespace bagfire

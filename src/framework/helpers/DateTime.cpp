/*
 * Turns calendar dates into a count of milliseconds and back using integer arithmetic alone.
 * DaysFromCivil and CivilFromDays carry the calendar rules; FromParts goes through the first, and
 * the year, month and day getters go through the second on each call, since nothing but the count
 * is stored. Divisions of the count round down, so moments before 1970 still fall on the right
 * day. Additions saturate at the limits through Bounded, and Parse checks its parts before
 * building a value.
 */
#include "framework/helpers/DateTime.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

namespace bagfire {
namespace {

// Plain division cuts toward zero, so one is taken off when the signs differ and a remainder is
// left: -1 ms over a day gives day -1, and FloorMod then gives 86399999.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

} // namespace

// Years are counted from March, which puts the leap day last, and grouped in eras of 400 years
// (146097 days). For 1970-01-01: y = 1969, era 4, yoe 369, mp 10, doy 306, doe 135080, and 4 *
// 146097 + 135080 - 719468 = 0.
int64_t DaysFromCivil(int year, int month, int day) {
    int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    int64_t era = FloorDiv(y, 400);
    int64_t yoe = y - era * 400;
    int64_t mp = (month + 9) % 12;
    int64_t doy = (153 * mp + 2) / 5 + day - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    days += 719468;
    int64_t era = FloorDiv(days, 146097);
    int64_t doe = days - era * 146097;
    // Takes the leap days out of doe before dividing by 365. The last term matters on the era's
    // final day: doe 146096 gives 145999 / 365 = 399, where without it the year would come out as
    // 400.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2 ? 1 : 0));
}

// The month test must come first, because DaysInMonth uses the month as a table index.
bool DateTime::IsValidDate(int year, int month, int day) {
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

// Does not check its parts, so callers with unchecked input go through IsValidDate first, as Parse
// does. The 60LL factors keep the sum in 64 bits.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    int64_t days = DaysFromCivil(year, month, day);
    return DateTime{days * MS_PER_DAY + ((hour * 60LL + minute) * 60LL + second) * MS_PER_SECOND + millisecond};
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(FloorDiv(ms, MS_PER_DAY), y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(FloorDiv(ms, MS_PER_DAY), y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(FloorDiv(ms, MS_PER_DAY), y, m, d);
    return d;
}
int DateTime::Hour() const { return static_cast<int>(FloorMod(ms, MS_PER_DAY) / (3600 * MS_PER_SECOND)); }
int DateTime::Minute() const { return static_cast<int>(FloorMod(ms, 3600 * MS_PER_SECOND) / (60 * MS_PER_SECOND)); }
int DateTime::Second() const { return static_cast<int>(FloorMod(ms, 60 * MS_PER_SECOND) / MS_PER_SECOND); }
int DateTime::Millisecond() const { return static_cast<int>(FloorMod(ms, MS_PER_SECOND)); }
// 1970-01-01 was a Thursday.
int DateTime::DayOfWeek() const { return static_cast<int>(FloorMod(FloorDiv(ms, MS_PER_DAY) + 4, 7)); }

DateTime DateTime::Date() const { return DateTime{FloorDiv(ms, MS_PER_DAY) * MS_PER_DAY}; }

namespace {
constexpr int64_t LIMIT_MS = DateTime::LIMIT_SECONDS * DateTime::MS_PER_SECOND;

// The range is tested before the cast, as converting an out-of-range value to an integer is
// undefined. The negated comparison also sends NaN to the lower bound.
DateTime Bounded(long double ms) {
    if (!(ms > -static_cast<long double>(LIMIT_MS))) return DateTime{-LIMIT_MS};
    if (!(ms < static_cast<long double>(LIMIT_MS))) return DateTime{LIMIT_MS};
    return DateTime{static_cast<int64_t>(ms)};
}
} // namespace

// The product is formed in floating point, so a huge day count reaches Bounded instead of
// overflowing an integer.
DateTime DateTime::AddDays(int64_t days) const {
    return Bounded(static_cast<long double>(ms) + static_cast<long double>(days) * MS_PER_DAY);
}

// Infinity goes to the upper bound, minus infinity and NaN to the lower. The clamp to 1e15 keeps
// the product within llround's range and is still far enough out to saturate.
DateTime DateTime::AddSeconds(double seconds) const {
    if (!std::isfinite(seconds)) return Bounded(seconds > 0 ? LIMIT_MS : -LIMIT_MS);
    return Bounded(static_cast<long double>(ms) + std::llround(std::clamp(seconds, -1e15, 1e15) * 1000.0));
}

int64_t DateTime::TotalSeconds() const { return FloorDiv(ms, MS_PER_SECOND); }

// Milliseconds are dropped, so Parse gives back the start of the second.
std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(), Second());
}

// The lambdas share the cursor i and move it forward as they match.
std::optional<DateTime> DateTime::Parse(std::string_view text) {
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    };
    auto number = [&](int maxDigits, int& out) {
        int digits = 0;
        out = 0;
        while (i < text.size() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(text[i]))) {
            out = out * 10 + (text[i] - '0');
            ++i;
            ++digits;
        }
        return digits > 0;
    };
    // Leaves the cursor in place on a mismatch, which lets the optional seconds be probed for.
    auto expect = [&](char c) {
        if (i < text.size() && text[i] == c) {
            ++i;
            return true;
        }
        return false;
    };
    skipBlanks();
    int year, month, day, hour = 0, minute = 0, second = 0;
    if (!number(4, year)) return std::nullopt;
    // The first separator must be used again after the month, so "2024-01/05" is refused.
    char sep = i < text.size() ? text[i] : '\0';
    if (sep != '-' && sep != '/') return std::nullopt;
    ++i;
    if (!number(2, month) || !expect(sep) || !number(2, day)) return std::nullopt;
    if (i < text.size() && (text[i] == 'T' || text[i] == ' ')) {
        ++i;
        skipBlanks();
        if (i < text.size()) {
            if (!number(2, hour) || !expect(':') || !number(2, minute)) return std::nullopt;
            // "10:30" is accepted with second 0, but "10:30:" is not.
            if (expect(':') && !number(2, second)) return std::nullopt;
        }
    }
    skipBlanks();
    // Leftover text such as a fraction or a zone suffix makes the whole parse fail.
    if (i != text.size()) return std::nullopt;
    if (!IsValidDate(year, month, day) || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;
    return FromParts(year, month, day, hour, minute, second);
}

} // namespace bagfire

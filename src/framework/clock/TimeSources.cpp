/*
 * Turns the text a time source sent into Unix time: a plain number becomes milliseconds, a date
 * header becomes UTC seconds. Text that cannot be read gives nullopt, never a default time, so the
 * caller can treat the source as failed. ParseDateHeader() chooses between a numeric zone, "GMT"
 * and no zone; the first two share ParseExact(), which walks the text once from left to right with
 * a Cursor. Whether a time is believable is not judged here; NetworkTime checks that afterwards.
 */
#include "framework/clock/TimeSources.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "framework/helpers/ExtensionsStatic.h"
#include "framework/helpers/GameClock.h"

namespace bagfire {
namespace {

constexpr std::array<const char*, 7> DAY_NAMES{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> MONTH_NAMES{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // The casts matter: std::tolower is undefined for a negative char, which bytes above 127 can
    // be.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Upper(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    return out;
}

// Each search starts from the front again, so a match formed by an earlier removal goes too. The
// text to remove must not be empty, or the loop would never end.
void RemoveAll(std::string& text, std::string_view what) {
    size_t pos;
    while ((pos = text.find(what)) != std::string::npos) text.erase(pos, what.size());
}

// A read position that only moves forward. A failed Digits() may already have consumed some
// digits, so a caller has to give up rather than try another reading from there.
struct Cursor {
    std::string_view s;
    size_t i = 0;
    bool Done() const { return i >= s.size(); }
    bool Char(char c) {
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    void Blanks() {
        while (i < s.size() && s[i] == ' ') ++i;
    }
    // Needs exactly this many digits: a day must be written "05", since "5 " fails on the blank.
    bool Digits(int count, int& out) {
        out = 0;
        for (int k = 0; k < count; ++k) {
            if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return false;
            out = out * 10 + (s[i++] - '0');
        }
        return true;
    }
    std::string_view Word() {
        size_t start = i;
        while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
        return s.substr(start, i - start);
    }
};

// "ddd, dd MMM yyyy HH:mm:ss" then either "GMT" (gmt == true) or a numeric zone.
std::optional<int64_t> ParseExact(std::string_view text, bool gmt) {
    Cursor c{text};
    c.Blanks();
    std::string_view dayName = c.Word();
    int weekday = -1;
    // The index is compared with DateTime::DayOfWeek() below, so the order of DAY_NAMES must match
    // its numbering.
    for (int d = 0; d < 7; ++d)
        if (EqualsNoCase(dayName, DAY_NAMES[d])) weekday = d;
    if (weekday < 0 || !c.Char(',')) return std::nullopt;
    c.Blanks();
    int day, year, hour, minute, second;
    if (!c.Digits(2, day)) return std::nullopt;
    c.Blanks();
    std::string_view monthName = c.Word();
    int month = 0;
    for (int m = 0; m < 12; ++m)
        if (EqualsNoCase(monthName, MONTH_NAMES[m])) month = m + 1;
    if (month == 0) return std::nullopt;
    c.Blanks();
    if (!c.Digits(4, year)) return std::nullopt;
    c.Blanks();
    if (!c.Digits(2, hour) || !c.Char(':') || !c.Digits(2, minute) || !c.Char(':') || !c.Digits(2, second))
        return std::nullopt;
    c.Blanks();
    int64_t offsetSeconds = 0;
    if (gmt) {
        if (!EqualsNoCase(c.Word(), "GMT")) return std::nullopt;
    } else {
        int sign = c.Char('+') ? 1 : (c.Char('-') ? -1 : 0);
        int oh, om;
        if (sign == 0 || !c.Digits(2, oh)) return std::nullopt;
        // The colon is optional and its result ignored, so "+0800" and "+08:00" read alike.
        c.Char(':');
        if (!c.Digits(2, om)) return std::nullopt;
        // The zone is how far the written time is ahead of UTC, so it is subtracted at the end:
        // 12:00:00 +0800 gives 28800 s and becomes 04:00:00 UTC.
        offsetSeconds = sign * (oh * 3600 + om * 60);
    }
    c.Blanks();
    if (!c.Done()) return std::nullopt;
    // Checked before FromParts(), so that it gets only a real calendar date and time. A leap
    // second written as 60 is refused.
    if (!DateTime::IsValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    DateTime wall = DateTime::FromParts(year, month, day, hour, minute, second);
    // The weekday must fit the date: "Mon, 05 Nov 2024" is refused because that day was a Tuesday.
    if (wall.DayOfWeek() != weekday) return std::nullopt;
    return wall.TotalSeconds() - offsetSeconds;
}

} // namespace

std::optional<double> TimeSources::ParseTimeBody(std::string_view body) {
    std::string text;
    text.reserve(body.size());
    for (char ch : body)
        if (ch != '\n' && ch != ' ' && ch != '\t' && ch != '\r') text.push_back(ch);
    RemoveAll(text, "\xEF\xBB\xBF");
    if (text.empty()) return std::nullopt;
    // Plain decimal only: the C reader would also take hexadecimal, "inf" and "nan".
    for (char ch : text)
        if (!std::isdigit(static_cast<unsigned char>(ch)) && ch != '.' && ch != 'e' && ch != 'E' && ch != '+' &&
            ch != '-')
            return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // The whole text must be one number: "1-2" passes the character filter, but strtod stops after
    // the 1. "1e999" overflows to infinity and is refused, as is any negative value, while
    // "1.7e12" is accepted.
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

std::optional<int64_t> TimeSources::ParseDateHeader(std::string_view header) {
    std::string text(header);
    if (text.find("+0") != std::string::npos) {
        // For a header ending in "GMT+0800" the zone name has to go, because ParseExact() expects
        // the sign right after the time and any blanks.
        RemoveAll(text, "GMT");
        return ParseExact(text, false);
    }
    // Upper case is used for the search only; ParseExact() gets the text as written and ignores
    // case itself.
    if (Upper(text).find("GMT") != std::string::npos) return ParseExact(text, true);
    // No zone at all: read as a local date and time.
    auto local = DateTime::Parse(text);
    if (!local) return std::nullopt;
    int64_t asWritten = local->TotalSeconds();
    // The offset is looked up with the written time because the UTC time is not known yet. With an
    // offset of 7200 s, 12:00 as written becomes 10:00 UTC.
    return asWritten - GameClock::UtcOffsetSeconds(asWritten);
}

std::optional<DateTime> TimeSources::FormattingGMT(std::string_view header) {
    auto seconds = ParseDateHeader(header);
    if (!seconds) return std::nullopt;
    return ExtensionsStatic::GetDateTime(*seconds);
}

} // namespace bagfire

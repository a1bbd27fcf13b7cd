#pragma once
// Reading the answers of the two time sources: the maker's "/time" endpoint, whose body
// is the Unix time in milliseconds as decimal text, and a public web site's "DATE"
// header in the HTTP date form.

#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/helpers/DateTime.h"

namespace bagfire {

struct TimeSources {
    /// The milliseconds of a "/time" body: line feeds, carriage returns, blanks, tabs and a
    /// byte-order mark are ignored. Nothing when the rest is not a finite number of 0 or more.
    static std::optional<double> ParseTimeBody(std::string_view body);

    /// The Unix seconds of a "DATE" header: "ddd, dd MMM yyyy HH:mm:ss GMT", the same with a
    /// numeric zone ("+0800", "+08:00") in place of "GMT", or failing both a plain local
    /// date and time. Nothing when the text is no such date (or its weekday is wrong).
    static std::optional<int64_t> ParseDateHeader(std::string_view header);

    /// The header's instant as a local date and time of the game's time zone.
    static std::optional<DateTime> FormattingGMT(std::string_view header);
};

} // namespace bagfire

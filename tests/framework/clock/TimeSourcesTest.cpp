/*
 * Runs two parsers over tables of inputs, one for a time body in milliseconds and one for a date
 * header in Unix seconds. An accepted row holds the expected number and a rejected one holds
 * nullopt, so a refusal is told apart from a real 0. A last check formats a header as local time,
 * which depends on the UTC offset set at the start of that test.
 */
#include <gtest/gtest.h>

#include "framework/clock/TimeSources.h"
#include "framework/helpers/GameClock.h"

using namespace bagfire;

TEST(TimeSources, TimeBodyParsing) {
    struct Case {
        const char* body;
        std::optional<double> ms;
    };
    // The byte order mark is a literal of its own because a hex escape takes in all hex digits
    // that follow, so joined to the number it would no longer end at BF.
    for (const auto& c : std::vector<Case>{
             {"1767225600123", 1767225600123.0},
             {"1767225600123\r\n", 1767225600123.0},
             {"\xEF\xBB\xBF" "1767225600123", 1767225600123.0},
             {" 17672 256\t00123 \n", 1767225600123.0},
             {"1767225600123.5", 1767225600123.5},
             {"0", 0.0},
             {"", std::nullopt},
             {"\r\n", std::nullopt},
             {"-5", std::nullopt},
             {"12abc", std::nullopt},
             {"<html>busy</html>", std::nullopt},
             {"inf", std::nullopt},
             {"nan", std::nullopt},
             {"0x1A", std::nullopt},
             {"1.7e12", 1.7e12},
         }) {
        EXPECT_EQ(TimeSources::ParseTimeBody(c.body), c.ms) << c.body;
    }
}

TEST(TimeSources, DateHeaderParsing) {
    // With the offset fixed at 8 hours, the row without a zone reads 18:00 - 8 h = 10:00 UTC,
    // whatever zone the machine is in.
    GameClock::SetFixedUtcOffset(8 * 3600);
    // 2026-12-28 10:00:00 UTC is 1798452000.
    struct Case {
        const char* header;
        std::optional<int64_t> unix;
    };
    for (const auto& c : std::vector<Case>{
             {"Mon, 28 Dec 2026 10:00:00 GMT", 1798452000},
             {"mon, 28 dec 2026 10:00:00 gmt", 1798452000},
             {"Mon, 28 Dec 2026 18:00:00 +0800", 1798452000},
             {"Mon, 28 Dec 2026 18:00:00 GMT+08:00", 1798452000},
             {"2026-12-28 18:00:00", 1798452000},  // no zone: local time
             {"Tue, 28 Dec 2026 10:00:00 GMT", std::nullopt},  // wrong weekday
             {"Mon, 31 Feb 2026 10:00:00 GMT", std::nullopt},
             {"Mon, 28 Dec 2026 10:00 GMT", std::nullopt},
             {"yesterday", std::nullopt},
             {"", std::nullopt},
         }) {
        EXPECT_EQ(TimeSources::ParseDateHeader(c.header), c.unix) << c.header;
    }
    EXPECT_EQ(TimeSources::FormattingGMT("Mon, 28 Dec 2026 10:00:00 GMT")->ToString(), "2026-12-28 18:00:00");
}

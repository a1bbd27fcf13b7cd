/*
 * Checks the shared helpers for rounding, formatting, parsing, random picks, time, enum names,
 * armature paths and blocked movement. Most cases are tables of inputs with exact results, chosen
 * at boundaries such as ties, midnights and range ends. Random helpers are driven by a seed or by
 * a scripted source, and time helpers by a settable clock with a fixed UTC offset, so results do
 * not depend on the machine. The movement test needs a running engine with colliders placed before
 * the first query.
 */
#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/helpers/ExtensionsStatic.h"
#include "framework/helpers/GameClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

using namespace bagfire;

namespace {
constexpr int64_t CHINA = 8 * 3600;

// 2026-12-28 is a Monday.
int64_t UnixOf(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int64_t offset = CHINA) {
    // The parts are read as local time and the offset is subtracted to reach UTC: 10:00 at UTC+8
    // becomes 02:00 UTC. Pass offset 0 to write the parts in UTC.
    return DateTime::FromParts(y, mo, d, h, mi, s).TotalSeconds() - offset;
}

class TimeHelpers : public testing::Test {
protected:
    // Pins the local zone; with the machine's own zone the calendar dates and midnights below
    // would shift.
    void SetUp() override { GameClock::SetFixedUtcOffset(CHINA); }
};
} // namespace

TEST(ExtensionsStatic, FloatToIntRoundsHalfToEvenInSinglePrecision) {
    struct Case {
        float in;
        int out;
    };
    // Ties go to the even neighbour, so 0.5 gives 0 and 1.5 gives 2. Floats near 1e7 are a whole
    // unit apart, so the last input has already become 10000000 before the call.
    for (auto c : std::vector<Case>{{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-0.5f, 0},
                                    {2.4999f, 2}, {2.5001f, 3}, {-3.5f, -4}, {1e7f + 0.5f, 10000000}}) {
        EXPECT_EQ(ExtensionsStatic::FloatToInt(c.in), c.out) << c.in;
    }
    // 0.1 * 25 in double is 2.5000000000000004; in single precision it is exactly 2.5.
    EXPECT_EQ(ExtensionsStatic::FloatToInt(0.1f * 25.0f), 2);
}

TEST(ExtensionsStatic, FormatTime) {
    EXPECT_EQ(ExtensionsStatic::GetFormatTime(3725), "01:02:05");
    // Hours are not wrapped into days: 90000 / 3600 = 25. Two digits are a minimum width, so 100
    // hours prints in full.
    EXPECT_EQ(ExtensionsStatic::GetFormatTime(90000), "25:00:00");
    EXPECT_EQ(ExtensionsStatic::GetFormatTime(0), "00:00:00");
    EXPECT_EQ(ExtensionsStatic::GetFormatTime(360000), "100:00:00");

    int parts = 0;
    // 90061 = 86400 + 3600 + 60 + 1, one of each unit. The day is not padded, and parts comes back
    // as 2 with a whole day present and 1 for 59 seconds.
    auto a = ExtensionsStatic::GetFormatTimeArray(90061, parts);
    EXPECT_EQ(a, (std::array<std::string, 4>{"1", "01", "01", "01"}));
    EXPECT_EQ(parts, 2);
    a = ExtensionsStatic::GetFormatTimeArray(59, parts);
    EXPECT_EQ(a, (std::array<std::string, 4>{"0", "00", "00", "59"}));
    EXPECT_EQ(parts, 1);
}

TEST(ExtensionsStatic, TranslationReplacesPlaceholdersWithTranslatedArguments) {
    std::map<std::string, std::string, std::less<>> table{{"Txt_Goods_Gold", "金币"},
                                                          {"Txt_Has", "有 {0} 个 {1}，{0}!"}};
    // The lambda refers to the local table, so the translator must be removed before this test
    // returns. An empty optional means the key is unknown.
    ExtensionsStatic::SetTranslator([&](std::string_view key) -> std::optional<std::string> {
        auto it = table.find(key);
        if (it == table.end()) return std::nullopt;
        return it->second;
    });
    EXPECT_EQ(ExtensionsStatic::GetTranslation("Txt_Missing {0}/{1}", 5, "Txt_Goods_Gold"), "Txt_Missing 5/金币");
    // {0} occurs twice in the template and both are replaced; the second argument is itself a key
    // and is translated before insertion.
    EXPECT_EQ(ExtensionsStatic::GetTranslation("Txt_Has", 3, "Txt_Goods_Gold"), "有 3 个 金币，3!");
    EXPECT_EQ(ExtensionsStatic::GetTranslation("Txt_Goods_Gold"), "金币");
    ExtensionsStatic::SetTranslator(nullptr);
    EXPECT_EQ(ExtensionsStatic::GetTranslation("Txt_Goods_Gold"), "Txt_Goods_Gold");
}

TEST(ExtensionsStatic, IntToStringLimitLength) {
    // Eight digits exceed the limit of 7, so the first seven are kept and the suffix is added.
    // Exactly seven digits pass unchanged.
    EXPECT_EQ(ExtensionsStatic::GetIntToStringLimitLength(12345678, 7, "+"), "1234567+");
    EXPECT_EQ(ExtensionsStatic::GetIntToStringLimitLength(1234567, 7, "+"), "1234567");
    EXPECT_EQ(ExtensionsStatic::GetIntToStringLimitLength(-5, 7, "+"), "-5");
}

TEST(ExtensionsStatic, NumberAndGeometryTests) {
    // The last argument decides whether a value equal to a bound counts as between.
    EXPECT_TRUE(ExtensionsStatic::IsBetween(1, 1, 3, true));
    EXPECT_FALSE(ExtensionsStatic::IsBetween(1, 1, 3, false));
    EXPECT_TRUE(ExtensionsStatic::IsBetween(2.5f, 1, 3, false));
    // Both vertical directions, 90 and -90, count as not facing right.
    EXPECT_TRUE(ExtensionsStatic::IsFacingRight(89.9f));
    EXPECT_FALSE(ExtensionsStatic::IsFacingRight(90));
    EXPECT_FALSE(ExtensionsStatic::IsFacingRight(-90));
    // The offset (3, 4) has length 5, equal to the tolerance, and still matches; with 4.01 the
    // length is about 5.008.
    EXPECT_TRUE(ExtensionsStatic::VectorsApproxEqual({0, 0}, {3, 4}, 5));
    EXPECT_FALSE(ExtensionsStatic::VectorsApproxEqual({0, 0}, {3, 4.01f}, 5));
}

TEST(ExtensionsStatic, RandomNGivesDistinctValuesInRange) {
    platform::Random::InitState(9);
    for (int round = 0; round < 50; ++round) {
        // The range is half open: 3 to 9 gives seven candidates, of which five different ones are
        // drawn.
        auto v = ExtensionsStatic::GetRandomN(3, 10, 5);
        ASSERT_EQ(v.size(), 5u);
        std::set<int> distinct(v.begin(), v.end());
        EXPECT_EQ(distinct.size(), 5u);
        EXPECT_GE(*distinct.begin(), 3);
        EXPECT_LT(*distinct.rbegin(), 10);
    }
}

TEST(ExtensionsStatic, RandomNAskedForTooManyReturnsTheWholeRange) {
    platform::LogCapture log;
    auto v = ExtensionsStatic::GetRandomN(0, 4, 9);
    // The order of the returned values is not part of the check, so they are sorted first.
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "GetRandomN"));
    // Equal bounds leave no candidates, so even a request for one value yields an empty list.
    EXPECT_TRUE(ExtensionsStatic::GetRandomN(5, 5, 1).empty());
}

namespace {
struct Scripted : platform::RandomSource {
    std::vector<int> ints;
    size_t next = 0;
    float Value() override { return 0; }
    // Ignores the upper bound and starts over when the script ends, so scripted numbers have to
    // stay below max - min to be valid draws.
    int Range(int min, int) override { return min + ints[next++ % ints.size()]; }
    void Seed(uint64_t) override {}
};
} // namespace

TEST(ExtensionsStatic, RandomNRedrawsRepeatsInDrawOrder) {
    auto src = std::make_unique<Scripted>();
    // Draws are offsets from 10: 12 is taken, the second 12 is drawn again, 10 is taken, 12 and 10
    // are both repeats, then 11 completes the list.
    src->ints = {2, 2, 0, 2, 0, 1};
    platform::Random::SetSource(std::move(src));
    EXPECT_EQ(ExtensionsStatic::GetRandomN(10, 13, 3), (std::vector<int>{12, 10, 11}));
}

TEST(ExtensionsStatic, RandomElementPicksByTheDrawnIndex) {
    auto src = std::make_unique<Scripted>();
    src->ints = {2, 0};
    platform::Random::SetSource(std::move(src));
    std::vector<std::string> items{"a", "b", "c"};
    EXPECT_EQ(ExtensionsStatic::GetRandomElementList(items), "c");
    EXPECT_EQ(ExtensionsStatic::GetRandomElementArray(items), "a");
    platform::LogCapture log;
    // An empty list has no element to return, so the result is a value-initialised int, 0, with
    // one error logged.
    EXPECT_EQ(ExtensionsStatic::GetRandomElementList(std::vector<int>{}), 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
}

TEST(ExtensionsStatic, TextParsers) {
    // Empty text is not an error: it gives the supplied default. Text with leftover characters
    // such as "12x" gives nullopt, so a caller can tell the two apart.
    EXPECT_EQ(ExtensionsStatic::StringToInt("", 7), 7);
    EXPECT_EQ(ExtensionsStatic::StringToInt("-12"), -12);
    platform::LogCapture log;
    EXPECT_EQ(ExtensionsStatic::StringToInt("12x"), std::nullopt);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_EQ(ExtensionsStatic::StringToFloat("", 1.5f), 1.5f);
    EXPECT_EQ(ExtensionsStatic::StringToFloat("2.25"), 2.25f);
    EXPECT_EQ(ExtensionsStatic::StringToBool(""), false);
    EXPECT_EQ(ExtensionsStatic::StringToBool("True"), true);
    EXPECT_EQ(ExtensionsStatic::StringToBool("yes"), std::nullopt);
    EXPECT_EQ(ExtensionsStatic::StringToVector2("1.5,-2"), platform::Vector2(1.5f, -2));
    // An empty component counts as 0 and components after the second are ignored; a single
    // component without a comma gives the default vector.
    EXPECT_EQ(ExtensionsStatic::StringToVector2(",3,9"), platform::Vector2(0, 3));
    EXPECT_EQ(ExtensionsStatic::StringToVector2("4"), platform::Vector2());
}

TEST_F(TimeHelpers, DeviceClockStandsInUntilTheTrustedClockAnswers) {
    int64_t device = UnixOf(2026, 12, 28, 10, 0, 0);
    // The device clock counts milliseconds. The extra 250 must disappear from the seconds reading
    // but stay in the milliseconds one.
    GameClock::SetDeviceClock([&] { return device * 1000.0 + 250; });
    EXPECT_EQ(ExtensionsStatic::GetTimestampSeconds(), device);
    EXPECT_EQ(ExtensionsStatic::GetTimestampMiliseconds(), device * 1000 + 250);
    EXPECT_EQ(ExtensionsStatic::Now().ToString(), "2026-12-28 10:00:00");

    GameClock::SetSynchronised(true);
    GameClock::SetSeconds(device + 3600);
    // Seconds and milliseconds are set separately, so a test has to keep both in step. The
    // fraction is cut off, not rounded: 999.9 gives 999.
    GameClock::SetMilliseconds((device + 3600) * 1000.0 + 999.9);
    EXPECT_EQ(ExtensionsStatic::TotalSeconds(), device + 3600);
    EXPECT_EQ(ExtensionsStatic::GetTimestampMiliseconds(), (device + 3600) * 1000 + 999);
    EXPECT_EQ(ExtensionsStatic::Now().ToString(), "2026-12-28 11:00:00");
}

TEST_F(TimeHelpers, DaysBetweenLocalCalendarDates) {
    // Calendar dates are compared, not elapsed time: two minutes across midnight count as 1, while
    // almost 24 hours within one date count as 0.
    EXPECT_EQ(ExtensionsStatic::GetTwoTimesTampDays(UnixOf(2026, 12, 28, 23, 59), UnixOf(2026, 12, 29, 0, 1)), 1);
    EXPECT_EQ(ExtensionsStatic::GetTwoTimesTampDays(UnixOf(2026, 12, 28, 0, 1), UnixOf(2026, 12, 28, 23, 59)), 0);
    // The later instant comes first here, and the result is still positive.
    EXPECT_EQ(ExtensionsStatic::GetTwoTimesTampDays(UnixOf(2027, 1, 3, 12), UnixOf(2026, 12, 28, 1)), 6);
    // In UTC those two instants fall on one day; the local (UTC+8) dates differ.
    EXPECT_EQ(ExtensionsStatic::GetTwoTimesTampDays(UnixOf(2026, 12, 28, 15, 0, 0, 0), UnixOf(2026, 12, 28, 17, 0, 0, 0)), 1);
}

TEST_F(TimeHelpers, ConversionsSaturateInsteadOfOverflowingAtAnyStoredValue) {
    // Values a broken time answer once stored; the sanitizer build aborted on them.
    const int64_t now = UnixOf(2026, 12, 28, 12);
    for (int64_t extreme : {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                            int64_t{300000000000000000}}) {
        SCOPED_TRACE(extreme);
        const int days = ExtensionsStatic::GetTwoTimesTampDays(extreme, now);
        EXPECT_GT(days, 1000000);
        // Adds a billion days in the direction the value already leans, so the sum would pass the
        // bound if it were not held there.
        const DateTime far = ExtensionsStatic::GetDateTime(extreme).AddDays(extreme > 0 ? 1000000000 : -1000000000);
        EXPECT_LE(std::llabs(far.ms), DateTime::LIMIT_SECONDS * DateTime::MS_PER_SECOND) << "held at the bound";
        (void)ExtensionsStatic::GetNextWeeklyZeroPointDateTime(ExtensionsStatic::GetDateTime(extreme)).ToString();
    }
    GameClock::SetSynchronised(true);
    // 1e30 is far above the int64_t maximum of about 9.2e18, and converting such a double directly
    // is undefined behaviour in C++.
    GameClock::SetMilliseconds(1e30);
    EXPECT_GT(ExtensionsStatic::GetTimestampMiliseconds(), 0);
}

// The next weekly point is the first Monday midnight after the date. Any time on a Monday moves on
// a full week, while Sunday 23:59 is one minute away from it.
TEST_F(TimeHelpers, NextMidnightsOfDayAndWeek) {
    struct Case {
        DateTime date;
        const char* next;
    };
    // 2026-12-27 Sunday, 28 Monday, 29 Tuesday, 2027-01-02 Saturday.
    for (auto c : std::vector<Case>{{DateTime::FromParts(2026, 12, 28, 10), "2027-01-04 00:00:00"},
                                    {DateTime::FromParts(2026, 12, 27, 23, 59), "2026-12-28 00:00:00"},
                                    {DateTime::FromParts(2026, 12, 29, 0, 0), "2027-01-04 00:00:00"},
                                    {DateTime::FromParts(2027, 1, 2, 12), "2027-01-04 00:00:00"}}) {
        EXPECT_EQ(ExtensionsStatic::GetNextWeeklyZeroPointDateTime(c.date).ToString(), c.next) << c.date.ToString();
    }
    GameClock::SetSynchronised(true);
    // One second before the year ends, so day, month and year all have to roll over.
    GameClock::SetSeconds(UnixOf(2026, 12, 31, 23, 59, 59));
    EXPECT_EQ(ExtensionsStatic::GetNextDayZeroPointDateTime().ToString(), "2027-01-01 00:00:00");
}

TEST_F(TimeHelpers, DateTimeOfAnInstantAndSecondsOfADate) {
    int64_t t = UnixOf(2026, 12, 28, 10, 30, 15);
    EXPECT_EQ(ExtensionsStatic::GetDateTime(t).ToString(), "2026-12-28 10:30:15");
    // Taken as written: the local reading counted from 1970-01-01 00:00, no zone conversion.
    EXPECT_EQ(ExtensionsStatic::GetSeconds(ExtensionsStatic::GetDateTime(t)), t + CHINA);
    EXPECT_EQ(ExtensionsStatic::GetSeconds(ExtensionsStatic::start_timestamp), 0);
}

TEST(DateTime, PartsWeekdaysAndParsing) {
    DateTime d = DateTime::FromParts(2024, 2, 29, 23, 5, 7);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.DayOfWeek(), 4);  // Thursday
    EXPECT_EQ(d.AddDays(1).ToString(), "2024-03-01 23:05:07");
    // This moment lies before 1970, at -3600 seconds. Division that truncates toward zero would
    // place it on day 0, 1970-01-01, so the day has to be rounded down.
    EXPECT_EQ(DateTime::FromParts(1969, 12, 31, 23).DayOfWeek(), 3);
    EXPECT_EQ(DateTime::FromParts(1969, 12, 31, 23).Date().ToString(), "1969-12-31 00:00:00");

    EXPECT_EQ(DateTime::Parse("2024-09-24 00:00:00"), DateTime::FromParts(2024, 9, 24));
    EXPECT_EQ(DateTime::Parse("2024/09/24 13:14"), DateTime::FromParts(2024, 9, 24, 13, 14));
    EXPECT_EQ(DateTime::Parse("2024-09-24"), DateTime::FromParts(2024, 9, 24));
    // Each entry fails differently, among them month 13, 29 February in a non-leap year, hour 25
    // and a trailing character after a complete date.
    for (const char* bad : {"", "soon", "2024-13-01 00:00:00", "2023-02-29", "2024-09-24 25:00:00", "2024-09-24x"})
        EXPECT_EQ(DateTime::Parse(bad), std::nullopt) << bad;
}

namespace {
enum class Shade { Light, Dark };
// The parameter has no name because its value is unused; its type selects this name table for
// Shade.
constexpr auto SerialEnumNames(Shade) {
    return std::array{platform::EnumName<Shade>{Shade::Light, "Light"}, platform::EnumName<Shade>{Shade::Dark, "Dark"}};
}
} // namespace

TEST(ExtensionsStatic, ToEnumByName) {
    EXPECT_EQ(ExtensionsStatic::ToEnum<Shade>("Dark"), Shade::Dark);
    EXPECT_EQ(ExtensionsStatic::ToEnum<Shade>("Dim"), std::nullopt);
}

TEST(ExtensionsStatic, ArmatureFilesAndDataNames) {
    auto battle = ExtensionsStatic::ArmatureResourcePaths("Character_001", false);
    EXPECT_EQ(battle.skeleton, "Armatures/Character_001/Character_001_ske");
    EXPECT_EQ(battle.atlas, "Armatures/Character_001/Character_001_tex");
    EXPECT_EQ(battle.dataName, "Character_001");
    auto ui = ExtensionsStatic::ArmatureResourcePaths("Character_001", true);
    EXPECT_EQ(ui.skeleton, battle.skeleton) << "the UI figure reads the same files";
    // The suffix keeps the UI figure's factory data apart from the battle figure's, although both
    // come from the same files.
    EXPECT_EQ(ui.dataName, "Character_001_UI");
}

// Places one solid box north and one trigger east of a walker at the origin, then checks which
// components of a direction survive.
TEST(MovementAhead, AWallTakesAwayThePartOfTheDirectionThatWouldWalkIntoIt) {
    using namespace bagfire::platform;
    Engine::Init();
    auto wall = [](const char* name, Vector2 pos, Vector2 size, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    };
    auto* self = wall("self", {0, 0}, {10, 10}, false);   // the walker's own body: ignored
    // The box is 10 high and centred at y = 40, so its lower edge is at 35: a reach of 50 meets
    // it, a reach of 20 does not.
    auto* north = wall("north", {0, 40}, {100, 10}, false);  // solid, 35 above the walker
    wall("grass", {40, 0}, {10, 100}, true);              // a trigger to the east: walked through
    Physics2D::SyncTransforms();
    struct Case {
        Vector2 direction;
        float distance;
        Vector2 expected;
    };
    // Only the blocked component is set to zero. The other keeps its size and the vector is not
    // normalised again, so (0.6, 0.8) becomes (0.6, 0) and not (1, 0).
    for (const Case& c : std::vector<Case>{{{0.6f, 0.8f}, 50, {0.6f, 0}},    // north blocked, east open
                                           {{0.6f, 0.8f}, 20, {0.6f, 0.8f}},  // the wall is beyond reach
                                           {{-0.6f, -0.8f}, 50, {-0.6f, -0.8f}},
                                           {{0, 1}, 50, {0, 0}},
                                           {{0, 0}, 50, {0, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.direction.x << "," << c.direction.y << " within " << c.distance);
        // The helper changes the direction in place, so each case works on a copy.
        Vector2 d = c.direction;
        ExtensionsStatic::DisposeVelocityDirection(d, {0, 0}, c.distance, Physics2D::AllLayers, {self});
        EXPECT_EQ(d, c.expected);
    }
    Vector2 d{0, 1};
    ExtensionsStatic::DisposeVelocityDirection(d, {0, 0}, 50, 0, {self});
    EXPECT_EQ(d, Vector2(0, 1)) << "no layer asked for: nothing blocks";
    // d is reused from the call above, which is expected to leave it at (0, 1).
    ExtensionsStatic::DisposeVelocityDirection(d, {0, 0}, 50, Physics2D::AllLayers, {self, north});
    EXPECT_EQ(d, Vector2(0, 1)) << "an ignored wall does not block";
    // The checks above are EXPECTs, so Shutdown is reached even when one of them fails.
    Engine::Shutdown();
}

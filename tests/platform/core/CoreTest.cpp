/*
 * Checks log capture, random numbers, rounding, vector, rectangle and colour helpers, and the list
 * of reset hooks. The tests dwell on the edges: whether a range includes its top, how halves
 * round, which side belongs to a rectangle, and what happens to a list that grows while it runs.
 * Random and the reset list are shared static state, so tests seed or replace the random source
 * before they check it.
 */
#include <set>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"

using namespace bagfire::platform;

TEST(Log, CaptureSeesEachLevelInOrder) {
    LogCapture cap;
    Log::Message("one");
    Log::Warning("two");
    Log::ErrorF("{}:不存在", "stat_max_hp");
    ASSERT_EQ(cap.Lines().size(), 3u);
    EXPECT_EQ(cap.Lines()[0].level, LogLevel::Message);
    EXPECT_EQ(cap.Lines()[1].level, LogLevel::Warning);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "stat_max_hp:不存在"));
    EXPECT_FALSE(cap.Contains(LogLevel::Warning, "one"));
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
}

TEST(Log, CaptureStopsWhenDestroyed) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Message("both");
        EXPECT_TRUE(inner.Contains("both"));
    }
    Log::Message("outer only");
    // Nested captures both receive a line, so outer has "both" as well as the line logged after
    // inner was destroyed.
    EXPECT_EQ(outer.Lines().size(), 2u);
}

TEST(Random, SameSeedSameSequence) {
    XoshiroSource a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.NextU32();
        EXPECT_EQ(x, b.NextU32());
        // Gathers differences over all 100 draws, because two seeds may give the same number at a
        // single draw.
        differs |= x != c.NextU32();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, RangesKeepTheirBounds) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);  // integer top is excluded
        seen.insert(v);
        float f = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
        float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    // With 20000 draws over five values, a missing one would mean that the range is wrong, not bad
    // luck.
    EXPECT_EQ(seen.size(), 5u);
    // An empty or reversed range returns its first argument: 3 for (3, 3) and 4 for (4, 2).
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(4, 2), 4);
}

TEST(Random, UnitValueReachesBothEnds) {
    // The float range includes its ends: the unit value is k / (2^24 - 1).
    struct Fixed : RandomSource {
        float v;
        explicit Fixed(float x) : v(x) {}
        float Value() override { return v; }
        void Seed(uint64_t) override {}
    };
    // A constant source takes chance out of the check: 2 plus 1 times the span of 3 is exactly 5.
    // The source is handed over with its ownership.
    Random::SetSource(std::make_unique<Fixed>(1.0f));
    EXPECT_FLOAT_EQ(Random::Range(2.0f, 5.0f), 5.0f);
    // Scaling 1 by the span of 4 gives 4, which is outside the range, so the result has to be held
    // at 3.
    EXPECT_EQ(Random::Range(0, 4), 3);  // a unit value of 1 still stays under the top
    Random::SetSource(std::make_unique<Fixed>(0.0f));
    EXPECT_FLOAT_EQ(Random::Range(2.0f, 5.0f), 2.0f);
    EXPECT_EQ(Random::Range(0, 4), 0);
}

TEST(Mathf, RoundToIntIsHalfToEven) {
    struct Case { float in; int out; };
    // A half goes to the even neighbour, so 1.5 and 2.5 both give 2. Adding 0.5 and cutting off
    // the fraction would turn 2.5 into 3.
    for (Case c : {Case{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}}) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    }
}

TEST(Vector2, BasicGeometry) {
    Vector2 a{3, 4};
    EXPECT_FLOAT_EQ(a.magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(a.normalized().x, 0.6f);
    // A zero vector has no direction, and dividing it by its length would give NaN, so it has to
    // come back as zero.
    EXPECT_EQ(Vector2{}.normalized(), Vector2{});
    EXPECT_FLOAT_EQ(Vector2::Angle({1, 0}, {0, 1}), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f);
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {10, 0}, 3), (Vector2{3, 0}));
    // The step of 3 is longer than the distance of 1, so the move stops at the target instead of
    // passing it.
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {1, 0}, 3), (Vector2{1, 0}));
}

TEST(Rect, ContainsMinEdgeButNotMaxEdge) {
    Rect r{0, 0, 10, 5};
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 2}));
    EXPECT_TRUE(r.Overlaps({9, 4, 3, 3}));
    // Starts at x = 10, exactly where r ends. Rectangles that only touch do not overlap.
    EXPECT_FALSE(r.Overlaps({10, 0, 3, 3}));
}

TEST(Color, ParsesHtmlForms) {
    Color c;
    ASSERT_TRUE(TryParseHtmlColor("#FF000080", c));
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    // The last two digits are the alpha: 0x80 is 128 of 255, about 0.502, hence the tolerance.
    EXPECT_NEAR(c.a, 0.5f, 0.01f);
    ASSERT_TRUE(TryParseHtmlColor("green", c));
    EXPECT_EQ(c, Color::green());
    EXPECT_FALSE(TryParseHtmlColor("#12345", c));
    EXPECT_FALSE(TryParseHtmlColor("nope", c));
}

TEST(Reset, AHookRegisteredDuringTheResetIsSafeAndRunsNextTime) {
    // Static because the hooks stay registered after this test body has returned and still need a
    // live counter.
    static int late = 0;
    late = 0;
    RegisterReset("test.registers-another", [] {
        for (int i = 0; i < 64; ++i)  // enough to make the list grow
            RegisterReset(("test.late." + std::to_string(i)).c_str(), [] { ++late; });
    });
    // The outer hook adds 64 hooks while the list is being run. None of them may run in this pass,
    // so the counter stays at 0, and the second pass runs each of them once.
    ResetAll();
    EXPECT_EQ(late, 0);
    ResetAll();
    EXPECT_EQ(late, 64);
}

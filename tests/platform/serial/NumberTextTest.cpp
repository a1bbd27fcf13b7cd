/*
 * Pins down the text form of numbers in both directions. FloatToText and DoubleToText must give
 * the exact strings listed here, and TextToFloat must bring a float's text back to the same bits.
 * A refused parse returns false and leaves the float it was given as it was.
 */
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/serial/NumberText.h"

using namespace bagfire::platform;

TEST(NumberText, FloatForms) {
    struct Case {
        float value;
        const char* text;
    };
    // Exponent form depends on the digits as well as the size: 1e7f becomes 1E+07, while the
    // larger 16777216 stays plain because all eight digits are needed.
    const Case cases[] = {
        {0.0f, "0"},          {-0.0f, "-0"},         {1.0f, "1"},           {0.1f, "0.1"},
        {-2.5f, "-2.5"},      {1234567.0f, "1234567"}, {1e7f, "1E+07"},      {16777216.0f, "16777216"},
        {0.0001f, "0.0001"},  {1e-5f, "1E-05"},      {1.5e-5f, "1.5E-05"},  {3.4028235e38f, "3.4028235E+38"},
        {123456.7f, "123456.7"}, {1.0f / 3.0f, "0.33333334"}, {100.0f, "100"},
        {std::numeric_limits<float>::infinity(), "INF"}, {-std::numeric_limits<float>::infinity(), "-INF"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatToText(c.value), c.text) << c.text;
}

TEST(NumberText, DoubleForms) {
    EXPECT_EQ(DoubleToText(0.1), "0.1");
    EXPECT_EQ(DoubleToText(1e15), "1E+15");
    EXPECT_EQ(DoubleToText(123456789012345.0), "123456789012345");
    EXPECT_EQ(DoubleToText(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(DoubleToText(5e-324), "5E-324");
}

TEST(NumberText, FloatsReadBackBitForBit) {
    Random::InitState(11);
    for (int i = 0; i < 20000; ++i) {
        // A scaled float carries only 24 significant bits, so the XOR with the multiplied index
        // varies the low bits as well.
        uint32_t bits = static_cast<uint32_t>(Random::Range(0.0f, 1.0f) * 4294967295.0f) ^ (i * 2654435761u);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // The text NaN cannot tell which of the many NaN bit patterns it came from.
        if (std::isnan(f)) continue;
        float back = 0;
        ASSERT_TRUE(TextToFloat(FloatToText(f), back)) << FloatToText(f);
        // Comparing bytes tells -0 from 0, which == would not.
        ASSERT_EQ(std::memcmp(&f, &back, sizeof f), 0) << FloatToText(f);
    }
}

TEST(NumberText, ParsingAcceptsAndRefuses) {
    float f = 0;
    EXPECT_TRUE(TextToFloat(" +1.5E+02 ", f));
    EXPECT_EQ(f, 150.0f);
    EXPECT_TRUE(TextToFloat("-INF", f));
    EXPECT_TRUE(std::isinf(f) && f < 0);
    EXPECT_TRUE(TextToFloat("1e60", f));  // too large for a float: reads as infinity, not a failure
    EXPECT_TRUE(std::isinf(f));
    for (const char* bad : {"", " ", "1,5", "abc", "1.5x", "++1", "-+1", "0x10"}) {
        // The 7 shows whether a refused text wrote to f.
        f = 7;
        EXPECT_FALSE(TextToFloat(bad, f)) << bad;
        EXPECT_EQ(f, 7) << bad;
    }
    int64_t i = 0;
    EXPECT_TRUE(TextToInt64(" -9223372036854775808\n", i));
    EXPECT_EQ(i, std::numeric_limits<int64_t>::min());
    EXPECT_TRUE(TextToInt64("+12", i));
    EXPECT_EQ(i, 12);
    for (const char* bad : {"", "1.0", "9223372036854775808", "12a", "- 1"}) EXPECT_FALSE(TextToInt64(bad, i)) << bad;
    bool b = false;
    EXPECT_TRUE(TextToBool(" true ", b) && b);
    EXPECT_TRUE(TextToBool("0", b) && !b);
    EXPECT_FALSE(TextToBool("True", b));
}

/*
 * Checks Md5Hex against a table of known digests, comparing the full lowercase hex text and
 * printing the input when one differs.
 */
#include <gtest/gtest.h>

#include "platform/serial/Md5.h"

using namespace bagfire::platform;

TEST(Md5, KnownVectors) {
    struct Case {
        std::string_view text;
        const char* hex;
    };
    // The 80-digit text is longer than MD5's 64-byte block, and the explicit length 3 keeps the
    // bytes after the NUL.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string_view("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const Case& c : cases) EXPECT_EQ(Md5Hex(c.text), c.hex) << c.text;
}

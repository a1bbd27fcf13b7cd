/*
 * Checks how integer arrays are kept in the prefs store: the numbers joined by "|" under the key,
 * and an MD5 digest of that text under the key plus "MD5". A read recomputes the digest and hands
 * out the parsed numbers only if both agree; a mismatch gives a single 0, while a key that was
 * never written gives an empty vector.
 */
#include <gtest/gtest.h>

#include "data/save/ArrayPrefs.h"
#include "data/save/Prefs.h"

using namespace bagfire;

TEST(ArrayPrefsTest, StoresTextWithItsUpperCaseDigest) {
    ASSERT_TRUE(ArrayPrefs::SetIntArray("T", {1, 0, 12}));
    EXPECT_EQ(prefs::GetString("T"), "1|0|12");
    // MD5("1|0|12"), upper-case.
    EXPECT_EQ(prefs::GetString("TMD5"), "8CACCC49434EEA22C8C433B4A9C9F635");
    EXPECT_EQ(ArrayPrefs::Digest(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(ArrayPrefs::GetIntArray("T"), (std::vector<int>{1, 0, 12}));
    ASSERT_TRUE(ArrayPrefs::SetIntArray("N", {-3}));
    EXPECT_EQ(ArrayPrefs::GetIntArray("N"), (std::vector<int>{-3}));
}

TEST(ArrayPrefsTest, TamperedOrHalfWrittenValuesReadAsSingleZero) {
    ASSERT_TRUE(ArrayPrefs::SetIntArray("T", {1, 0, 12}));
    prefs::SetString("T", "1|1|12");
    EXPECT_EQ(ArrayPrefs::GetIntArray("T"), std::vector<int>{0});

    ASSERT_TRUE(ArrayPrefs::SetIntArray("T", {1, 0, 12}));
    prefs::DeleteKey("TMD5");
    EXPECT_EQ(ArrayPrefs::GetIntArray("T"), std::vector<int>{0});

    ASSERT_TRUE(ArrayPrefs::SetIntArray("T", {1, 0, 12}));
    // The real digest ends in 5, so changing its 32nd character to 0 leaves a digest of the right
    // length that no longer matches.
    prefs::SetString("TMD5", ArrayPrefs::Digest("1|0|12").substr(0, 31) + "0");
    EXPECT_EQ(ArrayPrefs::GetIntArray("T"), std::vector<int>{0});

    // A non-ASCII character counts as "?" in the digest, so it cannot pose as another text.
    prefs::SetString("U", "1|\xC3\xA9");
    prefs::SetString("UMD5", ArrayPrefs::Digest("1|?"));
    // The digest matches here, so the text is parsed; the part that is not a number reads as 0.
    EXPECT_EQ(ArrayPrefs::GetIntArray("U"), (std::vector<int>{1, 0}));
}

TEST(ArrayPrefsTest, MissingKeysAndEmptyArrays) {
    EXPECT_TRUE(ArrayPrefs::GetIntArray("never").empty());
    ASSERT_TRUE(ArrayPrefs::SetIntArray("T", {4}));
    // An empty array is refused before anything is written, so the earlier text and its digest
    // both survive.
    EXPECT_FALSE(ArrayPrefs::SetIntArray("T", {}));
    EXPECT_EQ(prefs::GetString("T"), "4");
    EXPECT_EQ(ArrayPrefs::GetIntArray("T"), std::vector<int>{4});
}

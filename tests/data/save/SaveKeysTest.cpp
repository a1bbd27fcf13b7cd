/*
 * Exercises the single values that SaveManager keeps in prefs under their own keys, apart from the
 * serialized account. The managers here never call Awake, because these accessors work on the
 * store directly. Most tests write through the manager and read through prefs, or the other way
 * round, which pins the key name and the stored type along with the value. Each test relies on a
 * store without leftovers, since an absent key has to read as its default.
 */
#include <string>

#include <gtest/gtest.h>

#include "data/save/Prefs.h"
#include "data/save/SaveManager.h"
#include "platform/core/Log.h"

using namespace bagfire;
using platform::LogCapture;
using platform::LogLevel;

TEST(SaveKeysTest, AbsentKeysReadTheirDefaults) {
    SaveManager sm;
    EXPECT_FLOAT_EQ(sm.AudioSound(), 1.0f);
    EXPECT_FLOAT_EQ(sm.GameSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(sm.SaveGolds(), 0.0f);
    EXPECT_EQ(sm.EquipId(), 1);
    EXPECT_EQ(sm.FreeTime(), 0);
    EXPECT_EQ(sm.DaySweepTimes(), 5);
    EXPECT_EQ(sm.DayADSweepTimes(), 1);
    EXPECT_EQ(sm.MutipleSpeedGiftDayTimes(), 3);
    EXPECT_EQ(sm.ShopTimes(), 0);
    EXPECT_FALSE(sm.TeachBossStart());
    EXPECT_FALSE(sm.IsShowMutipleSpeedGift());
}

TEST(SaveKeysTest, EachKindStoresUnderTheKeyName) {
    SaveManager sm;
    sm.EquipId(7);
    sm.GameSpeed(1.5f);
    sm.IsSign(true);
    sm.RegisterTime(int64_t{1893456000});
    EXPECT_EQ(prefs::GetInt("EquipId"), 7);
    EXPECT_FLOAT_EQ(prefs::GetFloat("GameSpeed"), 1.5f);
    EXPECT_EQ(prefs::GetInt("IsSign"), 1);
    // Times are kept as decimal text, unlike the integer and float keys, so a 64-bit value fits.
    EXPECT_EQ(prefs::GetString("RegisterTime"), "1893456000");
    EXPECT_EQ(sm.RegisterTime(), 1893456000);
    sm.IsSign(false);
    // The fallback of -1 tells a stored 0 from a missing key: switching a flag off writes 0 and
    // keeps the key.
    EXPECT_EQ(prefs::GetInt("IsSign", -1), 0);
    // A flag counts only an exact 1.
    prefs::SetInt("TeachProp", 2);
    EXPECT_FALSE(sm.TeachProp());
}

TEST(SaveKeysTest, CorruptLongReadsItsDefaultWithAWarning) {
    SaveManager sm;
    // Parsing must consume the whole text, so "12x" may not pass as 12. The last number, about
    // 1e20, is beyond the 64-bit limit of about 9.2e18.
    for (const char* text : {"abc", "", "12x", "99999999999999999999"}) {
        prefs::SetString("FreeTime", text);
        // A fresh capture each round keeps one text's warning from satisfying the check for the
        // next.
        LogCapture log;
        EXPECT_EQ(sm.FreeTime(), 0) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "FreeTime")) << text;
    }
    prefs::SetString("FreeTime", "1893456000");
    EXPECT_EQ(sm.FreeTime(), 1893456000);
}

TEST(SaveKeysTest, StoredTimesOutsideTheBelievedYearsReadAsNeverStored) {
    // Values a broken time answer once wrote: the year 1970 minus the range, and 153 million.
    SaveManager sm;
    // All four parse as valid 64-bit numbers, so only the range check can reject them. 86400, for
    // instance, is one day after the start of 1970.
    for (const char* text : {"-9223372036854775808", "300000000000000000", "-42", "86400"}) {
        SCOPED_TRACE(text);
        for (const char* key : {"FreeTime", "RegisterTime", "LoginTime"}) prefs::SetString(key, text);
        LogCapture log;
        EXPECT_EQ(sm.FreeTime(), 0);
        EXPECT_EQ(sm.RegisterTime(), 0);
        EXPECT_EQ(sm.LoginTime(), 0);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "no plausible time"));
    }
    // 4000000000 stored in 32 bits becomes 4000000000 - 4294967296 = -294967296.
    prefs::SetInt("GameExitTime", -294967296);  // an exit time that wrapped around
    EXPECT_EQ(sm.GameExitTime(), 0);
    prefs::SetInt("GameExitTime", 1893456000);
    // Starts after the reads of bad values, so the zero counts below cover only the two good ones.
    LogCapture quiet;
    EXPECT_EQ(sm.GameExitTime(), 1893456000);
    EXPECT_EQ(quiet.Count(LogLevel::Warning), 0) << "the exit time is stored as an integer, not broken text";
    prefs::SetString("FreeTime", "0");
    EXPECT_EQ(sm.FreeTime(), 0);
    EXPECT_EQ(quiet.Count(LogLevel::Warning), 0) << "0 is the plain default of a first start";
}

TEST(SaveKeysTest, PerCardKeysUseTheItemNameAndSuffix) {
    SaveManager sm;
    sm.UpdateLockState("Knight", 1);
    sm.SaveCardLevelUp("Knight", 4);
    sm.SaveCardStarUp("Bow", 2);
    EXPECT_EQ(prefs::GetInt("Knight_LOCK"), 1);
    EXPECT_EQ(sm.GetLockState("Knight"), 1);
    // Nothing was stored for this item, so its lock reads 0.
    EXPECT_EQ(sm.GetLockState("Bow"), 0);
    EXPECT_EQ(prefs::GetInt("Knight_LevelUp"), 4);
    EXPECT_EQ(prefs::GetInt("Bow_StarUp"), 2);

    sm.SetNewTaskBoxState(3);
    EXPECT_TRUE(sm.GetNewTaskBoxState(3));
    EXPECT_FALSE(sm.GetNewTaskBoxState(2));
    // The index is appended straight to the key, without the underscore that the per-card keys
    // use.
    SaveManager::SetActivityPassState(4, 1);
    EXPECT_TRUE(SaveManager::ActivityPassState(4));
    EXPECT_EQ(prefs::GetInt("ActivityPassState4"), 1);
}

TEST(SaveKeysTest, CharacterMaxLevelOnlyRises) {
    SaveManager sm;
    sm.UpdateCharacterMaxLevel("Knight", 2);
    sm.UpdateCharacterMaxLevel("Knight", 1);
    EXPECT_EQ(prefs::GetInt("Knight_Level", -1), 2);
    sm.UpdateCharacterMaxLevel("Knight", 3);
    EXPECT_EQ(prefs::GetInt("Knight_Level", -1), 3);
}

TEST(SaveKeysTest, EndlessRecordKeepsTheBestDifficultyThenWave) {
    struct Case {
        int wave, difficulty, expectDiff, expectWave;
    };
    // Each case meets a stored best of difficulty 2, wave 15. Wave 12 at difficulty 2 loses and
    // wave 20 wins; wave 40 at difficulty 1 loses despite the higher wave. Wave 1 at difficulty 3
    // replaces both values, so the stored wave falls from 15 to 1.
    const Case cases[] = {{12, 2, 2, 15}, {20, 2, 2, 20}, {40, 1, 2, 15}, {1, 3, 3, 1}};
    for (const auto& c : cases) {
        SaveManager sm;
        // The record is put back every round because a winning case overwrites it.
        prefs::SetInt("Knight_EndLessDiff", 2);
        prefs::SetInt("Knight_EndLessLevel", 15);
        sm.UpdateEndLessMaxLevel("Knight", c.wave, c.difficulty);
        EXPECT_EQ(prefs::GetInt("Knight_EndLessDiff"), c.expectDiff) << c.difficulty << "/" << c.wave;
        EXPECT_EQ(prefs::GetInt("Knight_EndLessLevel"), c.expectWave) << c.difficulty << "/" << c.wave;
    }
}

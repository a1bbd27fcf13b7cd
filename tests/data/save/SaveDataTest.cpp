/*
 * Checks the per-player values behind the SaveData singleton: defaults, the identity number, the
 * age derived from it and the hours in which minors may play. Plain values live in prefs and the
 * identity number in ProtectedStore, so tests write through one side and look at the other. Age
 * and play-time tests store the number first and pass the time in, which keeps them independent of
 * the real clock.
 */
#include <string>

#include <gtest/gtest.h>

#include "data/save/Prefs.h"
#include "data/save/SaveData.h"
#include "framework/config/ClientStaticConfig.h"
#include "platform/core/Log.h"
#include "platform/crypto/ProtectedStore.h"

using namespace bagfire;
using platform::LogCapture;

namespace {
// Digits 7 to 14 hold the birth date as year, month and day.
constexpr const char* BORN_2008_06_15 = "110105200806150012";
}

TEST(SaveDataTest, NewAccountDefaults) {
    const SaveData& d = SaveData::ins();
    EXPECT_EQ(d.CurCharacterId(), 1001);
    EXPECT_EQ(d.MixModeTicket(), 1);
    EXPECT_EQ(d.MixModeAdNum(), 0);
    EXPECT_EQ(d.PlayerName(), "");
    EXPECT_FALSE(d.NewPlayer());
    EXPECT_FALSE(d.IsRealNameOK());
    EXPECT_EQ(d.IdentityCard(), "");
    EXPECT_EQ(d.GetDifficultyMaxLevel(3), 0);
    d.SetDifficultyMaxLevel(3, 12);
    EXPECT_EQ(prefs::GetInt("DifficultyMaxLevel_3"), 12);
    d.IsRealNameOK(1);
    EXPECT_TRUE(d.IsRealNameOK());
}

TEST(SaveDataTest, IdentityNumberStaysOutOfThePlainStoreAndTheLog) {
    // The capture has to start before the number is stored, or a line logged by the setter would
    // be missed.
    LogCapture log;
    prefs::SetString("IdentityCard", BORN_2008_06_15);  // left by an older build
    SaveData::ins().IdentityCard(BORN_2008_06_15);
    EXPECT_FALSE(prefs::HasKey("IdentityCard"));
    EXPECT_EQ(platform::ProtectedStore::GetString("IdentityCard"), BORN_2008_06_15);
    EXPECT_EQ(SaveData::ins().IdentityCard(), BORN_2008_06_15);
    EXPECT_FALSE(log.Contains("20080615"));
}

TEST(SaveDataTest, AgeCountsWholeYearsFromTheBirthDate) {
    SaveData::ins().IdentityCard(BORN_2008_06_15);
    EXPECT_EQ(SaveData::ins().GetAge(DateTime::FromParts(2026, 6, 14, 23, 59)), 17);
    EXPECT_EQ(SaveData::ins().GetAge(DateTime::FromParts(2026, 6, 15, 0, 0)), 18);
    // May 30 has a later day than the 15th but an earlier month, so comparing days alone would
    // give 18.
    EXPECT_EQ(SaveData::ins().GetAge(DateTime::FromParts(2026, 5, 30)), 17);
    EXPECT_TRUE(SaveData::ins().InPlayGameTimeAt(DateTime::FromParts(2026, 6, 15, 3, 0)));
}

TEST(SaveDataTest, BirthDateFallsBackToNowForUnreadableNumbers) {
    const DateTime now = DateTime::FromParts(2026, 1, 2, 3, 4, 5);
    for (const char* id : {"", "1101052008", "11010520081315001X", "110105abcd06150012"})
        EXPECT_EQ(SaveData::GetBirthTime(id, now), now) << id;
    EXPECT_EQ(SaveData::GetBirthTime(BORN_2008_06_15, now), DateTime::FromParts(2008, 6, 15));
}

TEST(SaveDataTest, MinorsPlayOnlyInTheEveningHourOfListedDays) {
    ClientStaticConfig config;
    config.ChildrenProtectionDay = {"06-01", "10-03"};
    ClientStaticConfig::SetInstance(config);
    SaveData::ins().IdentityCard(BORN_2008_06_15);
    struct Case {
        int month, day, hour, minute;
        bool expect;
    };
    // The hour runs from 20:00 inclusive to 21:00 exclusive, and June 2 fails because it is not
    // listed. The player is 16 or 17 on these dates.
    const Case cases[] = {{6, 1, 20, 30, true}, {6, 1, 21, 0, false}, {6, 1, 19, 59, false}, {6, 2, 20, 30, false},
                          {10, 3, 20, 0, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(SaveData::ins().InPlayGameTimeAt(DateTime::FromParts(2025, c.month, c.day, c.hour, c.minute)),
                  c.expect)
            << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
    }
}

TEST(SaveDataTest, NumberLeftInThePlainStoreMovesIntoTheSealedOne) {
    prefs::SetString("IdentityCard", BORN_2008_06_15);
    // Reading alone triggers the move: the getter returns the number, seals it and erases the
    // plain copy.
    EXPECT_EQ(SaveData::ins().IdentityCard(), BORN_2008_06_15);
    EXPECT_FALSE(prefs::HasKey("IdentityCard"));
    EXPECT_EQ(platform::ProtectedStore::GetString("IdentityCard"), BORN_2008_06_15);
}

/*
 * Checks the client configuration record: the values it has when built, the shared instance that
 * can be swapped and reset, and the parser that fills a record from JSON text. Several parse tests
 * compare the result with a default record, so what the text leaves out must still hold its
 * built-in value. A refused text must give an error and leave the record alone, while a list that
 * is too short costs only a warning.
 */
#include <gtest/gtest.h>

#include "framework/config/ClientStaticConfig.h"
#include "framework/config/GameSettings.h"

using namespace bagfire;

TEST(ClientStaticConfig, DefaultsAreTheBuiltInValues) {
    const auto& c = ClientStaticConfig::Instance();
    EXPECT_TRUE(c.EnableADBanner);
    EXPECT_EQ(c.AutoADTime, 60);
    EXPECT_EQ(c.PauseADNumber, 99);
    EXPECT_EQ(c.RefreshTimes, (std::vector<int>{1, 3, 3}));
    EXPECT_EQ(c.AdRefreshTimes, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(c.LevelUpCost, std::vector<int>(10, 500));
    ASSERT_EQ(c.WeaponLevelUpCost.size(), 40u);
    EXPECT_EQ(c.WeaponLevelUpCost[0], 50);
    EXPECT_EQ(c.WeaponLevelUpCost[19], 51200);
    EXPECT_EQ(c.WeaponLevelUpCost[39], 256000);
    EXPECT_EQ(c.RecyclePrice, (std::vector<int>{50, 100, 2000, 10000}));
    EXPECT_EQ(c.LevelUpActivityTime, "2024-09-24 00:00:00");
    EXPECT_EQ(c.EnableLoopAD, 2);
    EXPECT_EQ(c.ModeProbability, "100,100,100,100,100,100,0");
    EXPECT_EQ(c.AddGolds, 1000);
    EXPECT_TRUE(c.Gifts.empty());
}

TEST(ClientStaticConfig, InstanceIsReplacedWholeAndResetToDefaults) {
    ClientStaticConfig c;
    c.OpenLevelUp = false;
    ClientStaticConfig::SetInstance(c);
    EXPECT_FALSE(ClientStaticConfig::Instance().OpenLevelUp);
    ClientStaticConfig::ResetInstance();
    EXPECT_EQ(ClientStaticConfig::Instance(), ClientStaticConfig{});
}

TEST(ClientStaticConfig, VerificationAddressFollowsTheApiServerSetting) {
    EXPECT_EQ(ClientStaticConfig{}.IDAuthenticateURL, "");
    GameSettings s;
    s.ApiServer = "http://127.0.0.1:9";
    // The address is worked out when a record is built, from the settings in force at that moment,
    // so the server has to be set before the second record is made.
    GameSettings::Set(s);
    EXPECT_EQ(ClientStaticConfig{}.IDAuthenticateURL, "http://127.0.0.1:9/IDVerify");
}

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/serial/Json.h"
#include "platform/serial/JsonNode.h"

namespace {
// Returns the record even when parsing fails, since the fatal ASSERT macros can't be used in a
// function that returns a value; the error text goes into the failure message.
ClientStaticConfig ParseOk(const std::string& text) {
    ClientStaticConfig c;
    std::string error;
    EXPECT_TRUE(ClientStaticConfig::Parse(text, c, error)) << error;
    return c;
}
// A file that can't be opened gives an empty string, which the caller has to check.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
} // namespace

TEST(ClientStaticConfigParse, OnlyOneKeyChangesOnlyThatField) {
    ClientStaticConfig expected;
    expected.OpenLevelUp = false;
    EXPECT_EQ(ParseOk(R"({"OpenLevelUp": false})"), expected);
}

TEST(ClientStaticConfigParse, UnknownKeysAreIgnoredAndGiftsAreRead) {
    auto c = ParseOk(R"({"CSJADManager": {"SetAppId": "5001"}, "PauseADNumber": 3, "OrderADReward": ["GDT", "CSJ"],
                         "Gifts": [{"Id": 3005, "TypeId": 4, "Rate": 40, "Items": [1, 60, 2, 40], "LimitTime": -1}]})");
    EXPECT_EQ(c.PauseADNumber, 3);
    EXPECT_EQ(c.OrderADReward, (std::vector<std::string>{"GDT", "CSJ"}));
    ASSERT_EQ(c.Gifts.size(), 1u);
    EXPECT_EQ(c.Gifts[0].Id, 3005);
    EXPECT_EQ(c.Gifts[0].TypeId, GiftType::NotLevel);
    EXPECT_EQ(c.Gifts[0].Items, (std::vector<int>{1, 60, 2, 40}));
}

TEST(ClientStaticConfigParse, RejectsWhatTheReaderCannotTake) {
    // The first two are incomplete JSON, the next two are valid JSON but no object, and the last
    // three give a known key a value of the wrong type; 1 does not pass for true.
    for (const char* bad : {"", "{", "[1, 2]", "\"text\"", R"({"PauseADNumber": "many"})",
                            R"({"EnableADBanner": 1})", R"({"Gifts": {"Id": 1}})"}) {
        ClientStaticConfig c;
        // A marker set beforehand: a parser that reset the record before failing would lose it.
        c.TestAD = 42;
        std::string error;
        platform::LogCapture quiet;
        EXPECT_FALSE(ClientStaticConfig::Parse(bad, c, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(c.TestAD, 42) << "record left untouched: " << bad;
    }
}

TEST(ClientStaticConfigParse, ShortIndexedArraysKeepTheirDefaults) {
    platform::LogCapture log;
    auto c = ParseOk(R"({"RefreshTimes": [2, 2], "AdRefreshTimes": [0, 0, 0, 9], "LevelUpCost": [1, 2, 3],
                         "WeaponLevelUpCost": [5], "RecyclePrice": [], "OpenMode": [1]})");
    ClientStaticConfig d;
    EXPECT_EQ(c.RefreshTimes, d.RefreshTimes);
    EXPECT_EQ(c.AdRefreshTimes, (std::vector<int>{0, 0, 0, 9}));  // long enough: taken as is
    EXPECT_EQ(c.LevelUpCost, d.LevelUpCost);
    EXPECT_EQ(c.WeaponLevelUpCost, d.WeaponLevelUpCost);
    EXPECT_EQ(c.RecyclePrice, d.RecyclePrice);
    EXPECT_EQ(c.OpenMode, d.OpenMode);
    // One warning for each refused list: RefreshTimes has 2 of 3 entries, LevelUpCost 3 of 10,
    // WeaponLevelUpCost 1 of 40, RecyclePrice 0 of 4, and OpenMode is short too. AdRefreshTimes
    // has 4 where 3 are enough and adds none.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 5);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "RefreshTimes"));
}

TEST(ClientStaticConfigParse, BuiltInCopyListsEveryFieldAndParses) {
    std::string text = ReadFile(std::string(BAGFIRE_SOURCE_CONTENT_DIR) + "/config.json");
    ASSERT_FALSE(text.empty());
    platform::JsonNode doc = platform::JsonNode::Parse(text);
    // The list of keys comes from writing out a default record, so a new field that is serialized
    // but not added to config.json fails here without a change to this test.
    platform::JsonNode all = platform::JsonNode::Parse(platform::ToJson(ClientStaticConfig{}));
    for (const auto& key : all.Keys()) EXPECT_TRUE(doc.Has(key)) << key;
    platform::LogCapture log;
    auto c = ParseOk(text);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
    for (int id : {2000, 3003, 3004, 3005, 3006})
        EXPECT_TRUE(std::any_of(c.Gifts.begin(), c.Gifts.end(), [&](const GiftConfig& g) { return g.Id == id; })) << id;
}

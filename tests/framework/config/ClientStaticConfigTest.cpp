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
    GameSettings::Set(s);
    EXPECT_EQ(ClientStaticConfig{}.IDAuthenticateURL, "http://127.0.0.1:9/IDVerify");
}

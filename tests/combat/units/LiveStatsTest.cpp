/*
 * Checks how a LiveStats block is filled: from another block through Copy, or from a UnitStats
 * asset through Copy_State. Each test starts from a block with distinct values, so a field that is
 * kept can be told from one that is overwritten. Copy leaves the shield (def) alone; Copy_State
 * also keeps armour and dodge.
 */
#include <gtest/gtest.h>

#include "combat/units/LiveStats.h"
#include "data/content/ServerGameConfig.h"
#include "data/content/UnitStats.h"

namespace bagfire {
namespace {

TEST(LiveStats, ANewBlockIsAllZero) { EXPECT_EQ(LiveStats{}, (LiveStats{0, 0, 0, 0, 0.0f, 0.0f})); }

TEST(LiveStats, CopyTakesEverythingButTheShieldAndHealthOnlyWhenAsked) {
    const LiveStats source{80, 250, 7, 3, 0.25f, 40.0f};
    struct Case {
        bool ignoreHealth;
        int health;
    } cases[] = {{false, 80}, {true, 120}};
    for (const Case& c : cases) {
        // Current health above the new maximum stays: nothing in the record lowers it.
        LiveStats current{120, 1, 1, 1, 0.9f, 30.0f};
        current.Copy(source, c.ignoreHealth);
        EXPECT_EQ(current.health, c.health) << "ignore_health " << c.ignoreHealth;
        EXPECT_EQ(current.speed, 250);
        EXPECT_EQ(current.damage, 7);
        EXPECT_EQ(current.armor, 3);
        EXPECT_FLOAT_EQ(current.dodge, 0.25f);
        EXPECT_FLOAT_EQ(current.def, 30.0f) << "a running shield survives every refresh and revive";
    }
}

TEST(LiveStats, CopyStateTakesTheAssetsBaseValuesAndKeepsArmourDodgeAndShield) {
    UnitStats asset;
    asset.Health = 12;
    asset.Speed = 90;
    asset.Damage = 4;
    asset.Armor = 9;
    struct Case {
        bool roleCanMove;
        int speed;
    } cases[] = {{false, 90}, {true, 360}};
    // With RoleCanMove set, the asset's speed is taken fourfold: 90 becomes 360.
    for (const Case& c : cases) {
        ServerGameConfig::ins().RoleCanMove = c.roleCanMove;
        LiveStats block{1, 1, 1, 2, 0.5f, 6.0f};
        block.Copy_State(asset);
        EXPECT_EQ(block, (LiveStats{12, c.speed, 4, 2, 0.5f, 6.0f})) << "RoleCanMove " << c.roleCanMove;
    }
    // The config is one shared instance, so the flag must not leak into later tests.
    ServerGameConfig::ins().RoleCanMove = false;
}

} // namespace
} // namespace bagfire

/*
 * Checks the text that a weapon's tooltip shows, piece by piece and as a whole. A changed copy of
 * the stats is compared with its base, and the result decides the color of each value and whether
 * the base is shown beside it. The fixture replaces translation, attack duration and stat icons
 * with fixed answers, so the expected strings depend only on the numbers set in a test. Later
 * tests add the preview of the next upgrade, which needs GameData loaded from a temporary folder,
 * and the card tooltip, which goes through the PrepareForCard hook.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "data/content/ContentDatabase.h"
#include "data/content/ContentServices.h"
#include "data/content/GameData.h"

namespace bagfire {
namespace {

class WeaponTooltip : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps what follows the last underscore, so a key ending in "_Damage" becomes "Damage". A
        // key without an underscore comes back whole, because npos plus one is zero.
        Services().Translate = [](const std::string& key) { return key.substr(key.rfind('_') + 1); };
        // A fixed half second that the cooldown text adds to the weapon's own cooldown.
        WeaponStats::Hooks().AttackDuration = [](RunData*, const WeaponStats&) { return 0.5f; };
        WeaponStats::Hooks().ScalingStatsIcons = [](const std::vector<ScalingStat>& list) {
            std::string t;
            for (const auto& s : list) t += "<i>" + s.StatName + "</i>";
            return t;
        };
    }
    // Puts back default hooks, so a PrepareForCard installed by one test cannot change the
    // tooltips of the next.
    void TearDown() override { WeaponStats::Hooks() = WeaponStatsHooks{}; }
};

TEST_F(WeaponTooltip, CopyEqualToItsBaseIsAllNeutral) {
    MeleeWeaponStats base;
    base.damage = 6;
    base.knockback = 3;
    base.maxRange = 150;
    base.ScalingStats = {{"stat_melee_damage", 1.0f}};
    auto copy = base.Clone();
    // With -1 as the weapon number there is no upgrade record to look up, so no line carries a
    // preview.
    const std::string text = copy->GetText(nullptr, base, -1, -1, -1);
    // Values not set above come from the defaults: critical X1.5 at 0.03, shown as 3%, and a
    // cooldown of 0.5 + 60/60 = 1.5 seconds. Lines for life steal and bouncing are absent because
    // those values are zero.
    EXPECT_EQ(text,
              "<color=#FBB20A>Damage</color> : <color=white>6</color> (<i>stat_melee_damage</i>)\r\n"
              "<color=#FBB20A>Critical</color> : X<color=white>1.5</color> (<color=white>3</color>%) \r\n"
              "<color=#FBB20A>Cooldown</color> : <color=white>1.5</color>s\r\n"
              "<color=#FBB20A>Knockback</color> : <color=white>3</color>\r\n"
              "<color=#FBB20A>Range</color> : <color=white>150</color>\r\n");
    EXPECT_EQ(text.find(" | "), std::string::npos);
    EXPECT_EQ(text.find("| "), std::string::npos);
}

TEST_F(WeaponTooltip, RangedDamageShowsProjectilesAndTheGrayBase) {
    RangedWeaponStats base;
    base.damage = 4;
    base.NbProjectiles = 3;
    RangedWeaponStats copy = base;
    copy.damage = 5;
    // The projectile count follows both the current and the gray base damage. The parentheses are
    // empty because no scaling stats are set. Raising 4 to 5 turns the value green, and lowering
    // it to 3 below turns it red.
    EXPECT_EQ(copy.GetDamageText(base), "<color=#00ff00>5</color>X3| <color=#555555>4X3</color> ()");
    copy.damage = 3;
    EXPECT_EQ(copy.GetDamageText(base), "<color=red>3</color>X3| <color=#555555>4X3</color> ()");
}

TEST_F(WeaponTooltip, OptionalLinesAppearOnlyWhenTheyApply) {
    RangedWeaponStats base;
    EXPECT_EQ(base.GetAdditionalCooldwonText(nullptr, base), "");
    EXPECT_EQ(base.GetLifestealText(base), "");
    EXPECT_EQ(base.GetKnockbackText(base), "");
    EXPECT_EQ(base.GetBouncingText(base), "");
    RangedWeaponStats copy = base;
    copy.Bounce = 2;
    copy.lifeSteal = 0.25f;
    copy.maxRange = 300;
    copy.coolDown = 30;
    // The 50 is the default bounce damage reduction of 0.5 written as a percentage.
    EXPECT_EQ(copy.GetBouncingText(base), "<color=#FBB20A>Bounces</color> : <color=#00ff00>2</color> (-<color=white>50</color>Damage)\r\n");
    EXPECT_EQ(copy.GetLifestealText(base), "<color=#FBB20A>LifeSteal</color> : <color=#00ff00>25%</color>\r\n");
    // The range line shows its gray base even when that base is zero, while the bounce and life
    // steal lines above leave it out.
    EXPECT_EQ(copy.GetRangeText(base), "<color=#FBB20A>Range</color> : <color=#00ff00>300</color> | <color=#555555>0</color>\r\n");
    // A shorter cycle is better: 0.5 + 30/60 against 0.5 + 60/60.
    EXPECT_EQ(copy.GetCooldwonText(nullptr, base, 1), "<color=#00ff00>1</color>s");
    copy.AdditionalCooldownEveryXShots = 5;
    copy.AdditionalCooldownMultiplier = 2;
    // Only this key returns a pattern with placeholders. The second one is filled with the 5 shots
    // set above.
    Services().Translate = [](const std::string& key) { return key == "Txt_Effect_AdditionalCooldwonText" ? std::string("{0} every {1}") : key; };
    EXPECT_EQ(copy.GetAdditionalCooldwonText(nullptr, base), "<color=#00ff00>2</color>s every 5\r\n");
}

TEST_F(WeaponTooltip, NextLevelPreviewAddsTheUpgradeIncrements) {
    testing::FakeEffectKinds effects;
    testing::TempContentDir dir;
    nlohmann::json upgrades = nlohmann::json::array();
    // Each record carries a different Damage, so the value found tells which record was used. The
    // other increments are the same in all three.
    for (int i = 1; i <= 3; ++i)
        upgrades.push_back({{"kind", "WeaponUpgradeData"}, {"Damage", i}, {"CoolDown", -6}, {"LifeSteal", 0.05},
                            {"ScalingStats", {{{"StatName", "stat_luck"}, {"StatScale", 0.1}}}}});
    dir.Write("Singletons/GameData.json",
              nlohmann::json{{"AllWeapon", {{{"kind", "WeaponCard"}, {"CardNumber", 20001}, {"ItemName", "U"},
                                             {"EquipLevel", 1}, {"UpgradeDatas", upgrades},
                                             {"Stats", {{"kind", "MeleeWeaponStats"}, {"damage", 5}}}}}}});
    ContentDatabase::SetContentDir(dir.Path());
    auto game = GameData::Instance();
    ASSERT_TRUE(game);
    auto weapon = game->GetWeaponCard(20001);
    // Stored LevelUp is 1: level 1 shows nothing extra, level 2 shows record 2.
    EXPECT_EQ(WeaponStats::GetUpgradeData(20001, 1, -1), nullptr);
    EXPECT_EQ(WeaponStats::GetUpgradeData(20001, 2, -1)->Damage, 2);
    EXPECT_EQ(WeaponStats::GetUpgradeData(-1, 2, -1), nullptr);
    // Level 9 lies beyond the three records and gives null instead of the last one.
    EXPECT_EQ(WeaponStats::GetUpgradeData(20001, 9, -1), nullptr);
    // The stats serve as their own base, so the damage stays white and only the preview of record
    // 2 is added. Its cooldown of -6 reads as -6/60 = -0.1 seconds, and the life steal line
    // appears at 0% because the upgrade adds 5%.
    const std::string text = weapon->Stats->GetText(nullptr, *weapon->Stats, 20001, 2, -1);
    EXPECT_NE(text.find("<color=white>5</color><color=#FFB800>  (+2)  </color> (<color=#FFB800>  (+stat_luck)  </color>)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<color=#FFB800>  (-0.1s)  </color>"), std::string::npos) << text;
    EXPECT_NE(text.find("LifeSteal</color> : <color=white>0%</color><color=#FFB800>  (+5%)  </color>"), std::string::npos) << text;
}

TEST_F(WeaponTooltip, CardTooltipComparesThePreparedStatsWithTheAsset) {
    WeaponCard card;
    // A card without stats gives an empty text and does not fail.
    EXPECT_EQ(card.GetWeaponStatsText(nullptr, 1, -1), "");
    auto stats = std::make_shared<MeleeWeaponStats>();
    stats->damage = 4;
    card.Stats = stats;
    EXPECT_NE(card.GetWeaponStatsText(nullptr, 1, -1).find("<color=white>4</color>"), std::string::npos);
    WeaponStats::Hooks().PrepareForCard = [](RunData*, const WeaponCard& c, int level, int) {
        // The clone is what gets changed, so the card's own stats keep damage 4 as the base to
        // compare with. At level 3 this gives 4 + 3 = 7, shown in green.
        auto prepared = c.Stats->Clone();
        prepared->damage += level;
        return prepared;
    };
    EXPECT_NE(card.GetWeaponStatsText(nullptr, 3, -1).find("<color=#00ff00>7</color>| <color=#555555>4</color>"), std::string::npos);
}

TEST(WeaponStatsFields, DefaultsOfANewAsset) {
    RangedWeaponStats r;
    EXPECT_EQ(r.coolDown, 60);
    EXPECT_FLOAT_EQ(r.critChance, 0.03f);
    EXPECT_FLOAT_EQ(r.critDamage, 1.5f);
    EXPECT_EQ(r.Recoil, 25);
    EXPECT_EQ(r.AdditionalCooldownEveryXShots, -1);
    EXPECT_FLOAT_EQ(r.PiercingDmgReduction, 0.3f);
    EXPECT_FLOAT_EQ(r.BounceDmgReduction, 0.5f);
    EXPECT_EQ(r.ProjectileSpeed, 3000);
    EXPECT_TRUE(r.CanSplit);
    // The setter overwrites the stored speed itself; the default of 3000 is not kept.
    r.SetFinalProjectileSpeed(1200);
    EXPECT_EQ(r.ProjectileSpeed, 1200);
    EXPECT_EQ(r.GetRandomShootAudioClip(), "");
    r.ShootingSoundPaths = {"a"};
    // With a single path the random choice has one outcome, which also shows that the extension is
    // added to the stored path.
    EXPECT_EQ(r.GetRandomShootAudioClip(), "a.wav");
    EXPECT_EQ(r.ProjectileScene(), nullptr);
    // The first argument is the current value and the second its base, and a larger current value
    // counts as better. Cooldown runs the other way: a shorter one is shown in green.
    EXPECT_STREQ(WeaponStats::GetColor(2, 1), WeaponStats::col_pos);
    EXPECT_STREQ(WeaponStats::GetColor(1, 2), WeaponStats::col_neg);
    EXPECT_STREQ(WeaponStats::GetColor(1, 1), WeaponStats::col_neutral);
}

} // namespace
} // namespace bagfire

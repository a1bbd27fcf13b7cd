/*
 * Tests how a run's stats and choices follow the cards it owns: bonuses paid per weapon, set
 * bonuses per class, free weapon slots, recommendations, equipment checks and upgrade levels.
 * Several tests add and remove cards through the run and compare stats after a step, so a bonus
 * that is applied twice or not taken back shows up as a wrong number. Tests that need sets hand
 * them to ItemService before adding weapons, because the bonus tiers come from its content.
 */
#include <gtest/gtest.h>

#include "data/save/EquipData.h"
#include "platform/core/Log.h"
#include "RunRulesFixture.h"
#include "run/effects/Effect.h"

namespace bagfire {
namespace {

using test::ListStat;
using test::Plain;

class RunCardRules : public test::RunRulesFixture {
protected:
    void SetUp() override {
        RunRulesFixture::SetUp();
        run.Reset(false);
    }

    // A set of a class with `tiers` bonus tiers; tier i raises "stat_armor" by i + 1.
    void AddSet(CardType type, int tiers) {
        SetContent set;
        set.WeaponClass = type;
        for (int i = 0; i < tiers; ++i) set.SetBonuses.push_back({{Plain("stat_armor", i + 1)}});
        items->Sets.push_back(set);
        ItemService::ins().SetContent(items);
    }
};

TEST_F(RunCardRules, CopiesCountOnceForUniqueAndPerCopyForAdditional) {
    run.AddItem(AddPropCard(100500, 1, ListStat("unique_weapon_effects", "stat_luck", 2)));
    run.AddItem(AddPropCard(100501, 1, ListStat("additional_weapon_effects", "stat_armor", 3)));
    auto sword = AddWeaponCard(20100, "Txt_Sword", 1, AttackType::SWEEP);
    run.AddWeapon(sword, false);
    run.AddWeapon(sword, false);
    // The two swords are one card held twice: the unique entry pays its 2 once, the additional
    // entry pays 3 per copy, 2 * 3 = 6.
    EXPECT_EQ(run.GetInt("stat_luck"), 2);
    EXPECT_EQ(run.GetInt("stat_armor"), 6);
    run.RemoveWeapon(sword);
    EXPECT_EQ(run.GetInt("stat_luck"), 2);
    EXPECT_EQ(run.GetInt("stat_armor"), 3);
    EXPECT_EQ(run.Weapons.size(), 1u);
}

TEST_F(RunCardRules, SetTiersFollowTheClassCount) {
    AddSet(CardType::Blade, 5);
    AddSet(CardType::Gun, 5);
    auto blade = AddWeaponCard(20200, "Txt_Blade", 1, AttackType::SWEEP, {CardType::Blade});
    auto gun = AddWeaponCard(20201, "Txt_Gun", 1, AttackType::SHOOT, {CardType::Gun});
    run.AddWeapon(blade, false);
    run.AddWeapon(blade, false);
    run.AddWeapon(gun, false);
    // Two Blades reach the first tier, worth 1; a single Gun reaches none, which leaves one active
    // set.
    EXPECT_EQ(run.GetInt("stat_armor"), 1);
    EXPECT_EQ(run.ActiveSetEffects.size(), 1u);
    for (int i = 0; i < 5; ++i) run.AddWeapon(blade, false);
    // Seven Blades are more than the five tiers cover, so the last tier holds. It replaces the
    // lower ones: the stat is 5, not the sum 1 + 2 + 3 + 4 + 5.
    EXPECT_EQ(run.GetInt("stat_armor"), 5);
    while (!run.Weapons.empty()) run.RemoveWeapon(run.Weapons.back());
    EXPECT_EQ(run.GetInt("stat_armor"), 0);
    EXPECT_TRUE(run.ActiveSetEffects.empty());
}

TEST_F(RunCardRules, ASetWithTooFewTiersGivesNoBonusAndWarns) {
    AddSet(CardType::Blade, 1);
    auto blade = AddWeaponCard(20200, "Txt_Blade", 1, AttackType::SWEEP, {CardType::Blade});
    platform::LogCapture log;
    run.AddWeapon(blade, false);
    run.AddWeapon(blade, false);
    run.AddWeapon(blade, false);
    // The second Blade earned tier 0 and 1 armour; the third asks for tier 1, which the set lacks,
    // so the earlier bonus goes as well.
    EXPECT_EQ(run.GetInt("stat_armor"), 0);
    EXPECT_TRUE(log.Contains("no bonus tier 1"));
}

TEST_F(RunCardRules, RemovingTakesTheLastCopyAndAnUnownedCardChangesNothing) {
    auto a = AddWeaponCard(20300, "Txt_Axe", 1, AttackType::SWEEP);
    auto b = AddWeaponCard(20301, "Txt_Bow", 1, AttackType::SHOOT);
    a->Effects.push_back(Plain("stat_max_hp", 4));
    auto aCopy = std::make_shared<WeaponCard>(*a);
    run.AddWeapon(a, false);
    run.AddWeapon(b, false);
    run.AddWeapon(aCopy, false);
    // aCopy is a separate object for the same card. The match goes by card and not by address, and
    // the last one is taken, so aCopy leaves and a keeps index 0.
    run.RemoveWeapon(a);
    ASSERT_EQ(run.Weapons.size(), 2u);
    EXPECT_EQ(run.Weapons[0], a);
    EXPECT_EQ(run.Weapons[1], b);

    const int hp = run.GetInt("stat_max_hp");
    auto stranger = AddWeaponCard(20399, "Txt_Stranger", 1, AttackType::SWEEP);
    stranger->Effects.push_back(Plain("stat_max_hp", 100));
    run.RemoveWeapon(stranger);
    auto prop = AddPropCard(100600, 1, Plain("stat_max_hp", 50));
    run.RemoveItem(prop);
    // Neither the stranger's 100 nor the prop's 50 is subtracted, since neither card was owned and
    // its bonus was not paid.
    EXPECT_EQ(run.GetInt("stat_max_hp"), hp);
    EXPECT_EQ(run.Weapons.size(), 2u);

    run.AddItem(prop);
    run.RemoveItem(prop);
    EXPECT_EQ(run.GetInt("stat_max_hp"), hp);
    EXPECT_TRUE(run.Items.empty());
}

TEST_F(RunCardRules, WeaponSlots) {
    // askType 0 asks for a ranged slot and 1 for a melee slot; 2 passes here with room for both
    // kinds. With 3 melee weapons at a limit of 3, type 1 is refused while type 0 still fits. In
    // the first case 3 + 3 weapons fill the 6 slots, so it fails although neither limit is
    // reached.
    struct Case {
        int slots, maxMelee, maxRanged, melee, ranged, askType;
        bool expected;
    } cases[] = {
        {6, 6, 6, 3, 3, 1, false}, {6, 3, 6, 3, 0, 1, false}, {6, 3, 6, 3, 0, 0, true},
        {6, 6, 2, 0, 2, 0, false}, {4, 6, 6, 1, 1, 2, true},  {0, 6, 6, 0, 0, 1, false},
    };
    auto sword = AddWeaponCard(20400, "Txt_Sword", 1, AttackType::THRUST);
    auto gun = AddWeaponCard(20401, "Txt_Gun", 1, AttackType::SHOOT);
    for (const auto& c : cases) {
        run.Weapons.clear();
        for (int i = 0; i < c.melee; ++i) run.Weapons.push_back(sword);
        for (int i = 0; i < c.ranged; ++i) run.Weapons.push_back(gun);
        run.UpdateEffectValue("weapon_slot", c.slots);
        run.UpdateEffectValue("max_melee_weapons", c.maxMelee);
        run.UpdateEffectValue("max_ranged_weapons", c.maxRanged);
        EXPECT_EQ(run.HasWeaponSlotAvailable(c.askType), c.expected)
            << c.slots << " slots, " << c.melee << " melee, " << c.ranged << " ranged, type " << c.askType;
    }
}

TEST_F(RunCardRules, RecommendationWithoutWeaponSlots) {
    // With no weapon slots the advice comes from card numbers: 100153 and 205 are recommended at
    // wave 8, while 100154 and 103 are not.
    run.UpdateEffectValue("weapon_slot", 0);
    RunData::GameWave = 8;
    auto tableProp = AddPropCard(100153, 1);
    auto otherProp = AddPropCard(100154, 1);
    auto tableLevelUp = AddLevelUpCard(205, 2);
    auto otherLevelUp = AddLevelUpCard(103, 2);
    EXPECT_TRUE(run.CheckRecommendWeapons(tableProp.get()));
    EXPECT_FALSE(run.CheckRecommendWeapons(otherProp.get()));
    EXPECT_TRUE(run.CheckRecommendWeapons(tableLevelUp.get()));
    EXPECT_FALSE(run.CheckRecommendWeapons(otherLevelUp.get()));

    // Early harvesting wins over the table; small level-ups late never count.
    RunData::GameWave = 3;
    auto harvest = AddPropCard(100155, 1, Plain("stat_harvesting", 5));
    EXPECT_TRUE(run.CheckRecommendWeapons(harvest.get()));
    RunData::GameWave = 12;
    auto small = AddLevelUpCard(101, 1);
    EXPECT_FALSE(run.CheckRecommendWeapons(small.get()));
}

TEST_F(RunCardRules, RecommendationFollowsTheMainBuild) {
    run.UpdateEffectValue("weapon_slot", 6);
    auto sword1 = AddWeaponCard(20500, "Txt_Sword", 1, AttackType::SWEEP);
    auto sword2 = AddWeaponCard(20501, "Txt_Sword", 2, AttackType::SWEEP);
    auto bow1 = AddWeaponCard(20510, "Txt_Bow", 1, AttackType::SHOOT);
    auto bow2 = AddWeaponCard(20511, "Txt_Bow", 2, AttackType::SHOOT);
    auto club = AddWeaponCard(20520, "Txt_Club", 1, AttackType::SWEEP);
    auto prop = AddPropCard(100700, 1);
    // The entries are card numbers as text. One that is no number has to be passed over without
    // spoiling the others.
    sword1->RecommendWeapons = {"20510", "oops"};
    sword1->RecommendProps = {"100700"};
    run.AddWeapon(sword1, false);
    run.AddWeapon(sword1, false);
    run.AddWeapon(club, false);
    RunData::GameWave = 8;
    EXPECT_TRUE(run.CheckRecommendWeapons(sword2.get()));
    // bow2 has number 20511 and is not listed itself; it counts because it shares its name with
    // the listed 20510. The club is owned once against two swords, so it is not the main build.
    EXPECT_TRUE(run.CheckRecommendWeapons(bow2.get()));
    EXPECT_FALSE(run.CheckRecommendWeapons(club.get()));
    EXPECT_TRUE(run.CheckRecommendWeapons(prop.get()));
    (void)bow1;
}

TEST_F(RunCardRules, AllWeaponsLeaveAndComeBackWithTheirBonuses) {
    AddSet(CardType::Blade, 5);
    run.AddItem(AddPropCard(100800, 1, ListStat("additional_weapon_effects", "stat_dodge", 1)));
    auto blade = AddWeaponCard(20600, "Txt_Blade", 1, AttackType::SWEEP, {CardType::Blade});
    blade->Effects.push_back(Plain("stat_max_hp", 3));
    run.AddWeapon(blade, false);
    run.AddWeapon(blade, false);
    const int hp = run.GetInt("stat_max_hp");
    EXPECT_EQ(run.GetInt("stat_armor"), 1);
    EXPECT_EQ(run.GetInt("stat_dodge"), 2);

    // Takes the bonuses away, 2 * 3 of max hp here, but leaves the weapons in the list, so that
    // AddAllWeaponEffect can pay them again. RemoveAllWeapons below empties the list too.
    run.RemoveAllWeaponEffect();
    EXPECT_EQ(run.GetInt("stat_max_hp"), hp - 6);
    EXPECT_EQ(run.Weapons.size(), 2u);
    run.AddAllWeaponEffect();
    EXPECT_EQ(run.GetInt("stat_max_hp"), hp);
    EXPECT_EQ(run.GetInt("stat_armor"), 1);
    EXPECT_EQ(run.GetInt("stat_dodge"), 2);

    run.RemoveAllWeapons();
    EXPECT_TRUE(run.Weapons.empty());
    EXPECT_EQ(run.GetInt("stat_max_hp"), hp - 6);
    EXPECT_EQ(run.GetInt("stat_armor"), 0);
    EXPECT_EQ(run.GetInt("stat_dodge"), 0);
}

TEST_F(RunCardRules, CanEquipChecksSlotsBansAndTiers) {
    auto shipped = GameData::Instance();
    ASSERT_NE(shipped, nullptr);
    std::shared_ptr<WeaponCard> melee;
    for (const auto& w : shipped->AllWeapon)
        if (w && w->AttackType != AttackType::SHOOT && w->Level() >= 2) {
            melee = w;
            break;
        }
    ASSERT_NE(melee, nullptr);
    EquipData piece;
    piece.CardNumber = melee->CardNumber;
    const int level = melee->Level();
    struct {
        const char* key;
        int value;
        bool expected;
    } cases[] = {{"no_melee_weapons", 0, true}, {"no_melee_weapons", 1, false}, {"min_weapon_tier", level + 1, false},
                 {"min_weapon_tier", level, true}, {"max_weapon_tier", level - 1, false}, {"weapon_slot", 0, false}};
    for (const auto& c : cases) {
        // Reset for each case, or a ban from one row would spoil the next.
        run.Reset(false);
        run.UpdateEffectValue(c.key, c.value);
        EXPECT_EQ(run.CanEquip(&piece), c.expected) << c.key << " " << c.value;
    }
    for (const auto& e : shipped->AllEquips)
        if (e && e->EquipType != EquipType::Weapon) {
            EquipData armour;
            armour.CardNumber = e->CardNumber;
            // The run still has weapon_slot 0 from the last case, and armour passes all the same.
            EXPECT_TRUE(run.CanEquip(&armour));
            break;
        }
}

TEST_F(RunCardRules, UpgradeLevelsRefuseIndexesOutsideTheirArrays) {
    run.AddWeaponLevel(2, GameData::WeaponsList[3]);
    run.AddWeaponLevel(0, 99999);
    run.AddMinerLevel(5);
    run.AddHomeLevel(0);
    // Starts after the accepted calls, so that the count covers the three refused ones.
    platform::LogCapture log;
    run.AddWeaponLevel(4, GameData::WeaponsList[11]);
    run.AddMinerLevel(6);
    run.AddHomeLevel(-1);
    // The index is the list position times 4 plus the first argument: 3 * 4 + 2 = 14. Position 11
    // with argument 4 would be 48, which is refused; the unlisted number 99999 is counted under
    // position 0.
    EXPECT_EQ(run.WeaponLevels()[14], 1);
    EXPECT_EQ(run.WeaponLevels()[0], 1);
    EXPECT_EQ(run.MinerLevels()[5], 1);
    EXPECT_EQ(run.HomeLevels()[0], 1);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 3);
}

} // namespace
} // namespace bagfire
